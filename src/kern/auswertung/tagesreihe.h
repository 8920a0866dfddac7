#pragma once

#include "daten/statistik.h"

#include <QDate>
#include <QList>

#include <optional>

// A student's practice day by day over the weeks up to a day, taken once
// from the day records: what the evaluation of each of those days needs
// (the sums of any span of them, the practice days, the first and the last
// one up to a day), each in constant or short time. Days after `bis` are
// not held: an evaluation of a day sees nothing that came after it.
class Tagesreihe
{
public:
    struct Summe
    {
        __int128 aufgaben = 0, richtig = 0, sekunden = 0;
    };

    // The days from bis - tage + 1 to bis (records outside are known only
    // as the first practice day of all and the last one before them).
    Tagesreihe(const QList<Tagesergebnis>& ergebnisse, QDate bis, qint64 tage);

    QDate anfang() const { return m_anfang; }
    QDate bis() const { return m_anfang.addDays(m_tage.size() - 1); }

    // The sums of the days from von to bis (both held, von <= bis + 1).
    Summe summe(QDate von, QDate bis) const;
    // Whether the day had tasks.
    bool geuebt(QDate tag) const;
    // The newest day with tasks up to tag, and the one before tag.
    std::optional<QDate> letzteUebung(QDate tag) const;
    std::optional<QDate> vorigeUebung(QDate tag) const { return letzteUebung(tag.addDays(-1)); }
    // The first day with tasks of all, if it is not after tag.
    std::optional<QDate> ersteUebung(QDate tag) const;
    // The usual pause of the days from von to bis (both held): the gaps in
    // days between their consecutive days with tasks; with at least
    // mindestLuecken gaps the second largest, else none.
    std::optional<qint64> ueblichePause(QDate von, QDate bis, int mindestLuecken) const;

private:
    qint64 index(QDate tag) const { return m_anfang.daysTo(tag); }

    QDate m_anfang;
    QList<Summe> m_tage;     // each day's own sums
    QList<Summe> m_bisher;   // the sums of the days before each (one more entry)
    QList<qint64> m_letzte;  // the index of the newest day with tasks up to each, -1: none held
    QList<qint64> m_uebungen; // the indices of the days with tasks, ascending
    std::optional<QDate> m_letzteVorher; // the newest day with tasks before m_anfang
    std::optional<QDate> m_erste;        // the first day with tasks of all (up to bis)
};
