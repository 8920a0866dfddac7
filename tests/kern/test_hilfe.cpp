// "Wer braucht Hilfe?": the table against a reference computed here from the
// day records, over a generated class with every kind of history.

#include "fixtures.h"
#include "auswertung/hilfe.h"
#include "auswertung/tabellenexport.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

const QDate kHeute(2026, 12, 15);

// One decimal, rounded half away from zero, by plain long division.
QString runde1(long long zaehler, long long nenner, bool vorzeichen = false)
{
    const bool negativ = (zaehler < 0) != (nenner < 0);
    const long long z = std::llabs(zaehler) * 10, n = std::llabs(nenner);
    const std::lldiv_t d = std::lldiv(z, n);
    const long long zehntel = d.quot + (2 * d.rem >= n ? 1 : 0);
    QString t = QStringLiteral("%1.%2").arg(zehntel / 10).arg(zehntel % 10);
    if (negativ && zehntel != 0)
        return u'-' + t;
    return vorzeichen ? u'+' + t : t;
}

struct Summe
{
    long long aufgaben = 0, richtig = 0, sekunden = 0;
};

// The row of one student, straight from the definition.
QStringList referenzzeile(const QString& name, const Schuelerstatistik& s, const Hilfeschwellen& sw,
                          const Wochenziele& ziele)
{
    QDate letzte;
    Summe sieben, davor;
    long long vierWochen = 0, achtWochenDavor = 0;
    QList<QDate> uebungstage;
    for (const Tagesergebnis& t : s.Ergebnisse_alle_list) {
        if (t.AZAufg > 0 && (!letzte.isValid() || t.Datum > letzte))
            letzte = t.Datum;
        if (t.AZAufg > 0 && t.Datum > kHeute.addDays(-84) && t.Datum <= kHeute)
            uebungstage << t.Datum;
        if (t.Datum > kHeute.addDays(-28) && t.Datum <= kHeute)
            vierWochen += t.AZAufg;
        else if (t.Datum > kHeute.addDays(-84) && t.Datum <= kHeute.addDays(-28))
            achtWochenDavor += t.AZAufg;
        Summe* ziel = t.Datum > kHeute.addDays(-7) && t.Datum <= kHeute          ? &sieben
                    : t.Datum > kHeute.addDays(-35) && t.Datum <= kHeute.addDays(-7) ? &davor
                                                                                      : nullptr;
        if (ziel) {
            ziel->aufgaben += t.AZAufg;
            ziel->richtig += t.AZrichtig;
            ziel->sekunden += t.Minuten * 60 + t.Sekunden;
        }
    }
    // The usual pause: the second largest gap between practice days, from
    // three gaps on.
    std::sort(uebungstage.begin(), uebungstage.end());
    QList<long long> luecken;
    for (qsizetype i = 1; i < uebungstage.size(); ++i)
        luecken << uebungstage[i - 1].daysTo(uebungstage[i]);
    std::sort(luecken.begin(), luecken.end());
    const long long pause = luecken.size() >= 3 ? luecken[luecken.size() - 2] : -1;
    const QString strich = QStringLiteral("-");
    QStringList hinweise;
    // A book of which nothing could be read (it could not be opened, or its
    // walk broke off before the first day) is said as an error.
    const bool nichts = !s.Fehler.isEmpty() || (!s.Warnung.isEmpty() && s.Ergebnisse_alle_list.isEmpty());
    const QString warnung = !s.Fehler.isEmpty() ? QStringLiteral("FEHLER: ") + s.Fehler
                          : nichts             ? QStringLiteral("FEHLER: ") + s.Warnung
                                               : s.Warnung;
    // The first practice day, and the days of the periods before counted
    // from it (a week at least).
    QList<QDate> alle;
    for (const Tagesergebnis& t : s.Ergebnisse_alle_list) {
        if (t.AZAufg > 0 && t.Datum <= kHeute)
            alle << t.Datum;
    }
    std::sort(alle.begin(), alle.end());
    const auto tageAb = [&](QDate von, QDate bis) {
        const QDate ab = !alle.isEmpty() && alle.first() > von ? alle.first() : von;
        return std::max<long long>(7, ab.daysTo(bis) + 1);
    };
    const long long tageDavor = tageAb(kHeute.addDays(-34), kHeute.addDays(-7));
    const long long tageAchtDavor = tageAb(kHeute.addDays(-83), kHeute.addDays(-28));
    // The story: new when the first practice day is less than 28 days
    // back; else back when it practised in the last 7 days and one of its
    // first days back within 28 days followed 14 days or more without
    // practice (the latest such).
    QString geschichte;
    QDate zurueck;
    if (!s.Warnung.isEmpty()) {
        // read in part: the days before are not known
    } else if (!alle.isEmpty() && alle.first() > kHeute.addDays(-28)) {
        geschichte = QStringLiteral("neu seit ") + alle.first().toString(QStringLiteral("dd.MM.yyyy"));
    } else if (!alle.isEmpty() && alle.last() > kHeute.addDays(-7)) {
        for (qsizetype i = alle.size() - 1; i >= 1 && alle[i] > kHeute.addDays(-28); --i) {
            const long long ohne = alle[i - 1].daysTo(alle[i]) - 1;
            if (ohne >= 14) {
                zurueck = alle[i];
                geschichte = QStringLiteral("wieder da seit %1 (nach %2 Tagen ohne Übung)")
                                 .arg(alle[i].toString(QStringLiteral("dd.MM.yyyy")))
                                 .arg(ohne);
                break;
            }
        }
    }
    // Back within the last 7 days: no signal that compares them with before.
    const bool vergleichbar = !zurueck.isValid() || zurueck <= kHeute.addDays(-7);
    if (nichts) {
        hinweise << warnung;
    } else {
        if (!letzte.isValid())
            hinweise << QStringLiteral("noch nie geübt");
        else if (letzte.daysTo(kHeute) >= sw.tageOhneUebung && (pause < 0 || letzte.daysTo(kHeute) > pause))
            hinweise << QStringLiteral("seit %1 Tagen nicht geübt").arg(letzte.daysTo(kHeute))
                            + (pause < 0    ? QString()
                               : pause == 1 ? QStringLiteral(" (sonst täglich)")
                                            : QStringLiteral(" (sonst höchstens alle %1 Tage)").arg(pause));
        // A week of the 8 before: achtWochenDavor * 7 / tageAchtDavor, at
        // least 20; the 4 weeks' week (vierWochen / 4) and the last 7 days
        // at most (100 - D) % of it. X = 100 * (1 - W4 / W8).
        const long long w8z = achtWochenDavor * 7, w8n = tageAchtDavor; // W8 = w8z / w8n
        if (vergleichbar && w8z >= 20 * w8n && vierWochen * w8n * 100 <= (100 - sw.abnahmeProzent) * w8z * 4
            && sieben.aufgaben * w8n * 100 <= (100 - sw.abnahmeProzent) * w8z)
            hinweise << QStringLiteral("Aufgaben je Woche −%1 %").arg(runde1(100 * (4 * w8z - vierWochen * w8n), 4 * w8z));
        if (vergleichbar && sieben.aufgaben >= 10 && davor.aufgaben >= 10) {
            const long long punkte = 100 * (davor.richtig * sieben.aufgaben - sieben.richtig * davor.aufgaben);
            if (punkte >= sw.anteilPunkte * sieben.aufgaben * davor.aufgaben)
                hinweise << QStringLiteral("Anteil richtig −%1 Punkte").arg(runde1(punkte, sieben.aufgaben * davor.aufgaben));
        }
        // A week's time before: davor.sekunden * 7 / tageDavor.
        const long long wz = davor.sekunden * 7, wn = tageDavor;
        if (vergleichbar && wz >= 1800 * wn && sieben.sekunden * wn * 100 <= sw.zeitProzent * wz)
            hinweise << QStringLiteral("Übungszeit −%1 %").arg(runde1(100 * (wz - sieben.sekunden * wn), wz));
        // A goal counts for a whole week of practice after it was set: the
        // 7 days from the day it was set and from the first practice day.
        const bool ganzeWoche = !alle.isEmpty() && alle.first() <= kHeute.addDays(-6)
                             && (!ziele.seit.contains(name) || ziele.seit[name] <= kHeute.addDays(-6));
        if (!ziele.unlesbar && ziele.ziele.contains(name) && ganzeWoche && sieben.aufgaben < ziele.ziele[name])
            hinweise << QStringLiteral("Wochenziel verfehlt: %1 von %2 Aufgaben").arg(sieben.aufgaben).arg(ziele.ziele[name]);
        if (!warnung.isEmpty())
            hinweise << warnung;
    }
    // The story after the signals, set apart by a dash.
    QString zelle = hinweise.join(QStringLiteral("; "));
    if (!nichts && !geschichte.isEmpty())
        zelle += (zelle.isEmpty() ? QString() : QStringLiteral(" — ")) + geschichte;
    if (nichts) // no figures from a book that could not be read
        return QStringList{name, zelle} + QStringList(13, strich);
    return {name,
            zelle,
            letzte.isValid() ? letzte.toString(Qt::ISODate) : strich,
            letzte.isValid() ? QString::number(letzte.daysTo(kHeute)) : strich,
            pause < 0 ? strich : QString::number(pause),
            QString::number(sieben.aufgaben),
            ziele.unlesbar                 ? QStringLiteral("?")
            : ziele.ziele.contains(name) ? QString::number(ziele.ziele[name])
                                           : strich,
            runde1(davor.aufgaben * 7, tageDavor),
            runde1(vierWochen, 4),
            runde1(achtWochenDavor * 7, tageAchtDavor),
            sieben.aufgaben ? runde1(100 * sieben.richtig, sieben.aufgaben) : strich,
            davor.aufgaben ? runde1(100 * davor.richtig, davor.aufgaben) : strich,
            sieben.aufgaben && davor.aufgaben
                ? runde1(100 * (sieben.richtig * davor.aufgaben - davor.richtig * sieben.aufgaben),
                         sieben.aufgaben * davor.aufgaben, true)
                      .replace(QStringLiteral("+0.0"), QStringLiteral("0.0"))
                : strich,
            runde1(sieben.sekunden, 60),
            runde1(davor.sekunden * 7, tageDavor * 60)};
}

