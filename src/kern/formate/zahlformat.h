#pragma once

#include <QString>

// 100 * zaehler / nenner with one decimal, correctly rounded from the
// floating-point quotient (an exact half goes to the even digit: 6.25 -> 6.2).
QString prozentText(qint64 zaehler, qint64 nenner);

// The same written as ASCII at puffer, which has room for
// kProzentZeichenHoechstens characters; returns the end.
constexpr int kProzentZeichenHoechstens = 400; // a double's widest fixed form
char* prozentSchreiben(char* puffer, qint64 zaehler, qint64 nenner);
// How many characters prozentSchreiben() writes, mostly without writing
// them (the diary sizes its columns by the lengths of a million cells).
int prozentZeichen(qint64 zaehler, qint64 nenner);

// zaehler / nenner with one decimal, rounded half away from zero (12.25 ->
// 12.3, -0.05 -> -0.1); with vorzeichen always signed, zero as "+0.0".
QString eineNachkommastelle(__int128 zaehler, __int128 nenner, bool vorzeichen = false, QChar dezimalzeichen = u'.');

// Numbers as a German reader takes them in at a glance: thousands set off
// by "." ("4.927"), a decimal comma, a real minus sign ("−3,1"); with
// vorzeichen a "+" before what is more than zero, none before zero.
// nachkommastellen: 0 (rounded half away from zero) or 1.
QString lesbareZahl(__int128 zaehler, __int128 nenner, int nachkommastellen, bool vorzeichen = false);
QString lesbareGanzzahl(qint64 zahl);

// A number shown for reading as a spreadsheet reads it: without the
// thousands' dots, with "-" for the minus sign (the German CSV's cells).
QString zahlFuerTabellenkalkulation(QString lesbar);
