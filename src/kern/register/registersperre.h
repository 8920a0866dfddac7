#pragma once

#include <QLockFile>
#include <QString>

// The lock that every change of the registry and of the goals beside it
// holds from reading to writing: "….ini.lock" beside the registry's real
// file, in QLockFile's format, so two programs never change the files at
// the same time. Taking it waits up to 5 s in even steps of 10 ms; a
// program that waits says so with a mark beside it ("….lock.wartet-<pid>")
// and gets its turn first, for at most 2 s; one that just gave the lock
// back waits 30 ms before it takes it again. A lock left by a program that
// died is taken over; a lock file that no program will ever remove (a
// folder, a link, damaged) is reported at once.
class Registersperre
{
public:
    // The lock file of the registry's real file echt.
    static QString datei(const QString& echt);
    // The computer's name as the lock file gives it (QLockFile writes the
    // host name, on Windows the COMPUTERNAME).
    static QString rechner();

    explicit Registersperre(const QString& echt);
    Registersperre(const Registersperre&) = delete;
    Registersperre& operator=(const Registersperre&) = delete;
    // Gives the lock back, if held.
    ~Registersperre();

    // Takes the lock; false with the reason, which names the registry as
    // anzeigepfad. Once taken, the new files that dead writers of the
    // registry or the goals left beside them are removed.
    [[nodiscard]] bool nehmen(const QString& anzeigepfad, QString& grund);

private:
    QString m_echt;
    QLockFile m_datei;
};
