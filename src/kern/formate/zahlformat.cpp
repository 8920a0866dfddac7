#include "formate/zahlformat.h"

#include <QtNumeric>

#include <charconv>
#include <cmath>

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

char* prozentSchreiben(char* puffer, qint64 zaehler, qint64 nenner)
{
    return std::to_chars(puffer, puffer + kProzentZeichenHoechstens, prozent(zaehler, nenner), std::chars_format::fixed, 1)
        .ptr;
}

int prozentZeichen(qint64 zaehler, qint64 nenner)
{
    const double wert = prozent(zaehler, nenner);
    const double betrag = std::fabs(wert);
    // The sign, the digits before the point, the point and one decimal;
    // just below a power of ten the rounding may carry into another digit,
    // and a value beyond the plain digits has another form: written out.
    if (std::isfinite(wert) && betrag < 1e15) {
        int stellen = 1;
        double grenze = 10;
        for (; betrag >= grenze; grenze *= 10)
            ++stellen;
        if (betrag < grenze - 0.06)
            return (std::signbit(wert) ? 1 : 0) + stellen + 2;
    }
    char puffer[kProzentZeichenHoechstens];
    return int(prozentSchreiben(puffer, zaehler, nenner) - puffer);
}

QString prozentText(qint64 zaehler, qint64 nenner)
{
    char puffer[kProzentZeichenHoechstens];
    return QString::fromLatin1(puffer, prozentSchreiben(puffer, zaehler, nenner) - puffer);
}

QString eineNachkommastelle(__int128 zaehler, __int128 nenner, bool vorzeichen, QChar dezimalzeichen)
{
    const bool negativ = (zaehler < 0) != (nenner < 0);
    const __int128 z = (zaehler < 0 ? -zaehler : zaehler) * 10;
    const __int128 n = nenner < 0 ? -nenner : nenner;
    const __int128 zehntel = (2 * z + n) / (2 * n); // half away from zero, on the magnitude
    const auto ganz = static_cast<unsigned long long>(zehntel / 10);
    QString text = QString::number(ganz) + dezimalzeichen + QChar(u'0' + int(zehntel % 10));
    if (negativ && zehntel != 0)
        return u'-' + text;
    return vorzeichen ? u'+' + text : text;
}

namespace {

// Digits with a "." between each group of three.
QString gruppiert(unsigned __int128 zahl)
{
    QString ziffern;
    do {
        ziffern.prepend(QChar(u'0' + int(zahl % 10)));
        zahl /= 10;
    } while (zahl > 0);
    for (qsizetype i = ziffern.size() - 3; i > 0; i -= 3)
        ziffern.insert(i, u'.');
    return ziffern;
}

const QChar kMinuszeichen(0x2212);

} // namespace

QString lesbareZahl(__int128 zaehler, __int128 nenner, int nachkommastellen, bool vorzeichen)
{
    const bool negativ = (zaehler < 0) != (nenner < 0);
    const __int128 faktor = nachkommastellen > 0 ? 10 : 1;
    const __int128 z = (zaehler < 0 ? -zaehler : zaehler) * faktor;
    const __int128 n = nenner < 0 ? -nenner : nenner;
    const auto gerundet = static_cast<unsigned __int128>((2 * z + n) / (2 * n)); // half away from zero
    QString text = gruppiert(gerundet / static_cast<unsigned __int128>(faktor));
    if (nachkommastellen > 0)
        text += u',' + QString(QChar(u'0' + int(gerundet % 10)));
    if (gerundet == 0)
        return text;
    if (negativ)
        return kMinuszeichen + text;
    return vorzeichen ? u'+' + text : text;
}

QString lesbareGanzzahl(qint64 zahl)
{
    return lesbareZahl(zahl, 1, 0);
}

QString zahlFuerTabellenkalkulation(QString lesbar)
{
    return lesbar.remove(u'.').replace(kMinuszeichen, u'-');
}
