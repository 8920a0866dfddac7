// What the report page says and how its calendar is shaded: the shade rule
// against its legend, the marks beside the figures, and the sentences for
// parents, each against a history built here.

#include "fixtures.h"
#include "auswertung/berichtstexte.h"
#include "auswertung/kalenderstufen.h"

#include <QTest>

namespace {

const QDate kBis(2026, 12, 14); // a Monday
const QDate kVon = kBis.addDays(-27);

// A history: (days back from kBis, tasks, right, minutes) per practice day.
struct Tag
{
    int zurueck;
    qint64 aufgaben, richtig, minuten;
};

Schuelerstatistik verlauf(const QList<Tag>& tage)
{
    Schuelerstatistik s;
    s.Filename = QStringLiteral("buch");
    QList<Tag> sortiert = tage;
    std::sort(sortiert.begin(), sortiert.end(), [](const Tag& a, const Tag& b) { return a.zurueck < b.zurueck; });
    for (const Tag& t : sortiert) // newest first, as the reader gives them
        s.Ergebnisse_alle_list << Tagesergebnis{kBis.addDays(-t.zurueck), t.aufgaben, t.richtig, t.minuten, 0, 0};
    return s;
}

// Practice on the given weekdays (1 = Monday) for the days back from kBis in
// [von, bis).
QList<Tag> anWochentagen(QList<int> wochentage, int von, int bis, qint64 aufgaben, qint64 richtig, qint64 minuten)
{
    QList<Tag> tage;
    for (int z = von; z < bis; ++z) {
        if (wochentage.contains(kBis.addDays(-z).dayOfWeek()))
            tage << Tag{z, aufgaben, richtig, minuten};
    }
    return tage;
}

Schuelerbericht bericht(const Schuelerstatistik& s, std::optional<qint64> ziel = std::nullopt, QDate von = kVon)
{
    return schuelerberichtErstellen(QStringLiteral("Anna"), s, von, kBis, kBis, {}, ziel);
}

} // namespace

class TestBerichtstexte : public QObject
{
    Q_OBJECT

private slots:
    void kalenderstufenUndLegende();
    void monate_data();
    void monate();
    void zeichenWieGezeigt_data();
    void zeichenWieGezeigt();
    void unlesbaresBuch();
    void zahlenAufEinenBlick();
    void hinweise_data();
    void hinweise();
    void vergangenerZeitraum();
    void dateinamen_data();
    void dateinamen();
    void dateinamenInJedemLauf_data();
    void dateinamenInJedemLauf();
    void pdfTitel_data();
    void pdfTitel();
};

// For every busiest day from 1 to 20 tasks (and a large one): each number
// of tasks up to it is shaded by the quarter of the busiest day it reaches,
// and the legend's range of that shade holds it; the ranges follow each
// other without gap or overlap.
void TestBerichtstexte::kalenderstufenUndLegende()
{
    for (qint64 meiste : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 118}) {
        qint64 naechste = 1;
        for (int stufe = 1; stufe <= kKalenderstufen; ++stufe) {
            const Stufenbereich b = stufenbereich(stufe, meiste);
            if (b.leer())
                continue;
            QCOMPARE(b.von, naechste);
            naechste = b.bis + 1;
        }
        QCOMPARE(naechste, meiste + 1);
        for (qint64 n = 1; n <= meiste; ++n) {
            int erwartet = 1; // the first quarter whose end reaches n: 4n <= s × busiest
            while (4 * n > erwartet * meiste)
                ++erwartet;
            const int stufe = kalenderstufe(n, meiste);
            QVERIFY2(stufe == erwartet, qPrintable(QStringLiteral("%1 of %2: shade %3").arg(n).arg(meiste).arg(stufe)));
            const Stufenbereich b = stufenbereich(stufe, meiste);
            QVERIFY(b.von <= n && n <= b.bis);
        }
    }
    QCOMPARE(kalenderstufe(0, 10), 0);
    QCOMPARE(stufenbereichText(0, 10), QStringLiteral("0"));
    // The day the old legend put in the first shade while drawing it in the
    // second.
    QCOMPARE(kalenderstufe(30, 118), 2);
    QCOMPARE(stufenbereichText(1, 118), QStringLiteral("1–29"));
    QCOMPARE(stufenbereichText(2, 118), QStringLiteral("30–59"));
    QCOMPARE(stufenbereichText(3, 1), QString());
}

