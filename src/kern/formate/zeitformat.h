#pragma once

#include <QString>

#include <optional>

// A day's time: minutes right-aligned in at least two characters, a colon,
// seconds with two digits (" 7:45", "125:00").
QString tageszeitText(qint64 minuten, qint64 sekunden);
// The same as ASCII at puffer, which has room for kTageszeitZeichenHoechstens
// characters; returns the end.
constexpr int kTageszeitZeichenHoechstens = 2 * 20 + 1;
char* tageszeitSchreiben(char* puffer, qint64 minuten, qint64 sekunden);

// n in decimal as ASCII at puffer, filled in front with fuellung to breite
// characters (at most 20 digits); returns the end.
char* rechtsbuendigSchreiben(char* puffer, qint64 n, int breite, char fuellung);
// How many characters those write: n's digits and sign, at least breite.
int rechtsbuendigZeichen(qint64 n, int breite);
int tageszeitZeichen(qint64 minuten, qint64 sekunden);

// A duration in seconds as HH:MM:SS; the hours take as many digits as they
// need ("123:04:05").
QString dauerText(qint64 sekunden);
// The same, or "-" for a time not known.
QString dauerText(std::optional<qint64> sekunden);
