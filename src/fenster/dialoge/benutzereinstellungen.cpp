/*
 * Wraps QSettings so that the settings file and its lock file are looked at before QSettings may
 * open them. The constructor and setzen both ask hindernis; on a reason ersatzNehmen moves the
 * settings to an INI file in a temporary directory. From then on m_ersatz is set, which ends
 * further checks and marks the settings as temporary.
 */
#include "fenster/dialoge/benutzereinstellungen.h"

#include "formate/meldung.h"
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
    // Must name the very file that QSettings(kProgramm, kProgramm) opens, since the check looks at
    // this path while QSettings works out its own.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kProgramm + QLatin1Char('/') + kProgramm + QStringLiteral(".conf"));
#else
    return {};
#endif
}

// Something there (a link counts) that is no regular file.
bool keineDatei(const QFileInfo& info)
{
    // isFile follows links, so a link to a regular file is fine, while a dangling one is refused:
    // exists is false for it but isSymLink is true. A missing path passes, as QSettings may create
    // it.
    return (info.exists() || info.isSymLink()) && !info.isFile();
}

} // namespace

Benutzereinstellungen::Benutzereinstellungen(const QString& datei)
    : m_pfad(datei.isEmpty() ? ueblicheDatei() : datei)
{
    // hindernis reads m_pfad, which is already set by the initialiser list.
    if (const QString warum = hindernis(); !warum.isEmpty())
        ersatzNehmen(warum);
    else if (datei.isEmpty())
        m_settings = std::make_unique<QSettings>(kProgramm, kProgramm);
    else
        m_settings = std::make_unique<QSettings>(datei, QSettings::IniFormat);
}

Benutzereinstellungen::~Benutzereinstellungen() = default;

QString Benutzereinstellungen::hindernis() const
{
    if (m_pfad.isEmpty())
        return {};
    const QFileInfo info(m_pfad);
    const QFileInfo sperre(m_pfad + QStringLiteral(".lock"));
    if (keineDatei(info))
        return QStringLiteral("Die Einstellungsdatei \"%1\" ist keine gewöhnliche Datei")
            .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    if (keineDatei(sperre))
        return QStringLiteral("Die Sperrdatei der Einstellungen \"%1\" ist keine gewöhnliche Datei")
            .arg(QDir::toNativeSeparators(sperre.absoluteFilePath()));
    return {};
}

void Benutzereinstellungen::ersatzNehmen(const QString& warum)
{
    // No settings object yet means the constructor is calling: there is nothing to carry over, and
    // the warning speaks of defaults instead of unsaved changes.
    const bool amStart = !m_settings;
    QTextStream(stderr) << alsWarnung(QStringLiteral("%1; %2")
                               .arg(warum, amStart ? QStringLiteral("die Einstellungen werden nicht gelesen, es gelten "
                                                                    "die Voreinstellungen.")
                                                   : QStringLiteral("Änderungen der Einstellungen gelten nur, bis das "
                                                                    "Programm endet."))) + u'\n';
    // The directory lives as long as this object and is removed with it.
    m_ersatz = std::make_unique<QTemporaryDir>();
    auto ersatz = std::make_unique<QSettings>(m_ersatz->filePath(QStringLiteral("einstellungen.ini")),
                                              QSettings::IniFormat);
    if (m_settings) {
        // What was read stays; the old object has nothing left to write
        // (every change was written at once), so it never opens the file
        // again.
        for (const QString& schluessel : m_settings->allKeys())
            ersatz->setValue(schluessel, m_settings->value(schluessel));
    }
    // The old object may only go now, after its values have been copied.
    m_settings = std::move(ersatz);
}

QVariant Benutzereinstellungen::wert(const QString& schluessel, const QVariant& vorgabe) const
{
    return m_settings->value(schluessel, vorgabe);
}

void Benutzereinstellungen::setzen(std::initializer_list<std::pair<QString, QVariant>> werte)
{
    // If the file has become a FIFO since the start, the warning appears once, the values read so
    // far are copied, and the new ones below go to the replacement. Later calls skip the check.
    if (!m_ersatz) {
        if (const QString warum = hindernis(); !warum.isEmpty())
            ersatzNehmen(warum);
    }
    for (const auto& [schluessel, wert] : werte)
        m_settings->setValue(schluessel, wert);
    // Leaves nothing pending for the destructor, where the temporary directory, declared last,
    // goes before m_settings.
    m_settings->sync();
}
