/*
 * Runs the command-line report inside the test process and checks its exit status, its output and
 * its error text. A test usually writes a registry and books into a folder of its own, makes that
 * the working folder, calls bericht() and compares the Lauf it gets back. Expected tables are
 * either literal text or built directly from the evaluation functions with the same fixed clock.
 * Across the cases, status 0 goes with a complete answer, 1 with a problem in a student's book and
 * 2 with a refused call. The working folder belongs to the whole process, so it is saved and
 * restored around the tests.
 */
#include "fixtures.h"
#include "version.h"
#include "report.h"
#include "register/registrierung.h"
#include "lesen/alle_schueler.h"
#include "auswertung/hilfe.h"
#include "auswertung/tabellenexport.h"
#include "auswertung/uebersichten.h"
#include "auswertung/zeitraum.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The clock for the report and for the tables the tests build themselves. The logs of 9 and 10
// March count as yesterday and today only because of it, and the seven-day averages and the
// literal QDate(2026, 3, 10) further down rest on it too, so all of them have to change together.
const QString kJetzt = QStringLiteral("2026-03-10 09:00:00");

// Filled by position in bericht(). The two texts have the same type, so swapping them would still
// compile and only show up as odd test failures.
struct Lauf
{
    int status;
    QString aus;
    QString fehler;
};

// The folder of o is where the report looks for the registry unless the arguments hold --ordner.
// It does not change the working folder: a caller whose registry holds relative book paths has to
// set that first.
Lauf bericht(const TestOrdner& o, const QStringList& argumente)
{
    // The streams below keep pointers to these strings, so the strings have to be declared first
    // and outlive them.
    QString aus, fehler;
    QTextStream a(&aus), f(&fehler);
    // Pages are drawn elsewhere (see test_schuelerbericht); a call here that
    // gets as far as drawing them says so.
    const Seitenschreiber keineSeiten = [](const QList<Schuelerbericht>&, const QString&, QDate, QString& grund) {
        grund = QStringLiteral("in diesem Test werden keine Seiten gezeichnet");
        return false;
    };
    const int status = reportAusfuehren(argumente, o.pfad(), a, f, [] { return kJetzt; }, keineSeiten);
    return {status, aus, fehler};
}

// Anna practised yesterday and today; Ben's book is empty.
void zweiSchueler(const TestOrdner& o)
{
    {
        // The inner block ends the writer's life before anything reads the book; the same goes for
        // Ben's below.
        Buchschreiber a(o.datei("anna.db"));
        a.aufgaben(10);
        // The tables show how the summary is read: first the tasks, then the right ones, last
        // minutes and seconds. 2 of 3 gives 66.7 %, and 10 of 12 in the next log gives 83.3 %.
        a.log(QStringLiteral("2026-03-09 18:00:00"), QStringLiteral("3-2-1-0:45"));
        a.log(QStringLiteral("2026-03-10 08:00:00"), QStringLiteral("12-10-2-5:07"));
        a.karteikasten(QStringLiteral("2026-03-10 08:00:00"));
    }
    {
        Buchschreiber b(o.datei("ben.db"));
        b.aufgaben(5);
    }
    // Ben comes first and has an absolute path, Anna second with a relative one. So one registry
    // covers both kinds of path, and it tells registry order (student list) from the order Anna,
    // Ben in the diary and the key figures.
    o.registrySchreiben("[USER]\n0 = Ben-#-" + o.datei("ben.db").toUtf8() + "\n1 = Anna-#-anna.db\n\n");
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and each data row, and
    // cleanup() also after a failed check. A test may therefore change the working folder and
    // return early without affecting the next one.
    void init() { m_alterOrdner = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_alterOrdner); }

    void alleTabellen();
    void csvTabellen_data();
    void csvTabellen();
    void fehlendesBuch();
    void unlesbaresBuch();
    void teilweiseAusgewertetesBuch();
    void ordnerOption();
    void schuelerlisteLiestKeinBuch();
    void tageswerte_data();
    void tageswerte();
    void zeitraum_data();
    void zeitraum();
    void hilfe_data();
    void hilfe();
    void ohneRegistrierung();
    void aufrufe_data();
    void aufrufe();

