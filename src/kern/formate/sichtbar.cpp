#include "formate/sichtbar.h"

#include <QChar>

namespace {

// Control characters (C0, DEL, C1), line and paragraph separators, and the
// format characters (Unicode's "Cf": direction marks and overrides, zero
// width space, word joiner, soft hyphen, byte order mark, tag characters
// ...) that show as nothing or reorder the text. The zero width joiner and
// non-joiner stay: they shape letters in Persian or Indic names and emoji.
bool unsichtbar(char32_t c)
{
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029)
        return true;
    return c != 0x200c && c != 0x200d && QChar::category(c) == QChar::Other_Format;
}

// The code point at i (a pair of surrogates counts as one) and its length.
char32_t codepunktBei(QStringView text, qsizetype i, qsizetype& laenge)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        laenge = 2;
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    }
    laenge = 1;
    return text[i].unicode();
}

// A backslash that an escape could be read into ("\x", "\u" or a second
// backslash) is escaped itself, so no name reads like another escaped.
bool mehrdeutigerSchraegstrich(QStringView text, qsizetype i)
{
    return text[i] == u'\\' && i + 1 < text.size()
        && (text[i + 1] == u'x' || text[i + 1] == u'u' || text[i + 1] == u'\\');
}

} // namespace

QString sichtbar(QStringView text)
{
    QString aus;
    aus.reserve(text.size());
    for (qsizetype i = 0, laenge = 1; i < text.size(); i += laenge) {
        const char32_t c = codepunktBei(text, i, laenge);
        if (mehrdeutigerSchraegstrich(text, i))
            aus += QStringLiteral("\\\\");
        else if (!unsichtbar(c))
            aus += text.mid(i, laenge);
        else if (c < 0x100)
            aus += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else if (c < 0x10000)
            aus += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        else
            aus += QStringLiteral("\\u{%1}").arg(uint(c), 0, 16);
    }
    return aus;
}

QString zitat(QStringView text, qsizetype hoechstens)
{
    if (text.size() <= hoechstens)
        return sichtbar(text);
    qsizetype ende = hoechstens;
    if (text[ende - 1].isHighSurrogate())
        --ende; // never half a character
    return sichtbar(text.left(ende)) + QChar(0x2026);
}

bool enthaeltSteuerzeichen(QStringView text)
{
    for (qsizetype i = 0, laenge = 1; i < text.size(); i += laenge) {
        if (unsichtbar(codepunktBei(text, i, laenge)))
            return true;
    }
    return false;
}
