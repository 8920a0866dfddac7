/*
 * Turns a Buchauszug into a compact byte record and back. A record is a form byte, a byte of
 * flags, the fields in a fixed order and a closing check sum. auszugVerpacken() feeds the fields
 * to a Schreiber, and mitPruefsumme() closes the record; auszugEntpacken() checks sum and form
 * first, then pulls the fields out through a Leser in the same order. Nothing in the bytes names a
 * field, so both functions must change together, and kForm with them, or records kept earlier
 * would be misread.
 */
#include "lesen/auszugformat.h"

#include <QtNumeric>

#include <limits>

namespace {

// The first byte: the form of what follows. Another value is another
// program's record.
constexpr char kForm = 1;
constexpr qsizetype kPruefsummeBytes = 8;

// Bits of the second byte. The first two tell the reader whether an optional field follows;
// kSpaeterMehr is itself the value. Any other bit makes auszugEntpacken() refuse the record.
enum Merkmal : quint8 {
    kErster = 1,
    kVorDemWalk = 2,
    kSpaeterMehr = 4,
};

quint64 pruefsumme(QByteArrayView daten) // FNV-1a, 64 bits
{
    quint64 h = 14695981039346656037ull;
    for (const char c : daten) {
        h ^= quint8(c);
        h *= 1099511628211ull;
    }
    return h;
}

class Schreiber
{
public:
    // Seven bits to a byte, lowest group first, the high bit set while more follow: 300 becomes AC
    // 02, and anything below 128 takes one byte.
    void zahl(quint64 wert)
    {
        while (wert >= 0x80) {
            m_daten.append(char(quint8(wert) | 0x80));
            wert >>= 7;
        }
        m_daten.append(char(wert));
    }
    // Signed numbers zigzagged: small ones of either sign stay short.
    void ganz(qint64 wert) { zahl((quint64(wert) << 1) ^ quint64(wert >> 63)); }
    void bytes(QByteArrayView b)
    {
        zahl(quint64(b.size()));
        m_daten.append(b.data(), b.size());
    }
    void text(const QString& t) { bytes(t.toUtf8()); }
    void byte(quint8 b) { m_daten.append(char(b)); }
    QByteArray& daten() { return m_daten; }

private:
    QByteArray m_daten;
};

// Walks the bytes without copying them. Each read returns false rather than pass m_ende; it may
// have moved on by then, so the caller has to give up at the first false.
class Leser
{
public:
    explicit Leser(QByteArrayView daten)
        : m_p(daten.data())
        , m_ende(daten.data() + daten.size())
    {
    }
    bool zahl(quint64& wert)
    {
        wert = 0;
        for (int verschiebung = 0; verschiebung < 64; verschiebung += 7) {
            if (m_p == m_ende)
                return false;
            const quint8 b = quint8(*m_p++);
            wert |= quint64(b & 0x7f) << verschiebung;
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
    bool ganz(qint64& wert)
    {
        quint64 z;
        if (!zahl(z))
            return false;
        // Undoes the zigzag: 3 gives 1 ^ -1 = -2, 4 gives 2.
        wert = qint64(z >> 1) ^ -qint64(z & 1);
        return true;
    }
    bool anzahl(qsizetype& n) // bounded by the bytes left: each element takes one at least
    {
        quint64 z;
        if (!zahl(z) || z > quint64(m_ende - m_p))
            return false;
        n = qsizetype(z);
        return true;
    }
    bool bytes(QByteArrayView& b)
    {
        qsizetype n;
        if (!anzahl(n))
            return false;
        // A view into the record, valid only as long as the caller's bytes are.
        b = QByteArrayView(m_p, n);
        m_p += n;
        return true;
    }
    bool text(QString& t)
    {
        QByteArrayView b;
        if (!bytes(b))
            return false;
        t = QString::fromUtf8(b);
        return true;
    }
    bool byte(quint8& b)
    {
        if (m_p == m_ende)
            return false;
        b = quint8(*m_p++);
        return true;
    }
    bool amEnde() const { return m_p == m_ende; }

private:
    const char* m_p;
    const char* m_ende;
};

bool nichtNegativ(qint64 a, qint64 b, qint64 c, qint64 d)
{
    return a >= 0 && b >= 0 && c >= 0 && d >= 0;
}

} // namespace

QByteArray auszugVerpacken(const Buchauszug& a)
{
    // Neither field is written: the reader sets haltbar itself, and a tageFehler would be lost.
    Q_ASSERT(a.haltbar && !a.tageFehler);
    Schreiber s;
    // A day takes some eight bytes, a date of the card box a dozen.
    s.daten().reserve(qsizetype(64 + 10 * a.tage.size() + 14 * a.fertig.size()));
    s.byte(quint8(kForm));
    s.byte(quint8((a.erster ? kErster : 0) | (a.vorDemWalk ? kVorDemWalk : 0) | (a.spaeterMehr ? kSpaeterMehr : 0)));
    s.ganz(a.aufgaben);
    if (a.erster) {
        s.ganz(a.erster->tag);
        s.zahl(quint64(a.erster->sekundeDesTags));
    }
    s.text(a.ersterZeitpunkt);
    if (a.vorDemWalk)
        s.text(*a.vorDemWalk);
    s.ganz(a.bisTag);
    s.zahl(quint64(a.tage.size()));
    qint64 vorher = 0;
    for (const Tagessumme& t : a.tage) {
        // The distance from the day before, the first counted from 0: days 20000, 20001, 20004 are
        // written as 20000, 1, 3.
        s.ganz(t.tag - vorher);
        vorher = t.tag;
        s.zahl(quint64(t.aufgaben));
        s.zahl(quint64(t.richtig));
        s.zahl(quint64(t.minuten));
        s.zahl(quint64(t.sekunden));
        s.byte(t.fehler ? 1 : 0);
        if (t.fehler)
            s.text(*t.fehler);
    }
    s.zahl(quint64(a.fertig.size()));
    qint64 bisher = 0;
    for (const Fertigstufe& f : a.fertig) {
        s.bytes(QByteArrayView(f.datum.data(), qsizetype(f.datum.size())));
        // Only the growth of the running total: 5, 8, 12 are written as 5, 3, 4. It must rise at
        // every step, since the reader refuses a growth of 0.
        s.zahl(quint64(f.bisHier - bisher));
        bisher = f.bisHier;
    }
    return mitPruefsumme(std::move(s.daten()));
}

QByteArray mitPruefsumme(QByteArray inhalt)
{
    const quint64 summe = pruefsumme(inhalt);
    // Lowest byte first, whatever the machine's own byte order.
    for (int i = 0; i < kPruefsummeBytes; ++i)
        inhalt.append(char(quint8(summe >> (8 * i))));
    return inhalt;
}

std::optional<Buchauszug> auszugEntpacken(QByteArrayView daten)
{
    // Room for form, flags and check sum; the accesses below rely on it.
    if (daten.size() < 2 + kPruefsummeBytes)
        return std::nullopt;
    const QByteArrayView inhalt = daten.first(daten.size() - kPruefsummeBytes);
    quint64 gespeichert = 0;
    for (int i = 0; i < kPruefsummeBytes; ++i)
        gespeichert |= quint64(quint8(daten[inhalt.size() + i])) << (8 * i);
    if (gespeichert != pruefsumme(inhalt) || inhalt[0] != kForm)
        return std::nullopt;
    Leser l(inhalt.sliced(1));
    Buchauszug a;
    a.haltbar = true;
    quint8 merkmale;
    if (!l.byte(merkmale) || (merkmale & ~quint8(kErster | kVorDemWalk | kSpaeterMehr)) || !l.ganz(a.aufgaben))
        return std::nullopt;
    if (merkmale & kErster) {
        Zeitstempel z;
        quint64 sekunde;
        if (!l.ganz(z.tag) || !l.zahl(sekunde) || sekunde >= 86400 || z.tag < kErsterTag)
            return std::nullopt;
        z.sekundeDesTags = int(sekunde);
        a.erster = z;
    }
    if (!l.text(a.ersterZeitpunkt))
        return std::nullopt;
    if (merkmale & kVorDemWalk) {
        QString grund;
        if (!l.text(grund))
            return std::nullopt;
        a.vorDemWalk = grund;
    }
    a.spaeterMehr = merkmale & kSpaeterMehr;
    qsizetype n;
    if (!l.ganz(a.bisTag) || !l.anzahl(n))
        return std::nullopt;
    // anzahl() has held n to the bytes left, so a wrong count cannot reserve without bound.
    a.tage.reserve(size_t(n));
    qint64 tag = 0;
    for (qsizetype i = 0; i < n; ++i) {
        Tagessumme t;
        qint64 abstand;
        quint64 werte[4];
        quint8 mitFehler;
        // The first distance may have either sign; later ones must be positive, which keeps the
        // days ascending without duplicates.
        if (!l.ganz(abstand) || (i > 0 && abstand <= 0) || !l.zahl(werte[0]) || !l.zahl(werte[1])
            || !l.zahl(werte[2]) || !l.zahl(werte[3]) || !l.byte(mitFehler) || mitFehler > 1)
            return std::nullopt;
        if (qAddOverflow(tag, abstand, &tag))
            return std::nullopt;
        t.tag = tag;
        t.aufgaben = qint64(werte[0]);
        t.richtig = qint64(werte[1]);
        t.minuten = qint64(werte[2]);
        t.sekunden = qint64(werte[3]);
        // A stored value of 2^63 or more has turned negative in the casts above.
        if (!nichtNegativ(t.aufgaben, t.richtig, t.minuten, t.sekunden))
            return std::nullopt;
        if (mitFehler) {
            QString grund;
            if (!l.text(grund))
                return std::nullopt;
            t.fehler = grund;
        }
        a.tage.push_back(std::move(t));
    }
    if (!l.anzahl(n))
        return std::nullopt;
    a.fertig.reserve(size_t(n));
    qint64 bisHier = 0;
    for (qsizetype i = 0; i < n; ++i) {
        QByteArrayView datum;
        quint64 dazu;
        // Bounding dazu by what is left up to the maximum keeps the sum below from overflowing.
        if (!l.bytes(datum) || !l.zahl(dazu) || dazu == 0 || dazu > quint64(std::numeric_limits<qint64>::max() - bisHier))
            return std::nullopt;
        bisHier += qint64(dazu);
        Fertigstufe f{std::string(datum.data(), size_t(datum.size())), bisHier};
        // Dates must ascend strictly as strings; a repeated one is refused too.
        if (!a.fertig.empty() && !(a.fertig.back().datum < f.datum))
            return std::nullopt;
        a.fertig.push_back(std::move(f));
    }
    // Bytes left over mean the record is not what the fields claimed.
    if (!l.amEnde())
        return std::nullopt;
    return a;
}