private:
    QString m_alterOrdner;
};

// Without arguments the report prints diary, key figures and student list as text, each with an
// underlined title and with a blank line between them. The whole output is compared, so a change
// in column width or wording shows up here first.
void TestReport::alleTabellen()
{
    TestOrdner o;
    zweiSchueler(o);
    const QByteArray registry = o.registryInhalt();
    QDir::setCurrent(o.pfad()); // relative book paths resolve against the working folder
    const Lauf l = bericht(o, {});
    QCOMPARE(l.status, 0);
    QCOMPARE(l.fehler, QString());
    // The totals follow from the two logs: 3 + 12 = 15 tasks, 2 + 10 = 12 right, hence 80.0 %, and
    // 0:45 + 5:07 = 5:52. Over seven days that is 15 / 7, shown as 2, and 352 s / 7, shown as 50
    // s. The other percent signs survive arg() because no digit follows them; only %1 is a place
    // marker.
    const QString erwartet = QStringLiteral(
        "Übersicht Tagebuch\n"
        "==================\n"
        "Datum                      Anna  Ben\n"
        "2026-03-10   12 ( 83.3%,  5:07)     \n"
        "2026-03-09    3 ( 66.7%,  0:45)     \n"
        "\n"
        "Übersicht Kennzahlen\n"
        "====================\n"
        "Kennzahl                                          Anna  Ben\n"
        "Übungsbuch                                        anna  ben\n"
        "Gesamtzahl Aufgaben                                 10    5\n"
        "Insgesamt bearbeitete Aufgaben                      15    0\n"
        "Anteil richtiger Versuche                       80.0 %    -\n"
        "Insgesamt fertige Aufgaben                  1 (10.0 %)    -\n"
        "Zeit gesamt                                   00:05:52    -\n"
        "Letzte Bearbeitung                          2026-03-10    -\n"
        "Durchschnitt Aufgabenzahl letzte 7 Tage              2    0\n"
        "Anteil richtiger Versuche letzte 7 Tage         80.0 %    -\n"
        "Durchschnitt Zeit letzte 7 Tage               00:00:50    -\n"
        "\n"
        "Einstellungen\n"
        "=============\n"
        "Name  Pfad\n"
        "Ben   %1\n"
        "Anna  anna.db\n")
                                .arg(o.datei("ben.db"));
    QCOMPARE(l.aus, erwartet);
    QCOMPARE(o.registryInhalt(), registry); // read, never written
}

// A diary cell contains a comma, so it has to be quoted, and its padding inside the quotes is
// kept. The student list has no fixed text for Ben because his path depends on the test folder; %1
// stands in for it.
void TestReport::csvTabellen_data()
{
    QTest::addColumn<QString>("tabelle");
    QTest::addColumn<QString>("csv");
    QTest::newRow("diary") << "tagebuch"
                           << "Datum,Anna,Ben\r\n2026-03-10,\" 12 ( 83.3%,  5:07)\",\r\n"
                              "2026-03-09,\"  3 ( 66.7%,  0:45)\",\r\n"; // Ben's blank cells are empty
    QTest::newRow("students") << "schueler" << "Name,Pfad\r\nBen,%1\r\nAnna,anna.db\r\n";
}

void TestReport::csvTabellen()
{
    QFETCH(QString, tabelle);
    QFETCH(QString, csv);
    TestOrdner o;
    zweiSchueler(o);
    QDir::setCurrent(o.pfad());
    const Lauf l = bericht(o, {QStringLiteral("--table"), tabelle, QStringLiteral("--format=csv")});
    QCOMPARE(l.status, 0);
    // arg() on a text without a place marker prints a warning, so it is called only for the row
    // that has one.
    QCOMPARE(l.aus, csv.contains(QLatin1String("%1")) ? csv.arg(o.datei("ben.db")) : csv);
}

