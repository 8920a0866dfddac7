#pragma once

#include <QStringView>

#include <optional>

// One practice run as the trainer program sums it up in the fifth column of
// its log: "tasks-right-wrong-time", the time as "[hours:]minutes:seconds".
struct Logzusammenfassung
{
    qint64 aufgaben = 0;
    qint64 richtig = 0;
    qint64 minuten = 0;
    qint64 sekunden = 0;
};

// Parses a log summary; nothing when it is malformed: fewer than four pieces,
// a piece that is not a whole decimal number (blanks around the digits are
// accepted) or does not fit 64 bits, or a time piece without ":".
std::optional<Logzusammenfassung> logzusammenfassungLesen(QStringView text);

// The same for UTF-8 as SQLite hands it out; ASCII text is read without
// converting it.
std::optional<Logzusammenfassung> logzusammenfassungLesenUtf8(const char* text, qsizetype laenge);

// A whole decimal number with optional white space around its digits.
std::optional<qint64> ganzzahlLesen(QStringView text);