void TestBerichtstexte::monate_data()
{
    QTest::addColumn<QDate>("erster");
    QTest::addColumn<QDate>("bis");
    QTest::addColumn<QString>("erwartet"); // month:column:room
    // The report's 12 weeks up to 15 December: September has one column,
    // October begins in the next and is named too.
    QTest::newRow("one column of September") << QDate(2026, 9, 22) << QDate(2026, 12, 14)
                                             << "Sep:0:1 Okt:1:4 Nov:5:5 Dez:10:3";
    QTest::newRow("September's last days share October's column")
        << QDate(2026, 9, 30) << QDate(2026, 12, 22) << "Okt:0:4 Nov:4:5 Dez:9:4";
    QTest::newRow("a year's turn") << QDate(2026, 12, 7) << QDate(2027, 2, 1) << "Dez:0:3 Jan:3:5 Feb:8:1";
}

void TestBerichtstexte::monate()
{
    QFETCH(QDate, erster);
    QFETCH(QDate, bis);
    QStringList teile;
    for (const Monatsbeschriftung& m : monatsbeschriftungen(erster, bis))
        teile << QStringLiteral("%1:%2:%3").arg(m.text).arg(m.spalte).arg(m.platz);
    QTEST(teile.join(u' '), "erwartet");
}

void TestBerichtstexte::zeichenWieGezeigt_data()
{
    // The figures of the period and the one before (tasks, right, card box
    // before and at the end of each period) and the marks expected for
    // Übungstage, Aufgaben, Anteil, Zeit, je Übungstag, Fertige Aufgaben.
    QTest::addColumn<QList<Tag>>("tage");
    QTest::addColumn<QStringList>("zeichen");
    QTest::addColumn<QString>("anteile");
    // 568 of 1000 and 5681 of 10000 both read "56,8 %": "=", not "▼".
    QTest::newRow("same share as shown") << QList<Tag>{{1, 10000, 5681, 60}, {30, 1000, 568, 60}}
                                         << QStringList{"=", "▲", "=", "=", "▲", "="} << "56,8 % 56,8 %";
    QTest::newRow("less of everything") << QList<Tag>{{1, 10, 5, 10}, {30, 20, 18, 30}, {31, 20, 18, 30}}
                                        << QStringList{"▼", "▼", "▼", "▼", "▼", "="} << "50,0 % 90,0 %";
    // 3 h 40 min against 3 h 38 min, 79,7 % against 78,2 %, 4 % more
    // tasks: hardly a change, not an arrow.
    QTest::newRow("hardly changed") << QList<Tag>{{1, 1040, 829, 220}, {30, 1000, 782, 218}}
                                    << QStringList{"=", "≈", "≈", "≈", "≈", "="} << "79,7 % 78,2 %";
    // Exactly 5 % more tasks and 2 points more right are a change.
    QTest::newRow("just a change") << QList<Tag>{{1, 1050, 840, 60}, {30, 1000, 780, 64}}
                                   << QStringList{"=", "▲", "▲", "▼", "▲", "="} << "80,0 % 78,0 %";
    QTest::newRow("from nothing") << QList<Tag>{{1, 10, 0, 1}, {30, 10, 1, 0}}
                                  << QStringList{"=", "=", "▼", "▲", "=", "="} << "0,0 % 10,0 %";
    // First practised within the period: no marks against the empty time
    // before (the page says "Neu seit …" instead).
    QTest::newRow("new in the period") << QList<Tag>{{1, 10, 9, 10}, {5, 10, 9, 10}}
                                       << QStringList{"", "", "", "", "", ""} << "90,0 % -";
    QTest::newRow("nothing in the period") << QList<Tag>{{30, 20, 18, 30}} << QStringList{"▼", "▼", "", "▼", "", "="}
                                           << "- 90,0 %";
}

