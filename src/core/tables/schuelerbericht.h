#pragma once

#include "statistics/statistik.h"
#include "tables/hilfe.h"
#include "tables/zeitraum.h"

#include <QDate>
#include <QStringList>

// The figures of one student's report for a period, from the day records as
// the diary shows them.
struct Berichtszahlen
{
    qint64 uebungstage = 0; // days with tasks
    qint64 aufgaben = 0;
    qint64 richtig = 0;
    qint64 sekunden = 0;     // the days' time
    qint64 fertigAmEnde = 0; // finished tasks of the card box at the period's last day
    qint64 fertigNeu = 0;    // of those, finished within the period

    // "83.3 %", or "-" without tasks.
    QString anteilText() const;
    // "3 h 05 min" or "25 min".
    QString zeitText() const;
    // Tasks per practice day, one decimal; "-" without a practice day.
    QString jeUebungstagText() const;
};

struct Schuelerbericht
{
    QString name;
    QString uebungsbuch;  // the book's label, as in the key figures
    QString fehler;       // the book could not be read (the column title's warning)
    QDate von, bis;       // the period
    QDate vorherVon, vorherBis; // the period of equal length just before
    Berichtszahlen zahlen, vorher;
    QList<Tagesergebnis> tage; // every day of the period, oldest first (days without a record: zero)
    QList<Tagesergebnis> kalender; // the last 12 weeks up to bis, oldest first, the same way
    QStringList hinweise;      // the signals of "Wer braucht Hilfe?" on the period's last day
};

// A report covers at most 10 years (leap days included): its work and the
// page's day lists grow with the period's days.
constexpr qint64 kBerichtHoechstensTage = 3653;

// The report of one student over von..bis (both valid, at most
// kBerichtHoechstensTage days). The signals are
// those of the attention tab with heute as its "today".
Schuelerbericht schuelerberichtErstellen(const QString& name, const Schuelerstatistik& statistik, QDate von, QDate bis,
                                         QDate heute, const Hilfeschwellen& schwellen = {});

// The mark beside a figure against the period before: "▲" more, "▼" less,
// "=" the same.
QString vergleichszeichen(double jetzt, double vorher);
