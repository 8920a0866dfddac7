#include "fenster/benutzereinstellungen.h"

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
    // QSettings locks the file with "<file>.lock" for each write, and waits
    // on a lock file that is a FIFO for good.
    const auto keineDatei = [](const QFileInfo& info) { return (info.exists() || info.isSymLink()) && !info.isFile(); };
    const QFileInfo info(pfad);
    const QFileInfo sperre(pfad + QStringLiteral(".lock"));
    if (!pfad.isEmpty() && (keineDatei(info) || keineDatei(sperre))) {
        const QFileInfo schuld = keineDatei(info) ? info : sperre;
        QTextStream(stderr) << QStringLiteral("WARNUNG: %1 \"%2\" ist keine gewöhnliche Datei; die Einstellungen "
                                              "werden nicht gelesen, es gelten die Voreinstellungen.\n")
                                   .arg(keineDatei(info) ? QStringLiteral("Die Einstellungsdatei")
                                                         : QStringLiteral("Die Sperrdatei der Einstellungen"),
                                        QDir::toNativeSeparators(schuld.absoluteFilePath()));
        m_settings = std::make_unique<QSettings>(m_ersatz.filePath(QStringLiteral("einstellungen.ini")),
                                                 QSettings::IniFormat);
    } else if (datei.isEmpty()) {
        m_settings = std::make_unique<QSettings>(kProgramm, kProgramm);
    } else {
        m_settings = std::make_unique<QSettings>(datei, QSettings::IniFormat);
    }
}
