// Faults of the storage and of targets chosen by hand: a share that stops
// answering (a read or a look at a book that never returns), an output aimed
// at a book or the registry, a book reached through a link, and what the
// session store may give back.

#include "ausgabe/ausgabeschutz.h"
#include "fixtures.h"
#include "register/registrierung.h"
#include "lesen/alle_schueler.h"
#include "lesen/buchspeicher.h"
#include "lesen/datenbankabfrage.h"
#include "stoerende_freigabe.h"

#include <QElapsedTimer>
#include <QStringEncoder>
#include <QTest>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString kJetzt = QStringLiteral("2026-03-10 09:00:00");

// A second name (hard link) for the same file.
bool zweitnameAnlegen(const QString& datei, const QString& zweitname)
{
#ifdef Q_OS_WIN
    return CreateHardLinkW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(zweitname).utf16()),
                           reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(datei).utf16()), nullptr);
#else
    return ::link(QFile::encodeName(datei).constData(), QFile::encodeName(zweitname).constData()) == 0;
#endif
}

void buch(const QString& pfad, int tage, const Buchform& form = {})
{
    Buchschreiber b(pfad, true, form);
    b.aufgaben(20);
    b.beginnen();
    for (int t = tage - 1; t >= 0; --t)
        b.log(QDate(2026, 3, 10).addDays(-t).toString(QStringLiteral("yyyy-MM-dd 08:00:00")), QStringLiteral("5-4-0-3:00"));
    b.abschliessen();
}

bool sql(const QString& pfad, const char* befehl, sqlite3** offen = nullptr)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(pfad).constData(), &db) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_exec(db, befehl, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (offen)
        *offen = db;
    else
        sqlite3_close(db);
    return ok;
}

} // namespace

class TestStoerungen : public QObject
{
    Q_OBJECT

private slots:
    void freigabeAntwortetNicht_data();
    void freigabeAntwortetNicht();
    void abbrechenWartetNichtAufDieFreigabe();
    void ausgabeZiele_data();
    void ausgabeZiele();
    void walBuchUeberVerweis();
    void buchspeicherGibtNurGleichesZurueck_data();
    void buchspeicherGibtNurGleichesZurueck();
    void schrittgrenzeWaechstMitDemBuch();
};

void TestStoerungen::freigabeAntwortetNicht_data()
{
    QTest::addColumn<QString>("art");
    QTest::newRow("reading the book never returns") << "lesen-haengt";
    QTest::newRow("looking at the book never returns") << "status-haengt";
}

// One book on a share that stops answering: it is marked as not answering
// after the answer period, the other books are read, the caller is never
// blocked, and looking for missing books does not count it as missing.
void TestStoerungen::freigabeAntwortetNicht()
{
    QFETCH(QString, art);
    TestOrdner quelle, lokal;
    buch(quelle.datei(QStringLiteral("haengt.db")), 3);
    buch(lokal.datei(QStringLiteral("a.db")), 4);
    buch(lokal.datei(QStringLiteral("b.db")), 2);
    StoerendeFreigabe freigabe;
    QString warum;
    if (!freigabe.einhaengen(quelle.pfad(), art, QStringLiteral("haengt.db"), warum))
        QSKIP(qPrintable(warum));
    SchuelerVerzeichnis s;
    s.setzen(QStringLiteral("Anna"), lokal.datei(QStringLiteral("a.db")));
    s.setzen(QStringLiteral("Hugo"), freigabe.datei(QStringLiteral("haengt.db")));
    s.setzen(QStringLiteral("Zoe"), lokal.datei(QStringLiteral("b.db")));
    Lesebegleiter b;
    b.antwortfrist = std::chrono::milliseconds(1500);
    int aufrufe = 0;
    b.zwischendurch = [&](int, int, const QString&) { return ++aufrufe > 0; };
    Buchspeicher speicher;
    b.speicher = &speicher;

    const int vorher = zurueckgelasseneLeser();
    QElapsedTimer zeit;
    zeit.start();
    if (art == QLatin1String("status-haengt"))
        QCOMPARE(fehlendeBuecher(s, b), QStringList());
    const Statistiken gelesen = alleSchuelerLesen(s, [] { return kJetzt; }, b);
    QVERIFY2(zeit.elapsed() < 10000, "the answer period, not for ever");
    QVERIFY(aufrufe > 10); // the caller was told all along
    QCOMPARE(gelesen.size(), 3);
    QVERIFY2(gelesen[1].second.Fehler.startsWith(QStringLiteral("Übungsbuch antwortet nicht (")),
             qPrintable(gelesen[1].second.Fehler));
    QVERIFY(gelesen[1].second.Fehler.endsWith(QStringLiteral(" s ohne Antwort)")));
    QVERIFY(gelesen[0].second.Fehler.isEmpty());
    QCOMPARE(gelesen[0].second.Ergebnisse_alle_Aufgaben_Gesamt, 20);
    QCOMPARE(gelesen[2].second.Ergebnisse_alle_Aufgaben_Gesamt, 10);
    QVERIFY(zurueckgelasseneLeser() > vorher);

    // The share comes back (here: goes away): the reader left behind ends
    // and touches nothing of what the caller had.
    freigabe.aushaengen();
    for (int i = 0; i < 200 && zurueckgelasseneLeser() > vorher; ++i)
        QThread::msleep(25);
    QCOMPARE(zurueckgelasseneLeser(), vorher);
    QCOMPARE(speicher.treffer(), 0);
}

