#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <utility>

// The user's settings (thresholds, periods, the folders of the dialogs),
// kept in datei, or where empty in the desktop's usual place. QSettings
// opens the file and its lock file ("<file>.lock") at every write, and
// waits on a FIFO there for good: so both are looked at (without opening
// them) before the first read and before every write. Where either is no
// regular file, a warning names it on standard error and the settings are
// kept, from then on, in a file of their own until the program ends (at the
// start: the defaults).
class Benutzereinstellungen
{
public:
    explicit Benutzereinstellungen(const QString& datei = {});
    ~Benutzereinstellungen();
    Benutzereinstellungen(const Benutzereinstellungen&) = delete;
    Benutzereinstellungen& operator=(const Benutzereinstellungen&) = delete;

    QVariant wert(const QString& schluessel, const QVariant& vorgabe = {}) const;
    // Sets the values and writes them at once, so nothing is left for
    // QSettings to write later (when the file may no longer be a file).
    void setzen(std::initializer_list<std::pair<QString, QVariant>> werte);
    // Whether the settings are kept only until the program ends.
    bool nurBisZumEnde() const { return m_ersatz != nullptr; }

private:
    // Why the file or its lock must not be opened; empty while both are
    // regular files or absent.
    QString hindernis() const;
    void ersatzNehmen(const QString& warum);

    QString m_pfad; // empty where the settings are no file (Windows' registry)
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_ersatz;
};
