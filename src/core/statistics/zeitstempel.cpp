/*
 * Converts between calendar text and a running day number, and reads timestamps as such a day plus
 * the seconds within it. Byte text and UTF-16 text pass through the same templates, so both obey
 * one strict shape. Each public reader checks the length first, because the templates index the
 * characters without any bounds check.
 */
#include "statistics/zeitstempel.h"

namespace {

bool schaltjahr(int j)
{
    return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
}

int tageImMonat(int j, int m)
{
    static const int tage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && schaltjahr(j) ? 29 : tage[m - 1];
}

template<typename Zeichen>
bool ziffern(const Zeichen* z, int anzahl, int& wert)
{
    wert = 0;
    for (int i = 0; i < anzahl; ++i) {
        const auto c = z[i];
        if (c < '0' || c > '9')
            return false;
        wert = wert * 10 + int(c - '0');
    }
    return true;
}

template<typename Zeichen>
std::optional<qint64> datumAus(const Zeichen* z)
{
    int j, m, t;
    if (!ziffern(z, 4, j) || z[4] != '-' || !ziffern(z + 5, 2, m) || z[7] != '-' || !ziffern(z + 8, 2, t))
        return std::nullopt;
    // The month range must be tested before tageImMonat runs, as that function uses m - 1 as an
    // array index.
    if (j < 1 || m < 1 || m > 12 || t < 1 || t > tageImMonat(j, m))
        return std::nullopt;
    return tagnummer(j, m, t);
}

} // namespace

qint64 tagnummer(int jahr, int monat, int tag)
{
    // Days from civil (H. Hinnant), shifted so that 0001-01-01 is day 1.
    const qint64 y = jahr - (monat <= 2 ? 1 : 0);
    const qint64 era = y / 400; // y >= 0 for every valid year
    const qint64 yoe = y - era * 400;
    // The year is counted from March, which puts the leap day at its end. 0001-01-01 therefore
    // belongs to year 0 with doy 306, and 306 - 305 gives day 1.
    const qint64 doy = (153 * (monat + (monat > 2 ? -3 : 9)) + 2) / 5 + tag - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 305;
}

void datumSchreiben(qint64 tagNr, char ziel[10])
{
    // Reverses tagnummer: day 1 becomes 306, which leads to mp 10, month 1, tag 1 and year 0 + 1.
    // The divisions truncate toward zero, so z must not be negative.
    const qint64 z = tagNr + 305;
    const qint64 era = z / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int tag = int(doy - (153 * mp + 2) / 5 + 1);
    const int monat = int(mp < 10 ? mp + 3 : mp - 9);
    const int jahr = int(yoe + era * 400 + (monat <= 2 ? 1 : 0));
    // Exactly ten characters are written, with no terminator, so callers must pass the length on.
    // Years above 9999 would lose their leading digits.
    ziel[0] = char('0' + jahr / 1000 % 10);
    ziel[1] = char('0' + jahr / 100 % 10);
    ziel[2] = char('0' + jahr / 10 % 10);
    ziel[3] = char('0' + jahr % 10);
    ziel[4] = '-';
    ziel[5] = char('0' + monat / 10);
    ziel[6] = char('0' + monat % 10);
    ziel[7] = '-';
    ziel[8] = char('0' + tag / 10);
    ziel[9] = char('0' + tag % 10);
}

QString datumText(qint64 tag)
{
    char text[10];
    datumSchreiben(tag, text);
    return QString::fromLatin1(text, 10);
}

std::optional<qint64> datumLesen(const char* zeichen, qsizetype laenge)
{
    if (laenge != 10)
        return std::nullopt;
    return datumAus(zeichen);
}

std::optional<Zeitstempel> zeitstempelLesen(QStringView text)
{
    if (text.size() != 19)
        return std::nullopt;
    const char16_t* z = text.utf16();
    const auto tag = datumAus(z);
    if (!tag || z[10] != ' ' || z[13] != ':' || z[16] != ':')
        return std::nullopt;
    int h, m, s;
    if (!ziffern(z + 11, 2, h) || !ziffern(z + 14, 2, m) || !ziffern(z + 17, 2, s))
        return std::nullopt;
    if (h > 23 || m > 59 || s > 59)
        return std::nullopt;
    // The second part is the second of the day, 0 to 86399.
    return Zeitstempel{*tag, h * 3600 + m * 60 + s};
}

QDate datumVon(qint64 tag)
{
    // Day 1, 0001-01-01, is Julian day 1721426.
    return QDate::fromJulianDay(tag + 1721425);
}
