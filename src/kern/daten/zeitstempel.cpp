#include "daten/zeitstempel.h"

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
    const qint64 doy = (153 * (monat + (monat > 2 ? -3 : 9)) + 2) / 5 + tag - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 305;
}

void datumSchreiben(qint64 tagNr, char puffer[10])
{
    const qint64 z = tagNr + 305;
    const qint64 era = z / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int tag = int(doy - (153 * mp + 2) / 5 + 1);
    const int monat = int(mp < 10 ? mp + 3 : mp - 9);
    const int jahr = int(yoe + era * 400 + (monat <= 2 ? 1 : 0));
    puffer[0] = char('0' + jahr / 1000 % 10);
    puffer[1] = char('0' + jahr / 100 % 10);
    puffer[2] = char('0' + jahr / 10 % 10);
    puffer[3] = char('0' + jahr % 10);
    puffer[4] = '-';
    puffer[5] = char('0' + monat / 10);
    puffer[6] = char('0' + monat % 10);
    puffer[7] = '-';
    puffer[8] = char('0' + tag / 10);
    puffer[9] = char('0' + tag % 10);
}

QString isoDatum(qint64 tag)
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

namespace {

// The fields of the format, each as the strptime-style parse matches it: its
// forms in the order they are tried, each a sequence of "d" (a decimal digit
// of any script), "[xy]" (an ASCII digit from x to y) or a literal character.
// The first form that matches and is followed by what the format has next is
// taken.
const char* const kJahr[] = {"dddd"};
const char* const kMonat[] = {"1[02]", "0[19]", "[19]"};
const char* const kTag[] = {"3[01]", "[12]d", "0[19]", "[19]", " [19]"};
const char* const kStunde[] = {"2[03]", "[01]d", "d"};
const char* const kMinute[] = {"[05]d", "d"};
const char* const kSekunde[] = {"6[01]", "[05]d", "d"}; // 60 and 61: leap seconds, refused later

bool istLeerraum(char32_t c)
{
    // As a blank in the format matches: ASCII white space, the separators
    // 0x1c to 0x1f, and Unicode's white space.
    if (c <= 0x7f)
        return (c >= 0x09 && c <= 0x0d) || (c >= 0x1c && c <= 0x20);
    return QChar::isSpace(c);
}

class Leser
{
public:
    explicit Leser(QStringView text) : m_text(text) {}

    bool amEnde() const { return m_pos >= m_text.size(); }

    // The code point at the reading position and its length in UTF-16.
    char32_t zeichen(qsizetype& laenge) const
    {
        const QChar c = m_text[m_pos];
        laenge = 1;
        if (c.isHighSurrogate() && m_pos + 1 < m_text.size() && m_text[m_pos + 1].isLowSurrogate()) {
            laenge = 2;
            return QChar::surrogateToUcs4(c, m_text[m_pos + 1]);
        }
        return c.unicode();
    }

    bool literal(char16_t c)
    {
        if (amEnde() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    // One or more white-space characters.
    bool leerraum()
    {
        qsizetype anfang = m_pos, laenge;
        while (!amEnde() && istLeerraum(zeichen(laenge)))
            m_pos += laenge;
        return m_pos > anfang;
    }

    // The value of the first of the field's forms that matches here and
    // leaves danach true; the position moves past it.
    template<size_t N, typename Danach>
    std::optional<int> feld(const char* const (&formen)[N], Danach danach)
    {
        for (const char* form : formen) {
            Leser versuch = *this;
            if (const auto wert = versuch.form(form); wert && danach(versuch)) {
                *this = versuch;
                return wert;
            }
        }
        return std::nullopt;
    }

private:
    std::optional<int> form(const char* f)
    {
        int wert = 0;
        while (*f) {
            if (amEnde())
                return std::nullopt;
            qsizetype laenge;
            const char32_t c = zeichen(laenge);
            if (*f == 'd') {
                if (QChar::category(c) != QChar::Number_DecimalDigit)
                    return std::nullopt;
                wert = wert * 10 + QChar::digitValue(c);
                ++f;
            } else if (*f == '[') {
                if (c < char32_t(f[1]) || c > char32_t(f[2]))
                    return std::nullopt;
                wert = wert * 10 + int(c - '0');
                f += 4;
            } else {
                if (c != char32_t(*f))
                    return std::nullopt;
                if (*f >= '0' && *f <= '9')
                    wert = wert * 10 + (*f - '0');
                ++f;
            }
            m_pos += laenge;
        }
        return wert;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

std::optional<Zeitstempel> zeitstempelLesen(QStringView text)
{
    Leser l(text);
    const auto bindestrich = [](Leser x) { return x.literal(u'-'); };
    const auto doppelpunkt = [](Leser x) { return x.literal(u':'); };
    const auto leerraum = [](Leser x) { return x.leerraum(); };
    const auto ende = [](const Leser& x) { return x.amEnde(); };

    const auto jahr = l.feld(kJahr, bindestrich);
    if (!jahr || !l.literal(u'-'))
        return std::nullopt;
    const auto monat = l.feld(kMonat, bindestrich);
    if (!monat || !l.literal(u'-'))
        return std::nullopt;
    const auto tag = l.feld(kTag, leerraum);
    if (!tag || !l.leerraum())
        return std::nullopt;
    const auto stunde = l.feld(kStunde, doppelpunkt);
    if (!stunde || !l.literal(u':'))
        return std::nullopt;
    const auto minute = l.feld(kMinute, doppelpunkt);
    if (!minute || !l.literal(u':'))
        return std::nullopt;
    const auto sekunde = l.feld(kSekunde, ende);
    if (!sekunde)
        return std::nullopt;
    // The fields matched; the moment must also exist.
    if (*jahr < 1 || *tag > tageImMonat(*jahr, *monat) || *sekunde > 59)
        return std::nullopt;
    return Zeitstempel{tagnummer(*jahr, *monat, *tag), *stunde * 3600 + *minute * 60 + *sekunde};
}

QDate datumVon(qint64 tag)
{
    // Day 1, 0001-01-01, is Julian day 1721426.
    return QDate::fromJulianDay(tag + 1721425);
}
