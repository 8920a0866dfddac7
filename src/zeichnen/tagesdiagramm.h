#pragma once

#include "auswertung/diagrammdaten.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPaintDevice;
class QPainter;

// What a day series shows of a day: the tasks, the share of right answers,
// the time; nothing for a day it has no value for.
using Tageswert = std::function<std::optional<double>(const Diagrammpunkt&)>;

// A chart of values per day, drawn with QPainter alone: the chart window's
// three charts, its saved picture and the report page's chart are all one of
// these. Per student bars (or lines) in the student's colour and pattern
// (see diagrammstil.h), days along the bottom from the oldest to the newest
// day of any series, a value axis from 0, a legend.
struct Tagesdiagramm
{
    QList<Diagrammreihe> reihen;
    Tageswert wert;
    bool linien = false;
    QString titel;   // above the chart; empty: none
    QString einheit; // the value axis' title, and the unit in tooltips
    std::optional<double> hoechstwert; // the value axis' end; else a round number above the largest value
    bool legende = true; // beneath, or at the right for more than six series
    QFont schrift;       // labels and legend; the title larger and bold
    std::optional<QColor> balkenfarbe; // one colour for every bar, else each series' own
    // The first series' share of right answers as a dashed line with dots
    // in this colour, on a second axis at the right from 0 to 100 %.
    std::optional<QColor> anteilLinie;
};

// Where the parts of a chart go in a rectangle on a device (its fonts are
// measured there), and which day lies where.
class Diagrammaufteilung
{
public:
    Diagrammaufteilung(const Tagesdiagramm& diagramm, const QRectF& flaeche, const QPaintDevice* geraet);

    QRectF zeichenflaeche() const { return m_flaeche; } // the plot inside the axes
    const QList<QDate>& tage() const { return m_tage; }  // every day from the oldest to the newest
    Diagrammachse achse() const { return m_achse; }
    bool legendeRechts() const { return m_legendeRechts; }
    // The x of a day's middle, and the day under an x (none outside).
    qreal x(int tag) const;
    std::optional<QDate> tagBei(const QPointF& punkt) const;
    qreal y(double wert) const;
    // The dates written under the days, each where it stands.
    struct Beschriftung
    {
        QRectF feld;
        QString text;
    };
    QList<Beschriftung> beschriftungen() const { return m_beschriftungen; }

private:
    friend void tagesdiagrammMalen(QPainter&, const QRectF&, const Tagesdiagramm&);
    QRectF m_flaeche, m_titel, m_legende;
    QList<QDate> m_tage;
    Diagrammachse m_achse;
    bool m_legendeRechts = false;
    qreal m_punkt = 1; // a screen pixel on this device
    QList<Beschriftung> m_beschriftungen;
};

// The value axis' labels from 0 to its end, in German: whole numbers for
// whole steps ("0", "1", "2"), else one decimal ("0,0", "0,1").
QString achsenzahl(double wert, const Diagrammachse& achse);
QStringList achsenbeschriftungen(const Diagrammachse& achse);

// Draws the chart into the rectangle of the painter's device.
void tagesdiagrammMalen(QPainter& maler, const QRectF& flaeche, const Tagesdiagramm& diagramm);

// The values of a series per day of the chart (tage() of its layout): a bar
// stands at 0 on a day without a value, a line has no point there.
QList<std::optional<double>> tageswerte(const Tagesdiagramm& diagramm, int reihe);

// What a tooltip says of a day: the date in German, then each series' value
// with the unit ("Anna: 12 Aufgaben", "Ben: 83,3 %", "Cleo: -").
QString tagesdiagrammTooltip(const Tagesdiagramm& diagramm, QDate tag);
