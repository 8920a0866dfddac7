#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

// Local wall-clock timestamps without a time zone. A day is a number on the
// proleptic Gregorian calendar (0001-01-01 is day 1), so stepping back a day
// is plain subtraction and no daylight-saving shift can move it.
struct Zeitstempel
{
    qint64 tag = 0;        // day number
    int sekundeDesTags = 0; // 0 .. 86399

    auto operator<=>(const Zeitstempel&) const = default;
};

constexpr qint64 kErsterTag = 1; // 0001-01-01, the earliest date there is

qint64 tagnummer(int jahr, int monat, int tag);

// Parses a timestamp in the format "%Y-%m-%d %H:%M:%S" as the strptime-style
// parse functions read it, the whole text matching: the year in four digits;
// month, day, hour, minute and second in one or two (so "2026-12-13 8:00:00"
// is valid), the day also as a blank and one digit; the blank as one or more
// white-space characters; digits of any script. Nothing may follow, and the
// date and time must exist (no 2023-02-29, no second 60).
std::optional<Zeitstempel> zeitstempelLesen(QStringView text);

// The day of a "YYYY-MM-DD" text of exactly ten characters.
std::optional<qint64> datumLesen(const char* zeichen, qsizetype laenge);

// "YYYY-MM-DD" of a day number.
QString isoDatum(qint64 tag);
// The day as a QDate (whose calendar is the same proleptic Gregorian one).
QDate datumVon(qint64 tag);
void datumSchreiben(qint64 tag, char puffer[10]);