void TestBerichtstexte::zeichenWieGezeigt()
{
    QFETCH(QList<Tag>, tage);
    QFETCH(QStringList, zeichen);
    QFETCH(QString, anteile);
    const QList<Berichtszeile> zeilen = berichtszeilen(bericht(verlauf(tage)));
    QStringList gezeigt;
    for (const Berichtszeile& z : zeilen)
        gezeigt << z.zeichen;
    QCOMPARE(gezeigt, zeichen);
    QCOMPARE(zeilen[2].jetzt + u' ' + zeilen[2].vorher, anteile);
}

// A book that could not be read gives no figures and no marks, and says why
// in a sentence; one read in part shows what was read, marked.
void TestBerichtstexte::unlesbaresBuch()
{
    Schuelerstatistik kaputt;
    kaputt.Fehler = QStringLiteral("Die Datei ist kein Übungsbuch");
    const Schuelerbericht b = bericht(kaputt, 50);
    for (const Berichtszeile& z : berichtszeilen(b)) {
        QCOMPARE(z.jetzt, QStringLiteral("-"));
        QCOMPARE(z.vorher, QStringLiteral("-"));
        QCOMPARE(z.zeichen, QString());
    }
    // To parents plainly; the reason is the tutor's, in the small print.
    QCOMPARE(lesesatz(b), QStringLiteral("Für diesen Zeitraum konnten keine Übungsdaten gelesen werden."));
    QCOMPARE(leserest(b), QStringLiteral("Übungsbuch nicht lesbar: Die Datei ist kein Übungsbuch"));
    QCOMPARE(keineHinweise(b), QStringLiteral("Ohne Übungsdaten keine Aussage."));
    // A book without its log: nothing read either, however its walk broke off.
    Schuelerstatistik ohneLog;
    ohneLog.Warnung = QStringLiteral("Auswertung abgebrochen (Im Übungsbuch fehlt die Tabelle Log); keine Tage und keine "
                                     "Summen");
    const Schuelerbericht o = bericht(ohneLog, 50);
    QVERIFY(o.unlesbar);
    QCOMPARE(lesesatz(o), lesesatz(b));
    QVERIFY(berichtshinweise(o).isEmpty() && berichtsgutes(o).isEmpty());
    for (const Berichtszeile& z : berichtszeilen(o))
        QVERIFY(z.jetzt == QLatin1String("-") && z.vorher == QLatin1String("-") && z.zeichen.isEmpty());
    QVERIFY(berichtshinweise(b).isEmpty() && berichtsgutes(b).isEmpty());
    QVERIFY(!keineHinweise(b).startsWith(QStringLiteral("Keine: regelmäßig")));

    Schuelerstatistik teil = verlauf(anWochentagen({1, 2, 3, 4, 5, 6, 7}, 0, 84, 20, 18, 15));
    teil.Warnung = QStringLiteral("Log ab 2026-12-01 nicht lesbar");
    const Schuelerbericht t = bericht(teil);
    QCOMPARE(lesesatz(t), QStringLiteral("Das Übungsbuch konnte nur teilweise gelesen werden: Log ab 2026-12-01 nicht lesbar."));
    QCOMPARE(berichtszeilen(t)[1].jetzt, QStringLiteral("560"));
    QCOMPARE(keineHinweise(t), QStringLiteral("Keine im gelesenen Teil des Übungsbuchs."));
}