Tagesergebnis tag(int zurueck, qint64 aufgaben, qint64 richtig, qint64 sekunden)
{
    return Tagesergebnis{kHeute.addDays(-zurueck), aufgaben, richtig, sekunden / 60, sekunden % 60, 0};
}

// A class with every kind of history: practising, stopped, never practised,
// falling share, falling time, unreadable or partly read books, and random
// ones, with names in mixed order.
Statistiken klasse(quint32 saat)
{
    QRandomGenerator zufall(saat);
    Statistiken k;
    const auto tage = [&](int von, int bis, qint64 aufgaben, qint64 richtig, qint64 sekunden) {
        QList<Tagesergebnis> t;
        for (int z = von; z <= bis; ++z)
            t << tag(z, aufgaben, richtig, sekunden);
        return t;
    };
    Schuelerstatistik s;
    s.Ergebnisse_alle_list = tage(0, 60, 10, 9, 600);
    k.append({QStringLiteral("Anna"), s});
    s.Ergebnisse_alle_list = tage(0, 3, 0, 0, 0) + tage(4, 60, 10, 9, 600); // stopped four days ago
    k.append({QStringLiteral("Ben"), s});
    s.Ergebnisse_alle_list = tage(0, 20, 0, 0, 0); // logged, never a task
    k.append({QStringLiteral("Cleo"), s});
    s.Ergebnisse_alle_list = tage(0, 6, 10, 5, 600) + tage(7, 34, 10, 9, 600); // share falls 40 points
    k.append({QStringLiteral("Dora"), s});
    s.Ergebnisse_alle_list = tage(0, 6, 2, 2, 60) + tage(7, 34, 10, 9, 900); // time falls
    k.append({QStringLiteral("Emil"), s});
    s.Ergebnisse_alle_list = tage(0, 6, 9, 4, 600) + tage(7, 34, 10, 9, 600); // falls 45.6 points
    k.append({QStringLiteral("Fritz"), s});
    s.Ergebnisse_alle_list = tage(0, 1, 1, 0, 30) + tage(7, 8, 1, 1, 30); // too few tasks for the share signal
    k.append({QStringLiteral("Gustav"), s});
    Schuelerstatistik kaputt;
    kaputt.Fehler = QStringLiteral("Die Datei ist kein Übungsbuch");
    k.append({QStringLiteral("Hanna"), kaputt});
    Schuelerstatistik teil;
    teil.Ergebnisse_alle_list = tage(0, 2, 5, 5, 300);
    teil.Warnung = QStringLiteral("Auswertung am 2026-12-12 abgebrochen (Log-Zusammenfassung \"x\" ist fehlerhaft)");
    k.append({QStringLiteral("Ida"), teil});
    // No Log table: nothing read at all, however it reads.
    Schuelerstatistik ohneLog;
    ohneLog.Warnung = QStringLiteral("Auswertung abgebrochen (Im Übungsbuch fehlt die Tabelle \"Log\"); keine Tage und "
                                     "keine Summen");
    k.append({QStringLiteral("Hugo"), ohneLog});
    s.Ergebnisse_alle_list = {tag(-1, 5, 5, 60), tag(7, 12, 6, 1200), tag(34, 3, 3, 60), tag(35, 100, 0, 9999)};
    k.append({QStringLiteral("Jörg"), s}); // the edges of both periods, a day after today
    s.Ergebnisse_alle_list = tage(0, 6, 10, 8, 450) + tage(7, 34, 10, 9, 900); // exactly half the time, exactly 10 points
    k.append({QStringLiteral("Kai"), s});
    // Rhythms: kHeute is a Tuesday. Saturdays and Sundays for twelve weeks,
    // up to the last weekend (on time) or missing it (late); Mondays,
    // Wednesdays and Fridays, on time and late.
    const auto wochentage = [&](std::initializer_list<int> tageDerWoche, int ab) {
        QList<Tagesergebnis> t;
        for (int z = ab; z < 84; ++z) {
            if (std::find(tageDerWoche.begin(), tageDerWoche.end(), kHeute.addDays(-z).dayOfWeek()) != tageDerWoche.end())
                t << tag(z, 25, 20, 1200);
        }
        return t;
    };
    s.Ergebnisse_alle_list = wochentage({6, 7}, 0);
    k.append({QStringLiteral("Lea"), s});
    s.Ergebnisse_alle_list = wochentage({6, 7}, 8);
    k.append({QStringLiteral("Leo"), s});
    s.Ergebnisse_alle_list = wochentage({1, 3, 5}, 0);
    k.append({QStringLiteral("Mia"), s});
    s.Ergebnisse_alle_list = wochentage({1, 3, 5}, 5);
    k.append({QStringLiteral("Max"), s});
    // The slow decline: 30 tasks most days for two months, then 10 short days
    // in four weeks; and a gentle one just above the threshold.
    s.Ergebnisse_alle_list = tage(28, 83, 30, 27, 1500);
    for (int z = 1; z < 28; z += 3)
        s.Ergebnisse_alle_list.prepend(tag(z, 12, 11, 400));
    k.append({QStringLiteral("Nina"), s});
    s.Ergebnisse_alle_list = tage(0, 27, 7, 6, 600) + tage(28, 83, 10, 9, 600); // W4 = 49 of W8 = 70: -30 %
    k.append({QStringLiteral("Olaf"), s});
    // Back for five days after 40 without practice, with more tasks a day
    // than before: no decline (the last 4 weeks alone would call it one).
    s.Ergebnisse_alle_list = tage(0, 4, 40, 36, 1200) + tage(45, 83, 20, 18, 900);
    k.append({QStringLiteral("Rita"), s});
    // Back after exactly 14 days without practice, and after 13 (no note).
    s.Ergebnisse_alle_list = tage(0, 2, 10, 9, 600) + tage(17, 60, 10, 9, 600);
    k.append({QStringLiteral("Sven"), s});
    s.Ergebnisse_alle_list = tage(0, 2, 10, 9, 600) + tage(16, 60, 10, 9, 600);
    k.append({QStringLiteral("Tom"), s});
    // A newcomer: two gaps only, no usual pause yet.
    s.Ergebnisse_alle_list = {tag(5, 10, 9, 600), tag(8, 10, 9, 600), tag(12, 10, 9, 600)};
    k.append({QStringLiteral("Paul"), s});
    for (int i = 0; i < 40; ++i) {
        Schuelerstatistik z;
        const int anfang = int(zufall.bounded(30));
        const int laenge = int(zufall.bounded(80));
        for (int d = anfang; d < anfang + laenge; ++d) {
            const qint64 a = zufall.bounded(4) == 0 ? 0 : zufall.bounded(40);
            z.Ergebnisse_alle_list << tag(d, a, a ? zufall.bounded(int(a) + 1) : 0, zufall.bounded(3600));
        }
        k.append({QStringLiteral("Z%1 %2").arg(zufall.bounded(1000)).arg(i), z});
    }
    return k;
}

} // namespace

