// Books read side by side give exactly what reading them one after the
// other gives, in the same order, whichever finishes first; a book that
// fails (garbage, locked, gone, a view without end) fails alone.

#include "fixtures.h"
#include "lesen/alle_schueler.h"
#include "lesen/buchspeicher.h"

#include <QTest>

#include <sqlite3.h>

namespace {

const QString kJetzt = QStringLiteral("2026-03-10 09:00:00");

// tage days of practice up to today, laeufe runs a day, with a card box.
void buch(const QString& pfad, int tage, int laeufe, const Buchform& form = {})
{
    Buchschreiber b(pfad, true, form);
    b.aufgaben(30);
    b.beginnen();
    for (int t = tage - 1; t >= 0; --t) {
        const QDate tag = QDate(2026, 3, 10).addDays(-t);
        for (int l = 0; l < laeufe; ++l)
            b.log(tag.toString(QStringLiteral("yyyy-MM-dd 0%1:15:00")).arg(l % 9 + 1),
                  QStringLiteral("%1-%2-0-%3:07").arg(3 + (t + l) % 7).arg(2 + (t * l) % 2).arg(l + 1));
        if (t % 5 == 0)
            b.karteikasten(tag.toString(QStringLiteral("yyyy-MM-dd 10:00:00")));
    }
    b.abschliessen();
}

// A class whose first books are the largest: read side by side, the later
// (small) books are done first. Among them books that cannot be read.
SchuelerVerzeichnis klasse(const TestOrdner& o, int anzahl)
{
    SchuelerVerzeichnis s;
    for (int i = 0; i < anzahl; ++i) {
        const QString name = QStringLiteral("Schüler %1").arg(i, 2, 10, QChar(u'0'));
        const QString pfad = o.datei(QStringLiteral("b%1.db").arg(i));
        if (i % 7 == 3)
            o.schreiben(QStringLiteral("b%1.db").arg(i), QByteArray("kein Übungsbuch\n").repeated(100));
        else if (i % 7 == 5)
            Buchschreiber(pfad, false).ausfuehren(QStringLiteral("CREATE TABLE Fremd(x)"));
        else
            buch(pfad, std::max(1, 400 - 10 * i), 1 + i % 3, Buchform{{}, 0, i % 2 ? QStringLiteral("WAL") : QString(), 0});
        s.setzen(name, pfad);
    }
    s.setzen(QStringLiteral("Weg"), o.datei(QStringLiteral("gibt-es-nicht.db")));
    return s;
}

Statistiken lesen(const SchuelerVerzeichnis& s, int leser, QList<int>* fortschritt = nullptr)
{
    Lesebegleiter b;
    b.leser = leser;
    if (fortschritt) {
        b.zwischendurch = [fortschritt](int fertig, int, const QString&) {
            fortschritt->append(fertig);
            return true;
        };
    }
    return alleSchuelerLesen(s, [] { return kJetzt; }, b);
}

} // namespace

class TestNebeneinander : public QObject
{
    Q_OBJECT

private slots:
    void wieNacheinander_data();
    void wieNacheinander();
    void gesperrtesBuchSperrtNurSich();
    void abbrechen();
    void gespeichertWieFrischGelesen();
    void gesperrtGelesenesWirdNichtGespeichert();
    void mehrLeserNurWennSieWarten_data();
    void mehrLeserNurWennSieWarten();
};

void TestNebeneinander::wieNacheinander_data()
{
    QTest::addColumn<int>("leser");
    QTest::newRow("2 readers") << 2;
    QTest::newRow("5 readers") << 5;
    QTest::newRow("16 readers") << 16;
    QTest::newRow("default") << 0;
}

void TestNebeneinander::wieNacheinander()
{
    QFETCH(int, leser);
    TestOrdner o;
    const SchuelerVerzeichnis s = klasse(o, 30);
    const Statistiken nacheinander = lesen(s, 1);
    QCOMPARE(nacheinander.size(), 31);
    QVERIFY(!nacheinander[3].second.Fehler.isEmpty());
    QVERIFY(!nacheinander[5].second.Fehler.isEmpty());
    QCOMPARE(nacheinander.last().second.Fehler, QStringLiteral("Übungsbuch existiert nicht mehr"));
    QVERIFY(nacheinander[0].second.Ergebnisse_alle_list.size() >= 400);

    QList<int> fortschritt;
    const Statistiken nebeneinander = lesen(s, leser, &fortschritt);
    QCOMPARE(nebeneinander.size(), nacheinander.size());
    for (qsizetype i = 0; i < nacheinander.size(); ++i) {
        QCOMPARE(nebeneinander[i].first, nacheinander[i].first);
        QVERIFY2(nebeneinander[i].second == nacheinander[i].second, qPrintable(nacheinander[i].first));
    }
    // The count of books done only grows, and never reaches past the class.
    for (qsizetype i = 1; i < fortschritt.size(); ++i)
        QVERIFY(fortschritt[i] >= fortschritt[i - 1]);
    if (!fortschritt.isEmpty())
        QVERIFY(fortschritt.last() <= 31);
}

