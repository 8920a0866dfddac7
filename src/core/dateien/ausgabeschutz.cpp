/*
 * Decides whether an output may go to a path: the path is resolved to the real file, which is then
 * compared with the remembered file numbers and checked for a database's first bytes. The numbers
 * sit in one set per Schutzart, filled and cleared from outside and shared by all threads under
 * one mutex. A file is refused by number only once it has been remembered, so that has to happen
 * before the check. Writing goes through the same check first.
 */
#include "dateien/ausgabeschutz.h"

#include "dateien/dateiersetzen.h"
#include "dateien/dateinummer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <mutex>

namespace {

// Guards g_geschuetzt. File numbers are looked up before it is taken, so a storage that hangs does
// not hold up the other threads.
std::mutex g_sperre;
QSet<Dateinummer> g_geschuetzt[2]; // by Schutzart

// The caller holds g_sperre already; locking it again here would deadlock.
bool bekannt(const Dateinummer& k)
{
    return g_geschuetzt[0].contains(k) || g_geschuetzt[1].contains(k);
}

QString anzeige(const QString& pfad)
{
    return QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath());
}

// The first bytes of an SQLite database, and of its write-ahead log.
bool istDatenbank(const QString& pfad)
{
    QFile datei(pfad);
    // isFile() comes first: opening a FIFO for reading would wait for a writer.
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kopf = datei.read(16);
    // The length is given so that the closing zero byte, the 16th, is compared too.
    static const QByteArray kSqlite("SQLite format 3\0", 16);
    return kopf == kSqlite || kopf.startsWith("\x37\x7f\x06\x82") || kopf.startsWith("\x37\x7f\x06\x83");
}

} // namespace

void geschuetzteDateiMerken(const QString& pfad, Schutzart art)
{
    Dateinummer k;
    if (pfad.isEmpty() || !dateinummer(pfad, k))
        return;
    const std::lock_guard<std::mutex> gesperrt(g_sperre);
    g_geschuetzt[int(art)].insert(k);
}

void geschuetzteDateienVergessen(Schutzart art)
{
    const std::lock_guard<std::mutex> gesperrt(g_sperre);
    g_geschuetzt[int(art)].clear();
}

bool ausgabeErlaubt(const QString& pfad, QString& grund)
{
    const QFileInfo info(pfad);
    // exists() follows the link, so a link to nowhere would otherwise pass below as a new file.
    if (info.isSymLink() && !info.exists()) {
        grund = QStringLiteral("\"%1\" ist ein Verweis auf \"%2\", das es nicht gibt")
                    .arg(anzeige(pfad), QDir::toNativeSeparators(info.symLinkTarget()));
        return false;
    }
    // A new file has no canonical path, so its folder is resolved and the name appended; if the
    // folder is missing too, the absolute path is used.
    const QString ordner = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString echt = info.exists()        ? info.canonicalFilePath()
                       : ordner.isEmpty()     ? info.absoluteFilePath()
                                              : QDir(ordner).filePath(info.fileName());
    const auto geschuetzt = [](const QString& datei) {
        Dateinummer k;
        if (!dateinummer(datei, k))
            return false;
        const std::lock_guard<std::mutex> gesperrt(g_sperre);
        return bekannt(k);
    };
    // A lock or journal of a file the program reads, also before it exists.
    for (const QLatin1String endung :
         {QLatin1String(".lock"), QLatin1String("-wal"), QLatin1String("-shm"), QLatin1String("-journal")}) {
        const QString zu = echt.chopped(endung.size());
        // For "/d/buch.db-wal" zu is "/d/buch.db". The ending is tested first, so other names cost
        // no look at the storage.
        if (echt.endsWith(endung) && (geschuetzt(zu) || istDatenbank(zu))) {
            grund = QStringLiteral("\"%1\" gehört zu \"%2\", einer Datei, die das Programm liest; sie wird nie "
                                   "überschrieben")
                        .arg(anzeige(pfad), anzeige(zu));
            return false;
        }
    }
    if (!info.exists())
        return true;
    if (!info.isFile()) {
        grund = QStringLiteral("\"%1\" ist keine gewöhnliche Datei").arg(anzeige(pfad));
        return false;
    }
    if (geschuetzt(echt)) {
        grund = QStringLiteral("\"%1\" ist eine Datei, die das Programm liest (die Registrierungsdatei oder das "
                               "Übungsbuch eines Schülers); sie wird nie überschrieben")
                    .arg(anzeige(pfad));
        return false;
    }
    // The resolved name is tested, so a link called something else is refused too.
    if (QFileInfo(echt).fileName().contains(QStringLiteral(".ini.neu-"))) {
        grund = QStringLiteral("\"%1\" ist die neue Fassung einer Registrierungsdatei").arg(anzeige(pfad));
        return false;
    }
    if (istDatenbank(echt)) {
        grund = QStringLiteral("\"%1\" ist eine SQLite-Datenbank (etwa ein Übungsbuch); sie wird nie überschrieben")
                    .arg(anzeige(pfad));
        return false;
    }
    return true;
}

bool ausgabeErsetzen(const QString& pfad, const QByteArray& bytes, QString& grund)
{
    // A refusal leaves the file untouched, and grund comes from the step that failed.
    return ausgabeErlaubt(pfad, grund) && dateiErsetzen(pfad, bytes, grund);
}