Q_DECLARE_METATYPE(Wochenziele)

class TestHilfe : public QObject
{
    Q_OBJECT

private slots:
    void eineNachkommastelle_data();
    void eineNachkommastelle();
    void tabelleWieDefiniert_data();
    void tabelleWieDefiniert();
    void reihenfolge();
    void markenInDenUebersichten();
    void dezimalkommaFuerCsv();
    void lesbareZahlen_data();
    void lesbareZahlen();
};

void TestHilfe::eineNachkommastelle_data()
{
    QTest::addColumn<qint64>("zaehler");
    QTest::addColumn<qint64>("nenner");
    QTest::addColumn<bool>("vorzeichen");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.25 up") << qint64(1225) << qint64(100) << false << "12.3";
    QTest::newRow("-0.05 away from zero") << qint64(-5) << qint64(100) << false << "-0.1";
    QTest::newRow("-0.04 is zero") << qint64(-4) << qint64(100) << false << "0.0";
    QTest::newRow("zero with sign") << qint64(0) << qint64(7) << true << "+0.0";
    QTest::newRow("-0.04 with sign is +0.0") << qint64(-4) << qint64(100) << true << "+0.0";
    QTest::newRow("positive with sign") << qint64(24) << qint64(10) << true << "+2.4";
    QTest::newRow("a third") << qint64(100) << qint64(3) << false << "33.3";
    QTest::newRow("two thirds") << qint64(200) << qint64(3) << false << "66.7";
    QTest::newRow("negative denominator") << qint64(5) << qint64(-2) << false << "-2.5";
    QTest::newRow("large") << qint64(9'000'000'000'000'000'000) << qint64(3) << false << "3000000000000000000.0";
}

