#pragma once

#include "tables/datentabelle.h"

#include <QList>

class QPrinter;

// Prints a table with its title, an optional line that explains its cells,
// the date and "Seite x von y" on every page. The text keeps its size (9 pt);
// a table wider than the page is split into groups of columns, each printed
// on pages of its own with the first column and the header row repeated.
void tabelleDrucken(const Datentabelle& tabelle, const QString& titel, const QString& erlaeuterung,
                    QPrinter& drucker);

// The groups of columns that fit the width: each begins with column 0 and
// takes the following columns in order while they fit; a column too wide
// for a page alone forms a group of its own (its cells are shortened).
QList<QList<int>> spaltengruppen(const QList<qreal>& breiten, qreal seitenbreite);