void TestBerichtstexte::hinweise_data()
{
    QTest::addColumn<QList<Tag>>("tage");
    QTest::addColumn<qint64>("ziel"); // 0: none
    QTest::addColumn<QStringList>("hinweise");
    QTest::addColumn<QStringList>("gutes");
    const QStringList keine;
    // Every day for twelve weeks, 20 tasks, 18 right, 15 minutes.
    const QList<Tag> taeglich = anWochentagen({1, 2, 3, 4, 5, 6, 7}, 0, 84, 20, 18, 15);
    QTest::newRow("every day") << taeglich << qint64(0) << keine << keine;
    QTest::newRow("goal met every week") << taeglich << qint64(140) << keine
                                         << QStringList{"Wochenziel 140 Aufgaben: erreicht in 4 von 4 Wochen."};
    QTest::newRow("goal met in some weeks")
        << taeglich << qint64(141) << QStringList{"Wochenziel 141 Aufgaben: erreicht in 0 von 4 Wochen."} << keine;
    // Weekends only, the last one missed (kBis is a Monday: 8 days since
    // the Sunday before last, the usual pause 6).
    QTest::newRow("weekend practiser, late")
        << anWochentagen({6, 7}, 8, 84, 20, 18, 15) << qint64(0)
        << QStringList{"Zuletzt am 06.12.2026 geübt (sonst höchstens alle 6 Tage).",
                       "In den letzten 7 Tagen 0 min geübt, in den 4 Wochen davor 30 min je Woche."}
        << keine;
    QTest::newRow("weekend practiser, on time") << anWochentagen({6, 7}, 0, 84, 20, 18, 15) << qint64(0) << keine << keine;
    // From 30 tasks a day to 10 on three days a week: the slow decline.
    QList<Tag> abnahme = anWochentagen({1, 2, 3, 4, 5, 6, 7}, 28, 84, 30, 27, 20);
    abnahme << anWochentagen({1, 3, 5}, 0, 28, 10, 9, 10);
    QTest::newRow("slow decline") << abnahme << qint64(0)
                                  << QStringList{"In den letzten 4 Wochen nur noch 30 Aufgaben je Woche, in den 8 "
                                                 "Wochen davor 210."}
                                  << keine;
    // Down to one task a week, and to one and a half: the singular, and a
    // whole number of tasks in a sentence ("rund 2").
    QList<Tag> eine = anWochentagen({1, 2, 3, 4, 5, 6, 7}, 28, 84, 30, 27, 20);
    QList<Tag> anderthalb = eine;
    for (int zurueck : {3, 10, 17, 24}) {
        eine << Tag{zurueck, 1, 1, 1};
        anderthalb << Tag{zurueck, zurueck == 3 ? 3 : 1, 1, 1};
    }
    const QString zeitFaellt = "In den letzten 7 Tagen 1 min geübt, in den 4 Wochen davor 35 min je Woche.";
    QTest::newRow("one task a week")
        << eine << qint64(0)
        << QStringList{"In den letzten 4 Wochen nur noch 1 Aufgabe je Woche, in den 8 Wochen davor 210.", zeitFaellt}
        << keine;
    QTest::newRow("one and a half tasks a week")
        << anderthalb << qint64(0)
        << QStringList{"In den letzten 4 Wochen nur noch rund 2 Aufgaben je Woche, in den 8 Wochen davor 210.",
                       zeitFaellt}
        << keine;
    // Back three days ago after 24 days without practice, with little: the
    // last 7 days still hold the break, so no comparison with before, only
    // the story.
    QList<Tag> zurueckMitWenig = anWochentagen({1, 2, 3, 4, 5, 6, 7}, 28, 84, 30, 27, 20);
    zurueckMitWenig << Tag{3, 4, 4, 1};
    QTest::newRow("back a few days ago with little")
        << zurueckMitWenig << qint64(0) << QStringList{"Wieder da seit 11.12.2026, nach 24 Tagen ohne Übung."} << keine;
    QTest::newRow("a goal of one task") << taeglich << qint64(1) << keine
                                        << QStringList{"Wochenziel 1 Aufgabe: erreicht in 4 von 4 Wochen."};
    // Back for five days after 40 without practice, with more a day than
    // before the break: no decline, and the story in a sentence.
    QList<Tag> zurueck = anWochentagen({1, 2, 3, 4, 5, 6, 7}, 45, 84, 20, 18, 15);
    zurueck << anWochentagen({1, 2, 3, 4, 5, 6, 7}, 0, 5, 40, 36, 30);
    QTest::newRow("back after a break")
        << zurueck << qint64(0) << QStringList{"Wieder da seit 10.12.2026, nach 40 Tagen ohne Übung."} << keine;
    // New for nine days: nothing to compare with.
    QTest::newRow("newcomer") << anWochentagen({1, 2, 3, 4, 5, 6, 7}, 0, 9, 20, 18, 15) << qint64(0)
                              << QStringList{"Neu seit 06.12.2026: noch kein Vergleich mit der Zeit davor."} << keine;
    // The share of the last 7 days falls from 90 % to 50 %.
    QList<Tag> schlechter = anWochentagen({1, 2, 3, 4, 5, 6, 7}, 7, 84, 20, 18, 15);
    schlechter << anWochentagen({1, 2, 3, 4, 5, 6, 7}, 0, 7, 20, 10, 15);
    QTest::newRow("share falls")
        << schlechter << qint64(0)
        << QStringList{"In den letzten 7 Tagen 50,0 % richtig, in den 4 Wochen davor 90,0 %."} << keine;
    // Time: 15 minutes a day before, 2 in the last week.
    QList<Tag> kuerzer = anWochentagen({1, 2, 3, 4, 5, 6, 7}, 7, 84, 20, 18, 15);
    kuerzer << anWochentagen({1, 2, 3, 4, 5, 6, 7}, 0, 7, 20, 18, 2);
    QTest::newRow("time falls")
        << kuerzer << qint64(0)
        << QStringList{"In den letzten 7 Tagen 14 min geübt, in den 4 Wochen davor 1 h 45 min je Woche."} << keine;
    // Better than before: more right, on more days.
    QList<Tag> besser = anWochentagen({6}, 28, 56, 20, 12, 15);
    besser << anWochentagen({2, 4, 6}, 0, 28, 20, 19, 15);
    QTest::newRow("better than before")
        << besser << qint64(0) << keine
        << QStringList{"Mehr richtig: 95,0 % im Zeitraum statt 60,0 % in den Tagen davor.",
                       "An 12 Tagen im Zeitraum geübt, in den Tagen davor an 4."};
    // Two days against one: the days of the period decide "Tagen".
    QTest::newRow("two days against one")
        << QList<Tag>{{2, 20, 18, 15}, {9, 20, 18, 15}, {40, 20, 18, 15}} << qint64(0)
        << QStringList{"Wieder da seit 05.12.2026, nach 30 Tagen ohne Übung."}
        << QStringList{"An 2 Tagen im Zeitraum geübt, in den Tagen davor an 1."};
    // 28 days against 27: hardly more, nothing to praise (the mark says "≈").
    QTest::newRow("one day more of many")
        << anWochentagen({1, 2, 3, 4, 5, 6, 7}, 0, 40, 20, 18, 15) + anWochentagen({1, 2, 3, 4, 5, 6, 7}, 41, 84, 20, 18, 15)
        << qint64(0) << keine << keine;
    QTest::newRow("never practised") << QList<Tag>{} << qint64(0) << QStringList{"Bis zum 14.12.2026 noch nie geübt."}
                                     << keine;
}

