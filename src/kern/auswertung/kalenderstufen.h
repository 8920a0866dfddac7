#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The shades of the practice calendars (in the window and on the report
// page): how dark a day is drawn for its tasks, what the legend says each
// shade stands for, and where the months are named.

constexpr int kKalenderstufen = 4; // shades for days with tasks; 0 is a day without

// The shade of a day with aufgaben tasks when the busiest day shown has
// meiste: the quarter of the busiest day it reaches, ceil(4 × aufgaben /
// meiste), from 1 to 4; 0 without tasks.
int kalenderstufe(qint64 aufgaben, qint64 meiste);

// The tasks a shade stands for: every n with kalenderstufe(n, meiste) ==
// stufe. Empty (von > bis) when no number of tasks falls into it, as with
// shades 1 to 3 when the busiest day has one task.
struct Stufenbereich
{
    qint64 von = 0, bis = 0;
    bool leer() const { return von > bis; }
};
Stufenbereich stufenbereich(int stufe, qint64 meiste);

// "0", "1–29", "30" or "" for an empty shade.
QString stufenbereichText(int stufe, qint64 meiste);

// The month labels above a calendar whose first column is the week of
// erster: every month that has a day from erster to bis, at the column of
// its first day (the first month at column 0). platz is the number of
// columns up to the next label (or the calendar's end); a label with fewer
// than two columns of room is drawn to end at its column instead of
// starting there, so neighbours never overlap.
struct Monatsbeschriftung
{
    int spalte = 0;
    int platz = 0;
    QString text; // "Okt"
};
QList<Monatsbeschriftung> monatsbeschriftungen(QDate erster, QDate bis);