// Stopping while a book does not answer takes effect at once, not after the
// answer period.
void TestStoerungen::abbrechenWartetNichtAufDieFreigabe()
{
    TestOrdner quelle, lokal;
    buch(quelle.datei(QStringLiteral("haengt.db")), 3);
    buch(lokal.datei(QStringLiteral("a.db")), 4);
    StoerendeFreigabe freigabe;
    QString warum;
    if (!freigabe.einhaengen(quelle.pfad(), QStringLiteral("lesen-haengt"), QStringLiteral("haengt.db"), warum))
        QSKIP(qPrintable(warum));
    SchuelerVerzeichnis s;
    s.setzen(QStringLiteral("Anna"), lokal.datei(QStringLiteral("a.db")));
    s.setzen(QStringLiteral("Hugo"), freigabe.datei(QStringLiteral("haengt.db")));
    Lesebegleiter b;
    QElapsedTimer zeit; // from the stop on
    // Stopped once Anna's book is read, while Hugo's hangs.
    b.zwischendurch = [&](int fertig, int, const QString&) {
        if (fertig < 1)
            return true;
        zeit.start();
        return false;
    };
    const Statistiken gelesen = alleSchuelerLesen(s, [] { return kJetzt; }, b);
    QVERIFY(zeit.isValid());
    QVERIFY2(zeit.elapsed() < 3000, qPrintable(QString::number(zeit.elapsed())));
    QCOMPARE(gelesen[1].second.Fehler, QStringLiteral("Lesen abgebrochen"));
    QVERIFY(gelesen[0].second.Fehler.isEmpty());
}

