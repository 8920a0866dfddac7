/*
 * Turns a choice and a given day into two inclusive bounds, words them in German and cuts
 * statistics down to the days between them. Today's date comes from the caller; no clock is read.
 * An unset bound means no limit on that side.
 */
#include "auswertung/zeitraum.h"

QStringList zeitraumwahlTexte()
{
    return {QStringLiteral("Alle Tage"),       QStringLiteral("Letzte 7 Tage"), QStringLiteral("Letzte 4 Wochen"),
            QStringLiteral("Letzte 3 Monate"), QStringLiteral("Dieses Jahr"),   QStringLiteral("Von … bis …")};
}

Zeitraum zeitraumFuer(Zeitraumwahl wahl, QDate heute, QDate von, QDate bis)
{
    switch (wahl) {
    case Zeitraumwahl::AlleTage:
        return {};
    case Zeitraumwahl::Letzte7Tage:
        return {heute.addDays(-6), heute};
    case Zeitraumwahl::Letzte4Wochen:
        return {heute.addDays(-27), heute};
    case Zeitraumwahl::Letzte3Monate:
        // addMonths() stops at a shorter month's end: 31.05.2026 goes to 28.02.2026, and the added
        // day gives 01.03.2026.
        return {heute.addMonths(-3).addDays(1), heute};
    case Zeitraumwahl::DiesesJahr:
        return {QDate(heute.year(), 1, 1), heute};
    case Zeitraumwahl::LetzterMonat:
        return {heute.addMonths(-1).addDays(1), heute};
    case Zeitraumwahl::LetzteWoche: {
        // Monday is day 1: Wednesday 16.12.2026 goes back 2 days to the 14th, then 7 more to
        // 07.12.2026.
        const QDate montag = heute.addDays(1 - heute.dayOfWeek()).addDays(-7);
        return {montag, montag.addDays(6)};
    }
    case Zeitraumwahl::VonBis:
        break;
    }
    Zeitraum z;
    // An invalid date sorts before every valid one; set as bis it would shut out each day.
    if (von.isValid())
        z.von = von;
    if (bis.isValid())
        z.bis = bis;
    return z;
}

QString deutschesDatum(QDate tag)
{
    return tag.toString(QStringLiteral("dd.MM.yyyy"));
}

QString zeitraumText(const Zeitraum& z)
{
    const auto deutsch = deutschesDatum;
    if (z.von && z.bis)
        return deutsch(*z.von) + QStringLiteral(" – ") + deutsch(*z.bis);
    if (z.von)
        return QStringLiteral("ab ") + deutsch(*z.von);
    if (z.bis)
        return QStringLiteral("bis ") + deutsch(*z.bis);
    return QStringLiteral("alle Tage");
}

Statistiken imZeitraum(const Statistiken& statistiken, const Zeitraum& zeitraum)
{
    if (zeitraum.alleTage())
        return statistiken;
    // Only the day lists shrink; a student left without days keeps the entry.
    Statistiken teil = statistiken;
    for (auto& [name, s] : teil)
        s.Ergebnisse_alle_list.removeIf([&](const Tagesergebnis& t) { return !zeitraum.enthaelt(t.Datum); });
    return teil;
}
