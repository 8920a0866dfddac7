#pragma once

#include <QString>
#include <QStringView>

// Text from outside (an exercise book, a file name) made safe to print on a
// terminal or show in a window: control characters (C0, DEL, C1), line and
// paragraph separators and the invisible format characters (direction
// overrides, zero width space, soft hyphen, byte order mark, tag characters)
// are written as escapes ("\x1b", "\u202e", "\u{e0041}"), so an escape
// sequence cannot change the screen, a line end cannot fake a line, nothing
// is reordered and no two names look alike. A backslash that could be read
// as the start of such an escape is doubled ("\\x"): two different texts
// never come out the same.
QString sichtbar(QStringView text);

// The same, and shortened to at most hoechstens characters of the original
// with "…" at the end, for quoting a text that may be of any length.
QString zitat(QStringView text, qsizetype hoechstens = 80);

// Whether the text holds a character that sichtbar() escapes.
bool enthaeltSteuerzeichen(QStringView text);
