/*
 * Answers for a book's statistics from memory while its identity is unchanged, so that the caller
 * need not open the book again. vorbereiten() fills m_eintraege from the store on disk and
 * ablegen() from fresh readings; holen() computes statistics from the packed extract kept there,
 * or hands back the last ones. m_sperre guards the entries, the two queues for the disk and the
 * counters, and is released while the disk is used or an extract is walked. What has to reach the
 * disk gathers in m_neu and m_benutzt until sichern() is called.
 */
#include "lesen/buchspeicher.h"

#include "daten/buchlabel.h"
#include "daten/zeitstempel.h"
#include "dateien/mitfrist.h"
#include "lesen/auszugformat.h"

#include <QFileInfo>

Buchspeicher::Buchspeicher(std::shared_ptr<const Buchablage> ablage)
    : m_ablage(std::move(ablage))
{
}

QString Buchspeicher::schluessel(const QString& pfad)
{
    // The path as the registry names the book, made absolute (no look at
    // the disk): whatever file is there now, its identity says whether it
    // is the one kept.
    return QFileInfo(pfad).absoluteFilePath();
}

qint64 Buchspeicher::dateiuhr() const
{
    return m_dateiuhr ? m_dateiuhr() : dateizeitJetzt();
}

void Buchspeicher::setDateiuhr(std::function<qint64()> uhr)
{
    m_dateiuhr = std::move(uhr);
}

void Buchspeicher::vorbereiten(const QStringList& pfade)
{
    if (!m_ablage)
        return;
    QStringList fehlen;
    {
        const std::lock_guard<std::mutex> gesperrt(m_sperre);
        for (const QString& pfad : pfade) {
            const QString s = schluessel(pfad);
            if (!m_eintraege.contains(s))
                fehlen << s;
        }
    }
    if (fehlen.isEmpty())
        return;
    // A store on a disk that stops answering (a home folder on a share) is
    // not waited for: the books are read.
    auto saetze = std::make_shared<QHash<QString, Buchablage::Satz>>();
    // The task holds its own references to the store, the keys and the result, so a load that
    // outlasts the wait still writes into live memory. The result is looked at only after the load
    // has finished in time.
    if (!mitFrist([ablage = m_ablage, fehlen, saetze] { *saetze = ablage->laden(fehlen); }, kAblagefrist))
        return;
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    for (auto it = saetze->begin(); it != saetze->end(); ++it) {
        if (m_eintraege.contains(it.key()))
            continue; // read meanwhile
        Eintrag e;
        e.kennung = it->kennung;
        e.auszug = std::move(it->auszug);
        // ersteSekunde and zuletzt stay unset, so the first lookup hands out the extract and
        // merken() fills them in.
        e.benutzt = it->benutzt;
        m_eintraege.insert(it.key(), std::move(e));
    }
}

std::optional<Buchspeicher::Vorrat> Buchspeicher::nachsehen(const QString& pfad, const Dateikennung& kennung,
                                                            const QString& jetzt)
{
    const auto heute = zeitstempelLesen(jetzt);
    if (!heute || kennung.groesse < 0)
        return std::nullopt;
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    const auto it = m_eintraege.constFind(schluessel(pfad));
    if (it == m_eintraege.cend() || it->kennung != kennung)
        return std::nullopt;
    Vorrat v;
    // Within one day the statistics have at most two forms, because the walk goes one day further
    // back once the first entry's time of day is reached. With a first entry at 08:30:00 (second
    // 30600), an answer from 08:29:59 does not serve 08:30:00, but one from 08:30:00 serves until
    // midnight. An empty log has no such second and one form a day.
    const bool erreicht = it->ersteSekunde && heute->sekundeDesTags >= *it->ersteSekunde;
    if (it->zuletzt && it->tag == heute->tag && it->erreicht == erreicht) {
        ++m_treffer;
        v.fertig = it->zuletzt;
    } else {
        // The copy shares its bytes with the entry: it is cheap under the lock, and merken()
        // recognises the entry by it.
        v.auszug = it->auszug;
    }
    return v;
}

std::optional<Schuelerstatistik> Buchspeicher::vorratAuswerten(const Vorrat& vorrat, const QString& pfad,
                                                               const QString& jetzt, std::optional<int>& ersteSekunde)
{
    if (vorrat.fertig)
        return vorrat.fertig;
    const auto auszug = auszugEntpacken(vorrat.auszug);
    Schuelerstatistik statistik;
    if (!auszug || !auszugAuswerten(*auszug, jetzt, statistik))
        return std::nullopt;
    statistik.Filename = uebungsbuchLabel(pfad);
    ersteSekunde = auszug->erster ? std::optional<int>(auszug->erster->sekundeDesTags) : std::nullopt;
    return statistik;
}

