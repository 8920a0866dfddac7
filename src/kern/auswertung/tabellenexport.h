#pragma once

#include "auswertung/datentabelle.h"

#include <QByteArray>
#include <QString>

#include <functional>

// RFC 4180: a header row with the column titles, then one line per row, no
// row-key column, lines ended by CRLF; a field holding the separator, a
// quote or a line break is quoted. Every cell exactly as shown.
enum class CsvVariante {
    Standard, // comma, UTF-8
    Deutsch,  // semicolon, UTF-8 with byte order mark, for German spreadsheets
};
QByteArray alsCsv(const Datentabelle& tabelle, CsvVariante variante = CsvVariante::Standard);

// The table with the decimal point of each number made a comma (the cells
// whose value is a real number), as a German spreadsheet reads numbers.
Datentabelle mitDezimalkomma(Datentabelle tabelle);

// Each line of a table's text, as it is made, for tables too large to hold
// as one text: the CSV's lines (without a byte order mark) and those of
// alsText.
using Zeilenausgabe = std::function<void(const QString& zeile)>;
void alsCsvZeilen(const Datentabelle& tabelle, CsvVariante variante, const Zeilenausgabe& ausgabe);
void alsTextZeilen(const Datentabelle& tabelle, const Zeilenausgabe& ausgabe);

// Tab-separated lines (header first when mitKopf), as spreadsheets paste them.
QString alsTsv(const Datentabelle& tabelle, bool mitKopf = true);

// The table for a terminal: columns padded to their widest cell, aligned as
// in the window, separated by two blanks.
QString alsText(const Datentabelle& tabelle);
