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

// One student's row on the day heute, straight from the definition, from
// the days up to it (nothing after it was known then); arten names the kind
// of each signal, in their order.
struct Referenz
{
    QStringList arten;
    QStringList zeile;
};

Referenz referenzAm(const QString& name, const Schuelerstatistik& alles, const Hilfeschwellen& sw,
                    const Wochenziele& ziele, QDate heute)
{
    Schuelerstatistik s = alles;
    s.Ergebnisse_alle_list.removeIf([heute](const Tagesergebnis& t) { return t.Datum > heute; });
    QStringList arten;
    QDate letzte;
    Summe sieben, davor;
    long long vierWochen = 0, achtWochenDavor = 0;
    QList<QDate> uebungstage;
    for (const Tagesergebnis& t : s.Ergebnisse_alle_list) {
        if (t.AZAufg > 0 && (!letzte.isValid() || t.Datum > letzte))
            letzte = t.Datum;
        if (t.AZAufg > 0 && t.Datum > heute.addDays(-84) && t.Datum <= heute)
            uebungstage << t.Datum;
        if (t.Datum > heute.addDays(-28) && t.Datum <= heute)
            vierWochen += t.AZAufg;
        else if (t.Datum > heute.addDays(-84) && t.Datum <= heute.addDays(-28))
            achtWochenDavor += t.AZAufg;
        Summe* ziel = t.Datum > heute.addDays(-7) && t.Datum <= heute          ? &sieben
                    : t.Datum > heute.addDays(-35) && t.Datum <= heute.addDays(-7) ? &davor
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
        if (t.AZAufg > 0 && t.Datum <= heute)
            alle << t.Datum;
    }
    std::sort(alle.begin(), alle.end());
    const auto tageAb = [&](QDate von, QDate bis) {
        const QDate ab = !alle.isEmpty() && alle.first() > von ? alle.first() : von;
        return std::max<long long>(7, ab.daysTo(bis) + 1);
    };
    const long long tageDavor = tageAb(heute.addDays(-34), heute.addDays(-7));
    const long long tageAchtDavor = tageAb(heute.addDays(-83), heute.addDays(-28));
    // A period before the first practice day has no figures at all.
    const bool schonDavor = !alle.isEmpty() && alle.first() <= heute.addDays(-7);
    const bool schonAchtDavor = !alle.isEmpty() && alle.first() <= heute.addDays(-28);
    // The story: new when the first practice day is less than 28 days
    // back; else back when it practised in the last 7 days and one of its
    // first days back within 28 days followed 14 days or more without
    // practice (the latest such).
    QString geschichte;
    QDate zurueck;
    if (!s.Warnung.isEmpty()) {
        // read in part: the days before are not known
    } else if (!alle.isEmpty() && alle.first() > heute.addDays(-28)) {
        geschichte = QStringLiteral("neu seit ") + alle.first().toString(QStringLiteral("dd.MM.yyyy"));
    } else if (!alle.isEmpty() && alle.last() > heute.addDays(-7)) {
        for (qsizetype i = alle.size() - 1; i >= 1 && alle[i] > heute.addDays(-28); --i) {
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
    const bool vergleichbar = !zurueck.isValid() || zurueck <= heute.addDays(-7);
    if (nichts) {
        hinweise << warnung;
        arten << QStringLiteral("buch");
    } else {
        if (!letzte.isValid()) {
            hinweise << QStringLiteral("noch nie geübt");
            arten << QStringLiteral("nie");
        } else if (letzte.daysTo(heute) >= sw.tageOhneUebung && (pause < 0 || letzte.daysTo(heute) > pause)) {
            hinweise << QStringLiteral("seit %1 Tagen nicht geübt").arg(letzte.daysTo(heute))
                            + (pause < 0    ? QString()
                               : pause == 1 ? QStringLiteral(" (sonst täglich)")
                                            : QStringLiteral(" (sonst höchstens alle %1 Tage)").arg(pause));
            arten << QStringLiteral("ohne");
        }
        // A week of the 8 before: achtWochenDavor * 7 / tageAchtDavor, at
        // least 20; the 4 weeks' week (vierWochen / 4) and the last 7 days
        // at most (100 - D) % of it. X = 100 * (1 - W4 / W8).
        const long long w8z = achtWochenDavor * 7, w8n = tageAchtDavor; // W8 = w8z / w8n
        if (vergleichbar && w8z >= 20 * w8n && vierWochen * w8n * 100 <= (100 - sw.abnahmeProzent) * w8z * 4
            && sieben.aufgaben * w8n * 100 <= (100 - sw.abnahmeProzent) * w8z) {
            hinweise << QStringLiteral("Aufgaben je Woche −%1 %").arg(runde1(100 * (4 * w8z - vierWochen * w8n), 4 * w8z));
            arten << QStringLiteral("abnahme");
        }
        if (vergleichbar && sieben.aufgaben >= 10 && davor.aufgaben >= 10) {
            const long long punkte = 100 * (davor.richtig * sieben.aufgaben - sieben.richtig * davor.aufgaben);
            if (punkte >= sw.anteilPunkte * sieben.aufgaben * davor.aufgaben) {
                hinweise << QStringLiteral("Anteil richtig −%1 Punkte").arg(runde1(punkte, sieben.aufgaben * davor.aufgaben));
                arten << QStringLiteral("anteil");
            }
        }
        // A week's time before: davor.sekunden * 7 / tageDavor.
        const long long wz = davor.sekunden * 7, wn = tageDavor;
        if (vergleichbar && wz >= 1800 * wn && sieben.sekunden * wn * 100 <= sw.zeitProzent * wz) {
            hinweise << QStringLiteral("Übungszeit −%1 %").arg(runde1(100 * (wz - sieben.sekunden * wn), wz));
            arten << QStringLiteral("zeit");
        }
        // A goal counts for a whole week of practice after it was set: the
        // 7 days from the day it was set and from the first practice day.
        const bool ganzeWoche = !alle.isEmpty() && alle.first() <= heute.addDays(-6)
                             && (!ziele.seit.contains(name) || ziele.seit[name] <= heute.addDays(-6));
        if (!ziele.unlesbar && ziele.ziele.contains(name) && ganzeWoche && sieben.aufgaben < ziele.ziele[name]) {
            hinweise << QStringLiteral("Wochenziel verfehlt: %1 von %2 Aufgaben").arg(sieben.aufgaben).arg(ziele.ziele[name]);
            arten << QStringLiteral("ziel");
        }
        if (!warnung.isEmpty()) {
            hinweise << warnung;
            arten << QStringLiteral("buch");
        }
    }
    // The story after the signals (joined by the caller), set apart by a dash.
    const QString zelle = hinweise.join(u'\n') + u'\t' + (nichts ? QString() : geschichte);
    if (nichts) // no figures from a book that could not be read
        return {arten, QStringList{name, zelle} + QStringList(13, strich)};
    return {arten, {name,
            zelle,
            letzte.isValid() ? letzte.toString(Qt::ISODate) : strich,
            letzte.isValid() ? QString::number(letzte.daysTo(heute)) : strich,
            pause < 0 ? strich : QString::number(pause),
            QString::number(sieben.aufgaben),
            ziele.unlesbar                 ? QStringLiteral("?")
            : ziele.ziele.contains(name) ? QString::number(ziele.ziele[name])
                                           : strich,
            schonDavor ? runde1(davor.aufgaben * 7, tageDavor) : strich,
            runde1(vierWochen, 4),
            schonAchtDavor ? runde1(achtWochenDavor * 7, tageAchtDavor) : strich,
            sieben.aufgaben ? runde1(100 * sieben.richtig, sieben.aufgaben) : strich,
            davor.aufgaben ? runde1(100 * davor.richtig, davor.aufgaben) : strich,
            sieben.aufgaben && davor.aufgaben
                ? runde1(100 * (sieben.richtig * davor.aufgaben - davor.richtig * sieben.aufgaben),
                         sieben.aufgaben * davor.aufgaben, true)
                      .replace(QStringLiteral("+0.0"), QStringLiteral("0.0"))
                : strich,
            runde1(sieben.sekunden, 60),
            schonDavor ? runde1(davor.sekunden * 7, tageDavor * 60) : strich}};
}

// The row today, with since when each signal stands (the first day of its
// unbroken run, the days evaluated one by one, at most 84 back) and the
// mark and note; neu: for each signal whether it began after the mark.
QStringList referenzzeile(const QString& name, const Schuelerstatistik& s, const Hilfeschwellen& sw,
                          const Wochenziele& ziele, const Besprechungen& besprechungen = {},
                          QList<bool>* neu = nullptr)
{
    const Referenz heute = referenzAm(name, s, sw, ziele, kHeute);
    QStringList hinweise = heute.zeile[1].section(u'\t', 0, 0).split(u'\n', Qt::SkipEmptyParts);
    const QString geschichte = heute.zeile[1].section(u'\t', 1);
    const std::optional<Besprechung> besprechung =
        !besprechungen.unlesbar && besprechungen.eintraege.contains(name) ? std::optional(besprechungen.eintraege[name])
                                                                          : std::nullopt;
    if (neu)
        neu->clear();
    for (qsizetype i = 0; i < hinweise.size(); ++i) {
        QDate seit = kHeute.addDays(-84);
        for (int zurueck = 1; zurueck <= 84; ++zurueck) {
            if (!referenzAm(name, s, sw, ziele, kHeute.addDays(-zurueck)).arten.contains(heute.arten[i])) {
                seit = kHeute.addDays(-zurueck + 1);
                break;
            }
        }
        if (!QStringList{"nie", "ohne", "buch"}.contains(heute.arten[i]))
            hinweise[i] += QStringLiteral(" (seit %1)").arg(seit.toString(Qt::ISODate));
        if (neu)
            *neu << (!besprechung || !besprechung->am.isValid() || seit > besprechung->am);
    }
    QString zelle = hinweise.join(QStringLiteral("; "));
    if (!geschichte.isEmpty())
        zelle += (zelle.isEmpty() ? QString() : QStringLiteral(" — ")) + geschichte;
    QStringList zeile = heute.zeile;
    zeile[1] = zelle;
    zeile.insert(2, besprechungen.unlesbar ? QStringLiteral("?")
                    : besprechung && besprechung->am.isValid() ? besprechung->am.toString(Qt::ISODate)
                                                                : QStringLiteral("-"));
    zeile.insert(3, besprechungen.unlesbar ? QStringLiteral("?") : besprechung ? besprechung->notiz : QString());
    return zeile;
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
    // Began three days ago: nothing before to compare with.
    s.Ergebnisse_alle_list = tage(0, 3, 10, 9, 600);
    k.append({QStringLiteral("Quentin"), s});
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
Q_DECLARE_METATYPE(Besprechungen)

class TestHilfe : public QObject
{
    Q_OBJECT

private slots:
    void eineNachkommastelle_data();
    void eineNachkommastelle();
    void tabelleWieDefiniert_data();
    void tabelleWieDefiniert();
    void reihenfolge();
    void seitUndBesprochen();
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
    QTest::addColumn<Besprechungen>("besprechungen");
    // Anna meets 70 exactly, Ben and Lea miss theirs, Niemand is no student.
    const Wochenziele ziele{{{QStringLiteral("Anna"), 70}, {QStringLiteral("Ben"), 100},
                             {QStringLiteral("Lea"), 60}, {QStringLiteral("Niemand"), 5}}};
    // Ben's goal set four days ago (no whole week yet), Lea's six days ago
    // (just one), Anna's long ago.
    Wochenziele datiert = ziele;
    datiert.seit = {{QStringLiteral("Ben"), kHeute.addDays(-4)},
                    {QStringLiteral("Lea"), kHeute.addDays(-6)},
                    {QStringLiteral("Anna"), kHeute.addDays(-300)}};
    // Marks: today (every signal talked about), a week ago (those that
    // began since are new), long ago, a note alone, and a mark of someone
    // who is not (or no longer) registered.
    Besprechungen besprochen;
    besprochen.eintraege = {{QStringLiteral("Ben"), {kHeute, QStringLiteral("Mutter angerufen")}},
                            {QStringLiteral("Dora"), {kHeute.addDays(-7), {}}},
                            {QStringLiteral("Emil"), {kHeute.addDays(-200), QStringLiteral("lange her")}},
                            {QStringLiteral("Kai"), {kHeute.addDays(-5), {}}},
                            {QStringLiteral("Leo"), {kHeute.addDays(-3), QStringLiteral("Urlaub?")}},
                            {QStringLiteral("Nina"), {{}, QStringLiteral("nur eine Notiz")}},
                            {QStringLiteral("Hanna"), {kHeute.addDays(-1), {}}},
                            {QStringLiteral("Niemand"), {kHeute, QStringLiteral("gelöscht")}}};
    for (quint32 saat : {1u, 7u})
        for (const auto& [name, s] : klasse(saat)) {
            if (name.startsWith(u'Z') && name.size() % 3 == 0)
                besprochen.eintraege.insert(name, {kHeute.addDays(-qint64(name.size())), QStringLiteral("zufällig")});
        }
    Besprechungen unlesbar = besprochen;
    unlesbar.unlesbar = true;
    QTest::newRow("defaults") << 1u << Hilfeschwellen{} << Wochenziele{} << Besprechungen{};
    QTest::newRow("other class, goals") << 2u << Hilfeschwellen{} << ziele << Besprechungen{};
    QTest::newRow("strict thresholds") << 3u << Hilfeschwellen{1, 0, 100, 0} << ziele << besprochen;
    QTest::newRow("lax thresholds") << 4u << Hilfeschwellen{30, 60, 5, 90} << Wochenziele{} << Besprechungen{};
    QTest::newRow("a small decline counts") << 5u << Hilfeschwellen{4, 10, 50, 25} << ziele << Besprechungen{};
    QTest::newRow("goals that cannot be read") << 6u << Hilfeschwellen{} << Wochenziele{ziele.ziele, {}, true}
                                               << Besprechungen{};
    QTest::newRow("goals set lately") << 2u << Hilfeschwellen{} << datiert << Besprechungen{};
    QTest::newRow("goals set lately, another class") << 7u << Hilfeschwellen{} << datiert << besprochen;
    QTest::newRow("students talked to") << 1u << Hilfeschwellen{} << ziele << besprochen;
    QTest::newRow("marks that cannot be read") << 1u << Hilfeschwellen{} << ziele << unlesbar;
}

void TestHilfe::tabelleWieDefiniert()
{
    QFETCH(quint32, saat);
    QFETCH(Hilfeschwellen, schwellen);
    QFETCH(Wochenziele, ziele);
    QFETCH(Besprechungen, besprechungen);
    const Statistiken k = klasse(saat);
    const Datentabelle t = hilfeTabelle(k, kHeute, schwellen, false, ziele, besprechungen);
    QCOMPARE(t.spalten, (QStringList{"Schüler", "Hinweise", "Besprochen am", "Notiz", "Letzte Übung", "Tage ohne Übung",
                                     "Übliche Pause (Tage)", "Aufgaben 7 Tage", "Wochenziel (Aufgaben)",
                                     "Aufgaben je Woche davor", "Aufgaben je Woche (4 Wochen)",
                                     "Aufgaben je Woche (8 Wochen davor)", "Anteil richtig 7 Tage (%)",
                                     "Anteil richtig davor (%)", "Änderung Anteil (Punkte)", "Zeit 7 Tage (Minuten)",
                                     "Zeit je Woche davor (Minuten)"}));
    QCOMPARE(t.zeilenzahl(), k.size());
    QHash<QString, QStringList> erwartet;
    QHash<QString, QList<bool>> neu;
    for (const auto& [name, s] : k)
        erwartet.insert(name, referenzzeile(name, s, schwellen, ziele, besprechungen, &neu[name]));
    for (qsizetype z = 0; z < t.zeilenzahl(); ++z) {
        QStringList zeile;
        for (qsizetype s = 0; s < t.spaltenzahl(); ++s)
            zeile << t.zelltext(z, s);
        QCOMPARE(zeile, erwartet.value(zeile[0]));
        // Numbers sort as numbers: the value behind a figure is a number.
        for (int s : {5, 6, 7, 8, 9, 10, 11, 12, 15, 16}) {
            if (zeile[s] != QLatin1String("-") && zeile[s] != QLatin1String("?"))
                QVERIFY2(t.wert(z, s).typeId() != QMetaType::QString, qPrintable(zeile[0]));
        }
    }
    // Which signals are new and which were talked about, and the order: rows
    // with a new signal first, then those talked about, each as before.
    const QList<Hilfeauswertung> alle = hilfeAuswertungen(k, kHeute, schwellen, ziele, u'.', besprechungen);
    bool neueVorbei = false;
    for (const Hilfeauswertung& w : alle) {
        QCOMPARE(w.neu, neu.value(w.name));
        QVERIFY2(!(neueVorbei && w.neueHinweise()), qPrintable(w.name + QStringLiteral(" after a row without new signals")));
        neueVorbei = neueVorbei || !w.neueHinweise();
    }
    // The column marks in the diary and the key figures name the new
    // signals only.
    const QHash<QString, QStringList> marken = hilfeHinweise(alle);
    for (const Hilfeauswertung& w : alle)
        QCOMPARE(marken.value(w.name), w.neueHinweisTexte());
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
        return t.zelltext(z, 5) == QLatin1String("-") ? 1'000'000 : t.zelltext(z, 5).toInt();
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
    // 3 days of 7 since today; 4 of 7 yesterday were more than half
    QCOMPARE(hinweis["Ben"], QStringLiteral("seit 4 Tagen nicht geübt (sonst täglich); Übungszeit −57.1 % (seit 2026-12-15)"));
    QCOMPARE(hinweis["Cleo"], QStringLiteral("noch nie geübt"));
    // Since two of her poor days (11.4 points), not one (5.7)
    QCOMPARE(hinweis["Dora"], QStringLiteral("Anteil richtig −40.0 Punkte (seit 2026-12-10)"));
    QCOMPARE(hinweis["Emil"], QStringLiteral("Übungszeit −93.3 % (seit 2026-12-12)")); // 2,940 s of 6,300, not 3,780
    QCOMPARE(hinweis["Hanna"], QStringLiteral("FEHLER: Die Datei ist kein Übungsbuch"));
    QVERIFY(hinweis["Ida"].endsWith(QStringLiteral("ist fehlerhaft)")));
    // Exactly at both thresholds today, above them the day before.
    QCOMPARE(hinweis["Kai"], QStringLiteral("Anteil richtig −10.0 Punkte (seit 2026-12-15); Übungszeit −50.0 % (seit 2026-12-15)"));
    QCOMPARE(hinweis["Lea"], QString()); // two days after her weekend: her rhythm
    QCOMPARE(hinweis["Leo"], QStringLiteral("seit 9 Tagen nicht geübt (sonst höchstens alle 6 Tage); Übungszeit −100.0 % (seit 2026-12-12)"));
    QCOMPARE(hinweis["Mia"], QString());
    QCOMPARE(hinweis["Max"], QStringLiteral("seit 6 Tagen nicht geübt (sonst höchstens alle 3 Tage); Übungszeit −66.7 % (seit 2026-12-14)"));
    QVERIFY2(hinweis["Nina"].startsWith(QStringLiteral("Aufgaben je Woche −")), qPrintable(hinweis["Nina"]));
    QCOMPARE(hinweis["Olaf"], QString()); // 30 % less: below the threshold of 40
    QCOMPARE(hinweis["Paul"], QStringLiteral("seit 5 Tagen nicht geübt — neu seit 03.12.2026"));
    QCOMPARE(hinweis["Rita"], QStringLiteral("wieder da seit 11.12.2026 (nach 40 Tagen ohne Übung)"));
    QCOMPARE(hinweis["Sven"], QStringLiteral("wieder da seit 13.12.2026 (nach 14 Tagen ohne Übung)"));
    // Tom's 13 days are no break to tell; his weeks before count from his
    // first day (70 tasks a week), and the last 4 weeks fell short of them.
    QCOMPARE(hinweis["Tom"], QStringLiteral("Aufgaben je Woche −46.4 % (seit 2026-12-11)"));
    // The story is no signal: it marks no column.
    QVERIFY(!hilfeHinweise(k, kHeute, {}).contains(QStringLiteral("Rita")));
    QCOMPARE(hilfeHinweise(k, kHeute, {}).value(QStringLiteral("Paul")), QStringList{QStringLiteral("seit 5 Tagen nicht geübt")});

    // Goals: one met exactly, one missed, and none when the file cannot be read.
    const Wochenziele ziele{{{QStringLiteral("Anna"), 70}, {QStringLiteral("Lea"), 60}}};
    const auto mitZielen = hilfeHinweise(k, kHeute, {}, ziele);
    QCOMPARE(mitZielen.value(QStringLiteral("Anna")), QStringList());
    // Missed since the first day a whole week of her practice lay behind it.
    QCOMPARE(mitZielen.value(QStringLiteral("Lea")),
             QStringList{QStringLiteral("Wochenziel verfehlt: 50 von 60 Aufgaben (seit 02.10.2026)")});
    QCOMPARE(hilfeHinweise(k, kHeute, {}, Wochenziele{ziele.ziele, {}, true}).value(QStringLiteral("Lea")), QStringList());
}

// Since when a signal stands, worked out by hand for histories made for
// it, and what a mark makes of it.
void TestHilfe::seitUndBesprochen()
{
    const auto tage = [](int von, int bis, qint64 aufgaben, qint64 richtig, qint64 sekunden) {
        QList<Tagesergebnis> t;
        for (int z = von; z <= bis; ++z)
            t << tag(z, aufgaben, richtig, sekunden);
        return t;
    };
    Statistiken k;
    Schuelerstatistik s;
    // The share fell exactly 10 points today; yesterday's 7 days held a
    // good day still (8.6 points).
    s.Ergebnisse_alle_list = tage(0, 6, 10, 8, 600) + tage(7, 60, 10, 9, 600);
    k.append({QStringLiteral("Heute"), s});
    // Practised daily up to 24 days ago: four days without practice 20 days
    // ago, and 3 of 7 days with practice (43 % of a week before) then.
    s.Ergebnisse_alle_list = tage(24, 120, 10, 9, 900);
    k.append({QStringLiteral("Zwanzig"), s});
    // Nine days without practice 31 to 39 days ago (a signal then), daily
    // practice after, none since 10 days ago: four days without practice 6
    // days ago; the time's signal a day later (2 of 7 days with practice
    // against 19 of 28 before: 42 %; 3 of 7 the day before: 63 %).
    s.Ergebnisse_alle_list = tage(10, 30, 10, 9, 900) + tage(40, 120, 10, 9, 900);
    k.append({QStringLiteral("Wieder"), s});
    const QDate heute = kHeute;
    const auto suchen = [&](const QList<Hilfeauswertung>& alle, const QString& name) {
        return *std::find_if(alle.cbegin(), alle.cend(), [&](const Hilfeauswertung& w) { return w.name == name; });
    };
    const auto seit = [&](const Hilfeauswertung& w, Hilfesignal art) { return w.seit.value(w.signale.indexOf(art)); };
    QList<Hilfeauswertung> alle = hilfeAuswertungen(k, heute, {});
    QCOMPARE(suchen(alle, QStringLiteral("Heute")).signale, QList<Hilfesignal>{Hilfesignal::Anteil});
    QCOMPARE(seit(suchen(alle, QStringLiteral("Heute")), Hilfesignal::Anteil), heute);
    QCOMPARE(suchen(alle, QStringLiteral("Heute")).hinweise, QStringList{QStringLiteral("Anteil richtig −10,0 Punkte (seit 15.12.2026)")});
    const Hilfeauswertung zwanzig = suchen(alle, QStringLiteral("Zwanzig"));
    QCOMPARE(seit(zwanzig, Hilfesignal::OhneUebung), heute.addDays(-20));
    QCOMPARE(seit(zwanzig, Hilfesignal::Zeit), heute.addDays(-20));
    QVERIFY(zwanzig.hinweise.contains(QStringLiteral("Übungszeit −100,0 % (seit 25.11.2026)")));
    const Hilfeauswertung wieder = suchen(alle, QStringLiteral("Wieder"));
    QCOMPARE(seit(wieder, Hilfesignal::OhneUebung), heute.addDays(-6));
    QCOMPARE(seit(wieder, Hilfesignal::Zeit), heute.addDays(-5));
    QCOMPARE(wieder.neu, QList<bool>(wieder.signale.size(), true)); // no mark: every signal new

    // Marked 6 days ago: the days without practice began that day (talked
    // about), the time's signal one day later (new). Marked today, every
    // signal of "Heute" was talked about: that row goes after those with
    // something new, its signals drawn quietly, the column marks empty.
    Besprechungen b;
    b.eintraege = {{QStringLiteral("Wieder"), {heute.addDays(-6), QStringLiteral("krank")}},
                   {QStringLiteral("Heute"), {heute, {}}}};
    alle = hilfeAuswertungen(k, heute, {}, {}, u',', b);
    const Hilfeauswertung w2 = suchen(alle, QStringLiteral("Wieder"));
    QCOMPARE(w2.neu.value(w2.signale.indexOf(Hilfesignal::OhneUebung)), false);
    QCOMPARE(w2.neu.value(w2.signale.indexOf(Hilfesignal::Zeit)), true);
    QVERIFY(!suchen(alle, QStringLiteral("Heute")).neueHinweise());
    QCOMPARE(alle.last().name, QStringLiteral("Heute"));
    QVERIFY(!hilfeHinweise(alle).contains(QStringLiteral("Heute")));
    QCOMPARE(mitNeuenHinweisen(alle), 2);
    QCOMPARE(neueHinweiseText(mitNeuenHinweisen(alle)), QStringLiteral("2 Schüler mit neuen Hinweisen"));
    const Datentabelle t = hilfeTabelle(alle, true, false, false);
    const qsizetype zeile = t.zeilenzahl() - 1;
    QCOMPARE(t.zelltext(zeile, 0), QStringLiteral("Heute"));
    QCOMPARE(t.notizanfaenge.value(zeile), 0); // all of it quiet
    QVERIFY2(t.notiztipps.value(zeile).startsWith(QStringLiteral("besprochen am 15.12.2026: Anteil richtig")),
             qPrintable(t.notiztipps.value(zeile)));
    QCOMPARE(t.zelltext(zeile, 2), QStringLiteral("15.12.2026"));
    QCOMPARE(t.zelltext(zeile, 3), QString());
    const qsizetype zeileWieder = t.zelltext(0, 0) == QLatin1String("Wieder") ? 0 : 1;
    QCOMPARE(t.zelltext(zeileWieder, 3), QStringLiteral("krank"));
    QCOMPARE(t.notizanfaenge.value(zeileWieder), -1);
    QVERIFY2(t.notiztipps.value(zeileWieder).startsWith(QStringLiteral("Neu seit der Besprechung am 09.12.2026: Übungszeit −100,0 % (seit 10.12.2026)\nbesprochen am 09.12.2026: seit 10 Tagen nicht geübt")),
             qPrintable(t.notiztipps.value(zeileWieder)));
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
    const QRegularExpression tagImText(QStringLiteral("\\(seit (\\d{4})-(\\d\\d)-(\\d\\d)\\)"));
    for (qsizetype z = 0; z < punkt.zeilenzahl(); ++z) {
        QCOMPARE(komma.zelltext(z, 1), punkt.zelltext(z, 1)
                                           .replace(zahlImText, QStringLiteral("\\1,\\2 \\3"))
                                           .replace(tagImText, QStringLiteral("(seit \\3.\\2.\\1)")));
        const QDate letzte = QDate::fromString(punkt.zelltext(z, 4), Qt::ISODate);
        QCOMPARE(komma.zelltext(z, 4), letzte.isValid() ? letzte.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-"));
        QCOMPARE(komma.werte[z][4], punkt.werte[z][4]); // sorted as dates either way
        // The figures for reading ("1.234,5", "−3,1"), in files and on the
        // clipboard as a spreadsheet reads them.
        for (qsizetype s = 5; s < punkt.spaltenzahl(); ++s)
            QCOMPARE(zahlFuerTabellenkalkulation(komma.zelltext(z, s)), punkt.zelltext(z, s).replace(u'.', u','));
    }
    // The clipboard's (and the files') rows: the figures as a spreadsheet
    // reads them.
    const QStringList zeilen = alsTsv(komma, false).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen.size(), punkt.zeilenzahl());
    for (qsizetype z = 0; z < punkt.zeilenzahl(); ++z) {
        const QStringList felder = zeilen[z].split(u'\t');
        for (qsizetype s = 5; s < punkt.spaltenzahl(); ++s)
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