// The sentences on the page: the attention tab's signals on the period's
// last day in plain words with both figures, and what went well.
void TestBerichtstexte::hinweise()
{
    QFETCH(QList<Tag>, tage);
    QFETCH(qint64, ziel);
    const Schuelerbericht b = bericht(verlauf(tage), ziel > 0 ? std::optional<qint64>(ziel) : std::nullopt);
    QTEST(berichtshinweise(b), "hinweise");
    QTEST(berichtsgutes(b), "gutes");
    // No sentence exactly when the attention tab says nothing either; the
    // page then claims no more than that.
    QCOMPARE(berichtshinweise(b).isEmpty(), (b.aufmerksamkeit.hinweise + b.aufmerksamkeit.notizen).isEmpty());
    if (berichtshinweise(b).isEmpty())
        QCOMPARE(keineHinweise(b), QStringLiteral("Keine Hinweise."));
}

// A page for a period four weeks back says what the tutor saw on its last
// day: practice after it was not known then.
void TestBerichtstexte::vergangenerZeitraum()
{
    // Weekends, the last two before the period's end missed, and again
    // since three weeks.
    const Schuelerstatistik s = verlauf(anWochentagen({6, 7}, 36, 120, 20, 18, 15) + anWochentagen({6, 7}, 0, 28, 20, 18, 15));
    const QDate bis = kBis.addDays(-28);
    const Schuelerbericht b = schuelerberichtErstellen(QStringLiteral("Anna"), s, bis.addDays(-27), bis, kBis, {});
    QCOMPARE(b.stichtag, bis);
    QVERIFY2(berichtshinweise(b).value(0) == QStringLiteral("Zuletzt am 08.11.2026 geübt (sonst höchstens alle 6 Tage)."),
             qPrintable(berichtshinweise(b).join(u'|')));
}