// A missing book must not cost the other students their figures: the table is still printed, the
// error goes to the error text and the status becomes 1. In the key figures the student's column
// disappears altogether.
void TestReport::fehlendesBuch()
{
    TestOrdner o;
    zweiSchueler(o);
    QDir::setCurrent(o.pfad());
    // Removed only after the registry was written, so Ben stays registered while his file is gone.
    QFile::remove(o.datei("ben.db"));
    const QByteArray registry = o.registryInhalt();
    const Lauf l = bericht(o, {QStringLiteral("--table"), QStringLiteral("kennzahlen")});
    QCOMPARE(l.status, 1);
    QCOMPARE(l.fehler, QStringLiteral("FEHLER: Übungsbuch von Ben nicht gefunden: %1.\n").arg(QDir::toNativeSeparators(o.datei("ben.db"))));
    QVERIFY(l.aus.startsWith(QStringLiteral("Kennzahl ")));
    QVERIFY(l.aus.contains(QStringLiteral("Anna")));
    QVERIFY(!l.aus.contains(QStringLiteral("Ben")));
    QCOMPARE(o.registryInhalt(), registry);
    // Who needs help keeps the student whose book is missing, with the path
    // and no figures.
    const Lauf hilfe = bericht(o, {QStringLiteral("--table"), QStringLiteral("hilfe"), QStringLiteral("--format=csv")});
    QCOMPARE(hilfe.status, 1);
    QCOMPARE(hilfe.fehler, QStringLiteral("FEHLER: Übungsbuch von Ben nicht gefunden: %1.\n").arg(QDir::toNativeSeparators(o.datei("ben.db"))));
    // The line breaks at both ends pin the complete row: name, error with path in the second cell,
    // and no figure in any later cell.
    QVERIFY2(hilfe.aus.contains(QStringLiteral("\r\nBen,FEHLER: Übungsbuch nicht gefunden: %1,-,,-,-,-,-,-,-,-,-,-,-,-,-,-\r\n")
                                    .arg(QDir::toNativeSeparators(o.datei("ben.db")))),
             qPrintable(hilfe.aus));
    QVERIFY(hilfe.aus.contains(QStringLiteral("\r\nAnna,")));
}

// Unlike a missing book, a file that exists but is no book keeps its column. The error takes the
// place of the book's name, and the figures become "-".
void TestReport::unlesbaresBuch()
{
    TestOrdner o;
    zweiSchueler(o);
    QDir::setCurrent(o.pfad());
    o.schreiben(QStringLiteral("anna.db"), QByteArray("kein Übungsbuch ").repeated(100));
    const Lauf l = bericht(o, {QStringLiteral("--table"), QStringLiteral("kennzahlen"), QStringLiteral("--format"),
                               QStringLiteral("csv")});
    QCOMPARE(l.status, 1);
    QCOMPARE(l.fehler, QStringLiteral("FEHLER: Übungsbuch von Anna (anna.db): Die Datei ist kein Übungsbuch.\n"));
    QVERIFY(l.aus.contains(QStringLiteral("Übungsbuch,FEHLER: Die Datei ist kein Übungsbuch,ben\r\n")));
    // The two dashes have different causes: Anna's book cannot be read, while Ben's can but holds
    // no practice.
    QVERIFY(l.aus.contains(QStringLiteral("Zeit gesamt,-,-\r\n")));
}

void TestReport::teilweiseAusgewertetesBuch()
{
    // A malformed summary yesterday: the figures stay as the walk leaves
    // them, but the report says so and fails.
    TestOrdner o;
    zweiSchueler(o);
    QDir::setCurrent(o.pfad());
    {
        // The summaries match those of zweiSchueler() except for the word "eins" where yesterday's
        // log needs a number.
        Buchschreiber a(o.datei("anna.db"));
        a.aufgaben(10);
        a.log(QStringLiteral("2026-03-09 18:00:00"), QStringLiteral("3-2-eins-0:45"));
        a.log(QStringLiteral("2026-03-10 08:00:00"), QStringLiteral("12-10-2-5:07"));
    }
    const Lauf l = bericht(o, {QStringLiteral("--table"), QStringLiteral("kennzahlen")});
    QCOMPARE(l.status, 1);
    QCOMPARE(l.fehler, QStringLiteral("WARNUNG: Übungsbuch von Anna (anna.db): Auswertung am 2026-03-09 abgebrochen "
                                      "(Log-Zusammenfassung \"3-2-eins-0:45\" ist fehlerhaft); dieser und ältere "
                                      "Tage sowie alle Summen fehlen.\n"));
    // The evaluation goes from the newest day back. 10 March is done before 9 March stops it, so
    // the last day practised is known, while the total time would be incomplete and is shown as
    // "-". The patterns leave the column widths open.
    QVERIFY(l.aus.contains(QRegularExpression(QStringLiteral("\nLetzte Bearbeitung +2026-03-10 +-\n"))));
    QVERIFY(l.aus.contains(QRegularExpression(QStringLiteral("\nZeit gesamt +- +-\n"))));
}

