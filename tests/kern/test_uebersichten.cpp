/*
 * Checks the tables made from the students' statistics and their export as CSV, TSV and plain
 * text. The helpers build day records and statistics by hand, the table functions turn them into a
 * Datentabelle, and the tests compare cell texts, the values behind them, row keys and text
 * lengths. The export tests go on to the written characters, and one reads the German CSV back
 * with a small parser of its own. Many expected texts hold significant blanks, because counts and
 * times are padded to a fixed width.
 */
#include "fixtures.h"
#include "auswertung/tabellenexport.h"
#include "auswertung/uebersichten.h"
#include "formate/zahlformat.h"
#include "formate/codepunkt.h"

#include <QTest>

#include <limits>
#include <random>

namespace {

// The default time explains the " 1:00" in expected cells whose test names no time.
Tagesergebnis tag(const QString& datum, qint64 aufg, qint64 richtig, const QString& zeit = QStringLiteral(" 1:00"),
                  qint64 fertig = 0)
{
    return tagesergebnis(datum, aufg, richtig, zeit, fertig);
}

// Fills just the file name and the days. The totals and seven-day figures are separate fields that
// are not derived from the list here, so a test that needs them sets them itself.
Schuelerstatistik mitTagen(QList<Tagesergebnis> tage)
{
    Schuelerstatistik s;
    s.Filename = QStringLiteral("buch");
    s.Ergebnisse_alle_list = tage;
    return s;
}

QStringList spalte(const Datentabelle& t, int s)
{
    QStringList texte;
    for (qsizetype z = 0; z < t.zeilenzahl(); ++z)
        texte << t.zelltext(z, s);
    return texte;
}

// Reads CSV as a German spreadsheet program does: an optional byte order
// mark, ";" between fields, fields in double quotes where needed.
QList<QStringList> tabellenkalkulationLesen(QByteArray bytes)
{
    // The empty result makes the caller's check of the row count fail before it indexes a row.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {}; // without the mark such a program takes the file for ANSI
    const QString text = QString::fromUtf8(bytes.mid(3));
    // Starts with one empty row, because fields are appended to the last row and a line end opens
    // the next one.
    QList<QStringList> zeilen{{}};
    QString feld;
    // True between an opening and a closing quote. There ";" and line ends belong to the field;
    // outside they end it.
    bool zitat = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (zitat) {
            // A doubled quote inside quotes stands for one quote character. The second is skipped,
            // or it would be taken for the closing one.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                feld += c, ++i;
            else if (c == u'"')
                zitat = false;
            else
                feld += c;
        } else if (c == u'"') {
            zitat = true;
        } else if (c == u';') {
            zeilen.last() << feld;
            feld.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            zeilen.last() << feld;
            feld.clear();
            zeilen.append(QStringList());
            ++i;
        } else {
            feld += c;
        }
    }
    // The line end after the last record has opened a row that gets no fields; it is not a record.
    if (zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

} // namespace

class TestUebersichten : public QObject
{
    Q_OBJECT

private slots:
    void tagebuchZelle_data();
    void tagebuchZelle();
    void prozentRundetKorrekt_data();
    void prozentRundetKorrekt();
    void namenNachCodepunkt();
    void tagebuch();
    void zellenlaengeWieDerText();
    void tagebuchOhneTage();
    void keineSchueler();
    void kennzahlen_data();
    void kennzahlen();
    void schuelerliste();
    void csvUndText();
    void tageLangform();
    void werteZumSortierenUndSummieren();
    void tabellenkalkulationLiestZahlen();
};

void TestUebersichten::tagebuchZelle_data()
{
    QTest::addColumn<qint64>("aufg");
    QTest::addColumn<qint64>("richtig");
    QTest::addColumn<QString>("zeit");
    QTest::addColumn<QString>("zelle");

    // The count is padded to three places and the time to five: 10 of 12 is 83.33 %, so the cell
    // reads " 12 ( 83.3%,  5:07)". The rows with 1000 tasks or 125 minutes show that longer
    // figures widen the cell instead of being cut.
    QTest::newRow("12/10") << 12LL << 10LL << " 5:07" << " 12 ( 83.3%,  5:07)";
    QTest::newRow("7/7") << 7LL << 7LL << "12:00" << "  7 ( 100.0%, 12:00)";
    QTest::newRow("3/2") << 3LL << 2LL << " 0:45" << "  3 ( 66.7%,  0:45)";
    // 1 of 16 is exactly 6.25 %, a tie that goes to the even digit, 6.2.
    QTest::newRow("16/1 half to even") << 16LL << 1LL << " 3:20" << " 16 ( 6.2%,  3:20)";
    QTest::newRow("250/1") << 250LL << 1LL << "125:30" << "250 ( 0.4%, 125:30)";
    QTest::newRow("1000 tasks") << 1000LL << 0LL << " 9:00" << "1000 ( 0.0%,  9:00)";
    QTest::newRow("more right than tasks") << 2LL << 5LL << "10:09" << "  2 ( 250.0%, 10:09)";
    QTest::newRow("64-bit tasks") << 9223372036854775807LL << 9223372036854775807LL << "1000000:59"
                                  << "9223372036854775807 ( 100.0%, 1000000:59)";
    // A day without tasks has no share to compute and becomes a single blank, whatever its time.
    QTest::newRow("no tasks") << 0LL << 0LL << " 2:00" << " ";
}

void TestUebersichten::tagebuchZelle()
{
    QFETCH(qint64, aufg);
    QFETCH(qint64, richtig);
    QFETCH(QString, zeit);
    // The "::" calls the free function under test; without it the name would mean this slot.
    QTEST(::tagebuchZelle(tag(QStringLiteral("2026-01-01"), aufg, richtig, zeit)), "zelle");
}

void TestUebersichten::prozentRundetKorrekt_data()
{
    QTest::addColumn<qint64>("zaehler");
    QTest::addColumn<qint64>("nenner");
    QTest::addColumn<QString>("text");
    // 6.25 and 18.75 can be held exactly in binary, so both are true ties and go to the even last
    // digit: 6.2 here, 18.8 below.
    QTest::newRow("6.25 -> 6.2") << 1LL << 16LL << "6.2";
    // 1 of 2000 is 0.05 %. The double nearest to that lies slightly above 0.05, so this is no tie
    // and the result is 0.1.
    QTest::newRow("0.05 is below half in binary") << 1LL << 2000LL << "0.1";
    QTest::newRow("18.75 -> 18.8") << 3LL << 16LL << "18.8";
    QTest::newRow("one third") << 1LL << 3LL << "33.3";
    QTest::newRow("over 100") << 5LL << 2LL << "250.0";
    // Multiplying this numerator by 100 would overflow a qint64, so the share cannot be computed
    // that way in whole numbers.
    QTest::newRow("huge") << 9000000000000000000LL << 9000000000000000000LL << "100.0";
}

void TestUebersichten::prozentRundetKorrekt()
{
    QFETCH(qint64, zaehler);
    QFETCH(qint64, nenner);
    QTEST(prozentText(zaehler, nenner), "text");
}

// The order is by code point, not by alphabet: capitals before small letters, "Ä" after both. The
// last two names tell it from QString's own comparison, which goes by UTF-16 units: U+1F600 is
// stored as a pair starting with D83D and would come before U+FF21.
void TestUebersichten::namenNachCodepunkt()
{
    QStringList namen{QStringLiteral("Ärger"), QStringLiteral("anna"), QStringLiteral("Zoe"),
                      QStringLiteral("\U0001F600"), QStringLiteral("\uFF21"), QStringLiteral("Anna")};
    std::sort(namen.begin(), namen.end(), codepunktKleiner);
    QCOMPARE(namen, (QStringList{QStringLiteral("Anna"), QStringLiteral("Zoe"), QStringLiteral("anna"),
                                 QStringLiteral("Ärger"), QStringLiteral("\uFF21"), QStringLiteral("\U0001F600")}));
}

void TestUebersichten::tagebuch()
{
    // "b" is given before "B" and has fewer days. The table must order the columns by name and
    // give each day of either student one row.
    const Statistiken st{
        {QStringLiteral("b"), mitTagen({tag("2026-03-10", 3, 2), tag("2026-03-09", 0, 0)})},
        {QStringLiteral("B"), mitTagen({tag("2026-03-10", 12, 10, " 5:07"), tag("2026-03-09", 1, 1),
                                        tag("2026-03-08", 0, 0), tag("2026-03-07", 7, 7, "12:00")})},
    };
    const Datentabelle t = tagebuchTabelle(st);
    QCOMPARE(t.spalten, (QStringList{"Datum", "B", "b"}));
    QCOMPARE(t.linksbuendig, (QList<bool>{true, false, false}));
    QCOMPARE(spalte(t, 0), (QStringList{"2026-03-10", "2026-03-09", "2026-03-08", "2026-03-07"}));
    QCOMPARE(spalte(t, 1), (QStringList{" 12 ( 83.3%,  5:07)", "  1 ( 100.0%,  1:00)", " ", "  7 ( 100.0%, 12:00)"}));
    // The blanks have two causes: on 2026-03-09 the student has a record without tasks, on the two
    // older days no record at all. Both look the same.
    QCOMPARE(spalte(t, 2), (QStringList{"  3 ( 66.7%,  1:00)", " ", " ", " "}));
    QCOMPARE(t.zeilenschluessel, (QList<QVariant>{qint64(0), qint64(1), qint64(2), qint64(3)}));
    // What a cell stands for: its tasks, a blank none; and the length the
    // view sizes columns by is that of the text.
    QCOMPARE(t.wert(0, 1), QVariant(qint64(12)));
    // The blank cell counts as 0 rather than as text, so it can be sorted and summed with the
    // others.
    QCOMPARE(t.wert(2, 1), QVariant(qint64(0)));
    QCOMPARE(t.wert(1, 0), QVariant(QStringLiteral("2026-03-09")));
    const Datentabelle breit = tagebuchTabelle({{QStringLiteral("x"), mitTagen({tag("2026-03-10", 123456, 5, "1234:05"),
                                                                                tag("2026-03-09", 9, 10, " 0:00")})},
                                                {QStringLiteral("y"), mitTagen({tag("2026-03-08", 1, 1)})}});
    // Days far apart are rows the same way: newest first, once each.
    const Datentabelle weit = tagebuchTabelle({{QStringLiteral("x"), mitTagen({tag("2026-03-10", 1, 1),
                                                                              tag("1926-03-10", 2, 2)})},
                                               {QStringLiteral("y"), mitTagen({tag("2026-03-10", 3, 3),
                                                                              tag("1980-01-01", 1, 0)})}});
    // A century lies between the first and the last row, yet there are three rows: days without a
    // record for either student get none.
    QCOMPARE(spalte(weit, 0), (QStringList{"2026-03-10", "1980-01-01", "1926-03-10"}));
    QCOMPARE(spalte(weit, 2), (QStringList{"  3 ( 100.0%,  1:00)", "  1 ( 0.0%,  1:00)", " "}));
    // breit adds a six-digit count, four-digit minutes and a share above 100 % (10 of 9) to the
    // usual cells of t.
    for (const Datentabelle* d : {&t, &breit}) {
        for (qsizetype z = 0; z < d->zeilenzahl(); ++z) {
            for (qsizetype s = 0; s < d->spaltenzahl(); ++s)
                QCOMPARE(d->textlaenge(z, s), d->zelltext(z, s).size());
        }
    }
}

// The length the view sizes the diary's columns by is counted without
// writing the cell: it must be the text's length for every record, also
// where the share rounds up into another digit (99.96 % is "100.0"), is
// negative, or the tasks, minutes and seconds have more digits than usual.
void TestUebersichten::zellenlaengeWieDerText()
{
    QList<Tagesergebnis> tage;
    const QDate erster(2026, 3, 10);
    // Gives each record the day before the previous one, counted from the list's size. No two
    // records share a date, and since the list runs from new to old, table row z belongs to
    // tage[z].
    const auto dazu = [&](qint64 aufgaben, qint64 richtig, qint64 minuten, qint64 sekunden) {
        tage.append(Tagesergebnis{erster.addDays(-tage.size()), aufgaben, richtig, minuten, sekunden, 0});
    };
    // Pairs of right answers and tasks, near the points where the share gains a digit: 1991 of
    // 20000 is 9.955 %, written "10.0", while 99949 of 100000 is 99.949 % and stays "99.9".
    // Negative shares, shares above 100 % and very large counts follow.
    const qint64 grenzen[][2] = {{1999, 2000}, {19999, 20000}, {3999, 4000}, {199, 2000}, {1991, 20000},
                                 {9995, 100000}, {9994, 100000}, {99949, 100000}, {99951, 100000}, {1, 1},
                                 {0, 7}, {150, 100}, {99999, 1000}, {-1, 3}, {-1, 2000}, {-1999, 2000},
                                 {qint64(1) << 53, 3}, {std::numeric_limits<qint64>::max(), 1}};
    // The pairs hold the right answers first, but dazu takes the tasks first.
    for (const auto& [richtig, aufgaben] : grenzen)
        dazu(aufgaben, richtig, 7, 45);
    // Here the number of digits of the count varies, from one up to the nineteen of the largest
    // qint64, with a time of zero.
    for (const qint64 aufgaben : {qint64(1), qint64(99), qint64(999), qint64(1000), qint64(123456789),
                                  std::numeric_limits<qint64>::max()})
        dazu(aufgaben, aufgaben / 2, 0, 0);
    // Now the share stays at 10 of 12 and the time varies, including negative parts and seconds of
    // three digits.
    for (const auto& [minuten, sekunden] :
         {std::pair<qint64, qint64>{0, 0}, {9, 5}, {10, 59}, {100, 100}, {-5, -3}, {123456, 7}})
        dazu(12, 10, minuten, sekunden);
    // The fixed seed gives the same records in every run, so a failure can be repeated.
    std::mt19937_64 zufall(20261218);
    for (int i = 0; i < 20000; ++i) {
        const qint64 aufgaben = qint64(zufall() % 5000) + 1;
        // Runs from -1 to one more than the tasks: with 5 tasks the remainder is 0 to 7 and the
        // result -1 to 6. Tasks start at 1, because a day without any would only give the blank
        // cell.
        const qint64 richtig = qint64(zufall() % (aufgaben + 3)) - 1;
        dazu(aufgaben, richtig, qint64(zufall() % 2000), qint64(zufall() % 60));
    }
    const Datentabelle t = tagebuchTabelle({{QStringLiteral("A"), mitTagen(tage)}});
    // If two records fell into one row, the loop below would leave some unchecked.
    QCOMPARE(t.zeilenzahl(), qsizetype(tage.size()));
    for (qsizetype z = 0; z < t.zeilenzahl(); ++z) {
        // Compares by hand so that the message can show the cell itself; the first mismatch ends
        // the test.
        if (t.textlaenge(z, 1) != t.zelltext(z, 1).size())
            QFAIL(qPrintable(QStringLiteral("\"%1\" counted as %2 characters").arg(t.zelltext(z, 1)).arg(t.textlaenge(z, 1))));
    }
}

// A student without days still has a column; only the rows are missing.
void TestUebersichten::tagebuchOhneTage()
{
    const Datentabelle t = tagebuchTabelle({{QStringLiteral("A"), mitTagen({})}});
    QCOMPARE(t.spalten, (QStringList{"Datum", "A"}));
    QCOMPARE(t.zeilenzahl(), 0);
}

// Without students the diary and the key figures have no columns either, not even the one of row
// titles, whereas the student list keeps its two headings.
void TestUebersichten::keineSchueler()
{
    QCOMPARE(tagebuchTabelle({}).spaltenzahl(), 0);
    QCOMPARE(kennzahlenTabelle({}).spaltenzahl(), 0);
    const Datentabelle liste = schuelerTabelle({});
    QCOMPARE(liste.spalten, (QStringList{"Name", "Pfad"}));
    QCOMPARE(liste.zeilenzahl(), 0);
}

void TestUebersichten::kennzahlen_data()
{
    QTest::addColumn<Schuelerstatistik>("s");
    QTest::addColumn<QStringList>("zellen");
    // The same figures as numbers, one row per student (decimal comma).
    QTest::addColumn<QStringList>("zahlen");

    // The later cases are copies: voll starts from leer, frueher and ohneAufgaben from voll,
    // abgebrochen from leer. A changed field here shows up in the expected lists of those cases
    // too.
    Schuelerstatistik leer;
    leer.Filename = QStringLiteral("leer");
    leer.Vorhandene_Aufgaben = 300;
    leer.Ergebnisse_alle_Zeit_Gesamt = 0;
    leer.Ergebnisse_alle_Zeit_7d_av = 0;
    // zellen has ten entries, one per key figure. zahlen has twelve: the student's name comes
    // first, and finished tasks are split into count and share. A "-" in the first list is an
    // empty field in the second, while a real 0 stays 0.
    QTest::newRow("empty log") << leer
                               << QStringList{"leer", "300", "0", "-", "-", "00:00:00", "-", "0", "-", "00:00:00"}
                               << QStringList{"A", "leer", "300", "0", "", "", "", "0,0", "", "0", "", "0,0"};

    Schuelerstatistik voll = leer;
    // The newest day has no tasks but 42 finished ones. So 42 of 300 gives 14.0 %, while the last
    // day of practice is 2026-03-09.
    voll.Ergebnisse_alle_list = {tag("2026-03-10", 0, 0, " 0:00", 42), tag("2026-03-09", 6, 5, " 1:00", 40)};
    voll.Ergebnisse_alle_Aufgaben_Gesamt = 6;
    voll.Ergebnisse_alle_Aufgaben_richtig_Gesamt = 5;
    // 443045 seconds are 123 hours, 4 minutes and 5 seconds in the table, and 7384.08 minutes,
    // written "7384,1", in the figures.
    voll.Ergebnisse_alle_Zeit_Gesamt = 443045;
    voll.Ergebnisse_alle_Aufgaben_7d = 6;
    voll.Ergebnisse_alle_Aufgaben_richtig_7d = 6;
    voll.Ergebnisse_alle_Aufgaben_7d_av = 0;
    voll.Ergebnisse_alle_Zeit_7d_av = 8;
    QTest::newRow("practised") << voll
                               << QStringList{"leer", "300", "6", "83.3 %", "  42 (14.0 %)", "123:04:05",
                                              "2026-03-09", "0", "100.0 %", "00:00:08"}
                               << QStringList{"A", "leer", "300", "6", "83,3", "42", "14,0", "7384,1", "2026-03-09", "0",
                                              "100,0", "0,1"};

    Schuelerstatistik frueher = voll;
    // With no tasks in seven days the share has no denominator and becomes "-", but the average
    // time is a known 0 and is still shown.
    frueher.Ergebnisse_alle_Aufgaben_7d = 0;
    frueher.Ergebnisse_alle_Aufgaben_richtig_7d = 0;
    frueher.Ergebnisse_alle_Zeit_7d_av = 0;
    QTest::newRow("nothing in the last seven days")
        << frueher
        << QStringList{"leer", "300", "6", "83.3 %", "  42 (14.0 %)", "123:04:05", "2026-03-09", "0", "-", "00:00:00"}
        << QStringList{"A", "leer", "300", "6", "83,3", "42", "14,0", "7384,1", "2026-03-09", "0", "", "0,0"};

    Schuelerstatistik abgebrochen = leer;
    // An empty time means unknown and is written "-", unlike the 0 of the empty log. The total of
    // tasks stays 0 although the list has a day with 2: it is taken from its field, not added up
    // from the days.
    abgebrochen.Ergebnisse_alle_Zeit_Gesamt.reset();
    abgebrochen.Ergebnisse_alle_Zeit_7d_av.reset();
    abgebrochen.Ergebnisse_alle_list = {tag("2026-03-10", 2, 1, " 0:30", 3)};
    QTest::newRow("walk failed part-way")
        << abgebrochen << QStringList{"leer", "300", "0", "-", "   3 (1.0 %)", "-", "2026-03-10", "0", "-", "-"}
        << QStringList{"A", "leer", "300", "0", "", "3", "1,0", "", "2026-03-10", "0", "", ""};

    Schuelerstatistik ohneAufgaben = voll;
    // With 0 tasks in the book the share of finished ones cannot be formed, and the whole cell
    // becomes "-", including the count of 42.
    ohneAufgaben.Vorhandene_Aufgaben = 0;
    QTest::newRow("no tasks in the book")
        << ohneAufgaben << QStringList{"leer", "0", "6", "83.3 %", "-", "123:04:05", "2026-03-09", "0", "100.0 %",
                                       "00:00:08"}
        << QStringList{"A", "leer", "0", "6", "83,3", "", "", "7384,1", "2026-03-09", "0", "100,0", "0,1"};

    // A book that could not be read: its reason, and no figure that a sum
    // or an average would take for a real 0.
    Schuelerstatistik unlesbar;
    // The reason takes the place of the file name. Nine dashes fill up the ten key figures, ten
    // empty fields the twelve columns.
    unlesbar.Fehler = QStringLiteral("Die Datei ist leer (0 Bytes)");
    QTest::newRow("unreadable book") << unlesbar
                                     << QStringList{"FEHLER: Die Datei ist leer (0 Bytes)"} + QStringList(9, "-")
                                     << QStringList{"A", "FEHLER: Die Datei ist leer (0 Bytes)"} + QStringList(10, "");
}

void TestUebersichten::kennzahlen()
{
    QFETCH(Schuelerstatistik, s);
    QFETCH(QStringList, zellen);
    const Datentabelle t = kennzahlenTabelle({{QStringLiteral("A"), s}});
    QCOMPARE(t.spalten, (QStringList{"Kennzahl", "A"}));
    QCOMPARE(spalte(t, 0), (QStringList{"Übungsbuch", "Gesamtzahl Aufgaben", "Insgesamt bearbeitete Aufgaben",
                                        "Anteil richtiger Versuche", "Insgesamt fertige Aufgaben", "Zeit gesamt",
                                        "Letzte Bearbeitung", "Durchschnitt Aufgabenzahl letzte 7 Tage",
                                        "Anteil richtiger Versuche letzte 7 Tage", "Durchschnitt Zeit letzte 7 Tage"}));
    // The keys are the numbers "1" to "10" as text, one more than the row index.
    QCOMPARE(t.zeilenschluessel.first(), QVariant(QStringLiteral("1")));
    QCOMPARE(t.zeilenschluessel.last(), QVariant(QStringLiteral("10")));
    QCOMPARE(spalte(t, 1), zellen);
    // Counts stay whole numbers in the table (of a book that was read).
    if (s.Fehler.isEmpty())
        QCOMPARE(t.zeilen[1][1].typeId(), QMetaType::LongLong);

    QFETCH(QStringList, zahlen);
    // The same statistics turned round: one row per student, one column per figure, with a decimal
    // comma.
    const Datentabelle je = kennzahlenJeSchueler({{QStringLiteral("A"), s}}, true);
    QCOMPARE(je.spalten.size(), zahlen.size());
    QStringList zeile;
    for (qsizetype i = 0; i < je.spaltenzahl(); ++i)
        zeile << je.zelltext(0, i);
    QCOMPARE(zeile, zahlen);
    // Every figure a German spreadsheet can compute with: no unit, no blank.
    for (const QString& feld : zeile.mid(2))
        QVERIFY2(!feld.contains(u'%') && !feld.contains(u' ') && !feld.contains(u'.'), qPrintable(feld));
}

void TestUebersichten::schuelerliste()
{
    // The list keeps the order in which the students were entered, unlike the diary's columns, and
    // an empty name is an entry like any other.
    SchuelerVerzeichnis s;
    s.setzen(QStringLiteral("Zoe"), QStringLiteral("/z.db"));
    s.setzen(QStringLiteral(""), QStringLiteral("/leer.db"));
    s.setzen(QStringLiteral("Anna"), QStringLiteral("/a.db"));
    const Datentabelle t = schuelerTabelle(s);
    QCOMPARE(t.linksbuendig, (QList<bool>{true, true}));
    QCOMPARE(spalte(t, 0), (QStringList{"Zoe", "", "Anna"}));
    QCOMPARE(spalte(t, 1), (QStringList{"/z.db", "/leer.db", "/a.db"}));
}

void TestUebersichten::csvUndText()
{
    // Each cell tests one rule: the heading has a comma and quotes, the diary cell a comma and
    // leading blanks, the last row a line feed and a real number.
    Datentabelle t;
    t.spalteHinzufuegen(QStringLiteral("Name"), true);
    t.spalteHinzufuegen(QStringLiteral("Wert, \"x\""));
    t.zeilenschluessel << qint64(0) << qint64(1);
    t.zeilen << QList<QVariant>{QStringLiteral("Jörg"), QStringLiteral("  3 ( 66.7%,  0:45)")}
             << QList<QVariant>{QStringLiteral("a\nb"), qint64(12)};
    // Diary cells hold a comma, so plain CSV quotes them; blanks are kept.
    QCOMPARE(alsCsv(t), QByteArray("Name,\"Wert, \"\"x\"\"\"\r\nJörg,\"  3 ( 66.7%,  0:45)\"\r\n\"a\nb\",12\r\n"));
    // With ";" as separator the comma in the diary cell needs no quotes any more. The heading
    // still does, because of the quotes it contains.
    QCOMPARE(alsCsv(t, CsvVariante::Deutsch),
             QByteArray("\xEF\xBB\xBFName;\"Wert, \"\"x\"\"\"\r\nJörg;  3 ( 66.7%,  0:45)\r\n\"a\nb\";12\r\n"));
    // TSV quotes nothing, so the line feed in "a\nb" becomes a blank; otherwise it would split the
    // row in two.
    QCOMPARE(alsTsv(t), QStringLiteral("Name\tWert, \"x\"\nJörg\t  3 ( 66.7%,  0:45)\na b\t12\n"));
    t.zeilen.removeLast();
    // The first column is 4 wide and left-aligned, then come two blanks, then the second column,
    // right-aligned to the 19 characters of its longest cell. The heading has 9 characters and so
    // gets 10 more blanks in front.
    QCOMPARE(alsText(t), QStringLiteral("Name            Wert, \"x\"\n"
                                        "Jörg    3 ( 66.7%,  0:45)\n"));
    // A character beyond U+FFFF takes one column, like any other.
    t.zeilen[0][0] = QStringLiteral("J\U0001F600rg");
    // The name now takes five UTF-16 units but is still four characters, so the padding must not
    // change.
    QCOMPARE(alsText(t), QStringLiteral("Name            Wert, \"x\"\n"
                                        "J\U0001F600rg    3 ( 66.7%,  0:45)\n"));
}

void TestUebersichten::tageLangform()
{
    // Zoe is given first and each list runs from new to old; the result is sorted by day and,
    // within 2026-03-10, by name.
    const Statistiken s{
        {QStringLiteral("Zoe"), mitTagen({tag("2026-03-10", 7, 7, "12:00"), tag("2026-03-09", 0, 0, " 0:00")})},
        {QStringLiteral("Anna"), mitTagen({tag("2026-03-10", 16, 1, " 3:20"), tag("2026-03-08", 12, 10, " 5:07")})},
    };
    const Datentabelle punkt = ::tageLangform(s, false);
    QCOMPARE(punkt.spalten,
             (QStringList{"Datum", "Schüler", "Aufgaben", "Anteil richtig (%)", "Zeit (Minuten)"}));
    // Oldest day first, a day without tasks left out, Zoe before Anna only
    // by date.
    QCOMPARE(alsTsv(punkt, false), QStringLiteral("2026-03-08\tAnna\t12\t83.3\t5.12\n"
                                                 "2026-03-10\tAnna\t16\t6.2\t3.33\n"
                                                 "2026-03-10\tZoe\t7\t100.0\t12.00\n"));
    // The second argument changes the decimal sign, not the value: 5:07 is 5.1167 minutes, so
    // "5,12" here and "5.12" above.
    QCOMPARE(spalte(::tageLangform(s, true), 4), (QStringList{"5,12", "3,33", "12,00"}));
    QCOMPARE(spalte(::tageLangform(s, true), 3), (QStringList{"83,3", "6,2", "100,0"}));
    QCOMPARE(::tageLangform({}, false).zeilenzahl(), 0);
}

void TestUebersichten::werteZumSortierenUndSummieren()
{
    // The cells keep their text; what they stand for is a number where it
    // is one, made from the figures, not read back from the text.
    Schuelerstatistik anna = mitTagen({tag("2026-03-10", 12, 10, " 5:07", 42), tag("2026-03-09", 0, 0, " 0:00")});
    anna.Vorhandene_Aufgaben = 300;
    anna.Ergebnisse_alle_Aufgaben_Gesamt = 12;
    anna.Ergebnisse_alle_Aufgaben_richtig_Gesamt = 10;
    anna.Ergebnisse_alle_Zeit_Gesamt = 307;
    const Statistiken s{{QStringLiteral("Anna"), anna}};
    const Datentabelle tagebuch = tagebuchTabelle(s);
    QCOMPARE(tagebuch.wert(0, 0), QVariant(QStringLiteral("2026-03-10")));
    QCOMPARE(tagebuch.wert(0, 1), QVariant(qint64(12)));
    QCOMPARE(tagebuch.zelltext(1, 1), QStringLiteral(" "));
    QCOMPARE(tagebuch.wert(1, 1), QVariant(qint64(0)));

    const Datentabelle k = kennzahlenTabelle(s);
    QCOMPARE(k.wert(1, 1), QVariant(qint64(300)));
    // The value is the unrounded 83.333..., while the cell text has one decimal place.
    QCOMPARE(k.wert(3, 1).toDouble(), 100.0 * 10 / 12);
    QCOMPARE(k.zelltext(4, 1), QStringLiteral("  42 (14.0 %)"));
    QCOMPARE(k.wert(4, 1), QVariant(qint64(42)));
    // A time stays text even as a value: 307 seconds are "00:05:07".
    QCOMPARE(k.wert(5, 1), QVariant(QStringLiteral("00:05:07")));
    QCOMPARE(k.wert(8, 1), QVariant(QStringLiteral("-")));
    QCOMPARE(k.wert(0, 0), QVariant(QStringLiteral("Übungsbuch")));
}

void TestUebersichten::tabellenkalkulationLiestZahlen()
{
    // Ben's name contains the separator and quotes, so it comes back whole only if writing and
    // reading agree on quoting. Ben is given first, but both have the same day and Anna's row is
    // sorted before his.
    const Statistiken s{{QStringLiteral("Ben; \"der Große\""), mitTagen({tag("2026-03-09", 3, 2, " 0:45")})},
                        {QStringLiteral("Anna"), mitTagen({tag("2026-03-09", 1234, 1000, "125:30")})}};
    const auto zeilen = tabellenkalkulationLesen(alsCsv(::tageLangform(s, true), CsvVariante::Deutsch));
    // A heading and two records. The rows are indexed below, so their number is checked first.
    QCOMPARE(zeilen.size(), 3);
    QCOMPARE(zeilen[0], (QStringList{"Datum", "Schüler", "Aufgaben", "Anteil richtig (%)", "Zeit (Minuten)"}));
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QCOMPARE(zeilen[2][1], QStringLiteral("Ben; \"der Große\""));
    QCOMPARE(QDate::fromString(zeilen[1][0], Qt::ISODate), QDate(2026, 3, 9));
    // Every figure is a number to such a program, with its value.
    const QList<QList<double>> erwartet{{1234, 81.0, 125.5}, {3, 66.7, 0.75}};
    // The heading is skipped with z + 1, date and name with s + 2. Inside the loop s is a column
    // number and hides the statistics. For Anna 1000 of 1234 is 81.04 %, read as 81.0, and 125:30
    // is 125.5 minutes.
    for (int z = 0; z < 2; ++z) {
        for (int s = 0; s < 3; ++s) {
            bool ok = false;
            const double wert = deutsch.toDouble(zeilen[z + 1][s + 2], &ok);
            QVERIFY2(ok, qPrintable(zeilen[z + 1][s + 2]));
            QCOMPARE(wert, erwartet[z][s]);
        }
    }
}

// Runs without an application object; the tests need no event loop.
QTEST_APPLESS_MAIN(TestUebersichten)
#include "test_uebersichten.moc"