void TestHilfe::eineNachkommastelle()
{
    QFETCH(qint64, zaehler);
    QFETCH(qint64, nenner);
    QFETCH(bool, vorzeichen);
    QFETCH(QString, text);
    QCOMPARE(::eineNachkommastelle(zaehler, nenner, vorzeichen), text);
    QCOMPARE(::eineNachkommastelle(zaehler, nenner, vorzeichen, u','), QString(text).replace(u'.', u','));
}

void TestHilfe::tabelleWieDefiniert_data()
{
    QTest::addColumn<quint32>("saat");
    QTest::addColumn<Hilfeschwellen>("schwellen");
    QTest::addColumn<Wochenziele>("ziele");
    // Anna meets 70 exactly, Ben and Lea miss theirs, Niemand is no student.
    const Wochenziele ziele{{{QStringLiteral("Anna"), 70}, {QStringLiteral("Ben"), 100},
                             {QStringLiteral("Lea"), 60}, {QStringLiteral("Niemand"), 5}}};
    // Ben's goal set four days ago (no whole week yet), Lea's six days ago
    // (just one), Anna's long ago.
    Wochenziele datiert = ziele;
    datiert.seit = {{QStringLiteral("Ben"), kHeute.addDays(-4)},
                    {QStringLiteral("Lea"), kHeute.addDays(-6)},
                    {QStringLiteral("Anna"), kHeute.addDays(-300)}};
    QTest::newRow("defaults") << 1u << Hilfeschwellen{} << Wochenziele{};
    QTest::newRow("other class, goals") << 2u << Hilfeschwellen{} << ziele;
    QTest::newRow("strict thresholds") << 3u << Hilfeschwellen{1, 0, 100, 0} << ziele;
    QTest::newRow("lax thresholds") << 4u << Hilfeschwellen{30, 60, 5, 90} << Wochenziele{};
    QTest::newRow("a small decline counts") << 5u << Hilfeschwellen{4, 10, 50, 25} << ziele;
    QTest::newRow("goals that cannot be read") << 6u << Hilfeschwellen{} << Wochenziele{ziele.ziele, {}, true};
    QTest::newRow("goals set lately") << 2u << Hilfeschwellen{} << datiert;
    QTest::newRow("goals set lately, another class") << 7u << Hilfeschwellen{} << datiert;
}