void TestReport::schuelerlisteLiestKeinBuch()
{
    // The list needs no book: a broken one is not even opened (no FEHLER),
    // a missing one still sets the exit status.
    TestOrdner o;
    zweiSchueler(o);
    QDir::setCurrent(o.pfad());
    o.schreiben(QStringLiteral("anna.db"), "kein Übungsbuch");
    const Lauf l = bericht(o, {QStringLiteral("--table"), QStringLiteral("schueler")});
    QCOMPARE(l.fehler, QString());
    QCOMPARE(l.status, 0);
    QVERIFY(l.aus.contains(QStringLiteral("Anna")));
    // Anna's broken file is still in place, so the status of 1 below can only come from Ben's
    // missing one.
    QFile::remove(o.datei("ben.db"));
    const Lauf fehlt = bericht(o, {QStringLiteral("--table"), QStringLiteral("schueler")});
    QCOMPARE(fehlt.status, 1);
    QCOMPARE(fehlt.fehler, QStringLiteral("FEHLER: Übungsbuch von Ben nicht gefunden: %1.\n").arg(QDir::toNativeSeparators(o.datei("ben.db"))));
}

void TestReport::ordnerOption()
{
    // Started elsewhere: --ordner reads the registry there and resolves the
    // relative book path "anna.db" there too.
    TestOrdner o, anderswo;
    zweiSchueler(o);
    // Both the working folder and the default folder now point to the empty one, so the figures
    // can only be found through --ordner.
    QDir::setCurrent(anderswo.pfad());
    const Lauf l = bericht(anderswo, {QStringLiteral("--ordner"), o.pfad(), QStringLiteral("--table"),
                                      QStringLiteral("kennzahlen")});
    QCOMPARE(l.fehler, QString());
    QCOMPARE(l.status, 0);
    QVERIFY(l.aus.contains(QRegularExpression(QStringLiteral("\nGesamtzahl Aufgaben +10 +5\n"))));
    // Neither the folder the report was started in nor a misspelt --ordner may gain files or
    // folders from a call that only reads.
    QVERIFY(!QFile::exists(anderswo.registry()));

    const Lauf fehlt = bericht(anderswo, {QStringLiteral("--ordner=") + o.datei(QStringLiteral("gibt-es-nicht"))});
    QCOMPARE(fehlt.status, 2);
    QVERIFY(fehlt.fehler.startsWith(QStringLiteral("FEHLER: Der Ordner \"")));
    QVERIFY(!QFile::exists(o.datei(QStringLiteral("gibt-es-nicht"))));
}

// One line per student and practised day, oldest first, whereas the diary starts with the newest.
// Ben has no practised day and so no line. Minutes are decimal: 0:45 is 45 / 60 = 0.75, and 5:07
// is 307 / 60, rounded to 5.12.
void TestReport::tageswerte_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("aus");
    QTest::newRow("text") << "text"
                          << "Datum       Schüler  Aufgaben  Anteil richtig (%)  Zeit (Minuten)\n"
                             "2026-03-09  Anna            3                66.7            0.75\n"
                             "2026-03-10  Anna           12                83.3            5.12\n";
    // csv and csv-de carry the same values. The German form separates with semicolons, which
    // leaves the comma free as decimal sign, and starts with a byte order mark.
    QTest::newRow("csv") << "csv"
                         << "Datum,Schüler,Aufgaben,Anteil richtig (%),Zeit (Minuten)\r\n"
                            "2026-03-09,Anna,3,66.7,0.75\r\n2026-03-10,Anna,12,83.3,5.12\r\n";
    // (a byte order mark at the start of a literal would be dropped on the
    // way into a QString, so it is added as a character)
    QTest::newRow("csv-de") << "csv-de"
                            << QChar(QChar::ByteOrderMark) + QStringLiteral("Datum;Schüler;Aufgaben;Anteil richtig (%);Zeit (Minuten)\r\n"
                               "2026-03-09;Anna;3;66,7;0,75\r\n2026-03-10;Anna;12;83,3;5,12\r\n");
}

