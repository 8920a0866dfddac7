/*
 * Turns day records into running totals over a fixed span of days, so that later questions are
 * answered by lookups and subtractions. The constructor does the whole pass over the records; the
 * const methods turn dates into indices from m_anfang and read the lists it filled.
 */
#include "auswertung/tagesreihe.h"

#include <algorithm>

Tagesreihe::Tagesreihe(const QList<Tagesergebnis>& ergebnisse, QDate bis, qint64 tage)
    : m_anfang(bis.addDays(-(tage - 1)))
    , m_tage(tage)
{
    for (const Tagesergebnis& t : ergebnisse) {
        if (t.Datum > bis)
            continue;
        // This comes before the start of the span is checked, since the first practice day may lie
        // before it.
        if (t.AZAufg > 0 && (!m_erste || t.Datum < *m_erste))
            m_erste = t.Datum;
        if (t.Datum < m_anfang) {
            if (t.AZAufg > 0 && (!m_letzteVorher || t.Datum > *m_letzteVorher))
                m_letzteVorher = t.Datum;
            continue;
        }
        Summe& s = m_tage[index(t.Datum)];
        s.aufgaben += t.AZAufg;
        s.richtig += t.AZrichtig;
        s.sekunden += __int128(t.Minuten) * 60 + t.Sekunden;
    }
    m_bisher.resize(m_tage.size() + 1);
    m_letzte.resize(m_tage.size());
    qint64 letzte = -1;
    for (qsizetype i = 0; i < m_tage.size(); ++i) {
        const Summe& s = m_tage[i];
        // Day totals 5, 0, 3 give 0, 5, 5, 8; the days at index 1 to 2 then sum to 8 - 5 = 3.
        m_bisher[i + 1] = {m_bisher[i].aufgaben + s.aufgaben, m_bisher[i].richtig + s.richtig,
                           m_bisher[i].sekunden + s.sekunden};
        if (s.aufgaben > 0) {
            letzte = i;
            m_uebungen << i;
        }
        m_letzte[i] = letzte;
    }
}

std::optional<qint64> Tagesreihe::ueblichePause(QDate von, QDate bis, int mindestLuecken) const
{
    const auto anfang = std::lower_bound(m_uebungen.cbegin(), m_uebungen.cend(), index(von));
    const auto ende = std::upper_bound(anfang, m_uebungen.cend(), index(bis));
    // n practice days have n - 1 gaps between them.
    if (ende - anfang - 1 < mindestLuecken)
        return std::nullopt;
    // The two largest gaps in one pass.
    qint64 groesste = 0, zweite = 0;
    for (auto it = anfang + 1; it != ende; ++it) {
        const qint64 luecke = *it - *(it - 1);
        if (luecke > groesste) {
            zweite = groesste;
            groesste = luecke;
        } else if (luecke > zweite) {
            zweite = luecke;
        }
    }
    // Practice at indices 0, 2, 3 and 9 has gaps 2, 1 and 6, so the result is 2: one long break
    // does not count as usual.
    return zweite;
}

Tagesreihe::Summe Tagesreihe::summe(QDate von, QDate bis) const
{
    const qint64 a = std::clamp<qint64>(index(von), 0, m_tage.size());
    // b is one past the last day and not below a, so an empty span gives zero sums.
    const qint64 b = std::clamp<qint64>(index(bis) + 1, a, m_tage.size());
    return {m_bisher[b].aufgaben - m_bisher[a].aufgaben, m_bisher[b].richtig - m_bisher[a].richtig,
            m_bisher[b].sekunden - m_bisher[a].sekunden};
}

bool Tagesreihe::geuebt(QDate tag) const
{
    const qint64 i = index(tag);
    if (i < 0 || i >= m_tage.size())
        return tag < m_anfang && m_letzteVorher == tag;
    return m_tage[i].aufgaben > 0;
}

std::optional<QDate> Tagesreihe::letzteUebung(QDate tag) const
{
    // A day after the span is answered with the span's last day.
    const qint64 i = std::min<qint64>(index(tag), m_tage.size() - 1);
    if (i >= 0 && m_letzte[i] >= 0)
        return m_anfang.addDays(m_letzte[i]);
    if (m_letzteVorher && *m_letzteVorher <= tag)
        return m_letzteVorher;
    return std::nullopt;
}

std::optional<QDate> Tagesreihe::ersteUebung(QDate tag) const
{
    if (m_erste && *m_erste <= tag)
        return m_erste;
    return std::nullopt;
}