void TestHilfe::tabelleWieDefiniert()
{
    QFETCH(quint32, saat);
    QFETCH(Hilfeschwellen, schwellen);
    QFETCH(Wochenziele, ziele);
    const Statistiken k = klasse(saat);
    const Datentabelle t = hilfeTabelle(k, kHeute, schwellen, false, ziele);
    QCOMPARE(t.spalten, (QStringList{"Schüler", "Hinweise", "Letzte Übung", "Tage ohne Übung", "Übliche Pause (Tage)",
                                     "Aufgaben 7 Tage", "Wochenziel (Aufgaben)", "Aufgaben je Woche davor",
                                     "Aufgaben je Woche (4 Wochen)",
                                     "Aufgaben je Woche (8 Wochen davor)", "Anteil richtig 7 Tage (%)",
                                     "Anteil richtig davor (%)", "Änderung Anteil (Punkte)", "Zeit 7 Tage (Minuten)",
                                     "Zeit je Woche davor (Minuten)"}));
    QCOMPARE(t.zeilenzahl(), k.size());
    QHash<QString, QStringList> erwartet;
    for (const auto& [name, s] : k)
        erwartet.insert(name, referenzzeile(name, s, schwellen, ziele));
    for (qsizetype z = 0; z < t.zeilenzahl(); ++z) {
        QStringList zeile;
        for (qsizetype s = 0; s < t.spaltenzahl(); ++s)
            zeile << t.zelltext(z, s);
        QCOMPARE(zeile, erwartet.value(zeile[0]));
        // Numbers sort as numbers: the value behind a figure is a number.
        for (int s : {3, 4, 5, 6, 7, 8, 9, 10, 13, 14}) {
            if (zeile[s] != QLatin1String("-") && zeile[s] != QLatin1String("?"))
                QVERIFY2(t.wert(z, s).typeId() != QMetaType::QString, qPrintable(zeile[0]));
        }
    }
}

