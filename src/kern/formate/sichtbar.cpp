#include "formate/sichtbar.h"

#include <QChar>

namespace {

// Control characters (C0, DEL, C1), line and paragraph separators, the
// format characters (Unicode's "Cf": direction marks and overrides, zero
// width space, word joiner, soft hyphen, byte order mark, tag characters
// ...), every other code point Unicode calls default-ignorable (the
// combining grapheme joiner, variation selectors, the Hangul fillers) and
// the braille blank: they show as nothing or reorder the text, so "Em" +
// U+034F + "il" would look like "Emil".
bool immerUnsichtbar(char32_t c)
{
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029)
        return true;
    if (c == 0x034f || c == 0x115f || c == 0x1160 || (c >= 0x17b4 && c <= 0x17b5) || (c >= 0x180b && c <= 0x180f)
        || c == 0x2800 || c == 0x3164 || c == 0xffa0 || (c >= 0xfff0 && c <= 0xfff8) || (c >= 0xe0000 && c <= 0xe0fff)
        || (c >= 0xfe00 && c <= 0xfe0d))
        return true;
    return QChar::category(c) == QChar::Other_Format;
}

// Latin letters and what Latin text uses: a joiner or a variation selector
// beside them changes nothing that shows.
bool lateinisch(char32_t c)
{
    return c < 0x0370 || (c >= 0x1d00 && c <= 0x1eff) || (c >= 0x2c60 && c <= 0x2c7f) || (c >= 0xa720 && c <= 0xa7ff)
        || (c >= 0xab30 && c <= 0xab6f) || (c >= 0xff00 && c <= 0xffef);
}

// The zero width joiner and non-joiner shape letters in Persian or Indic
// names and join emoji; the emoji variation selectors (U+FE0E, U+FE0F)
// choose how a symbol is drawn. They stay where they do that, between (or,
// for a selector, after) characters of such scripts; beside Latin letters,
// at the start or at the end they do nothing that shows.
bool formend(char32_t c)
{
    return c == 0x200c || c == 0x200d || c == 0xfe0e || c == 0xfe0f;
}

bool unsichtbar(char32_t c, char32_t davor, char32_t danach)
{
    if (formend(c)) {
        const bool nachSchrift = davor != 0 && !lateinisch(davor) && !immerUnsichtbar(davor) && !formend(davor);
        const bool vorSchrift = danach != 0 && !lateinisch(danach) && !immerUnsichtbar(danach);
        const bool selektor = c == 0xfe0e || c == 0xfe0f;
        return !(nachSchrift && (selektor || vorSchrift));
    }
    return immerUnsichtbar(c);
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

// Whether the code point at i (of length laenge) shows as nothing there.
bool unsichtbarBei(QStringView text, qsizetype i, qsizetype laenge, char32_t c)
{
    char32_t davor = 0, danach = 0;
    if (formend(c)) {
        qsizetype l = 1;
        if (i > 0)
            davor = codepunktBei(text, text[i - 1].isLowSurrogate() && i > 1 ? i - 2 : i - 1, l);
        if (i + laenge < text.size())
            danach = codepunktBei(text, i + laenge, l);
    }
    return unsichtbar(c, davor, danach);
}

bool hexziffern(QStringView text, qsizetype ab, qsizetype anzahl)
{
    if (ab + anzahl > text.size())
        return false;
    for (qsizetype i = ab; i < ab + anzahl; ++i) {
        const char16_t c = text[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

// A backslash that reads as the start of an escape ("\x1b", "\u200b",
// "\u{...}"), that stands before a second backslash or before a character
// that is itself written as an escape is escaped itself, so no name reads
// like another escaped. Any other backslash stays one: "C:\Users" is shown
// as it is.
bool mehrdeutigerSchraegstrich(QStringView text, qsizetype i)
{
    if (text[i] != u'\\' || i + 1 >= text.size())
        return false;
    const QChar naechstes = text[i + 1];
    if (naechstes == u'\\' || (naechstes == u'x' && hexziffern(text, i + 2, 2))
        || (naechstes == u'u' && (hexziffern(text, i + 2, 4) || (i + 2 < text.size() && text[i + 2] == u'{'))))
        return true;
    qsizetype laenge = 1;
    const char32_t c = codepunktBei(text, i + 1, laenge);
    return unsichtbarBei(text, i + 1, laenge, c);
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
        else if (!unsichtbarBei(text, i, laenge, c))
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
        if (unsichtbarBei(text, i, laenge, codepunktBei(text, i, laenge)))
            return true;
    }
    return false;
}