void Buchspeicher::merken(const QString& pfad, const Dateikennung& kennung, const Vorrat& vorrat,
                          const std::optional<Schuelerstatistik>& statistik, std::optional<int> ersteSekunde,
                          const QString& jetzt)
{
    if (vorrat.fertig)
        return; // nothing new
    const auto heute = zeitstempelLesen(jetzt);
    const QString s = schluessel(pfad);
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    const auto it = m_eintraege.find(s);
    // The lock was free during the walk, so the entry may have been replaced. Sharing the same
    // buffer, not merely equal bytes, shows that it is still the one handed out; a vorrat whose
    // bytes were copied deeply would be turned away here.
    if (it == m_eintraege.end() || it->kennung != kennung || !it->auszug.isSharedWith(vorrat.auszug))
        return; // read anew meanwhile
    if (!statistik) {
        // Damaged, or of a book whose log reaches past what was kept: read
        // anew, which replaces it.
        m_eintraege.erase(it);
        return;
    }
    ++m_treffer;
    it->ersteSekunde = ersteSekunde;
    it->zuletzt = statistik;
    it->tag = heute ? heute->tag : 0;
    it->erreicht = heute && it->ersteSekunde && heute->sekundeDesTags >= *it->ersteSekunde;
    const qint64 tag = ablagetag(dateiuhr());
    // Entries from a reading carry -1 and are skipped, since their record goes out through m_neu.
    // For one from the disk last used on day 20000, the first use on day 20003 queues a mark and
    // later uses that day do not.
    if (it->benutzt >= 0 && it->benutzt < tag) {
        it->benutzt = tag;
        m_benutzt.insert(s);
    }
}

std::optional<Schuelerstatistik> Buchspeicher::holen(const QString& pfad, const Dateikennung& kennung,
                                                     const QString& jetzt)
{
    const auto vorrat = nachsehen(pfad, kennung, jetzt);
    if (!vorrat)
        return std::nullopt;
    std::optional<int> ersteSekunde;
    const auto statistik = vorratAuswerten(*vorrat, pfad, jetzt, ersteSekunde);
    merken(pfad, kennung, *vorrat, statistik, ersteSekunde, jetzt);
    return statistik;
}

QByteArray Buchspeicher::verpackt(const Dateikennung& kennung, qint64 gemessen, const Schuelerstatistik& s,
                                  const Leseauskunft& auskunft)
{
    // A book changed 1.9 s before it was looked at is not kept, one changed 2 s before is. A
    // change time ahead of the clock gives a negative difference and is not kept either.
    const bool halten = kennung.groesse >= 0 && auskunft.auszug && auskunft.auszug->haltbar && s.Fehler.isEmpty()
        && gemessen - kennung.zuletztGeaendert() >= kRuhezeitNs;
    return halten ? auszugVerpacken(*auskunft.auszug) : QByteArray();
}

void Buchspeicher::ablegen(const QString& pfad, const Dateikennung& kennung, qint64 gemessen, const QString& jetzt,
                           const Schuelerstatistik& s, const Leseauskunft& auskunft)
{
    ablegen(pfad, kennung, jetzt, s, auskunft, verpackt(kennung, gemessen, s, auskunft));
}

void Buchspeicher::ablegen(const QString& pfad, const Dateikennung& kennung, const QString& jetzt,
                           const Schuelerstatistik& s, const Leseauskunft& auskunft, const QByteArray& verpackt)
{
    const auto heute = zeitstempelLesen(jetzt);
    const QString k = schluessel(pfad);
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    if (!heute || verpackt.isEmpty() || !auskunft.auszug) {
        m_eintraege.remove(k);
        return;
    }
    Eintrag e;
    e.kennung = kennung;
    e.auszug = verpackt;
    e.ersteSekunde =
        auskunft.auszug->erster ? std::optional<int>(auskunft.auszug->erster->sekundeDesTags) : std::nullopt;
    e.zuletzt = s;
    e.tag = heute->tag;
    e.erreicht = e.ersteSekunde && heute->sekundeDesTags >= *e.ersteSekunde;
    m_eintraege.insert(k, std::move(e));
    ++m_abgelegt;
    // Without a store nothing is queued, as sichern() would return before emptying the queue.
    if (m_ablage)
        m_neu.push_back({k, kennung, verpackt});
}

bool Buchspeicher::sichern()
{
    if (!m_ablage)
        return false;
    std::vector<Buchablage::Neu> neu;
    QStringList benutzt;
    {
        const std::lock_guard<std::mutex> gesperrt(m_sperre);
        // Both queues are emptied before the write, which runs without the lock so that lookups go
        // on meanwhile. What the store fails to write is not queued again.
        neu = std::exchange(m_neu, {});
        benutzt = QStringList(m_benutzt.cbegin(), m_benutzt.cend());
        m_benutzt.clear();
    }
    if (neu.empty() && benutzt.isEmpty())
        return false;
    return m_ablage->schreiben(neu, benutzt, ablagetag(dateiuhr()));
}

qint64 Buchspeicher::treffer() const
{
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    return m_treffer;
}

qint64 Buchspeicher::abgelegt() const
{
    const std::lock_guard<std::mutex> gesperrt(m_sperre);
    return m_abgelegt;
}
