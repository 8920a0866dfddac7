/*
 * Rates each student by comparing the last seven days with the 28 before, and words the findings
 * as signals. One evaluation, sorted by urgency, feeds both the name-to-signals hash for column
 * marks and the full table. Sums and threshold tests stay in 128-bit integers, so rounding touches
 * only what is displayed or kept as a sort value, never whether a signal appears.
 */
#include "tables/hilfe.h"

#include "registry/codepunkt.h"
#include "tables/uebersichten.h"

#include <algorithm>
#include <optional>

QString hilfeTitel()
{
    return QStringLiteral("Wer braucht Hilfe?");
}

// Divides in integers and rounds to tenths: 1/4 gives z = 10, n = 4 and (20 + 4) / 8 = 3, hence
// "0.3". The denominator must not be zero. With vorzeichen set, results that are not negative get
// a plus, zero included.
QString eineNachkommastelle(__int128 zaehler, __int128 nenner, bool vorzeichen, QChar dezimalzeichen)
{
    const bool negativ = (zaehler < 0) != (nenner < 0);
    const __int128 z = (zaehler < 0 ? -zaehler : zaehler) * 10;
    const __int128 n = nenner < 0 ? -nenner : nenner;
    const __int128 zehntel = (2 * z + n) / (2 * n); // half away from zero, on the magnitude
    const auto ganz = static_cast<unsigned long long>(zehntel / 10);
    QString text = QString::number(ganz) + dezimalzeichen + QChar(u'0' + int(zehntel % 10));
    // The sign is dropped when the magnitude rounds to zero, so -1/100 reads "0.0" and not "-0.0".
    if (negativ && zehntel != 0)
        return u'-' + text;
    return vorzeichen ? u'+' + text : text;
}

namespace {

const QChar kMinus(0x2212); // the signals are text to read: a real minus sign

// The figures of one student: the last seven days and the 28 before.
struct Hilfewerte
{
    QString name;
    QString fehler; // the book's column warning, if any
    std::optional<QDate> letzteUebung;
    qint64 tageOhneUebung = 0;
    __int128 aufgaben7 = 0, richtig7 = 0, sekunden7 = 0;
    __int128 aufgaben28 = 0, richtig28 = 0, sekunden28 = 0;
    QStringList hinweise;
};

Hilfewerte auswerten(const QString& name, const Schuelerstatistik& s, QDate heute, const Hilfeschwellen& schwellen)
{
    Hilfewerte w;
    w.name = name;
    w.fehler = spaltenwarnung(s);
    for (const Tagesergebnis& tag : s.Ergebnisse_alle_list) {
        // Days without tasks do not count as practice, even if they carry time. The newest date is
        // searched for, so the order of the list does not matter here.
        if (tag.AZAufg > 0 && (!w.letzteUebung || tag.Datum > *w.letzteUebung))
            w.letzteUebung = tag.Datum;
        const qint64 zurueck = tag.Datum.daysTo(heute);
        const __int128 sekunden = __int128(tag.Minuten) * 60 + tag.Sekunden;
        // Today is 0, so 0 to 6 makes seven days and 7 to 34 makes 28. Records dated after heute
        // or more than 34 days back fall in neither window.
        if (zurueck >= 0 && zurueck <= 6) {
            w.aufgaben7 += tag.AZAufg;
            w.richtig7 += tag.AZrichtig;
            w.sekunden7 += sekunden;
        } else if (zurueck >= 7 && zurueck <= 34) {
            w.aufgaben28 += tag.AZAufg;
            w.richtig28 += tag.AZrichtig;
            w.sekunden28 += sekunden;
        }
    }
    if (w.letzteUebung)
        w.tageOhneUebung = w.letzteUebung->daysTo(heute);

    // A book that could not be read at all tells nothing but why.
    if (!s.Fehler.isEmpty()) {
        // Returning here keeps the signals below from being derived from missing records, and
        // keeps the warning from being added a second time at the end.
        w.hinweise << w.fehler;
        return w;
    }
    if (!w.letzteUebung)
        w.hinweise << QStringLiteral("noch nie geübt");
    else if (w.tageOhneUebung >= schwellen.tageOhneUebung)
        w.hinweise << QStringLiteral("seit %1 Tagen nicht geübt").arg(w.tageOhneUebung);
    // The fall of the share, in points: 100 * (r28/a28 - r7/a7).
    if (w.aufgaben7 >= kHilfeMindestAufgaben && w.aufgaben28 >= kHilfeMindestAufgaben) {
        // Both shares are brought to a common denominator to avoid division. With 90 of 100 before
        // and 40 of 50 now, fall is 100 * (4500 - 4000) = 50000 and nenner is 5000, a fall of 10
        // points. A rise makes fall negative.
        const __int128 fall = 100 * (w.richtig28 * w.aufgaben7 - w.richtig7 * w.aufgaben28);
        const __int128 nenner = w.aufgaben7 * w.aufgaben28;
        if (fall >= __int128(schwellen.anteilPunkte) * nenner)
            w.hinweise << QStringLiteral("Anteil richtig %1%2 Punkte").arg(kMinus).arg(eineNachkommastelle(fall, nenner));
    }
    // The week's time against a week before (a quarter of the 28 days).
    if (w.sekunden28 >= 4 * kHilfeMindestSekundenJeWoche && 400 * w.sekunden7 <= schwellen.zeitProzent * w.sekunden28) {
        // The condition is sekunden7 / (sekunden28 / 4) <= zeitProzent / 100 without the
        // divisions. With 14400 seconds before and 1800 now, a threshold of 50 is just met (720000
        // on both sides), and the text reports a drop of 50.0 %.
        w.hinweise << QStringLiteral("Übungszeit %1%2 %")
                          .arg(kMinus)
                          .arg(eineNachkommastelle(100 * (w.sekunden28 - 4 * w.sekunden7), w.sekunden28));
    }
    if (!w.fehler.isEmpty())
        w.hinweise << w.fehler;
    return w;
}

QList<Hilfewerte> alleAuswerten(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen)
{
    QList<Hilfewerte> alle;
    for (const auto& [name, s] : nachNamenSortiert(statistiken))
        alle << auswerten(name, s, heute, schwellen);
    // More signals come first, then students who never practised, then the longest pause. The sort
    // must be stable: ties keep the order by name that nachNamenSortiert delivered.
    std::stable_sort(alle.begin(), alle.end(), [](const Hilfewerte& a, const Hilfewerte& b) {
        if (a.hinweise.size() != b.hinweise.size())
            return a.hinweise.size() > b.hinweise.size();
        if (a.letzteUebung.has_value() != b.letzteUebung.has_value())
            return !a.letzteUebung.has_value(); // never practised: the most days
        return a.tageOhneUebung > b.tageOhneUebung;
    });
    return alle;
}

} // namespace

