#pragma once

#include <QString>
#include <QStringView>

// Text from outside (an exercise book, a file name) made safe to print on a
// terminal or show in a window: control characters (C0, DEL, C1), line and
// paragraph separators and the bidirectional overrides are written as escapes
// ("\x1b", "\u202e"), so an escape sequence cannot change the screen, a line
// end cannot fake a line and nothing is reordered.
QString sichtbar(QStringView text);

// The same, and shortened to at most hoechstens characters of the original
// with "…" at the end, for quoting a text that may be of any length.
QString zitat(QStringView text, qsizetype hoechstens = 80);

// Whether the text holds a character that sichtbar() escapes.
bool enthaeltSteuerzeichen(QStringView text);
