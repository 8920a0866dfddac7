#include "lesen/logzusammenfassung.h"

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

// The form the trainer writes, "12-10-2-[1:]6:42" with nothing else, read in
// one pass; nothing for any other text, which the general rules then read.
// Up to 18 digits a piece cannot overflow.
std::optional<Logzusammenfassung> gewoehnlicheForm(const char* p, const char* ende)
{
    const auto ziffern = [&](qint64& wert) {
        const char* anfang = p;
        wert = 0;
        while (p < ende && *p >= '0' && *p <= '9' && p - anfang < 18)
            wert = wert * 10 + (*p++ - '0');
        return p > anfang && (p == ende || *p < '0' || *p > '9');
    };
    const auto zeichen = [&](char c) {
        if (p == ende || *p != c)
            return false;
        ++p;
        return true;
    };
    qint64 aufgaben, richtig, falsch, minuten, sekunden;
    if (!ziffern(aufgaben) || !zeichen('-') || !ziffern(richtig) || !zeichen('-') || !ziffern(falsch)
        || !zeichen('-') || !ziffern(minuten) || !zeichen(':') || !ziffern(sekunden))
        return std::nullopt;
    if (p != ende && *p == ':') { // hours, minutes, seconds
        ++p;
        minuten = sekunden;
        if (!ziffern(sekunden))
            return std::nullopt;
    }
    if (p != ende)
        return std::nullopt;
    Q_UNUSED(falsch);
    return Logzusammenfassung{aufgaben, richtig, minuten, sekunden};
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
    if (const auto z = gewoehnlicheForm(text, text + laenge))
        return z;
    for (qsizetype i = 0; i < laenge; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return logzusammenfassungLesen(QString::fromUtf8(text, laenge));
    }
    return zusammenfassung(Stueck<char>{text, laenge});
}
