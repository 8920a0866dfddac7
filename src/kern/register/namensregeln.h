#pragma once

#include "formate/codepunkt.h" // zeichenzahl()

#include <QString>

// What a new student's name must be: typed text as it is stored, and the
// rules it is checked by before it is registered. Names already in the
// registry are read as they stand.

// A new name holds at most this many characters (code points): a name a
// person types, shown whole wherever it is shown.
constexpr qsizetype kNameHoechstens = 200;

// The name as it is stored: no blanks around it, every kind of space a
// plain blank, and composed (Unicode NFC: "ö" one character, as a Mac's
// "o" with a combining mark would look the same).
QString namensform(const QString& eingabe);

// How two names are compared when one is new: "Jörg" composed and
// decomposed are one name.
QString namensschluessel(const QString& name);

// Whether a new name may be registered: false with the reason, a German
// sentence without a severity, for a name holding a control or an invisible
// character, or longer than kNameHoechstens.
[[nodiscard]] bool nameZulaessig(const QString& name, QString& grund);

// A name as it is shown (in tables, boxes, charts, on pages): whole up to
// kNameHoechstens characters; a longer one (written into the registry by
// hand) cut there, ending in "…". Only what is shown: the name itself stays
// what the files say.
QString namensanzeige(const QString& name);
