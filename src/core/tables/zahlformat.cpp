#include "tables/zahlformat.h"

#include <QtNumeric>

#include <charconv>

namespace {

double prozent(qint64 zaehler, qint64 nenner)
{
    // Below 2^53 both operands are exact doubles, so the division gives the
    // correctly rounded quotient, as integer true division would.
    qint64 hundertfach;
    if (!qMulOverflow(zaehler, qint64(100), &hundertfach))
        return double(hundertfach) / double(nenner);
    return double(static_cast<long double>(zaehler) * 100.0L / static_cast<long double>(nenner));
}

} // namespace

char* prozentSchreiben(char* ziel, qint64 zaehler, qint64 nenner)
{
    return std::to_chars(ziel, ziel + kProzentZeichenHoechstens, prozent(zaehler, nenner), std::chars_format::fixed, 1)
        .ptr;
}

QString prozentText(qint64 zaehler, qint64 nenner)
{
    char puffer[kProzentZeichenHoechstens];
    return QString::fromLatin1(puffer, prozentSchreiben(puffer, zaehler, nenner) - puffer);
}