void TestStoerungen::ausgabeZiele_data()
{
    QTest::addColumn<QString>("ziel");
    QTest::addColumn<QString>("grund"); // empty: allowed
    QTest::newRow("a new file") << "neu.pdf" << "";
    QTest::newRow("a new file whose name takes 255 bytes") << QString(251, u'a') + QStringLiteral(".pdf") << "";
    QTest::newRow("an existing text file") << "alt.csv" << "";
    QTest::newRow("the registry") << "Korvanta Supervisor.ini" << "die das Programm liest";
    QTest::newRow("a link to the registry") << "verweis.ini" << "die das Programm liest";
    QTest::newRow("the registry's lock, not there yet") << "Korvanta Supervisor.ini.lock" << "gehört zu";
    QTest::newRow("a registry's new file") << "Korvanta Supervisor.ini.neu-1-0badc0de" << "neue Fassung";
    QTest::newRow("a registered book") << "buch.db" << "die das Programm liest";
    QTest::newRow("a registered book by a second name") << "zweitname.pdf" << "die das Programm liest";
    QTest::newRow("a link to a registered book") << "verweis.pdf" << "die das Programm liest";
    QTest::newRow("a book's write-ahead log, not there yet") << "buch.db-wal" << "gehört zu";
    QTest::newRow("a book's shared memory, not there yet") << "buch.db-shm" << "gehört zu";
    QTest::newRow("a SQLite database not registered") << "fremd.sqlite" << "SQLite-Datenbank";
    QTest::newRow("a folder") << "ordner" << "keine gewöhnliche Datei";
    QTest::newRow("a FIFO") << "fifo" << "keine gewöhnliche Datei";
    QTest::newRow("a link that leads nowhere") << "fort.pdf" << "das es nicht gibt";
    // What changed after the registry was loaded counts as it is now.
    QTest::newRow("a link to the registry, replaced after loading") << "verweis.ini" << "die Registrierungsdatei";
    QTest::newRow("the goals file, written after loading") << "Korvanta Supervisor.ziele" << "Wochenziele";
    QTest::newRow("a link to the goals file, written after loading") << "ziele-verweis.csv" << "Wochenziele";
    QTest::newRow("a student's empty book, registered after loading") << "spaeter.db" << "das Übungsbuch von Ben";
    QTest::newRow("the goals file, not there yet") << "Korvanta Supervisor.ziele" << "Wochenziele";
    QTest::newRow("a goals writer's new file") << "Korvanta Supervisor.ziele.neu-999998-cafebabe" << "neue Fassung";
    QTest::newRow("an empty registered book") << "leer.db" << "das Übungsbuch von Leer";
    QTest::newRow("a registered book not written yet") << "fehlt.db" << "das Übungsbuch von Fehlt";
    QTest::newRow("the journal of a book not written yet") << "fehlt.db-journal" << "gehört zu";
    QTest::newRow("a book's name in other case and Unicode form") << "J\u00d6RG.DB" << "das Übungsbuch von Jörg";
    QTest::newRow("another folder's registry") << "andere/Korvanta Supervisor.ini" << "Registrierungsdatei";
    QTest::newRow("a file with a registry's section") << "liste.txt" << "[USER]";
    QTest::newRow("a file with a goals section") << "ziele.txt" << "[ZIELE]";
}

// What the program writes is refused onto the files it reads, compared as
// the real file; nothing is written then.
void TestStoerungen::ausgabeZiele()
{
    QFETCH(QString, ziel);
    QFETCH(QString, grund);
    TestOrdner o;
    // Jörg's book with the "ö" as "o" and a combining mark; Windows' code
    // page, the registry's encoding there, has no combining mark.
#ifdef Q_OS_WIN
    const QString joerg = QStringLiteral("3 = J\u00f6rg-#-J\u00f6rg.db\n");
#else
    const QString joerg = QStringLiteral("3 = J\u00f6rg-#-Jo\u0308rg.db\n");
#endif
    o.registrySchreiben("[USER]\n0 = Anna-#-buch.db\n1 = Leer-#-leer.db\n2 = Fehlt-#-fehlt.db\n"
                        + QStringEncoder(QStringEncoder::System)(joerg));
    buch(o.datei(QStringLiteral("buch.db")), 2);
    buch(o.datei(QStringLiteral("fremd.sqlite")), 1);
    o.schreiben(QStringLiteral("alt.csv"), "a;b\n");
    o.schreiben(QStringLiteral("Korvanta Supervisor.ini.neu-1-0badc0de"), "halb");
    o.schreiben(QStringLiteral("Korvanta Supervisor.ziele.neu-999998-cafebabe"), "halb");
    o.schreiben(QStringLiteral("leer.db"), "");
    o.schreiben(QStringLiteral("liste.txt"), "; Klasse 7b\r\n[User]\r\n0 = Ida-#-ida.db\r\n");
    o.schreiben(QStringLiteral("ziele.txt"), "[ZIELE]\n0 = Ida-#-50\n");
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("andere")));
    o.schreiben(QStringLiteral("andere/Korvanta Supervisor.ini"), "[USER]\n");
    QVERIFY(zweitnameAnlegen(o.datei(QStringLiteral("buch.db")), o.datei(QStringLiteral("zweitname.pdf"))));
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("ordner")));
#ifdef Q_OS_UNIX
    QVERIFY(QFile::link(o.registry(), o.datei(QStringLiteral("verweis.ini"))));
    QVERIFY(QFile::link(o.datei(QStringLiteral("buch.db")), o.datei(QStringLiteral("verweis.pdf"))));
    QVERIFY(QFile::link(o.datei(QStringLiteral("weg")), o.datei(QStringLiteral("fort.pdf"))));
    QCOMPARE(::mkfifo(QFile::encodeName(o.datei(QStringLiteral("fifo"))).constData(), 0600), 0);
