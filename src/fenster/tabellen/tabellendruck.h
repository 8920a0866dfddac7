#pragma once

#include "auswertung/datentabelle.h"

#include <QList>

class QPrinter;

// Prints a table with its title, an optional line that explains its cells,
// the date and "Seite x von y" on every page. The text keeps its size (9 pt);
// a table wider than the page is split into groups of columns, each with the
// first column and the header row repeated, printed one below the other as
// long as they fit on a page. Columns whose title carries signals (a
// student who needs the tutor) are marked with " *" as the window marks
// them, and the signals are listed after the table, a line per student.
void tabelleDrucken(const Datentabelle& tabelle, const QString& titel, const QString& erlaeuterung,
                    QPrinter& drucker);

// Where the pieces of a table go: each piece is one group of columns with its
// header row and the rows von to bis (not included), at height y of a page.
struct Tabellenstueck
{
    int seite;
    qreal y;
    int gruppe;
    qsizetype von, bis;
    bool operator==(const Tabellenstueck&) const = default;
};

// Lays out the rows of every group of columns on pages whose table area runs
// from oben to unten: a group follows the one before on the same page (a row
// apart) when it fits there whole, or, being longer than a page, when its
// header and three rows fit; a group too long for a page goes on over the
// next pages.
QList<Tabellenstueck> tabelleAnordnen(qsizetype zeilen, int gruppen, qreal oben, qreal unten, qreal zeilenhoehe);

// The groups of columns that fit the width: each begins with column 0 and
// takes the following columns in order while they fit; a column too wide
// for a page alone forms a group of its own (its cells are shortened).
QList<QList<int>> spaltengruppen(const QList<qreal>& breiten, qreal seitenbreite);

// The lines listed after a table: "Hinweise (*):", then "<title>: <signals>"
// for each column with signals; none without.
QStringList hinweiszeilen(const Datentabelle& tabelle);
