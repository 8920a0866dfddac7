/*
 * Checks searching, sorting and number recognition of the table filter without a window. Small
 * hand-made tables go into a Tabellenmodell, a Tabellenfilter is set on top, and the search and
 * sort tests read back through spalte() which rows are still shown and in what order. The first
 * column names the rows, so comparing it is enough to tell which survived. A slot with a _data
 * partner runs once for each row that partner adds.
 */
#include "auswertung/tabellenfilter.h"
#include "auswertung/tabellenmodell.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

// Builds four days, newest first. Three parallel lists describe the same rows and must stay in
// step: zeilen holds the texts shown, werte what the cells count as, and zeilenschluessel the
// original row number 0 to 3, by which a row can be recognised after filtering.
Datentabelle tagebuch()
{
    Datentabelle t;
    t.spalteHinzufuegen(QStringLiteral("Datum"), true);
    t.spalteHinzufuegen(QStringLiteral("Anna"));
    t.spalteHinzufuegen(QStringLiteral("Ben"));
    const QList<QStringList> zeilen{
        {"2026-03-10", "  3 ( 66.7%,  0:45)", " "},
        {"2026-03-09", " 12 ( 83.3%,  5:07)", "  7 ( 100.0%, 12:00)"},
        {"2026-03-08", " ", "100 ( 50.0%, 20:00)"},
        {"2026-03-07", "  9 ( 55.6%,  1:00)", "  2 ( 50.0%,  0:30)"},
    };
    // What the cells stand for, as the diary sets it: the date, the tasks.
    const QList<QList<qint64>> aufgaben{{3, 0}, {12, 7}, {0, 100}, {9, 2}};
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        t.zeilenschluessel << qint64(i);
        // One row in two forms: z gets the three texts, w the date and the two task counts, so
        // column numbers agree. Row 1, column 1 is " 12 ( 83.3%,  5:07)" in z and 12 in w.
        QList<QVariant> z, w{zeilen[i][0]};
        for (const auto& c : zeilen[i])
            z << c;
        for (qint64 a : aufgaben[i])
            w << a;
        t.zeilen << z;
        t.werte << w;
    }
    return t;
}

// Asks the model for its rows, so on a filter the result has the filter's row count and order, not
// those of the table below it.
QStringList spalte(const QAbstractItemModel& m, int s)
{
    QStringList texte;
    for (int z = 0; z < m.rowCount(); ++z)
        texte << m.index(z, s).data().toString();
    return texte;
}

} // namespace

class TestTabellenfilter : public QObject
{
    Q_OBJECT

private slots:
    void suchen_data();
    void suchen();
    void suchenOhneGrossKlein_data();
    void suchenOhneGrossKlein();
    void sortieren_data();
    void sortieren();
    void gezeigteTabelleFolgtFilterUndSortierung();
    void zahlen_data();
    void zahlen();
};

void TestTabellenfilter::suchen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("daten");
    QTest::newRow("nothing") << "" << QStringList{"2026-03-10", "2026-03-09", "2026-03-08", "2026-03-07"};
    // "2026-03-10" contains "03-1" but not "03-0", so just the newest day drops out.
    QTest::newRow("date part") << "03-0" << QStringList{"2026-03-09", "2026-03-08", "2026-03-07"};
    QTest::newRow("in a student's cell") << "100.0%" << QStringList{"2026-03-09"};
    QTest::newRow("no match") << "xyz" << QStringList{};
}

void TestTabellenfilter::suchen()
{
    QFETCH(QString, text);
    QFETCH(QStringList, daten);
    Tabellenmodell modell(tagebuch());
    Tabellenfilter filter;
    filter.setSourceModel(&modell);
    // Attached before the search text is set, so that it watches the rows disappear and reports a
    // breach of the model rules as a test failure.
    QAbstractItemModelTester pruefer(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    filter.setSuchtext(text);
    QCOMPARE(spalte(filter, 0), daten);
}

void TestTabellenfilter::suchenOhneGrossKlein_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("namen");
    QTest::newRow("lower case finds upper") << "anna" << QStringList{"Anna"};
    QTest::newRow("upper case finds lower") << "BEN" << QStringList{"ben"};
    QTest::newRow("umlaut, lower case") << "ärger" << QStringList{"Ärger"};
    QTest::newRow("umlaut, upper case") << "ÖZLEM" << QStringList{"özlem"};
    // Here the match is in the second column and the folder is spelled both "lernen" and "Lernen";
    // both rows must be found.
    QTest::newRow("in the path") << "LERNEN" << QStringList{"Anna", "ben"};
}

