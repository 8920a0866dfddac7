#pragma once

#include "daten/statistik.h"

#include <QDate>
#include <QStringList>

#include <optional>

// A period of days for the diary and what is made from it. Either bound may
// be open; both open is every day.
struct Zeitraum
{
    std::optional<QDate> von, bis;

    bool alleTage() const { return !von && !bis; }
    bool enthaelt(QDate tag) const { return (!von || tag >= *von) && (!bis || tag <= *bis); }
    bool operator==(const Zeitraum&) const = default;
};

// The choices of the diary's toolbar, in their order; LetzterMonat (from the
// day after the same day a month back up to today) and LetzteWoche (Monday
// to Sunday of the week before this one) only for reports.
enum class Zeitraumwahl { AlleTage, Letzte7Tage, Letzte4Wochen, Letzte3Monate, DiesesJahr, VonBis, LetzterMonat, LetzteWoche };
QStringList zeitraumwahlTexte(); // "Alle Tage", "Letzte 7 Tage", ... "Von … bis …"

// The period of a choice on the day heute: the last 7 days and the last 4
// weeks end today and count today; the last 3 months begin the day after the
// same day three months back; this year begins on 1 January. VonBis takes the
// given bounds (an invalid date leaves that side open).
Zeitraum zeitraumFuer(Zeitraumwahl wahl, QDate heute, QDate von = {}, QDate bis = {});

// A date as the program writes it for people: "15.12.2026".
QString deutschesDatum(QDate tag);

// "15.11.2026 – 14.12.2026", "ab 15.11.2026", "bis 14.12.2026" or "alle Tage".
QString zeitraumText(const Zeitraum& zeitraum);

// The statistics with only the day records inside the period.
Statistiken imZeitraum(const Statistiken& statistiken, const Zeitraum& zeitraum);
