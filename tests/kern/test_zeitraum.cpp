// Periods of days: what each choice of the diary's toolbar covers, how a
// period is written, and the reading limited to it.

#include "fixtures.h"
#include "auswertung/uebersichten.h"
#include "auswertung/zeitraum.h"

#include <QTest>

class TestZeitraum : public QObject
{
    Q_OBJECT

private slots:
    void wahl_data();
    void wahl();
    void text_data();
    void text();
    void statistikenImZeitraum();
};

void TestZeitraum::wahl_data()
{
    // The limits von and bis both belong to the period. An invalid QDate stands for a side without
    // a limit.
    QTest::addColumn<int>("wahl");
    QTest::addColumn<QDate>("heute");
    QTest::addColumn<QDate>("von");
    QTest::addColumn<QDate>("bis");
    const QDate heute(2026, 12, 14);
    QTest::newRow("Alle Tage") << int(Zeitraumwahl::AlleTage) << heute << QDate() << QDate();
    // 8 to 14 December are seven days, because today counts.
    QTest::newRow("Letzte 7 Tage: today and six before") << int(Zeitraumwahl::Letzte7Tage) << heute
                                                         << QDate(2026, 12, 8) << heute;
    // 14 days from 17 to 30 November and 14 in December make the 28.
    QTest::newRow("Letzte 4 Wochen: 28 days") << int(Zeitraumwahl::Letzte4Wochen) << heute << QDate(2026, 11, 17)
                                              << heute;
    // Three months back is 14 September, and the period starts the day after.
    QTest::newRow("Letzte 3 Monate") << int(Zeitraumwahl::Letzte3Monate) << heute << QDate(2026, 9, 15) << heute;
    // February has no 31st, so going back three months ends on 28 February 2026, and the day after
    // is 1 March.
    QTest::newRow("Letzte 3 Monate from the 31st") << int(Zeitraumwahl::Letzte3Monate) << QDate(2026, 5, 31)
                                                   << QDate(2026, 3, 1) << QDate(2026, 5, 31);
    QTest::newRow("Dieses Jahr") << int(Zeitraumwahl::DiesesJahr) << heute << QDate(2026, 1, 1) << heute;
    QTest::newRow("Dieses Jahr on 1 January") << int(Zeitraumwahl::DiesesJahr) << QDate(2027, 1, 1)
                                              << QDate(2027, 1, 1) << QDate(2027, 1, 1);
}

void TestZeitraum::wahl()
{
    QFETCH(int, wahl);
    QFETCH(QDate, heute);
    QFETCH(QDate, von);
    QFETCH(QDate, bis);
    const Zeitraum z = zeitraumFuer(Zeitraumwahl(wahl), heute);
    // A missing limit is turned into an invalid date, so that it can be compared with the table
    // above.
    QCOMPARE(z.von.value_or(QDate()), von);
    QCOMPARE(z.bis.value_or(QDate()), bis);
    // The five choices tested here and VonBis each have a text.
    QCOMPARE(zeitraumwahlTexte().size(), 6);
}

void TestZeitraum::text_data()
{
    QTest::addColumn<QDate>("von");
    QTest::addColumn<QDate>("bis");
    QTest::addColumn<QString>("text");
    QTest::newRow("both") << QDate(2026, 11, 15) << QDate(2026, 12, 14) << "15.11.2026 – 14.12.2026";
    QTest::newRow("from") << QDate(2026, 11, 15) << QDate() << "ab 15.11.2026";
    QTest::newRow("until") << QDate() << QDate(2026, 1, 2) << "bis 02.01.2026";
    QTest::newRow("every day") << QDate() << QDate() << "alle Tage";
}

void TestZeitraum::text()
{
    QFETCH(QDate, von);
    QFETCH(QDate, bis);
    QFETCH(QString, text);
    // VonBis takes its limits from the last two arguments; an invalid date leaves that side open.
    QCOMPARE(zeitraumText(zeitraumFuer(Zeitraumwahl::VonBis, QDate(2026, 12, 14), von, bis)), text);
}

// The diary of a period is the diary's rows of those days, nothing else.
void TestZeitraum::statistikenImZeitraum()
{
    // Forty days back from 14 December 2026, where day i has i tasks. No two rows have the same
    // count, so a shifted row would be noticed.
    Schuelerstatistik a;
    for (int i = 0; i < 40; ++i)
        a.Ergebnisse_alle_list << tagesergebnis(QDate(2026, 12, 14).addDays(-i).toString(Qt::ISODate), i, i / 2, " 1:00");
    const Statistiken alle{{QStringLiteral("A"), a}};
    const Zeitraum z = zeitraumFuer(Zeitraumwahl::VonBis, {}, QDate(2026, 12, 1), QDate(2026, 12, 10));
    const Datentabelle ganz = tagebuchTabelle(alle);
    const Datentabelle teil = tagebuchTabelle(imZeitraum(alle, z));
    // 1 to 10 December, both included.
    QCOMPARE(teil.zeilenzahl(), 10);
    // zeile walks the whole diary, t the limited one. t moves on only after a day inside the
    // period, so both point to the same day when compared.
    for (qsizetype zeile = 0, t = 0; zeile < ganz.zeilenzahl(); ++zeile) {
        if (!z.enthaelt(QDate::fromString(ganz.zelltext(zeile, 0), Qt::ISODate)))
            continue;
        for (qsizetype spalte = 0; spalte < ganz.spaltenzahl(); ++spalte) {
            QCOMPARE(teil.zelltext(t, spalte), ganz.zelltext(zeile, spalte));
            QCOMPARE(teil.wert(t, spalte), ganz.wert(zeile, spalte));
        }
        ++t;
    }
    // A period without limits must return the statistics unchanged in every field that is
    // compared, not just the days.
    QCOMPARE(imZeitraum(alle, {}).first().second, a);
}

QTEST_APPLESS_MAIN(TestZeitraum)
#include "test_zeitraum.moc"