void TestReport::tageswerte()
{
    QFETCH(QString, format);
    QFETCH(QString, aus);
    TestOrdner o;
    zweiSchueler(o);
    QDir::setCurrent(o.pfad());
    const Lauf l = bericht(o, {QStringLiteral("--table"), QStringLiteral("tage"), QStringLiteral("--format"), format});
    QCOMPARE(l.status, 0);
    QCOMPARE(l.aus, aus);
}

void TestReport::zeitraum_data()
{
    QTest::addColumn<QString>("tabelle");
    QTest::addColumn<QStringList>("grenzen");
    QTest::addColumn<QDate>("von");
    QTest::addColumn<QDate>("bis");
    // Both tables go through the same four periods. An invalid QDate() means that this side is
    // open, and the arguments mix the forms "--bis X" and "--bis=X" so that both are parsed.
    for (const char* t : {"tagebuch", "tage"}) {
        QTest::addRow("%s, today only", t) << t << QStringList{"--von", "2026-03-10", "--bis=2026-03-10"}
                                           << QDate(2026, 3, 10) << QDate(2026, 3, 10);
        QTest::addRow("%s, until yesterday", t) << t << QStringList{"--bis", "2026-03-09"} << QDate()
                                                << QDate(2026, 3, 9);
        QTest::addRow("%s, from today", t) << t << QStringList{"--von", "2026-03-10"} << QDate(2026, 3, 10) << QDate();
        // A period after the last log is no error: the table is printed with its header alone and
        // the status stays 0.
        QTest::addRow("%s, no day", t) << t << QStringList{"--von", "2027-01-01"} << QDate(2027, 1, 1) << QDate();
    }
}

// --von and --bis give the diary and the daily figures of those days only,
// exactly as the window shows them for that period.
void TestReport::zeitraum()
{
    QFETCH(QString, tabelle);
    QFETCH(QStringList, grenzen);
    QFETCH(QDate, von);
    QFETCH(QDate, bis);
    TestOrdner o;
    zweiSchueler(o);
    QDir::setCurrent(o.pfad());
    const Lauf l = bericht(o, QStringList{"--table", tabelle, "--format", "csv"} + grenzen);
    QCOMPARE(l.status, 0);
    SchuelerVerzeichnis schueler;
    QString fehler;
    QVERIFY(Registrierung(o.pfad()).laden(schueler, fehler));
    // Reads the books a second time, outside the report but with the same clock, and cuts the
    // result to the same period.
    const Statistiken teil = imZeitraum(alleSchuelerLesen(schueler, [] { return kJetzt; }),
                                        zeitraumFuer(Zeitraumwahl::VonBis, {}, von, bis));
    const Datentabelle erwartet = tabelle == QLatin1String("tage") ? tageLangform(teil, false) : tagebuchTabelle(teil);
    QCOMPARE(l.aus, QString::fromUtf8(alsCsv(erwartet, CsvVariante::Standard)));
    // The expected table comes from the same functions as the output, so a mistake they share
    // would go unnoticed above. Counting lines is independent of them: Anna practised on two days,
    // so a bound on 9 or 10 March leaves one and a start in 2027 leaves none.
    const int tage = (von.isValid() && von > QDate(2026, 3, 10)) ? 0 : (bis.isValid() || von.isValid()) ? 1 : 2;
    // The header line is taken off. This works as long as no cell contains a line break.
    QCOMPARE(l.aus.count(u'\n') - 1, tage);
}