// Most signals first, then most days without practice (never counts as
// most), then the name in code-point order.
void TestHilfe::reihenfolge()
{
    const Statistiken k = klasse(1);
    const Datentabelle t = hilfeTabelle(k, kHeute, {});
    // The signals each student has (the story, "neu seit", "wieder da
    // seit", is told, not counted).
    QHash<QString, qsizetype> signale;
    for (const Hilfeauswertung& w : hilfeAuswertungen(k, kHeute, {}))
        signale.insert(w.name, w.signale.size());
    const auto hinweise = [&](qsizetype z) { return signale.value(t.zelltext(z, 0), -1); };
    const auto tage = [&](qsizetype z) {
        return t.zelltext(z, 3) == QLatin1String("-") ? 1'000'000 : t.zelltext(z, 3).toInt();
    };
    for (qsizetype z = 1; z < t.zeilenzahl(); ++z) {
        const auto vorher = std::make_tuple(-hinweise(z - 1), -tage(z - 1));
        const auto jetzt = std::make_tuple(-hinweise(z), -tage(z));
        QVERIFY2(vorher < jetzt || (vorher == jetzt && t.zelltext(z - 1, 0) < t.zelltext(z, 0)),
                 qPrintable(t.zelltext(z - 1, 0) + QStringLiteral(" before ") + t.zelltext(z, 0)));
    }
    // The named histories give the signals they were made for.
    QHash<QString, QString> hinweis;
    for (qsizetype z = 0; z < t.zeilenzahl(); ++z)
        hinweis.insert(t.zelltext(z, 0), t.zelltext(z, 1));
    QCOMPARE(hinweis["Anna"], QString());
    QCOMPARE(hinweis["Ben"], QStringLiteral("seit 4 Tagen nicht geübt (sonst täglich); Übungszeit −57.1 %")); // 3 days of 7
    QCOMPARE(hinweis["Cleo"], QStringLiteral("noch nie geübt"));
    QCOMPARE(hinweis["Dora"], QStringLiteral("Anteil richtig −40.0 Punkte"));
    QCOMPARE(hinweis["Emil"], QStringLiteral("Übungszeit −93.3 %"));
    QCOMPARE(hinweis["Hanna"], QStringLiteral("FEHLER: Die Datei ist kein Übungsbuch"));
    QVERIFY(hinweis["Ida"].endsWith(QStringLiteral("ist fehlerhaft)")));
    QCOMPARE(hinweis["Kai"], QStringLiteral("Anteil richtig −10.0 Punkte; Übungszeit −50.0 %"));
    QCOMPARE(hinweis["Lea"], QString()); // two days after her weekend: her rhythm
    QCOMPARE(hinweis["Leo"], QStringLiteral("seit 9 Tagen nicht geübt (sonst höchstens alle 6 Tage); Übungszeit −100.0 %"));
    QCOMPARE(hinweis["Mia"], QString());
    QCOMPARE(hinweis["Max"], QStringLiteral("seit 6 Tagen nicht geübt (sonst höchstens alle 3 Tage); Übungszeit −66.7 %"));
    QVERIFY2(hinweis["Nina"].startsWith(QStringLiteral("Aufgaben je Woche −")), qPrintable(hinweis["Nina"]));
    QCOMPARE(hinweis["Olaf"], QString()); // 30 % less: below the threshold of 40
    QCOMPARE(hinweis["Paul"], QStringLiteral("seit 5 Tagen nicht geübt — neu seit 03.12.2026"));
    QCOMPARE(hinweis["Rita"], QStringLiteral("wieder da seit 11.12.2026 (nach 40 Tagen ohne Übung)"));
    QCOMPARE(hinweis["Sven"], QStringLiteral("wieder da seit 13.12.2026 (nach 14 Tagen ohne Übung)"));
    // Tom's 13 days are no break to tell; his weeks before count from his
    // first day (70 tasks a week), and the last 4 weeks fell short of them.
    QCOMPARE(hinweis["Tom"], QStringLiteral("Aufgaben je Woche −46.4 %"));
    // The story is no signal: it marks no column.
    QVERIFY(!hilfeHinweise(k, kHeute, {}).contains(QStringLiteral("Rita")));
    QCOMPARE(hilfeHinweise(k, kHeute, {}).value(QStringLiteral("Paul")), QStringList{QStringLiteral("seit 5 Tagen nicht geübt")});

    // Goals: one met exactly, one missed, and none when the file cannot be read.
    const Wochenziele ziele{{{QStringLiteral("Anna"), 70}, {QStringLiteral("Lea"), 60}}};
    const auto mitZielen = hilfeHinweise(k, kHeute, {}, ziele);
    QCOMPARE(mitZielen.value(QStringLiteral("Anna")), QStringList());
    QCOMPARE(mitZielen.value(QStringLiteral("Lea")), QStringList{QStringLiteral("Wochenziel verfehlt: 50 von 60 Aufgaben")});
    QCOMPARE(hilfeHinweise(k, kHeute, {}, Wochenziele{ziele.ziele, {}, true}).value(QStringLiteral("Lea")), QStringList());
}

