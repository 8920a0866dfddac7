#include "statistics/logzusammenfassung.h"

#include <QChar>
#include <QString>
#include <QtNumeric>

namespace {

// The parser works on UTF-16 units or, for ASCII text as SQLite hands it
// out, on bytes, with the same rules: white space is QChar's.
bool leerraum(char16_t c)
{
    return QChar(c).isSpace();
}

bool leerraum(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template<typename C>
struct Stueck
{
    const C* p;
    qsizetype n;
};

template<typename C>
std::optional<qint64> ganzzahl(Stueck<C> t)
{
    qsizetype a = 0, e = t.n;
    while (a < e && leerraum(t.p[a]))
        ++a;
    while (e > a && leerraum(t.p[e - 1]))
        --e;
    if (a == e)
        return std::nullopt;
    qint64 wert = 0;
    for (qsizetype i = a; i < e; ++i) {
        const C c = t.p[i];
        if (c < C('0') || c > C('9'))
            return std::nullopt;
        if (qMulOverflow(wert, qint64(10), &wert) || qAddOverflow(wert, qint64(c - C('0')), &wert))
            return std::nullopt;
    }
    return wert;
}

template<typename C>
std::optional<Logzusammenfassung> zusammenfassung(Stueck<C> text)
{
    // Four pieces at "-"; what follows a fourth "-" is not read.
    Stueck<C> teile[4];
    qsizetype anfang = 0;
    for (int i = 0; i < 4; ++i) {
        qsizetype ende = anfang;
        while (ende < text.n && text.p[ende] != C('-'))
            ++ende;
        if (ende == text.n && i < 3)
            return std::nullopt; // fewer than four pieces
        teile[i] = {text.p + anfang, ende - anfang};
        anfang = ende + 1;
    }
    const auto aufgaben = ganzzahl(teile[0]);
    const auto richtig = ganzzahl(teile[1]);
    const auto falsch = ganzzahl(teile[2]); // must parse, is not used
    if (!aufgaben || !richtig || !falsch)
        return std::nullopt;

    // The time piece: seconds after its last ":", minutes before that.
    const Stueck<C> zeit = teile[3];
    qsizetype letzter = zeit.n - 1;
    while (letzter >= 0 && zeit.p[letzter] != C(':'))
        --letzter;
    if (letzter < 0)
        return std::nullopt;
    qsizetype davor = letzter - 1;
    while (davor >= 0 && zeit.p[davor] != C(':'))
        --davor;
    const auto sekunden = ganzzahl(Stueck<C>{zeit.p + letzter + 1, zeit.n - letzter - 1});
    const auto minuten = ganzzahl(Stueck<C>{zeit.p + davor + 1, letzter - davor - 1});
    if (!sekunden || !minuten)
        return std::nullopt;
    return Logzusammenfassung{*aufgaben, *richtig, *minuten, *sekunden};
}

} // namespace

std::optional<qint64> ganzzahlLesen(QStringView text)
{
    return ganzzahl(Stueck<char16_t>{text.utf16(), text.size()});
}

std::optional<Logzusammenfassung> logzusammenfassungLesen(QStringView text)
{
    return zusammenfassung(Stueck<char16_t>{text.utf16(), text.size()});
}

std::optional<Logzusammenfassung> logzusammenfassungLesenUtf8(const char* text, qsizetype laenge)
{
    for (qsizetype i = 0; i < laenge; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return logzusammenfassungLesen(QString::fromUtf8(text, laenge));
    }
    return zusammenfassung(Stueck<char>{text, laenge});
}
