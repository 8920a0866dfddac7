#pragma once

#include "tables/diagrammdaten.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QChart;

// What a day series shows of a day: the tasks, the share of right answers,
// the time; nothing for a day it has no value for.
using Tageswert = std::function<std::optional<double>(const Diagrammpunkt&)>;

// The one way the program draws day series, for the chart window and the
// student report alike: per student bars (or lines) of the value per day, in
// the student's colour and pattern, with a legend. The y axis runs from 0 to
// hoechstwert, or to a round number above the largest value.
QChart* tagesreihenDiagramm(const QList<Diagrammreihe>& reihen, const Tageswert& wert, bool linien,
                            const QString& titel, const QString& einheit, std::optional<double> hoechstwert = {});

// Which of a bar chart's days get a date on the axis: at most `hoechstens`,
// evenly spaced and ending with the newest day, so the labels never collapse.
QList<int> beschrifteteTage(int tage, int hoechstens = 8);

// Adds the share of right answers per day of a series drawn as bars, as a
// line on a second axis at the right running from 0 to 100 %.
void anteilAlsLinieHinzufuegen(QChart* chart, const Diagrammreihe& reihe, const QColor& farbe);
