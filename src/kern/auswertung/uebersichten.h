#pragma once

#include "auswertung/datentabelle.h"
#include "register/schueler.h"
#include "daten/statistik.h"

#include <QList>
#include <QPair>

// Sorted by display name in code-point order (stable).
Statistiken nachNamenSortiert(Statistiken statistiken);

// "Übersicht Tagebuch": "Datum" and one column per student, one row per day
// of any student's diary, newest first. Empty (no columns) without students.
Datentabelle tagebuchTabelle(const Statistiken& statistiken);
QString tagebuchZelle(const Tagesergebnis& tag);

// What a student's column title warns of: a book read only in part, or one
// that could not be read at all; empty when all is well.
QString spaltenwarnung(const Schuelerstatistik& s);

// The key figures' first cell: the book's label, or "FEHLER: " and why the
// book could not be read.
QString uebungsbuchText(const Schuelerstatistik& s);

// "Übersicht Kennzahlen": "Kennzahl" and one column per student, ten rows.
// Empty (no columns) without students.
Datentabelle kennzahlenTabelle(const Statistiken& statistiken);

// The daily figures in long form, for spreadsheets: one row per student and
// day with tasks, oldest day first, students in code-point order within a
// day; numbers without units, the decimal separator a comma when
// dezimalkomma is set: "Datum", "Schüler", "Aufgaben", "Anteil richtig (%)",
// "Zeit (Minuten)".
Datentabelle tageLangform(const Statistiken& statistiken, bool dezimalkomma);

// The key figures as numbers for spreadsheets: one row per student in
// code-point order, one column per figure, finished tasks as count and share,
// shares as plain numbers in columns titled "(%)", times in minutes with one
// decimal; a figure the key figures show as "-" is empty; the decimal
// separator a comma when dezimalkomma is set.
Datentabelle kennzahlenJeSchueler(const Statistiken& statistiken, bool dezimalkomma);

// "Einstellungen": "Name" and "Pfad", one row per student in registry order.
Datentabelle schuelerTabelle(const SchuelerVerzeichnis& schueler);

// The titles of the diary, key-figure and settings tabs (the attention
// tab's is hilfeTitel()).
QString tagebuchTitel();
QString kennzahlenTitel();
QString einstellungenTitel();
