/*
 * Recognises an unchanged book by its file metadata and keeps the last good statistics for it, one
 * entry per path. A reader takes dateikennung() before opening the book, tries holen() with it,
 * and after a miss passes the fresh result and that same identification to ablegen(). One mutex
 * guards the map and the hit count; files are examined before it is taken, so slow storage holds
 * up no other thread here.
 */
#include "lesen/buchspeicher.h"

#include "dateien/dateinummer.h"
#include "daten/zeitstempel.h"

#include <QFile>

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Leaves the outputs untouched when the file cannot be examined, so the -1 defaults of
// Dateikennung remain and a negative groesse tells holen() and ablegen() that there is no book to
// match.
void kennungLesen(const QString& pfad, qint64& groesse, qint64& geaendert, qint64& status, qint64& nummer)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return;
    groesse = qint64(st.st_size);
    geaendert = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    status = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    nummer = qint64(st.st_ino);
#else
    const QFileInfo info(pfad);
    if (!info.exists())
        return;
    groesse = info.size();
    geaendert = info.lastModified().toMSecsSinceEpoch();
    status = info.metadataChangeTime().toMSecsSinceEpoch();
    // A book put in place by renaming another file over it is a new file.
    Dateinummer n;
    nummer = dateinummer(pfad, n) ? qint64(n.nummer) : 0;
#endif
}

} // namespace

Dateikennung dateikennung(const QString& pfad)
{
    Dateikennung k;
    kennungLesen(pfad, k.groesse, k.geaendert, k.status, k.nummer);
    // SQLite keeps the log beside the real file, not beside a link to it.
    const QFileInfo info(pfad);
    const QString echt = info.isSymLink() ? info.canonicalFilePath() : pfad;
    kennungLesen(echt + QStringLiteral("-wal"), k.walGroesse, k.walGeaendert, k.walStatus, k.walNummer);
    // An empty log holds nothing: reading a book in WAL mode may create one,
    // which must not count as a change of the book.
    if (k.walGroesse == 0)
        k.walGroesse = k.walGeaendert = k.walStatus = k.walNummer = -1;
    return k;
}

std::optional<Schuelerstatistik> Buchspeicher::holen(const QString& pfad, const Dateikennung& kennung,
                                                     const QString& jetzt)
{
    const auto heute = zeitstempelLesen(jetzt);
    if (!heute || kennung.groesse < 0)
        return std::nullopt;
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    const auto it = m_eintraege.constFind(pfad);
    if (it == m_eintraege.cend() || it->kennung != kennung || it->tag != heute->tag)
        return std::nullopt;
    // With a first entry at 08:00:00 (second 28800), a reading kept at 07:30 has erreicht false;
    // at 08:00 the comparison gives true, so it is refused although the file and day are the same.
    if (it->ersteSekunde && (heute->sekundeDesTags >= *it->ersteSekunde) != it->erreicht)
        return std::nullopt;
    ++m_treffer;
    return it->statistik;
}

void Buchspeicher::ablegen(const QString& pfad, const Dateikennung& kennung, const QString& jetzt,
                           const Schuelerstatistik& s, const Leseauskunft& auskunft)
{
    const auto heute = zeitstempelLesen(jetzt);
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    if (!heute || kennung.groesse < 0 || !auskunft.wiederverwendbar || !s.Fehler.isEmpty()) {
        // Drops an earlier entry for the path too, so a failed or partial reading leaves nothing
        // older behind.
        m_eintraege.remove(pfad);
        return;
    }
    Eintrag e;
    e.kennung = kennung;
    e.tag = heute->tag;
    e.ersteSekunde = auskunft.ersteSekundeDesTags;
    // Stays false without a first entry; holen() then skips the time comparison and only the day
    // counts.
    e.erreicht = e.ersteSekunde && heute->sekundeDesTags >= *e.ersteSekunde;
    e.statistik = s;
    m_eintraege.insert(pfad, std::move(e));
}

qint64 Buchspeicher::treffer() const
{
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    return m_treffer;
}