void TestHilfe::markenInDenUebersichten()
{
    Datentabelle t;
    t.spalteHinzufuegen(QStringLiteral("Datum"), true);
    t.spalteHinzufuegen(QStringLiteral("Anna"));
    t.spalteHinzufuegen(QStringLiteral("Hanna"), false, QStringLiteral("FEHLER: kaputt"));
    t.spalteHinzufuegen(QStringLiteral("Ida"), false, QStringLiteral("halb"));
    hinweiseSetzen(t, {{QStringLiteral("Hanna"), {QStringLiteral("FEHLER: kaputt")}},
                       {QStringLiteral("Ida"), {QStringLiteral("seit 5 Tagen nicht geübt"), QStringLiteral("halb")}}});
    QCOMPARE(t.spaltenhinweise, (QStringList{"", "", "", "Hinweise: seit 5 Tagen nicht geübt"}));
}

void TestHilfe::dezimalkommaFuerCsv()
{
    const Statistiken k = klasse(1);
    const Datentabelle punkt = hilfeTabelle(k, kHeute, {});
    const Datentabelle komma = hilfeTabelle(k, kHeute, {}, true);
    // German: a decimal comma in the figures and in the signals' numbers,
    // the last practice day as 11.12.2026; machine style otherwise.
    const QRegularExpression zahlImText(QStringLiteral("(\\d)\\.(\\d) (%|Punkte)"));
    for (qsizetype z = 0; z < punkt.zeilenzahl(); ++z) {
        QCOMPARE(komma.zelltext(z, 1), punkt.zelltext(z, 1).replace(zahlImText, QStringLiteral("\\1,\\2 \\3")));
        const QDate letzte = QDate::fromString(punkt.zelltext(z, 2), Qt::ISODate);
        QCOMPARE(komma.zelltext(z, 2), letzte.isValid() ? letzte.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-"));
        QCOMPARE(komma.werte[z][2], punkt.werte[z][2]); // sorted as dates either way
        // The figures for reading ("1.234,5", "−3,1"), in files and on the
        // clipboard as a spreadsheet reads them.
        for (qsizetype s = 3; s < punkt.spaltenzahl(); ++s)
            QCOMPARE(zahlFuerTabellenkalkulation(komma.zelltext(z, s)), punkt.zelltext(z, s).replace(u'.', u','));
    }
    // The clipboard's (and the files') rows: the figures as a spreadsheet
    // reads them.
    const QStringList zeilen = alsTsv(komma, false).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen.size(), punkt.zeilenzahl());
    for (qsizetype z = 0; z < punkt.zeilenzahl(); ++z) {
        const QStringList felder = zeilen[z].split(u'\t');
        for (qsizetype s = 3; s < punkt.spaltenzahl(); ++s)
            QCOMPARE(felder[s], punkt.zelltext(z, s).replace(u'.', u','));
    }
}