// The trainer holds a write lock on one book: that book waits its time and
// is marked, the others are read meanwhile.
void TestNebeneinander::gesperrtesBuchSperrtNurSich()
{
    TestOrdner o;
    SchuelerVerzeichnis s;
    for (int i = 0; i < 6; ++i) {
        buch(o.datei(QStringLiteral("b%1.db").arg(i)), 50 + i, 2);
        s.setzen(QStringLiteral("S%1").arg(i), o.datei(QStringLiteral("b%1.db").arg(i)));
    }
    sqlite3* trainer = nullptr;
    QCOMPARE(sqlite3_open(o.datei(QStringLiteral("b2.db")).toUtf8().constData(), &trainer), SQLITE_OK);
    QCOMPARE(sqlite3_exec(trainer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QStringList wartendAuf;
    Lesebegleiter b;
    b.zwischendurch = [&](int fertig, int gesamt, const QString& name) {
        // Once all others are done, the locked book is the one waited for.
        if (fertig == gesamt - 1 && !wartendAuf.contains(name))
            wartendAuf << name;
        return true;
    };
    const Statistiken nebeneinander = alleSchuelerLesen(s, [] { return kJetzt; }, b);
    const Statistiken nacheinander = lesen(s, 1);
    sqlite3_exec(trainer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(trainer);

    QCOMPARE(wartendAuf, QStringList{"S2"});
    QVERIFY(!nebeneinander[2].second.Fehler.isEmpty());
    for (qsizetype i = 0; i < nacheinander.size(); ++i) {
        QVERIFY2(nebeneinander[i].second == nacheinander[i].second, qPrintable(nacheinander[i].first));
        if (i != 2)
            QVERIFY(nebeneinander[i].second.Fehler.isEmpty());
    }
}

// Stopped at the first word: with one reader the book being read is marked
// as broken off, the books not begun as not read.
void TestNebeneinander::abbrechen()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei(QStringLiteral("endlos.db")));
        b.ausfuehren(QStringLiteral("DROP TABLE Log; CREATE VIEW Log AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                    "SELECT i + 1 FROM n) SELECT i AS Rowid_Log, 'x' AS Zeitpunkt, 1, 2, 3 FROM n"));
    }
    buch(o.datei(QStringLiteral("a.db")), 10, 1);
    SchuelerVerzeichnis s;
    s.setzen(QStringLiteral("A Ende"), o.datei(QStringLiteral("endlos.db")));
    s.setzen(QStringLiteral("B"), o.datei(QStringLiteral("a.db")));
    s.setzen(QStringLiteral("C"), o.datei(QStringLiteral("a.db")));
    Lesebegleiter b;
    b.leser = 1;
    b.zwischendurch = [](int, int, const QString&) { return false; };
    const Statistiken gelesen = alleSchuelerLesen(s, [] { return kJetzt; }, b);
    QCOMPARE(gelesen.size(), 3);
    QCOMPARE(gelesen[0].second.Warnung, QStringLiteral("Auswertung abgebrochen (Lesen abgebrochen); keine Tage und keine Summen"));
    QCOMPARE(gelesen[1].second.Fehler, QStringLiteral("Lesen abgebrochen"));
    QCOMPARE(gelesen[2].second.Fehler, QStringLiteral("Lesen abgebrochen"));
}

// A refresh that keeps the readings gives at every step what reading every
// book afresh gives: unchanged books come from the store, a book the trainer
// wrote to (into the book or only its write-ahead log), a new day, or the
// clock passing the time of a book's first entry are read anew.
void TestNebeneinander::gespeichertWieFrischGelesen()
{
    TestOrdner o;
    SchuelerVerzeichnis s;
    // First entries at 01:15 (see buch()); one book in WAL mode.
    buch(o.datei(QStringLiteral("a.db")), 30, 2);
    buch(o.datei(QStringLiteral("b.db")), 20, 1, Buchform{{}, 0, QStringLiteral("WAL"), 0});
    buch(o.datei(QStringLiteral("c.db")), 1, 1);
    s.setzen(QStringLiteral("A"), o.datei(QStringLiteral("a.db")));
    s.setzen(QStringLiteral("B"), o.datei(QStringLiteral("b.db")));
    s.setzen(QStringLiteral("C"), o.datei(QStringLiteral("c.db")));
    Buchspeicher speicher;
    // The books count as long unchanged whenever they are looked at.
    speicher.setDateiuhr([] { return dateizeitJetzt() + 2 * Buchspeicher::kRuhezeitNs; });
    qint64 trefferVorher = 0;
    const auto schritt = [&](const QString& jetzt, qint64 treffer, const char* wann) {
        Lesebegleiter b;
        b.speicher = &speicher;
        const Statistiken gespeichert = alleSchuelerLesen(s, [&] { return jetzt; }, b);
        const Statistiken frisch = alleSchuelerLesen(s, [&] { return jetzt; });
        QVERIFY2(gespeichert == frisch, wann);
        QVERIFY2(speicher.treffer() - trefferVorher == treffer,
                 qPrintable(QStringLiteral("%1: %2 kept readings, expected %3")
                                .arg(QLatin1String(wann))
                                .arg(speicher.treffer() - trefferVorher)
                                .arg(treffer)));
        trefferVorher = speicher.treffer();
    };
    schritt(QStringLiteral("2026-03-10 09:00:00"), 0, "first refresh");
    schritt(QStringLiteral("2026-03-10 09:00:05"), 3, "nothing changed");
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(o.datei(QStringLiteral("a.db")).toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 09:00:06', '9-9-0-1:00')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    }
    schritt(QStringLiteral("2026-03-10 09:00:10"), 2, "a practice run in A");
    {
        // A trainer writing to a WAL book: the book file stays as it was.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(o.datei(QStringLiteral("b.db")).toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
        QCOMPARE(sqlite3_exec(db, "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 09:00:11', '4-4-0-0:30')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        schritt(QStringLiteral("2026-03-10 09:00:15"), 2, "a run in B's write-ahead log, trainer still open");
        sqlite3_close(db);
    }
    schritt(QStringLiteral("2026-03-10 09:00:20"), 2, "B's trainer closed (the log checkpointed)");
    // What a book holds does not depend on the day: nothing to read.
    schritt(QStringLiteral("2026-03-11 00:30:00"), 3, "a new day");
    schritt(QStringLiteral("2026-03-11 01:00:00"), 3, "the same day, before the first entries' time");
    schritt(QStringLiteral("2026-03-11 01:15:00"), 3, "the time of the first entries reached");
    schritt(QStringLiteral("2026-03-11 23:59:59"), 3, "later that day");
    schritt(QStringLiteral("2026-03-09 12:00:00"), 3, "the clock set back a day");
}

// A book read while the trainer held it locked is read again next time.
void TestNebeneinander::gesperrtGelesenesWirdNichtGespeichert()
{
    TestOrdner o;
    buch(o.datei(QStringLiteral("a.db")), 10, 1);
    SchuelerVerzeichnis s;
    s.setzen(QStringLiteral("A"), o.datei(QStringLiteral("a.db")));
    Buchspeicher speicher;
    speicher.setDateiuhr([] { return dateizeitJetzt() + 2 * Buchspeicher::kRuhezeitNs; });
    Lesebegleiter b;
    b.speicher = &speicher;
    sqlite3* trainer = nullptr;
    QCOMPARE(sqlite3_open(o.datei(QStringLiteral("a.db")).toUtf8().constData(), &trainer), SQLITE_OK);
    QCOMPARE(sqlite3_exec(trainer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Statistiken gesperrt = alleSchuelerLesen(s, [] { return kJetzt; }, b);
    sqlite3_exec(trainer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(trainer);
    QVERIFY(!gesperrt[0].second.Fehler.isEmpty());
    const Statistiken danach = alleSchuelerLesen(s, [] { return kJetzt; }, b);
    QCOMPARE(speicher.treffer(), 0);
    QCOMPARE(speicher.abgelegt(), 1); // the second reading, whole
    QVERIFY(danach[0].second.Fehler.isEmpty());
    QCOMPARE(danach, alleSchuelerLesen(s, [] { return kJetzt; }));
}

void TestNebeneinander::mehrLeserNurWennSieWarten_data()
{
    QTest::addColumn<qint64>("prozessorzeit");
    QTest::addColumn<qint64>("dauer");
    QTest::addColumn<int>("kerne");
    QTest::addColumn<int>("leser");
    QTest::addColumn<int>("dazu");
    QTest::newRow("both cores busy") << 40LL << 20LL << 2 << 4 << 0;
    QTest::newRow("half of the cores busy") << 20LL << 20LL << 2 << 4 << 0;
    QTest::newRow("waiting: as many again") << 5LL << 20LL << 2 << 4 << 4;
    QTest::newRow("waiting with 8 cores") << 70LL << 20LL << 8 << 16 << 16;
    QTest::newRow("up to 32 in all") << 1LL << 20LL << 2 << 24 << 8;
    QTest::newRow("never beyond 32") << 0LL << 20LL << 2 << 32 << 0;
    QTest::newRow("no time passed") << 0LL << 0LL << 2 << 4 << 0;
}

void TestNebeneinander::mehrLeserNurWennSieWarten()
{
    QFETCH(qint64, prozessorzeit);
    QFETCH(qint64, dauer);
    QFETCH(int, kerne);
    QFETCH(int, leser);
    QTEST(zusaetzlicheLeser(prozessorzeit, dauer, kerne, leser), "dazu");
}

QTEST_GUILESS_MAIN(TestNebeneinander)
#include "test_nebeneinander.moc"
