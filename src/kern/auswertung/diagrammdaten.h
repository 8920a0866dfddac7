#pragma once

#include "daten/statistik.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// One student's day as a chart shows it.
struct Diagrammpunkt
{
    QDate datum;
    qint64 aufgaben = 0;
    std::optional<double> anteilRichtig; // percent; none on a day without tasks
    double minuten = 0;                  // the day's time in minutes

    bool operator==(const Diagrammpunkt&) const = default;
};

struct Diagrammreihe
{
    QString name;
    QList<Diagrammpunkt> punkte; // oldest first
};

// A day record as a chart point: the share in percent of the tasks, none
// without tasks.
Diagrammpunkt diagrammpunkt(const Tagesergebnis& tag);

// The walked days of the named students (in the given order), limited to the
// last `tage` days up to the newest day of any of them (0: every day). Taken
// from the statistics of the refresh, never read anew.
QList<Diagrammreihe> diagrammdaten(const Statistiken& statistiken, const QStringList& namen, int tage);

// A value axis from 0: its end, a round number at or above the largest
// value (1, 2 or 5 times a power of ten per step, about five steps; whole
// steps from a largest value of 1 on),
// and the step between its labels.
struct Diagrammachse
{
    double ende = 1;
    double schritt = 1;
};
Diagrammachse schoeneAchse(double groesster, int schritte = 5);

// Which of tage days get a date on the axis: at most `hoechstens`, evenly
// spaced and ending with the newest day, so the labels never collapse.
QList<int> beschrifteteTage(int tage, int hoechstens = 8);