void TestReport::hilfe_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<Hilfeschwellen>("schwellen");
    QTest::addColumn<int>("variante"); // -1 text, else CsvVariante
    QTest::newRow("text") << QStringList{} << Hilfeschwellen{} << -1;
    QTest::newRow("csv") << QStringList{"--format", "csv"} << Hilfeschwellen{} << int(CsvVariante::Standard);
    // The thresholds differ from the defaults, so an ignored option would show. The initialiser
    // follows the order days, points, time, and 100 is the highest value --schwelle-zeit takes;
    // hilfe() tries 101.
    QTest::newRow("csv-de, thresholds") << QStringList{"--format=csv-de", "--schwelle-tage", "1", "--schwelle-punkte=0",
                                                       "--schwelle-zeit", "100"}
                                        << Hilfeschwellen{1, 0, 100} << int(CsvVariante::Deutsch);
}

// --table hilfe prints the attention tab's table, from the same clock reading
// as the books.
void TestReport::hilfe()
{
    QFETCH(QStringList, argumente);
    QFETCH(Hilfeschwellen, schwellen);
    QFETCH(int, variante);
    TestOrdner o;
    zweiSchueler(o);
    QDir::setCurrent(o.pfad());
    const Lauf l = bericht(o, QStringList{"--table", "hilfe"} + argumente);
    QCOMPARE(l.status, 0);
    SchuelerVerzeichnis schueler;
    QString fehler;
    QVERIFY(Registrierung(o.pfad()).laden(schueler, fehler));
    const Datentabelle erwartet = hilfeTabelle(alleSchuelerLesen(schueler, [] { return kJetzt; }),
                                               QDate(2026, 3, 10), schwellen, variante != int(CsvVariante::Standard));
    if (variante < 0) {
        QCOMPARE(l.aus, alsText(erwartet));
    } else {
        // QString::fromUtf8 drops a byte order mark at the start of its input, so the mark the
        // report prints has to be put back in front of the expected text.
        const QString bom = variante == int(CsvVariante::Deutsch) ? QString(QChar(QChar::ByteOrderMark)) : QString();
        QCOMPARE(l.aus, bom + QString::fromUtf8(alsCsv(erwartet, CsvVariante(variante))));
    }
    QVERIFY(l.aus.contains(QStringLiteral("Ben")));

    // The key figures as numbers come from the same reading.
    const Lauf zahlen = bericht(o, {"--table", "kennzahlen-je-schueler", "--format", "csv-de"});
    QCOMPARE(zahlen.status, 0);
    QCOMPARE(zahlen.aus, QString(QChar(QChar::ByteOrderMark))
                             + QString::fromUtf8(alsCsv(kennzahlenJeSchueler(alleSchuelerLesen(schueler, [] { return kJetzt; }), true),
                                                        CsvVariante::Deutsch)));

    // One above the upper limit: the call is refused with status 2 and the value is not cut down
    // to 100. Only the first line of the error text is compared.
    const Lauf falsch = bericht(o, {"--table", "hilfe", "--schwelle-zeit", "101"});
    QCOMPARE(falsch.status, 2);
    QCOMPARE(falsch.fehler.section(u'\n', 0, 0), QStringLiteral("FEHLER: --schwelle-zeit braucht eine ganze Zahl von 0 bis 100."));
}

// Without a usable registry there is nothing to report on, hence status 2 and not 1. A missing
// file must not be created by the attempt to read it.
void TestReport::ohneRegistrierung()
{
    TestOrdner o;
    const Lauf l = bericht(o, {});
    QCOMPARE(l.status, 2);
    QVERIFY(l.fehler.startsWith(QStringLiteral("FEHLER: Keine Registrierungsdatei \"Korvanta Supervisor.ini\"")));
    QVERIFY(!QFile::exists(o.registry()));

    // An entry without the [USER] section above it makes the file malformed, and the message has
    // to name the line.
    o.registrySchreiben("0 = A-#-a\n");
    const Lauf kaputt = bericht(o, {});
    QCOMPARE(kaputt.status, 2);
    QVERIFY(kaputt.fehler.contains(QStringLiteral("Zeile 1")));
}

