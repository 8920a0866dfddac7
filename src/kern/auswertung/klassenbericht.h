#pragma once

#include "auswertung/datentabelle.h"
#include "auswertung/hilfe.h"
#include "auswertung/schuelerbericht.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The class report for the tutor: how the class did in a period against the
// period of equal length just before, what changed, and a row per student,
// all from the same day records as the diary and the student reports.

// One student in it.
struct Klassenzeile
{
    QString name;
    Schuelerbericht bericht;  // the figures of the period and of the one before, the goal's weeks
    Schuelerbericht vorher;   // the period before with its own weeks (for the goals met then)
    Hilfeauswertung amEnde;   // the signals on the period's last day, with the marks
    // The kinds of signal that stood on the day before the period and no
    // longer on its last day, each with the day it ended.
    QList<QPair<Hilfesignal, QDate>> beendet;
};

struct Klassenbericht
{
    QDate von, bis;             // the period
    QDate vorherVon, vorherBis; // the period of equal length just before
    QDate stichtag;             // its last day, or today for a period that ends later
    QString stand;              // when the books were read ("Stand: 15.12.2026 14:03"), if said
    QList<Klassenzeile> zeilen; // in the order of the attention tab on the period's last day
};

// The report over von..bis (at most kBerichtHoechstensTage days) with heute
// as the day it is made; the signals' numbers with komma as their decimal
// mark and German dates, or in machine style with a point.
Klassenbericht klassenberichtErstellen(const Statistiken& statistiken, QDate von, QDate bis, QDate heute,
                                       const Hilfeschwellen& schwellen, const Wochenziele& ziele,
                                       const Besprechungen& besprechungen, const QString& stand = {},
                                       QChar komma = u',');

// The class in a few sentences, each with its mark against the period
// before (▲ ▼ ≈ =, the rule of the student report) where it compares:
// how many practised, the tasks, the share right, the time, the weekly
// goals met, who did not practise, whose book could not be read.
struct Klassensatz
{
    QString text;
    QString zeichen;
};
QList<Klassensatz> klassensaetze(const Klassenbericht& bericht);

// What changed, a line each ("Anna: Übungszeit −60,0 % (seit 10.12.2026)"):
// signals that began within the period; signals that stood on the day
// before it and ended within it; newcomers and students back after a
// break; signals new since the student was talked about.
QStringList begonneneHinweise(const Klassenbericht& bericht);
QStringList beendeteHinweise(const Klassenbericht& bericht);
QStringList klassengeschichten(const Klassenbericht& bericht);
QStringList neuSeitBesprechung(const Klassenbericht& bericht);

// A student's row as the page shows it: "Schüler", "Übungstage",
// "Aufgaben", "Anteil richtig", "Übungszeit" (each figure with its mark),
// "Wochenziel" ("erreicht", "120 von 150", "in 2 von 4 Wochen", "-"),
// "Hinweise" (on the last day, in a few words: what a parenthesis adds is
// left out), "Notiz"; a book of which nothing could be read has its reason
// and "-" figures.
QStringList klassenspalten();
QStringList klassenzellen(const Klassenzeile& zeile);

// The rows as a table for a spreadsheet (`korvanta-report --table klasse`):
// every figure and the one before as a number, the mark, the goal, the
// signals, the mark's day and the note; German with dezimalkomma (decimal
// comma, "15.12.2026"), else machine style.
Datentabelle klassenTabelle(const Klassenbericht& bericht, bool dezimalkomma);

// The report's title, on its page and as the PDF's own title.
QString klassenberichtTitel();