void TestHilfe::lesbareZahlen_data()
{
    QTest::addColumn<qint64>("zaehler");
    QTest::addColumn<qint64>("nenner");
    QTest::addColumn<int>("stellen");
    QTest::addColumn<bool>("vorzeichen");
    QTest::addColumn<QString>("lesbar");
    QTest::addColumn<QString>("tabellenkalkulation");
    QTest::newRow("a thousand") << qint64(1000) << qint64(1) << 0 << false << "1.000" << "1000";
    QTest::newRow("ten thousand goals") << qint64(10000) << qint64(1) << 0 << false << "10.000" << "10000";
    QTest::newRow("below a thousand") << qint64(999) << qint64(1) << 0 << false << "999" << "999";
    QTest::newRow("a million and a half") << qint64(15000005) << qint64(10) << 1 << false << "1.500.000,5" << "1500000,5";
    QTest::newRow("a fall of points") << qint64(-31) << qint64(10) << 1 << true << QStringLiteral("\u22123,1") << "-3,1";
    QTest::newRow("a rise") << qint64(24) << qint64(10) << 1 << true << "+2,4" << "+2,4";
    QTest::newRow("no change has no sign") << qint64(-4) << qint64(100) << 1 << true << "0,0" << "0,0";
    QTest::newRow("rounded half away from zero") << qint64(945) << qint64(10) << 0 << false << "95" << "95";
}

// Numbers for reading, and the same as a spreadsheet reads them.
void TestHilfe::lesbareZahlen()
{
    QFETCH(qint64, zaehler);
    QFETCH(qint64, nenner);
    QFETCH(int, stellen);
    QFETCH(bool, vorzeichen);
    QTEST(lesbareZahl(zaehler, nenner, stellen, vorzeichen), "lesbar");
    QTEST(zahlFuerTabellenkalkulation(lesbareZahl(zaehler, nenner, stellen, vorzeichen)), "tabellenkalkulation");
}

QTEST_APPLESS_MAIN(TestHilfe)
#include "test_hilfe.moc"