#else
    // QFile::link makes Explorer shortcuts there, which no program follows.
    if (ziel.startsWith(QLatin1String("verweis")) || ziel == QLatin1String("fort.pdf") || ziel == QLatin1String("fifo"))
        QSKIP("symbolic links and FIFOs are tried on Linux");
#endif
    // As the programs do: the registry guarded and loaded, the books read.
    SchuelerVerzeichnis s;
    QString fehler;
    registrierungSchuetzen(o.registry());
    QVERIFY(Registrierung(o.pfad()).laden(s, fehler));
    QVERIFY(QDir::setCurrent(o.pfad()));
    alleSchuelerLesen(s, [] { return kJetzt; });
    const QByteArray buchVorher = o.lesen(QStringLiteral("buch.db"));
    // Meanwhile another program replaced the registry (a new file) and
    // registered Ben with a book the trainer has not filled yet, and the
    // goals were written.
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    if (tag.contains(QLatin1String("after loading"))) {
        QVERIFY(QFile::remove(o.registry()));
        o.registrySchreiben(o.lesen(QStringLiteral("andere/Korvanta Supervisor.ini")) + "0 = Anna-#-buch.db\n"
                            + "1 = Ben-#-spaeter.db\n");
        o.schreiben(QStringLiteral("spaeter.db"), "");
        o.schreiben(QStringLiteral("Korvanta Supervisor.ziele"), "[ZIELE]\n0 = Ben-#-50\n");
#ifdef Q_OS_UNIX
        QVERIFY(QFile::link(o.datei(QStringLiteral("Korvanta Supervisor.ziele")),
                            o.datei(QStringLiteral("ziele-verweis.csv"))));
#endif
    }
#ifndef Q_OS_UNIX
    if (tag.contains(QLatin1String("link to the goals")))
        QSKIP("symbolic links are tried on Linux");
#endif

    const QString pfad = o.datei(ziel);
    const QFileInfo vorher(pfad);
    const QByteArray inhaltVorher = vorher.isFile() ? o.lesen(ziel) : QByteArray();
    QString warum;
    const bool ok = ausgabeErsetzen(pfad, "%PDF-1.4 neu", warum);
    if (grund.isEmpty()) {
        QVERIFY2(ok, qPrintable(warum));
        QCOMPARE(o.lesen(ziel), QByteArray("%PDF-1.4 neu"));
        return;
    }
    QVERIFY(!ok);
    QVERIFY2(warum.contains(grund), qPrintable(warum));
    QCOMPARE(o.lesen(QStringLiteral("buch.db")), buchVorher);
    QCOMPARE(QFileInfo(pfad).exists(), vorher.exists());
    if (vorher.isFile())
        QCOMPARE(o.lesen(ziel), inhaltVorher);
}

