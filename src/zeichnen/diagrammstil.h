#pragma once

#include <QColor>
#include <QPixmap>

// The look of the i-th series of a chart: ten clearly different colours
// (none pale), then again with dashed and then dotted lines (hatched bars),
// so thirty students stay apart.
QColor diagrammfarbe(int i);
Qt::PenStyle diagrammlinie(int i);
Qt::BrushStyle diagrammmuster(int i);

// A short stroke in the series' colour and line style, for the chart
// window's tick list and the saved picture's legend.
QPixmap linienmuster(int i, qreal pixelverhaeltnis = 1.0);