// The last two columns hold how output and error text begin. An empty one is a stronger demand:
// aufrufe() then requires that stream to be empty.
void TestReport::aufrufe_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("ausBeginnt");
    QTest::addColumn<QString>("fehlerBeginnt");

    QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral(KORVANTA_VERSION "\n") << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Aufruf: korvanta-report" << "";
    QTest::newRow("unknown table") << QStringList{"--table", "x"} << 2 << "" << "FEHLER: Unbekannte Tabelle \"x\"";
    QTest::newRow("unknown format") << QStringList{"--format=xml"} << 2 << "" << "FEHLER: Unbekanntes Format";
    QTest::newRow("csv needs a table") << QStringList{"--format", "csv"} << 2 << "" << "FEHLER: --format csv";
    QTest::newRow("csv-de needs a table") << QStringList{"--format", "csv-de"} << 2 << "" << "FEHLER: --format csv-de";
    QTest::newRow("missing value") << QStringList{"--table"} << 2 << "" << "FEHLER: --table braucht einen Wert.";
    QTest::newRow("unknown argument") << QStringList{"-x"} << 2 << "" << "FEHLER: Unbekanntes Argument \"-x\".";
    QTest::newRow("a word that is no option") << QStringList{"tagebuch"} << 2 << ""
                                              << "FEHLER: Unbekanntes Argument \"tagebuch\".";
    QTest::newRow("--table= empty") << QStringList{"--table="} << 2 << "" << "FEHLER: --table braucht einen Wert.";
    QTest::newRow("--table \"\" empty") << QStringList{"--table", ""} << 2 << ""
                                        << "FEHLER: --table braucht einen Wert.";
    QTest::newRow("--ordner= empty") << QStringList{"--ordner="} << 2 << "" << "FEHLER: --ordner braucht einen Wert.";
    QTest::newRow("an option twice") << QStringList{"--table", "tagebuch", "--table=kennzahlen"} << 2 << ""
                                     << "FEHLER: --table ist mehrfach angegeben.";
    // Relative names resolve against the working folder. aufrufe() has written the registry there,
    // so this name exists but is a file, while "fehlt" in the next row does not exist at all.
    QTest::newRow("a folder that is a file") << QStringList{"--ordner", "Korvanta Supervisor.ini"} << 2 << ""
                                             << "FEHLER: \"Korvanta Supervisor.ini\" ist kein Ordner.";
    QTest::newRow("a folder that is not there") << QStringList{"--ordner", "fehlt"} << 2 << ""
                                                << "FEHLER: Der Ordner \"fehlt\" existiert nicht.";
    QTest::newRow("--von for the key figures") << QStringList{"--table", "kennzahlen", "--von", "2026-01-01"} << 2 << ""
                                               << "FEHLER: --von und --bis gelten für --table tagebuch, tage und klasse, "
                                                  "--bericht und --klassenbericht.";
    QTest::newRow("--klassenbericht without --pdf") << QStringList{"--klassenbericht"} << 2 << ""
                                                    << "FEHLER: Der Klassenbericht braucht --pdf DATEI.";
    QTest::newRow("--klassenbericht with --pdf-ordner") << QStringList{"--klassenbericht", "--pdf-ordner", "."} << 2 << ""
                                                        << "FEHLER: Der Klassenbericht braucht --pdf DATEI.";
    QTest::newRow("--klassenbericht with --bericht")
        << QStringList{"--klassenbericht", "--bericht", "Anna", "--pdf", "a.pdf"} << 2 << ""
        << "FEHLER: --klassenbericht und --bericht schließen einander aus.";
    QTest::newRow("--klassenbericht with --table") << QStringList{"--klassenbericht", "--pdf", "a.pdf", "--table", "klasse"}
                                                   << 2 << "" << "FEHLER: Den Klassenbericht gibt es nur als PDF";
    QTest::newRow("the class's table, empty registry") << QStringList{"--table", "klasse", "--von", "2026-03-01"} << 0
                                                       << "(keine Schüler eingetragen)\n" << "";
    // Anna is not registered in these rows, yet the expected error is about the options. So the
    // combination of options has to be checked before the names are looked up.
    QTest::newRow("--bericht without --pdf") << QStringList{"--bericht", "Anna"} << 2 << ""
                                             << "FEHLER: Schülerberichte brauchen entweder --pdf DATEI oder --pdf-ordner";
    QTest::newRow("--bericht with --pdf and --pdf-ordner")
        << QStringList{"--bericht", "Anna", "--pdf", "a.pdf", "--pdf-ordner", "."} << 2 << ""
        << "FEHLER: Schülerberichte brauchen entweder --pdf DATEI oder --pdf-ordner";
    QTest::newRow("--pdf without --bericht") << QStringList{"--pdf", "a.pdf"} << 2 << ""
                                             << "FEHLER: --pdf, --pdf-ordner, --bemerkung und --ueberschreiben gelten";
    QTest::newRow("--bemerkung without --bericht") << QStringList{"--bemerkung", "gut"} << 2 << ""
                                                   << "FEHLER: --pdf, --pdf-ordner, --bemerkung und --ueberschreiben";
    QTest::newRow("--bemerkung with two reports")
        << QStringList{"--bericht", "Anna", "--bericht", "Ben", "--pdf", "a.pdf", "--bemerkung", "gut"} << 2 << ""
        << "FEHLER: --bemerkung gilt nur für einen einzelnen --bericht.";
    QTest::newRow("--bemerkung with --bericht-alle")
        << QStringList{"--bericht-alle", "--pdf", "a.pdf", "--bemerkung", "gut"} << 2 << ""
        << "FEHLER: --bemerkung gilt nur für einen einzelnen --bericht.";
    QTest::newRow("--ueberschreiben with --pdf")
        << QStringList{"--bericht", "Anna", "--pdf", "a.pdf", "--ueberschreiben"} << 2 << ""
        << "FEHLER: --ueberschreiben gilt für --pdf-ordner.";
    QTest::newRow("--bericht with --table") << QStringList{"--bericht", "A", "--pdf", "a.pdf", "--table", "tage"} << 2
                                            << "" << "FEHLER: Schülerberichte gibt es nur als PDF";
    // The options fit together here, so the call gets as far as looking up the name and fails on
    // that.
    QTest::newRow("--bericht of one not registered") << QStringList{"--bericht", "Niemand", "--pdf", "a.pdf"} << 2
                                                     << "" << "FEHLER: Kein Schüler \"Niemand\" ist eingetragen.";
    QTest::newRow("--von not a date") << QStringList{"--table", "tagebuch", "--von", "1.1.2026"} << 2 << ""
                                      << "FEHLER: --von braucht ein Datum der Form JJJJ-MM-TT, nicht \"1.1.2026\".";
    QTest::newRow("--von after --bis") << QStringList{"--table", "tage", "--von", "2026-02-01", "--bis", "2026-01-01"}
                                       << 2 << "" << "FEHLER: --von liegt nach --bis.";
    // A registry without students is valid: a notice takes the place of the table and the status
    // is 0.
    QTest::newRow("empty registry") << QStringList{"--table", "tagebuch"} << 0 << "(keine Schüler eingetragen)\n"
                                    << "";
}

void TestReport::aufrufe()
{
    QFETCH(QStringList, argumente);
    QFETCH(int, status);
    QFETCH(QString, ausBeginnt);
    QFETCH(QString, fehlerBeginnt);
    TestOrdner o;
    // A valid registry with no students, so a refusal in these rows comes from the arguments and
    // not from the folder.
    o.registrySchreiben("[USER]\n\n");
    QDir::setCurrent(o.pfad());
    const Lauf l = bericht(o, argumente);
    QCOMPARE(l.status, status);
    QCOMPARE(l.aus.left(ausBeginnt.size()), ausBeginnt);
    QCOMPARE(l.fehler.left(fehlerBeginnt.size()), fehlerBeginnt);
    // left(0) of anything equals an empty expectation, so the two comparisons above would let
    // stray output through. These two checks make sure that a refused call prints nothing to the
    // output and a successful one no error.
    QCOMPARE(l.aus.isEmpty(), ausBeginnt.isEmpty());
    QCOMPARE(l.fehler.isEmpty(), fehlerBeginnt.isEmpty());
}

// Runs with a QCoreApplication and needs no display, which is enough because bericht() replaces
// the page drawing. The class is declared in a source file, so its moc output has to be included
// below for the slots to be found.
QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
