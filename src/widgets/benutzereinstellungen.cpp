/*
 * Chooses the store behind m_settings once, on construction: the given INI file, or QSettings'
 * native place if no path is given. If the path names something other than a regular file, a
 * warning goes to stderr and a substitute INI file inside m_ersatz is used.
 */
#include "widgets/benutzereinstellungen.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace {

const QString kProgramm = QStringLiteral("korvanta-supervisor");

// Where QSettings keeps the program's settings in its native format; none
// where that is no file (the Windows registry).
QString ueblicheDatei()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kProgramm + QLatin1Char('/') + kProgramm + QStringLiteral(".conf"));
#else
    return {};
#endif
}

} // namespace

Benutzereinstellungen::Benutzereinstellungen(const QString& datei)
{
    const QString pfad = datei.isEmpty() ? ueblicheDatei() : datei;
    const QFileInfo info(pfad);
    // A path where nothing exists passes, as QSettings can start without a file. The link test
    // catches a dangling link, for which exists() is false.
    if (!pfad.isEmpty() && (info.exists() || info.isSymLink()) && !info.isFile()) {
        QTextStream(stderr) << QStringLiteral("WARNUNG: Die Einstellungsdatei \"%1\" ist keine gewöhnliche Datei und "
                                              "wird nicht gelesen; es gelten die Voreinstellungen.\n")
                                   .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        m_settings = std::make_unique<QSettings>(m_ersatz.filePath(QStringLiteral("einstellungen.ini")),
                                                 QSettings::IniFormat);
    } else if (datei.isEmpty()) {
        m_settings = std::make_unique<QSettings>(kProgramm, kProgramm);
    } else {
        m_settings = std::make_unique<QSettings>(datei, QSettings::IniFormat);
    }
}
