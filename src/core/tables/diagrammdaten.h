#pragma once

#include "statistics/statistik.h"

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

// The walked days of the named students (in the given order), limited to the
// last `tage` days up to the newest day of any of them (0: every day). Taken
// from the statistics of the refresh, never read anew.
QList<Diagrammreihe> diagrammdaten(const Statistiken& statistiken, const QStringList& namen, int tage);
