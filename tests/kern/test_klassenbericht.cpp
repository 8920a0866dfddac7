// The class report: every row and every sentence against a reference
// computed here from the day records, and what changed against the
// attention tab's evaluation day by day, for a class with a newcomer, a
// returner, a missing and an empty book, signals that began and ended.

#include "fixtures.h"
#include "auswertung/berichtstexte.h"
#include "auswertung/klassenbericht.h"
#include "auswertung/tabellenexport.h"

#include <QTest>

#include <cstdlib>

namespace {

const QDate kHeute(2026, 12, 16); // a Wednesday
const QDate kVon = kHeute.addDays(-6), kBis = kHeute;

Tagesergebnis tag(int zurueck, qint64 aufgaben, qint64 richtig, qint64 sekunden)
{
    return Tagesergebnis{kHeute.addDays(-zurueck), aufgaben, richtig, sekunden / 60, sekunden % 60, 0};
}

QList<Tagesergebnis> tage(int von, int bis, qint64 aufgaben, qint64 richtig, qint64 sekunden)
{
    QList<Tagesergebnis> t;
    for (int z = von; z <= bis; ++z)
        t << tag(z, aufgaben, richtig, sekunden);
    return t;
}

Statistiken klasse()
{
    Statistiken k;
    Schuelerstatistik s;
    s.Ergebnisse_alle_list = tage(0, 90, 20, 18, 900);
    k.append({QStringLiteral("Anna"), s}); // every day
    s.Ergebnisse_alle_list = tage(5, 90, 20, 18, 900);
    k.append({QStringLiteral("Ben"), s}); // stopped five days ago: a signal begins in the period
    s.Ergebnisse_alle_list = tage(0, 3, 10, 9, 600); // new four days ago
    k.append({QStringLiteral("Cleo"), s});
    s.Ergebnisse_alle_list = tage(0, 2, 30, 20, 1200) + tage(23, 90, 20, 18, 900); // back after 20 days
    k.append({QStringLiteral("Dora"), s});
    // Stopped for a week before the period (a signal then), practised
    // again in it: the signal ended.
    s.Ergebnisse_alle_list = tage(0, 4, 20, 18, 900) + tage(12, 90, 20, 18, 900);
    k.append({QStringLiteral("Emil"), s});
    s.Ergebnisse_alle_list = tage(0, 90, 20, 10, 300); // less right: the share falls
    for (int z = 7; z <= 34; ++z)
        s.Ergebnisse_alle_list[z] = tag(z, 20, 19, 900);
    k.append({QStringLiteral("Fritz"), s});
    Schuelerstatistik fehlt;
    fehlt.Fehler = QStringLiteral("Übungsbuch nicht gefunden: /tmp/gustav.db");
    k.append({QStringLiteral("Gustav"), fehlt});
    Schuelerstatistik leer;
    leer.Fehler = QStringLiteral("Die Datei ist leer (0 Bytes)");
    k.append({QStringLiteral("Hanna"), leer});
    s.Ergebnisse_alle_list = tage(10, 90, 20, 18, 900); // not practised in the period
    k.append({QStringLiteral("Ida"), s});
    return k;
}

// "1.234", the German way.
QString tausender(qint64 n)
{
    QString t = QString::number(std::llabs(n));
    for (qsizetype i = t.size() - 3; i > 0; i -= 3)
        t.insert(i, u'.');
    return n < 0 ? u'-' + t : t;
}

// One decimal with a comma, half away from zero, by long division.
QString eineStelle(long long z, long long n)
{
    const long long zehntel = (std::llabs(z) * 10 * 2 + std::llabs(n)) / (2 * std::llabs(n));
    return QStringLiteral("%1,%2").arg(zehntel / 10).arg(zehntel % 10);
}

QString anteil(const Zeitraumsumme& s)
{
    return s.aufgaben ? eineStelle(100 * s.richtig, s.aufgaben) + QStringLiteral(" %") : QStringLiteral("-");
}

QString zeit(qint64 sekunden)
{
    const qint64 m = sekunden / 60;
    return m < 60 ? QStringLiteral("%1 min").arg(m) : QStringLiteral("%1 h %2 min").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// The mark of the student report: the same text "=", else under 5 % of the
// earlier value "≈" (a share: under 2 points), else up or down.
QString zeichen(const QString& jetzt, const QString& vorher, double a, double b, bool kaum)
{
    if (jetzt == QLatin1String("-") || vorher == QLatin1String("-"))
        return {};
    if (jetzt == vorher)
        return QStringLiteral("=");
    if (kaum)
        return QStringLiteral("≈");
    return a > b ? QStringLiteral("▲") : QStringLiteral("▼");
}

bool kaumProzent(double a, double b)
{
    return 20 * std::abs(a - b) < std::abs(b);
}

bool kaumAnteil(const Zeitraumsumme& j, const Zeitraumsumme& v)
{
    if (!j.aufgaben || !v.aufgaben)
        return false;
    return 50 * std::llabs(j.richtig * v.aufgaben - v.richtig * j.aufgaben) < j.aufgaben * v.aufgaben;
}

QString mit(const QString& wert, const QString& z)
{
    return z.isEmpty() ? wert : wert + u' ' + z;
}

bool neuImZeitraum(const Schuelerstatistik& s)
{
    bool imZeitraum = false, vorher = false;
    for (const Tagesergebnis& t : s.Ergebnisse_alle_list) {
        imZeitraum = imZeitraum || (t.AZAufg > 0 && t.Datum >= kVon && t.Datum <= kBis);
        vorher = vorher || (t.AZAufg > 0 && t.Datum < kVon);
    }
    return imZeitraum && !vorher;
}

// A student's figures as the page's row shows them.
QStringList referenzzahlen(const Schuelerstatistik& s)
{
    if (!s.Fehler.isEmpty())
        return {"-", "-", "-", "-"};
    const Zeitraumsumme j = zeitraumsumme(s, kVon, kBis), v = zeitraumsumme(s, kVon.addDays(-7), kVon.addDays(-1));
    const bool neu = neuImZeitraum(s);
    const auto feld = [&](const QString& a, const QString& b, double x, double y, bool kaum) {
        return neu ? a : mit(a, zeichen(a, b, x, y, kaum));
    };
    const auto anteilWert = [](const Zeitraumsumme& z) { return z.aufgaben ? double(z.richtig) / double(z.aufgaben) : 0.0; };
    return {feld(tausender(j.tage), tausender(v.tage), double(j.tage), double(v.tage), kaumProzent(j.tage, v.tage)),
            feld(tausender(j.aufgaben), tausender(v.aufgaben), double(j.aufgaben), double(v.aufgaben),
                 kaumProzent(j.aufgaben, v.aufgaben)),
            feld(anteil(j), anteil(v), anteilWert(j), anteilWert(v), kaumAnteil(j, v)),
            feld(zeit(j.sekunden), zeit(v.sekunden), double(j.sekunden / 60), double(v.sekunden / 60),
                 kaumProzent(double(j.sekunden / 60), double(v.sekunden / 60)))};
}

} // namespace

class TestKlassenbericht : public QObject
{
    Q_OBJECT

private slots:
    void zeilenWieDefiniert();
    void saetzeWieDefiniert();
    void aenderungenWieDieTageSie();
    void tabelleFuerDieTabellenkalkulation();
};

// Every student has a row, in the attention tab's order on the last day,
// with the figures of the period and their marks.
void TestKlassenbericht::zeilenWieDefiniert()
{
    const Statistiken k = klasse();
    Besprechungen besprochen;
    besprochen.eintraege.insert(QStringLiteral("Fritz"), {kVon, QStringLiteral("Mutter angerufen")});
    const Klassenbericht b = klassenberichtErstellen(k, kVon, kBis, kHeute, {}, {}, besprochen);
    QCOMPARE(b.zeilen.size(), k.size());
    const QList<Hilfeauswertung> reihenfolge = hilfeAuswertungen(k, kBis, {}, {}, u',', besprochen);
    for (qsizetype i = 0; i < b.zeilen.size(); ++i) {
        const Klassenzeile& z = b.zeilen[i];
        QCOMPARE(z.name, reihenfolge[i].name);
        const Schuelerstatistik& s = std::find_if(k.cbegin(), k.cend(), [&](const auto& e) { return e.first == z.name; })->second;
        const QStringList zellen = klassenzellen(z);
        QCOMPARE(zellen.mid(1, 4), referenzzahlen(s));
        QCOMPARE(zellen[0], z.name);
        QCOMPARE(zellen[7], z.name == QLatin1String("Fritz") ? QStringLiteral("Mutter angerufen") : QString());
        // A book of which nothing was read: its reason, no figure.
        if (!s.Fehler.isEmpty())
            QVERIFY2(zellen[6].contains(s.Fehler), qPrintable(zellen[6]));
    }
    QCOMPARE(klassenspalten().size(), 8);
}

// The class in sentences: how many practised, the sums and the share over
// every readable book, who did not practise, whose book was not read.
void TestKlassenbericht::saetzeWieDefiniert()
{
    const Statistiken k = klasse();
    const Klassenbericht b = klassenberichtErstellen(k, kVon, kBis, kHeute, {}, {}, {});
    Zeitraumsumme j, v;
    qint64 lesbar = 0, geuebt = 0, geuebtVorher = 0;
    QStringList ohne, ungelesen;
    for (const Klassenzeile& z : b.zeilen) { // in the report's order, as the page names them
        const Schuelerstatistik& s = std::find_if(k.cbegin(), k.cend(), [&](const auto& e) { return e.first == z.name; })->second;
        if (!s.Fehler.isEmpty()) {
            ungelesen << QStringLiteral("%1 (%2)").arg(z.name, s.Fehler);
            continue;
        }
        ++lesbar;
        const Zeitraumsumme a = zeitraumsumme(s, kVon, kBis), c = zeitraumsumme(s, kVon.addDays(-7), kVon.addDays(-1));
        geuebt += a.tage > 0;
        geuebtVorher += c.tage > 0;
        if (a.tage == 0)
            ohne << z.name;
        j.aufgaben += a.aufgaben, j.richtig += a.richtig, j.sekunden += a.sekunden;
        v.aufgaben += c.aufgaben, v.richtig += c.richtig, v.sekunden += c.sekunden;
    }
    const auto anteilWert = [](const Zeitraumsumme& z) { return double(z.richtig) / double(z.aufgaben); };
    const QList<Klassensatz> erwartet{
        {QStringLiteral("%1 von %2 Schülern haben geübt (davor %3).").arg(geuebt).arg(lesbar).arg(geuebtVorher),
         zeichen(QString::number(geuebt), QString::number(geuebtVorher), geuebt, geuebtVorher, kaumProzent(geuebt, geuebtVorher))},
        {QStringLiteral("Aufgaben insgesamt: %1 (davor %2).").arg(tausender(j.aufgaben), tausender(v.aufgaben)),
         zeichen(tausender(j.aufgaben), tausender(v.aufgaben), j.aufgaben, v.aufgaben, kaumProzent(j.aufgaben, v.aufgaben))},
        {QStringLiteral("Anteil richtig über alle Aufgaben: %1 (davor %2).").arg(anteil(j), anteil(v)),
         zeichen(anteil(j), anteil(v), anteilWert(j), anteilWert(v), kaumAnteil(j, v))},
        {QStringLiteral("Übungszeit insgesamt: %1 (davor %2).").arg(zeit(j.sekunden), zeit(v.sekunden)),
         zeichen(zeit(j.sekunden), zeit(v.sekunden), double(j.sekunden / 60), double(v.sekunden / 60),
                 kaumProzent(double(j.sekunden / 60), double(v.sekunden / 60)))},
        {QStringLiteral("Ohne Übung im Zeitraum: %1.").arg(ohne.join(QStringLiteral(", "))), {}},
        {QStringLiteral("Nicht gelesen: %1.").arg(ungelesen.join(QStringLiteral(", "))), {}}};
    const QList<Klassensatz> saetze = klassensaetze(b);
    QCOMPARE(saetze.size(), erwartet.size());
    for (qsizetype i = 0; i < saetze.size(); ++i) {
        QCOMPARE(saetze[i].text, erwartet[i].text);
        QCOMPARE(saetze[i].zeichen, erwartet[i].zeichen);
    }
    // A goal met in the week of the period, one missed, one set too late to
    // count.
    const Wochenziele ziele{{{QStringLiteral("Anna"), 140}, {QStringLiteral("Fritz"), 200}, {QStringLiteral("Dora"), 10}},
                            {{QStringLiteral("Dora"), kHeute.addDays(-2)}}};
    const QList<Klassensatz> mitZielen = klassensaetze(klassenberichtErstellen(k, kVon, kBis, kHeute, {}, ziele, {}));
    QVERIFY(std::any_of(mitZielen.cbegin(), mitZielen.cend(), [](const Klassensatz& s) {
        return s.text == QLatin1String("1 von 2 Wochenzielen erreicht (davor 1 von 2).");
    }));
    // Nobody in the class: said so.
    QCOMPARE(klassensaetze(klassenberichtErstellen({}, kVon, kBis, kHeute, {}, {}, {})).value(0).text,
             QStringLiteral("Noch keine Schüler eingetragen."));
}

// What changed, against the attention tab's evaluation of each day: the
// signals whose run began in the period, those that stood on the day before
// it and not on its last day (the day after the last one they stood), the
// newcomers and returners, and the signals new since the student was talked
// to.
void TestKlassenbericht::aenderungenWieDieTageSie()
{
    const Statistiken k = klasse();
    Besprechungen besprochen;
    besprochen.eintraege.insert(QStringLiteral("Ben"), {kHeute.addDays(-20), {}});
    const Klassenbericht b = klassenberichtErstellen(k, kVon, kBis, kHeute, {}, {}, besprochen);
    QStringList begonnen, beendet, geschichten, neu;
    for (const auto& [name, s] : k) {
        const Hilfeauswertung amEnde = hilfeAuswerten(name, s, kBis, {}, {}, u',', besprochen);
        for (qsizetype i = 0; i < amEnde.signale.size(); ++i) {
            // The first day of the run, looked for day by day.
            QDate seit = kBis;
            while (seit > kBis.addDays(-84) && hilfeAuswerten(name, s, seit.addDays(-1), {}).signale.contains(amEnde.signale[i]))
                seit = seit.addDays(-1);
            if (amEnde.signale[i] != Hilfesignal::Buch && seit >= kVon)
                begonnen << name + QStringLiteral(": ") + amEnde.hinweise[i];
            if (amEnde.neu.value(i) && besprochen.eintraege.contains(name))
                neu << name;
        }
        for (const Hilfesignal signal : hilfeAuswerten(name, s, kVon.addDays(-1), {}).signale) {
            if (amEnde.signale.contains(signal) || signal == Hilfesignal::NieGeuebt)
                continue;
            QDate letzter = kBis.addDays(-1);
            while (!hilfeAuswerten(name, s, letzter, {}).signale.contains(signal))
                letzter = letzter.addDays(-1);
            beendet << QStringLiteral("%1:%2").arg(name, letzter.addDays(1).toString(Qt::ISODate));
        }
        if ((amEnde.neuSeit && *amEnde.neuSeit >= kVon) || (amEnde.wiederDaSeit && *amEnde.wiederDaSeit >= kVon))
            geschichten << name;
    }
    QStringList gefunden = begonneneHinweise(b);
    std::sort(gefunden.begin(), gefunden.end());
    std::sort(begonnen.begin(), begonnen.end());
    QCOMPARE(gefunden, begonnen);
    QVERIFY2(begonnen.join(u'|').contains(QStringLiteral("Ben: seit 5 Tagen nicht geübt")), qPrintable(begonnen.join(u'|')));
    QStringList enden;
    for (const Klassenzeile& z : b.zeilen) {
        for (const auto& [signal, tag] : z.beendet)
            enden << QStringLiteral("%1:%2").arg(z.name, tag.toString(Qt::ISODate));
    }
    std::sort(enden.begin(), enden.end());
    std::sort(beendet.begin(), beendet.end());
    QCOMPARE(enden, beendet);
    QVERIFY2(beendet.join(u'|').contains(QStringLiteral("Emil:")), qPrintable(beendet.join(u'|')));
    QCOMPARE(beendeteHinweise(b).size(), beendet.size());
    QStringList erzaehlt;
    for (const QString& zeile : klassengeschichten(b))
        erzaehlt << zeile.section(u':', 0, 0);
    std::sort(erzaehlt.begin(), erzaehlt.end());
    std::sort(geschichten.begin(), geschichten.end());
    QCOMPARE(erzaehlt, geschichten);
    QCOMPARE(geschichten, (QStringList{"Cleo", "Dora"}));
    QCOMPARE(klassengeschichten(b).join(u'|'), QStringLiteral("Cleo: neu seit 13.12.2026|"
                                                              "Dora: wieder da seit 14.12.2026 (nach 20 Tagen ohne Übung)"));
    QStringList neuSeit;
    for (const QString& zeile : neuSeitBesprechung(b))
        neuSeit << zeile.section(u':', 0, 0);
    QCOMPARE(neuSeit, neu);
    QVERIFY(!neu.isEmpty());
}

// The rows for a spreadsheet: numbers as numbers, the period before beside
// each; a newcomer has no "before", a book not read no figure.
void TestKlassenbericht::tabelleFuerDieTabellenkalkulation()
{
    const Statistiken k = klasse();
    const Klassenbericht b = klassenberichtErstellen(k, kVon, kBis, kHeute, {}, {}, {}, {}, u'.');
    const Datentabelle t = klassenTabelle(b, false);
    QCOMPARE(t.spalten, (QStringList{"Schüler", "Übungstage", "Übungstage davor", "Aufgaben", "Aufgaben davor",
                                     "Anteil richtig (%)", "Anteil richtig davor (%)", "Übungszeit (Minuten)",
                                     "Übungszeit davor (Minuten)", "Wochenziel (Aufgaben)", "Wochenziel erreicht",
                                     "Hinweise", "Besprochen am", "Notiz"}));
    QCOMPARE(t.zeilenzahl(), k.size());
    for (qsizetype z = 0; z < t.zeilenzahl(); ++z) {
        const QString name = t.zelltext(z, 0);
        const Schuelerstatistik& s = std::find_if(k.cbegin(), k.cend(), [&](const auto& e) { return e.first == name; })->second;
        if (!s.Fehler.isEmpty()) {
            for (int spalte = 1; spalte <= 8; ++spalte)
                QCOMPARE(t.zelltext(z, spalte), QStringLiteral("-"));
            continue;
        }
        const Zeitraumsumme j = zeitraumsumme(s, kVon, kBis), v = zeitraumsumme(s, kVon.addDays(-7), kVon.addDays(-1));
        const bool neu = neuImZeitraum(s);
        QCOMPARE(t.zelltext(z, 1), QString::number(j.tage));
        QCOMPARE(t.zelltext(z, 2), neu ? QStringLiteral("-") : QString::number(v.tage));
        QCOMPARE(t.zelltext(z, 3), QString::number(j.aufgaben));
        QCOMPARE(t.zelltext(z, 4), neu ? QStringLiteral("-") : QString::number(v.aufgaben));
        QCOMPARE(t.wert(z, 3).toLongLong(), j.aufgaben);
        QCOMPARE(t.zelltext(z, 5), j.aufgaben ? eineStelle(100 * j.richtig, j.aufgaben).replace(u',', u'.') : QStringLiteral("-"));
        QCOMPARE(t.zelltext(z, 7), eineStelle(j.sekunden, 60).replace(u',', u'.'));
    }
    // German: decimal commas, as a spreadsheet reads them in the file.
    const QString csv = QString::fromUtf8(alsCsv(klassenTabelle(klassenberichtErstellen(k, kVon, kBis, kHeute, {}, {}, {}), true),
                                                 CsvVariante::Deutsch));
    QVERIFY2(csv.contains(QStringLiteral("Anna;7;7;140;140;90,0;90,0;105,0;105,0;-;-;")), qPrintable(csv));
}

QTEST_APPLESS_MAIN(TestKlassenbericht)
#include "test_klassenbericht.moc"