QHash<QString, QStringList> hilfeHinweise(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen)
{
    QHash<QString, QStringList> hinweise;
    for (const Hilfewerte& w : alleAuswerten(statistiken, heute, schwellen)) {
        // Students without signals get no entry, so a lookup for them yields an empty list.
        if (!w.hinweise.isEmpty())
            hinweise.insert(w.name, w.hinweise);
    }
    return hinweise;
}

void hinweiseSetzen(Datentabelle& tabelle, const QHash<QString, QStringList>& hinweise)
{
    // Starts from empty texts so that marks from an earlier evaluation disappear. Column 0 is left
    // out; the titles of the others are looked up as student names.
    tabelle.spaltenhinweise = QStringList(tabelle.spaltenzahl());
    for (qsizetype s = 1; s < tabelle.spaltenzahl(); ++s) {
        QStringList eigene = hinweise.value(tabelle.spalten[s]);
        eigene.removeAll(tabelle.spaltenwarnungen.value(s)); // said by the warning already
        if (!eigene.isEmpty())
            tabelle.spaltenhinweise[s] = QStringLiteral("Hinweise: ") + eigene.join(QStringLiteral("; "));
    }
}

Datentabelle hilfeTabelle(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                          bool dezimalkomma)
{
    Datentabelle t;
    // Without students the table has no columns at all, not just no rows.
    if (statistiken.isEmpty())
        return t;
    const QChar komma = dezimalkomma ? u',' : u'.';
    t.spalteHinzufuegen(QStringLiteral("Schüler"), true);
    t.spalteHinzufuegen(QStringLiteral("Letzte Übung"));
    for (const char* titel : {"Tage ohne Übung", "Aufgaben 7 Tage", "Aufgaben je Woche davor",
                              "Anteil richtig 7 Tage (%)", "Anteil richtig davor (%)", "Änderung Anteil (Punkte)",
                              "Zeit 7 Tage (Minuten)", "Zeit je Woche davor (Minuten)"})
        t.spalteHinzufuegen(QString::fromUtf8(titel));
    t.spalteHinzufuegen(QStringLiteral("Hinweise"), true);

    const QString strich = QStringLiteral("-");
    qint64 nr = 0;
    for (const Hilfewerte& w : alleAuswerten(statistiken, heute, schwellen)) {
        // Each column needs exactly one entry in both lists, in the order the columns were added
        // above. A skipped or doubled entry would shift the rest of the row.
        QList<QVariant> zellen, werte;
        // A number is shown as text and kept as a number to sort by.
        const auto zahl = [&](__int128 zaehler, __int128 nenner, bool vorzeichen = false) {
            zellen << eineNachkommastelle(zaehler, nenner, vorzeichen, komma);
            // Kept unrounded, so rows that show the same decimal still sort by their true values.
            werte << QVariant(double(zaehler) / double(nenner));
        };
        const auto text = [&](const QString& s) {
            zellen << s;
            werte << s;
        };
        text(w.name);
        text(w.letzteUebung ? w.letzteUebung->toString(Qt::ISODate) : strich);
        if (w.letzteUebung) {
            zellen << QString::number(w.tageOhneUebung);
            werte << QVariant(w.tageOhneUebung);
        } else {
            text(strich);
        }
        zellen << QString::number(static_cast<long long>(w.aufgaben7));
        werte << QVariant(static_cast<qint64>(w.aufgaben7));
        // The 28 days are four weeks: 50 tasks show as 12.5 a week.
        zahl(w.aufgaben28, 4);
        // The guards here and below keep a zero task count from becoming a denominator; a dash
        // stands in as text.
        w.aufgaben7 > 0 ? zahl(100 * w.richtig7, w.aufgaben7) : text(strich);
        w.aufgaben28 > 0 ? zahl(100 * w.richtig28, w.aufgaben28) : text(strich);
        // The operands are swapped compared with fall in auswerten, so here an improvement is
        // positive and a fall negative.
        if (w.aufgaben7 > 0 && w.aufgaben28 > 0)
            zahl(100 * (w.richtig7 * w.aufgaben28 - w.richtig28 * w.aufgaben7), w.aufgaben7 * w.aufgaben28, true);
        else
            text(strich);
        zahl(w.sekunden7, 60);
        // Seconds over four weeks become minutes per week: 14400 / 240 = 60.0.
        zahl(w.sekunden28, 4 * 60);
        text(w.hinweise.join(QStringLiteral("; ")));
        // The key is the row's position in the order of urgency, so it belongs to this evaluation
        // only and does not identify a student permanently.
        t.zeilenschluessel << QVariant(nr++);
        t.zeilen << zellen;
        t.werte << werte;
    }
    return t;
}
