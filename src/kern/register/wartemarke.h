#pragma once

#include <QFile>
#include <QHash>
#include <QString>

// A program that waits for the registry's lock says so with a mark beside
// the lock file, "<lock>.wartet-<pid>", and the program about to take the
// lock lets it go first (Registersperre). A mark proves that it belongs to
// a waiter that is alive: it names the computer, the process and the
// process's start time (a later process with the same number is another),
// and the waiter counts on in it every 200 ms. A mark of a process that no
// longer runs, or runs since another time, is removed at once; one whose
// count stands still for a second is removed as stale (its waiter hangs or
// is on another computer and gone). A mark is made without following a link
// and without ever blocking: a FIFO or anything else that is no regular file
// in its place is taken away or, failing that, the program waits without a
// mark.

// This program's mark, while it waits.
class Wartemarke
{
public:
    static QString anfang(const QString& sperrdatei);
    // Refreshed at least this often while waiting.
    static constexpr int kAuffrischenMs = 200;

    explicit Wartemarke(const QString& sperrdatei);
    ~Wartemarke();
    Wartemarke(const Wartemarke&) = delete;
    Wartemarke& operator=(const Wartemarke&) = delete;

    // Whether the mark could be made.
    bool gesetzt() const { return m_datei.isOpen(); }
    // Counts on in the mark (at most every kAuffrischenMs).
    void auffrischen();

private:
    QString m_pfad;
    QFile m_datei;
    quint64 m_zaehler = 0;
    qint64 m_zuletzt = 0;
};

// What the marks beside a lock say over the course of one wait for it.
class Wartende
{
public:
    // A mark whose count stands still this long is stale.
    static constexpr int kVeraltetMs = 1000;

    explicit Wartende(const QString& sperrdatei);
    // Whether another program waits for the lock, by a mark that proves it;
    // marks that prove nothing any more are removed.
    bool andereWarten();

private:
    struct Gesehen
    {
        QByteArray inhalt;
        qint64 seitMs = 0;
    };
    QString m_sperrdatei;
    QHash<QString, Gesehen> m_gesehen;
};