// A book in WAL mode registered through a link: SQLite keeps its log beside
// the real file, and a run written there while the trainer keeps the book
// open is seen by the next refresh, not hidden by the kept reading.
void TestStoerungen::walBuchUeberVerweis()
{
#ifndef Q_OS_UNIX
    QSKIP("symbolic links are tried on Linux");
#endif
    TestOrdner echt, o;
    buch(echt.datei(QStringLiteral("buch.db")), 3, Buchform{{}, 0, QStringLiteral("WAL"), 0});
    QVERIFY(QFile::link(echt.datei(QStringLiteral("buch.db")), o.datei(QStringLiteral("buch.db"))));
    SchuelerVerzeichnis s;
    s.setzen(QStringLiteral("Anna"), o.datei(QStringLiteral("buch.db")));
    Buchspeicher speicher;
    // The book counts as long unchanged: what is kept is what is given back.
    speicher.setDateiuhr([] { return dateizeitJetzt() + 2 * Buchspeicher::kRuhezeitNs; });
    Lesebegleiter b;
    b.speicher = &speicher;
    sqlite3* trainer = nullptr;
    QVERIFY(sql(echt.datei(QStringLiteral("buch.db")), "PRAGMA wal_autocheckpoint = 0", &trainer));
    const auto erst = alleSchuelerLesen(s, [] { return kJetzt; }, b);
    QCOMPARE(erst[0].second.Ergebnisse_alle_Aufgaben_Gesamt, 15);
    QCOMPARE(speicher.abgelegt(), 1);
    QCOMPARE(sqlite3_exec(trainer, "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 08:30:00', '7-7-0-1:00')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QVERIFY(QFileInfo(echt.datei(QStringLiteral("buch.db-wal"))).size() > 0);
    const auto danach = alleSchuelerLesen(s, [] { return QStringLiteral("2026-03-10 09:00:05"); }, b);
    sqlite3_close(trainer);
    QCOMPARE(danach[0].second.Ergebnisse_alle_Aufgaben_Gesamt, 22);
    QCOMPARE(danach, alleSchuelerLesen(s, [] { return QStringLiteral("2026-03-10 09:00:05"); }));
}

void TestStoerungen::buchspeicherGibtNurGleichesZurueck_data()
{
    QTest::addColumn<QString>("spaeter");
    QTest::addColumn<bool>("geaendert");
    QTest::addColumn<bool>("vollstaendig");
    QTest::addColumn<qint64>("ruheNs"); // how long the book had not changed when it was looked at
    QTest::addColumn<bool>("zurueck");
    const qint64 ruhig = Buchspeicher::kRuhezeitNs;
    QTest::newRow("same content, same day") << "2026-03-10 18:00:00" << false << true << ruhig << true;
    QTest::newRow("a new day, past the first entry's time") << "2026-03-11 18:00:00" << false << true << ruhig << true;
    QTest::newRow("a week on, before the first entry's time") << "2026-03-17 07:00:00" << false << true << ruhig
                                                              << true;
    QTest::newRow("the content changed") << "2026-03-10 18:00:00" << true << true << ruhig << false;
    QTest::newRow("a reading cut short") << "2026-03-10 18:00:00" << false << false << ruhig << false;
    QTest::newRow("changed just before it was looked at")
        << "2026-03-10 18:00:00" << false << true << ruhig - 1'000'000 << false;
}

// The store gives back a kept reading only where a fresh one gives the same,
// at whatever moment it is asked.
void TestStoerungen::buchspeicherGibtNurGleichesZurueck()
{
    QFETCH(QString, spaeter);
    QFETCH(bool, geaendert);
    QFETCH(bool, vollstaendig);
    QFETCH(qint64, ruheNs);
    TestOrdner o;
    const QString pfad = o.datei(QStringLiteral("b.db"));
    buch(pfad, 5);
    Buchspeicher speicher;
    Dateikennung k = dateikennung(pfad);
    QVERIFY(k.zaehler > 0);
    Leseauskunft auskunft;
    const Schuelerstatistik s = Datenbankabfrage(pfad, kJetzt, {}, -1, &auskunft);
    QVERIFY(auskunft.auszug);
    if (!vollstaendig)
        auskunft.auszug.reset();
    speicher.ablegen(pfad, k, k.zuletztGeaendert() + ruheNs, kJetzt, s, auskunft);
    if (geaendert)
        k.zaehler += 1;
    const auto kept = speicher.holen(pfad, k, spaeter);
    QFETCH(bool, zurueck);
    QCOMPARE(kept.has_value(), zurueck);
    if (kept)
        QCOMPARE(*kept, Datenbankabfrage(pfad, spaeter));
}

// Without a limit from the caller the step limit grows with the book's size:
// a book of a megabyte is stopped later than a small one.
void TestStoerungen::schrittgrenzeWaechstMitDemBuch()
{
    TestOrdner o;
    const QString pfad = o.datei(QStringLiteral("gross.db"));
    {
        Buchschreiber b(pfad);
        b.ausfuehren(QStringLiteral("CREATE TABLE Polster(x); INSERT INTO Polster VALUES (zeroblob(1500000)); "
                                    "DROP TABLE Aufgaben; CREATE VIEW Aufgaben AS WITH RECURSIVE n(i) AS (SELECT 1 "
                                    "UNION ALL SELECT i + 1 FROM n) SELECT i FROM n"));
    }
    const qint64 millionen = leseschritteFuer(QFileInfo(pfad).size()) / 1'000'000;
    QVERIFY(millionen > kLeseschritteGrund / 1'000'000);
    const auto s = Datenbankabfrage(pfad, kJetzt);
    QVERIFY2(s.Fehler.contains(QStringLiteral("mehr als %1 Millionen Leseschritte").arg(millionen)),
             qPrintable(s.Fehler));
}

QTEST_GUILESS_MAIN(TestStoerungen)
#include "test_stoerungen.moc"
