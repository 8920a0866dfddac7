#pragma once

#include "overview/datentabelle.h"

class QPrinter;

// Prints a table with its title and the date, the header row repeated on
// every page, in landscape for wide tables and with text small enough to fit
// the page's width.
void tabelleDrucken(const Datentabelle& tabelle, const QString& titel, QPrinter& drucker);
