#pragma once

#include <QString>

// Orders texts by Unicode code point, case-sensitive and without locale
// rules ("Zoe" < "anna" < "Ärger"). QString's own operator< compares UTF-16
// units, which puts characters beyond U+FFFF before U+E000..U+FFFF.
bool codepunktKleiner(const QString& a, const QString& b);

// The number of characters (code points) of a text: a pair of surrogates
// is one; a terminal gives each a column.
qsizetype zeichenzahl(QStringView text);
