#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace korvanta {

// The current local time as "YYYY-MM-DD HH:MM:SS", seconds truncated.
QString _jetzt();

} // namespace korvanta

// A clock that can be replaced in tests.
using Uhr = std::function<QString()>;

// One reading of the clock, for everything a refresh or a report run means by
// "now": the books' day walks, "today", and when the figures were read.
struct Uhrzeit
{
    QString jetzt; // "YYYY-MM-DD HH:MM:SS", as the day walks take it
    QDate heute;
    QString stand; // "Stand: 15.12.2026 14:03"; empty for a reading that is no time
};

// Reads uhr once (the system clock when none is given).
Uhrzeit uhrzeitLesen(const Uhr& uhr);