void TestBerichtstexte::dateinamen_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QStringList>("dateien");
    QTest::newRow("plain") << QStringList{"Anna", "Özlem"}
                           << QStringList{"Übungsbericht Anna 2026-12-14.pdf", "Übungsbericht Özlem 2026-12-14.pdf"};
    // What a file name cannot hold is "_", and the name's mark tells it
    // from another that comes out the same.
    QTest::newRow("what a file name cannot hold")
        << QStringList{"Ben: 7b/2", "A/B", "A:B", "a_b"}
        << QStringList{"Übungsbericht Ben_ 7b_2 (4548bd) 2026-12-14.pdf", "Übungsbericht A_B (239c02) 2026-12-14.pdf",
                       "Übungsbericht A_B (7a4241) 2026-12-14.pdf", "Übungsbericht a_b 2026-12-14.pdf"};
    // A Windows or SMB share takes these for one name.
    QTest::newRow("names alike without case or Unicode form")
        << QStringList{QStringLiteral("J\u00f6rg"), QStringLiteral("Jo\u0308rg"), QStringLiteral("J\u00d6RG"), "Anna"}
        << QStringList{QStringLiteral("Übungsbericht J\u00f6rg (0de209) 2026-12-14.pdf"),
                       QStringLiteral("Übungsbericht Jo\u0308rg (066167) 2026-12-14.pdf"),
                       QStringLiteral("Übungsbericht J\u00d6RG (142a0d) 2026-12-14.pdf"),
                       "Übungsbericht Anna 2026-12-14.pdf"};
}

void TestBerichtstexte::dateinamen()
{
    QFETCH(QStringList, namen);
    QTEST(berichtsdateinamen(namen, namen, kBis), "dateien");
}

void TestBerichtstexte::dateinamenInJedemLauf_data()
{
    QTest::addColumn<QStringList>("klasse");
    // A file name holds 255 bytes: such names are cut (never a letter in
    // half), end in "…" and are told apart by their marks.
    const QString lang = QString(120, QChar(0x00e4)); // 240 bytes
    QTest::newRow("long names alike at the start") << QStringList{lang + "Anna", lang + "Berta", "Cem"};
    QTest::newRow("long names outside the BMP")
        << QStringList{QString(QStringLiteral("\U0001F600")).repeated(70) + "a", QString(QStringLiteral("\U0001F600")).repeated(70) + "b"};
    QTest::newRow("alike on a share")
        << QStringList{"Anna", "anna", "ANNA", QStringLiteral("J\u00f6rg"), QStringLiteral("Jo\u0308rg"), "Ben"};
    QTest::newRow("alike once made fit for a file name") << QStringList{"a/b", "a:b", "a_b", "a*b", "a?b"};
}

