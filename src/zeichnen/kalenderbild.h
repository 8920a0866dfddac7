#pragma once

#include "auswertung/kalenderstufen.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPen>
#include <QList>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>

class QPaintDevice;
class QPainter;

// The practice calendar as the window's diary at a glance and the report
// page draw it: a column per week from Monday down, a square per day shaded
// by its tasks (kalenderstufe), the months named above the columns and the
// weekdays to the left. Each place has its own size and shades (a
// Kalenderstil); the drawing and the places of days and labels are one.
struct Kalenderstil
{
    std::array<QColor, kKalenderstufen + 1> stufen; // no tasks, then lightest to darkest
    qreal feld = 12;          // a day's square
    qreal abstand = 2;        // between two squares
    qreal links = 26;         // room for the weekday labels, left of the days
    qreal textabstand = 4;    // between a weekday label and the days
    qreal monatszeile = 14;   // room for the month labels, above the days
    qreal monatstext = 12;    // the height of a month label
    qreal kurzerMonat = 26;   // the width of a month label with less than two columns of room
    qreal ecken = 2;          // the squares' corners
    QPen rand = Qt::NoPen;    // the squares' border
    int wochentagsschritt = 1; // 1: every weekday named, 2: Mo, Mi, Fr, So
    QFont schrift;             // months and weekdays
    QColor textfarbe = Qt::black;

    qreal schritt() const { return feld + abstand; }
};

// The square of tag in a calendar whose days start at ursprung (the top
// left of the first column's Monday) and whose first column is von's week.
QRectF kalenderfeld(const Kalenderstil& stil, QPointF ursprung, QDate von, QDate tag);

// The month labels a calendar shows (see kalenderMalen()), each with the
// room it is drawn in (feld) and where its text begins and ends; two keep a
// gap, and of two that would not, the one with less room is left out.
struct Monatsfeld
{
    QRectF feld;
    qreal links, rechts;
    int platz;
    QString text;
};
QList<Monatsfeld> monatsfelder(const Kalenderstil& stil, QPointF ursprung, QDate von, QDate bis,
                               const QPaintDevice* geraet);

// Draws the days von to bis (stufe gives each day's shade), the month
// labels above them and the weekday labels to their left; ursprung is the
// top left of the month row. The days start monatszeile below it and links
// to its right.
void kalenderMalen(QPainter& maler, const Kalenderstil& stil, QPointF ursprung, QDate von, QDate bis,
                   const std::function<int(QDate)>& stufe);

// One square of the legend, in the look of the days.
void stufenfeldMalen(QPainter& maler, const Kalenderstil& stil, const QRectF& feld, int stufe);
