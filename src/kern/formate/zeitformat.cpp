/*
 * Writes numbers and times as padded text into a caller's buffer, or computes only the length. The
 * length functions mirror the writers, so a change to padding or separator must be made in both.
 * The writers add no terminating zero; the returned end marks the length.
 */
#include "formate/zeitformat.h"

#include <algorithm>
#include <charconv>

char* rechtsbuendigSchreiben(char* puffer, qint64 n, int breite, char fuellung)
{
    // Twenty characters hold the longest qint64, the minimum with its sign.
    char ziffern[20];
    const char* ende = std::to_chars(ziffern, ziffern + sizeof ziffern, n).ptr;
    for (auto i = ende - ziffern; i < breite; ++i)
        *puffer++ = fuellung;
    return std::copy(static_cast<const char*>(ziffern), ende, puffer);
}

int rechtsbuendigZeichen(qint64 n, int breite)
{
    int zeichen = n < 0 ? 2 : 1; // a sign and the last digit
    // For 123 the rest runs 12, 1, 0, which adds two to the one already counted: 3 characters.
    for (qint64 rest = n / 10; rest != 0; rest /= 10)
        ++zeichen;
    return std::max(zeichen, breite);
}

int tageszeitZeichen(qint64 minuten, qint64 sekunden)
{
    return rechtsbuendigZeichen(minuten, 2) + 1 + rechtsbuendigZeichen(sekunden, 2);
}

char* tageszeitSchreiben(char* puffer, qint64 minuten, qint64 sekunden)
{
    puffer = rechtsbuendigSchreiben(puffer, minuten, 2, ' ');
    *puffer++ = ':';
    return rechtsbuendigSchreiben(puffer, sekunden, 2, '0');
}

QString tageszeitText(qint64 minuten, qint64 sekunden)
{
    // Days without practice are the most common; they share one text.
    static const QString nichts = QStringLiteral(" 0:00");
    if (minuten == 0 && sekunden == 0)
        return nichts;
    char puffer[kTageszeitZeichenHoechstens];
    return QString::fromLatin1(puffer, tageszeitSchreiben(puffer, minuten, sekunden) - puffer);
}

QString dauerText(qint64 sekunden)
{
    // Hours do not wrap at a full day: 90061 seconds give 25:01:01.
    return QString::number(sekunden / 3600).rightJustified(2, u'0') + u':'
        + QString::number(sekunden / 60 % 60).rightJustified(2, u'0') + u':'
        + QString::number(sekunden % 60).rightJustified(2, u'0');
}

QString dauerText(std::optional<qint64> sekunden)
{
    return sekunden ? dauerText(*sekunden) : QStringLiteral("-");
}