// A student's file is named the same in every run, whoever else is in it,
// and no two students of the class share a file, not even on a share that
// compares names without case or Unicode form.
void TestBerichtstexte::dateinamenInJedemLauf()
{
    QFETCH(QStringList, klasse);
    const QStringList alle = berichtsdateinamen(klasse, klasse, kBis);
    QSet<QString> aufDerFreigabe;
    for (qsizetype i = 0; i < klasse.size(); ++i) {
        QCOMPARE(berichtsdateinamen({klasse[i]}, klasse, kBis), QStringList{alle[i]});
        QVERIFY2(alle[i].toUtf8().size() <= 255, qPrintable(alle[i]));
        QVERIFY2(alle[i].startsWith(QStringLiteral("Übungsbericht ")) && alle[i].endsWith(QStringLiteral(" 2026-12-14.pdf")),
                 qPrintable(alle[i]));
        QVERIFY2(!alle[i].contains(QStringLiteral(" (2)")), qPrintable(alle[i]));
        aufDerFreigabe.insert(alle[i].normalized(QString::NormalizationForm_C).toCaseFolded());
    }
    QCOMPARE(aufDerFreigabe.size(), klasse.size());
}

void TestBerichtstexte::pdfTitel_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QString>("titel"); // "-": none
    QTest::newRow("UTF-16 with escapes, as Qt writes it")
        << QByteArrayLiteral("%PDF-1.4\n1 0 obj\n<<\n/Title (\xfe\xff\x00J\x00\xf6\x00\\(\x00\\)\x00\\\\)\n/Creator (x)\n>>")
        << QStringLiteral("J\u00f6()\\");
    QTest::newRow("PDFDocEncoding with an octal escape") << QByteArray("<< /Title (Bericht \\374ber) >>")
                                                         << QStringLiteral("Bericht \u00fcber");
    QTest::newRow("a hex string") << QByteArray("<< /Title <FEFF00410042> >>") << "AB";
    QTest::newRow("nested parentheses") << QByteArray("<< /Title (a (b) c) >>") << "a (b) c";
    QTest::newRow("no title") << QByteArray("%PDF-1.4\n<< /Creator (x) >>") << "-";
    QTest::newRow("cut short") << QByteArray("<< /Title") << "-";
}

void TestBerichtstexte::pdfTitel()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QString, titel);
    const auto gelesen = ::pdfTitel(pdf);
    QCOMPARE(gelesen.value_or(QStringLiteral("-")), titel);
}


// Figures a parent takes in at a glance: thousands set off ("19.921",
// "+837 (insgesamt 2.097)"); a newcomer's time before shows "-", not 0.
void TestBerichtstexte::zahlenAufEinenBlick()
{
    Schuelerstatistik s;
    s.Filename = QStringLiteral("buch");
    s.Ergebnisse_alle_list = {Tagesergebnis{kBis, 19921, 15000, 600, 0, 2097},
                              Tagesergebnis{kVon.addDays(-1), 1200, 1000, 60, 0, 1260},
                              Tagesergebnis{kVon.addDays(-30), 1000, 900, 60, 0, 0}};
    const QList<Berichtszeile> zeilen = berichtszeilen(bericht(s));
    QCOMPARE(zeilen[1].jetzt, QStringLiteral("19.921"));
    QCOMPARE(zeilen[1].vorher, QStringLiteral("1.200"));
    QCOMPARE(zeilen[4].jetzt, QStringLiteral("19.921,0"));
    QCOMPARE(zeilen[5].jetzt, QStringLiteral("+837 (insgesamt 2.097)"));

    // An hour is "1 h 00 min", a minute less "59 min".
    for (const auto& [minuten, text] : {std::pair{59, "59 min"}, std::pair{60, "1 h 00 min"}, std::pair{61, "1 h 01 min"}}) {
        Schuelerstatistik zeit;
        zeit.Ergebnisse_alle_list = {Tagesergebnis{kBis, 5, 5, minuten, 30, 0}};
        QCOMPARE(berichtszeilen(bericht(zeit))[3].jetzt, QString::fromUtf8(text));
    }

    Schuelerstatistik neu;
    neu.Ergebnisse_alle_list = {Tagesergebnis{kBis.addDays(-2), 10, 9, 5, 0, 0}};
    for (const Berichtszeile& z : berichtszeilen(bericht(neu))) {
        QCOMPARE(z.vorher, QStringLiteral("-"));
        QCOMPARE(z.zeichen, QString());
    }
}

QTEST_GUILESS_MAIN(TestBerichtstexte)
#include "test_berichtstexte.moc"
