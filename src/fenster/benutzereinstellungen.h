#pragma once

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// The user's settings (thresholds, periods, the folders of the dialogs),
// kept in datei, or where empty in the desktop's usual place. A file (or its
// lock file) that is there but no regular file (a FIFO would block the
// window for good, a folder cannot be read) is never opened: a warning names it on
// standard error and the program runs with the defaults, kept in a file of
// its own until it ends.
class Benutzereinstellungen
{
public:
    explicit Benutzereinstellungen(const QString& datei = {});

    QSettings& settings() { return *m_settings; }

private:
    QTemporaryDir m_ersatz;
    std::unique_ptr<QSettings> m_settings;
};
