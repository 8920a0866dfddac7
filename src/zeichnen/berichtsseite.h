#pragma once

#include <QByteArray>

#include <optional>

#include "auswertung/schuelerbericht.h"

#include <QDate>
#include <QList>
#include <QString>

class QPagedPaintDevice;

// The student report as paper: one A4 portrait page per student with the
// title, the period and the book, the figures beside those of the period
// before, a chart of the tasks per day with the share of right answers, the
// calendar of the last 12 weeks, the signals and a footer with the date it
// was made. Readable in black and white: the bars are dark, the share a
// dashed line with points, the calendar's shades step from white to dark.
// Text is 9 pt or more. Needs a QGuiApplication for its fonts; the
// offscreen platform will do.

// Draws the pages onto a PDF writer or a printer set to A4 portrait; false
// when the device cannot be painted on.
bool berichteAusgeben(const QList<Schuelerbericht>& berichte, QPagedPaintDevice& geraet, QDate erstellt);

// The reports as the bytes of a PDF file; none, with a German reason, when
// the pages cannot be drawn.
std::optional<QByteArray> berichteAlsPdfBytes(const QList<Schuelerbericht>& berichte, QDate erstellt, QString& grund);

// Writes the reports as a PDF file. False with a German reason when the file
// cannot be written.
[[nodiscard]] bool berichteAlsPdf(const QList<Schuelerbericht>& berichte, const QString& datei, QDate erstellt, QString& grund);