void TestTabellenfilter::suchenOhneGrossKlein()
{
    QFETCH(QString, text);
    QFETCH(QStringList, namen);
    Datentabelle t;
    t.spalteHinzufuegen(QStringLiteral("Name"), true);
    t.spalteHinzufuegen(QStringLiteral("Pfad"), true);
    const QList<QStringList> zeilen{{"Anna", "/lernen/a.db"}, {"ben", "/Lernen/b.db"}, {"Ärger", "/x/c.db"},
                                    {"özlem", "/x/d.db"}};
    // This table leaves werte empty: the search has to work from the cell texts alone.
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        t.zeilenschluessel << qint64(i);
        t.zeilen << QList<QVariant>{zeilen[i][0], zeilen[i][1]};
    }
    Tabellenmodell modell(t);
    Tabellenfilter filter;
    filter.setSourceModel(&modell);
    filter.setSuchtext(text);
    QCOMPARE(spalte(filter, 0), namen);
}

void TestTabellenfilter::sortieren_data()
{
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("richtung");
    QTest::addColumn<QStringList>("daten");
    QTest::newRow("date ascending") << 0 << int(Qt::AscendingOrder)
                                    << QStringList{"2026-03-07", "2026-03-08", "2026-03-09", "2026-03-10"};
    // The counts by day are 3, 12, 0 and 9, so ascending order is 0, 3, 9, 12. The blank cell of
    // 2026-03-08 takes part as 0 and comes first.
    QTest::newRow("tasks as numbers, blank as 0") << 1 << int(Qt::AscendingOrder)
                                                  << QStringList{"2026-03-08", "2026-03-10", "2026-03-07", "2026-03-09"};
    QTest::newRow("100 above 7 descending") << 2 << int(Qt::DescendingOrder)
                                            << QStringList{"2026-03-08", "2026-03-09", "2026-03-07", "2026-03-10"};
    QTest::newRow("back to the table's order") << -1 << int(Qt::AscendingOrder)
                                               << QStringList{"2026-03-10", "2026-03-09", "2026-03-08", "2026-03-07"};
}

void TestTabellenfilter::sortieren()
{
    QFETCH(int, spalte);
    QFETCH(int, richtung);
    QFETCH(QStringList, daten);
    Tabellenmodell modell(tagebuch());
    Tabellenfilter filter;
    filter.setSourceModel(&modell);
    QAbstractItemModelTester pruefer(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Sorts by another order first, so that the row with column -1 has something to undo and the
    // others do not start from the untouched table.
    filter.sort(1, Qt::DescendingOrder);
    filter.sort(spalte, Qt::SortOrder(richtung));
    // The fetched variable spalte hides the helper of the same name, hence the leading "::".
    QCOMPARE(::spalte(filter, 0), daten);
}

void TestTabellenfilter::gezeigteTabelleFolgtFilterUndSortierung()
{
    Tabellenmodell modell(tagebuch());
    Tabellenfilter filter;
    filter.setSourceModel(&modell);
    // "50.0%" occurs in Ben's cells of 2026-03-08 and 2026-03-07 only, which leaves two of the
    // four rows.
    filter.setSuchtext(QStringLiteral("50.0%"));
    filter.sort(0, Qt::AscendingOrder);
    const Datentabelle t = filter.gezeigteTabelle();
    QCOMPARE(t.spalten, (QStringList{"Datum", "Anna", "Ben"}));
    QCOMPARE(t.zeilenzahl(), 2);
    QCOMPARE(t.zelltext(0, 0), QStringLiteral("2026-03-07"));
    QCOMPARE(t.zelltext(1, 2), QStringLiteral("100 ( 50.0%, 20:00)"));
    // The keys travel with their rows: ascending by date, original row 3 comes before original row
    // 2.
    QCOMPARE(t.zeilenschluessel, (QList<QVariant>{qint64(3), qint64(2)}));
}

void TestTabellenfilter::zahlen_data()
{
    QTest::addColumn<QVariant>("wert");
    QTest::addColumn<bool>("zahl");
    QTest::addColumn<double>("ergebnis");
    QTest::newRow("count") << QVariant(qint64(300)) << true << 300.0;
    QTest::newRow("share") << QVariant(83.3) << true << 83.3;
    QTest::newRow("dash") << QVariant(QStringLiteral("-")) << false << 0.0;
    QTest::newRow("a number as text stays text") << QVariant(QStringLiteral("12")) << false << 0.0;
    QTest::newRow("time") << QVariant(QStringLiteral("00:12:00")) << false << 0.0;
}

void TestTabellenfilter::zahlen()
{
    QFETCH(QVariant, wert);
    QFETCH(bool, zahl);
    const auto w = Tabellenfilter::zahlVon(wert);
    QCOMPARE(w.has_value(), zahl);
    // Without a number there is nothing to dereference. A wrong has_value() has already ended the
    // test at the comparison above.
    if (zahl)
        QTEST(*w, "ergebnis");
}

QTEST_GUILESS_MAIN(TestTabellenfilter)
#include "test_tabellenfilter.moc"
