#include "lesen/buchauszug.h"

#include "formate/sichtbar.h"

#include <QtNumeric>

#include <algorithm>
#include <string_view>

namespace {

const QString kSummeZuGross = QStringLiteral("Summe zu groß");

// On a walked day: that day and the older ones are missing.
QString abbruchAmTag(qint64 tag, const QString& grund)
{
    return QStringLiteral("Auswertung am %1 abgebrochen (%2); dieser und ältere Tage sowie alle Summen fehlen")
        .arg(isoDatum(tag), grund);
}

// After the days were walked: they are all there, the sums are not.
QString abbruchNachDenTagen(const QString& grund)
{
    return QStringLiteral("Auswertung nach dem letzten Tag abgebrochen (%1); alle Summen fehlen").arg(grund);
}

struct Summen
{
    qint64 aufgaben = 0, richtig = 0, minuten = 0, sekunden = 0;

    // false when a sum would leave the 64-bit range
    bool addieren(qint64 a, qint64 r, qint64 m, qint64 s)
    {
        return !qAddOverflow(aufgaben, a, &aufgaben) && !qAddOverflow(richtig, r, &richtig)
            && !qAddOverflow(minuten, m, &minuten) && !qAddOverflow(sekunden, s, &sekunden);
    }
    bool addieren(const Summen& o) { return addieren(o.aufgaben, o.richtig, o.minuten, o.sekunden); }

    std::optional<qint64> gesamtsekunden() const
    {
        qint64 t;
        if (qMulOverflow(minuten, qint64(60), &t) || qAddOverflow(t, sekunden, &t))
            return std::nullopt;
        return t;
    }
};

// The finished tasks whose date text is on or before a day, for the days
// from today back: the walk moves down the steps as it goes.
class Fertigzaehler
{
public:
    explicit Fertigzaehler(const std::vector<Fertigstufe>& fertig)
        : m_fertig(fertig)
        , m_danach(fertig.end())
    {
    }
    // d no later than the day asked before
    qint64 bis(std::string_view d)
    {
        while (m_danach != m_fertig.begin() && std::string_view(std::prev(m_danach)->datum) > d)
            --m_danach;
        return m_danach == m_fertig.begin() ? 0 : std::prev(m_danach)->bisHier;
    }

private:
    const std::vector<Fertigstufe>& m_fertig;
    std::vector<Fertigstufe>::const_iterator m_danach;
};

// The walk from today back to the day before the first entry (that day
// only once the time of day now has reached the first entry's): any failure
// ends it; what was set before stays. Returns why it broke off, if it did.
std::optional<QString> tageAuswerten(const Buchauszug& a, const QString& jetzt, Schuelerstatistik& s)
{
    if (a.vorDemWalk)
        return a.vorDemWalk;
    if (!a.erster)
        return std::nullopt; // an empty log: no day, every figure 0
    const Zeitstempel erster = *a.erster;
    const auto heute = zeitstempelLesen(jetzt);
    if (!heute)
        return abbruchVorDemWalk(QStringLiteral("Uhrzeit \"%1\" ungültig").arg(zitat(jetzt)));
    // Stepping back from the earliest date there is cannot be done: the walk
    // fails before its first day when the first entry lies on that date.
    if (erster.tag == kErsterTag)
        return abbruchVorDemWalk(QStringLiteral("erster Log-Eintrag am 0001-01-01, vor dem es keinen Tag gibt"));
    const qint64 letzterTag = heute->sekundeDesTags >= erster.sekundeDesTags ? erster.tag - 1 : erster.tag;
    const qint64 tage = std::max<qint64>(0, heute->tag - letzterTag + 1);

    Summen alle, siebenTage;
    if (tage > 0) {
        if (a.tageFehler)
            return abbruchAmTag(heute->tag, *a.tageFehler); // the first walked day fails
        // The days with entries, from today back.
        auto naechster = std::make_reverse_iterator(std::upper_bound(
            a.tage.begin(), a.tage.end(), heute->tag, [](qint64 t, const Tagessumme& x) { return t < x.tag; }));
        s.Ergebnisse_alle_list.reserve(tage);
        Fertigzaehler fertig(a.fertig);
        char datum[10];
        for (qint64 k = 0; k < tage; ++k) {
            const qint64 tag = heute->tag - k;
            Summen tagessumme;
            if (naechster != a.tage.rend() && naechster->tag == tag) {
                if (naechster->fehler)
                    return abbruchAmTag(tag, *naechster->fehler);
                tagessumme = {naechster->aufgaben, naechster->richtig, naechster->minuten, naechster->sekunden};
                ++naechster;
            }
            if (!alle.addieren(tagessumme) || (k <= 6 && !siebenTage.addieren(tagessumme)))
                return abbruchAmTag(tag, kSummeZuGross);
            qint64 minuten;
            if (qAddOverflow(tagessumme.minuten, tagessumme.sekunden / 60, &minuten))
                return abbruchAmTag(tag, kSummeZuGross);
            datumSchreiben(tag, datum);
            s.Ergebnisse_alle_list.append(Tagesergebnis{datumVon(tag), tagessumme.aufgaben, tagessumme.richtig,
                                                        minuten, tagessumme.sekunden % 60,
                                                        fertig.bis(std::string_view(datum, 10))});
            if (tag == kErsterTag)
                return abbruchNachDenTagen(QStringLiteral("kein Tag vor dem 0001-01-01"));
        }
    }

    const auto t = alle.gesamtsekunden();
    const auto t7 = siebenTage.gesamtsekunden();
    if (!t || !t7)
        return abbruchNachDenTagen(QStringLiteral("Gesamtzeit zu groß"));
    s.Ergebnisse_alle_Zeit_Gesamt = *t;
    s.Ergebnisse_alle_Zeit_7d_av = *t7 / 7;
    s.Ergebnisse_alle_Aufgaben_Gesamt = alle.aufgaben;
    s.Ergebnisse_alle_Aufgaben_richtig_Gesamt = alle.richtig;
    s.Ergebnisse_alle_Aufgaben_7d = siebenTage.aufgaben;
    s.Ergebnisse_alle_Aufgaben_richtig_7d = siebenTage.richtig;
    s.Ergebnisse_alle_Aufgaben_7d_av = siebenTage.aufgaben / 7;
    // The figures are right (nothing walked, nothing summed), but a log with
    // entries that shows no day at all deserves a word.
    if (tage == 0)
        return QStringLiteral("Auswertung ohne Tage: der erste Log-Eintrag (\"%1\") liegt nach heute")
            .arg(zitat(a.ersterZeitpunkt));
    return std::nullopt;
}

} // namespace

QString abbruchVorDemWalk(const QString& grund)
{
    return QStringLiteral("Auswertung abgebrochen (%1); keine Tage und keine Summen").arg(grund);
}

bool auszugReicht(const Buchauszug& auszug, const QString& jetzt)
{
    if (!auszug.spaeterMehr)
        return true;
    const auto heute = zeitstempelLesen(jetzt);
    return !heute || heute->tag <= auszug.bisTag;
}

bool auszugAuswerten(const Buchauszug& auszug, const QString& jetzt, Schuelerstatistik& s)
{
    if (!auszugReicht(auszug, jetzt))
        return false;
    s.Vorhandene_Aufgaben = auszug.aufgaben;
    if (const auto abbruch = tageAuswerten(auszug, jetzt, s))
        s.Warnung = *abbruch;
    return true;
}
