/*
 * Makes text printable by testing each UTF-16 unit against unsichtbar(), the one list that
 * sichtbar() and enthaeltSteuerzeichen() share, so both agree on what is escaped.
 */
#include "formats/sichtbar.h"

namespace {

bool unsichtbar(char16_t c)
{
    // Tab and line feed lie below 0x20 too, so several lines come out as one.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 || (c >= 0x202a && c <= 0x202e)
        || (c >= 0x2066 && c <= 0x2069) || c == 0x200e || c == 0x200f || c == 0x061c;
}

} // namespace

QString sichtbar(QStringView text)
{
    QString aus;
    aus.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!unsichtbar(u))
            aus += c;
        else if (u < 0x100)
            aus += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        else
            aus += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
    }
    return aus;
}

QString zitat(QStringView text, qsizetype hoechstens)
{
    if (text.size() <= hoechstens)
        return sichtbar(text);
    qsizetype ende = hoechstens;
    // With hoechstens 80, a high surrogate at index 79 leaves 79 units.
    if (text[ende - 1].isHighSurrogate())
        --ende; // never half a character
    // Cut before escaping, so no escape is split; the result can be longer than hoechstens.
    return sichtbar(text.left(ende)) + QChar(0x2026);
}

bool enthaeltSteuerzeichen(QStringView text)
{
    for (const QChar c : text) {
        if (unsichtbar(c.unicode()))
            return true;
    }
    return false;
}
