// Bad files and books: nothing crashes, nothing hangs beyond the lock wait,
// no registry entry is lost, and the user sees what happened.

#include "fixtures.h"
#include "register/registrierung.h"
#include "lesen/alle_schueler.h"
#include "lesen/datenbankabfrage.h"
#include "auswertung/uebersichten.h"

#include <QRandomGenerator>
#include <QTest>

#include <sqlite3.h>

namespace {

const QString kJetzt = QStringLiteral("2026-03-10 09:00:00");

// A book of 66 days, three runs a day; then the SQL, if given, run on it.
void normalesBuch(const QString& pfad, const QString& danach = {})
{
    Buchschreiber b(pfad);
    b.aufgaben(20);
    for (int i = 199; i >= 0; --i) // oldest first: 66 days back to today, 3 runs a day
        b.log(QDate(2026, 3, 10).addDays(-i / 3).toString(QStringLiteral("yyyy-MM-dd 08:00:00")),
              QStringLiteral("5-4-1-2:00"));
    if (!danach.isEmpty())
        b.ausfuehren(danach);
}

// The trainer program with the book open: runs its SQL on a connection of
// its own and keeps it open (an open transaction included) until it goes;
// closing rolls back what was not committed.
struct Trainer
{
    sqlite3* db = nullptr;
    Trainer(const QString& pfad, const QByteArray& sql)
    {
        QVERIFY(sqlite3_open(pfad.toUtf8().constData(), &db) == SQLITE_OK);
        QVERIFY2(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK, sqlite3_errmsg(db));
    }
    ~Trainer() { sqlite3_close(db); }
};

// One more practice run today: 7 tasks.
const QByteArray kEinLauf = "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 08:30:00', '7-7-0-1:00')";

} // namespace

class TestRobustheit : public QObject
{
    Q_OBJECT

private slots:
    void keineBuecher_data();
    void keineBuecher();
    void beschaedigteBuecher_data();
    void beschaedigteBuecher();
    void tabellenFehlen_data();
    void tabellenFehlen();
    void endloseSichten_data();
    void endloseSichten();
    void walModusMitWalDatei();
    void walDateiEinesAbgestuerztenTrainersBleibt();
    void walSchreiberSperrtLeserNicht();
    void jahrhunderteAlterErsterEintrag();
    void besonderePfade_data();
    void besonderePfade();
    void grosseRegistrierung();
    void geloeschteRegistrierungWirdNieLeerUeberschrieben();
};

// Not a regular file: the missing-book prompt applies.
void TestRobustheit::keineBuecher_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::newRow("folder") << "ORDNER";
    QTest::newRow("device") << "/dev/null";
    QTest::newRow("empty path") << "";
    QTest::newRow("missing") << "/gibt/es/nicht.db";
}

void TestRobustheit::keineBuecher()
{
    QFETCH(QString, pfad);
    TestOrdner o;
    if (pfad == QLatin1String("ORDNER"))
        pfad = o.pfad();
    QVERIFY(!uebungsbuchVorhanden(pfad));
    SchuelerVerzeichnis s;
    s.setzen(QStringLiteral("X"), pfad);
    QCOMPARE(fehlendeBuecher(s), QStringList{"X"});
    // Gone after that check, when the books are read: the student stays,
    // marked as one whose book cannot be read.
    const Statistiken gelesen = alleSchuelerLesen(s, [] { return kJetzt; });
    QCOMPARE(gelesen.size(), 1);
    QCOMPARE(gelesen[0].first, QStringLiteral("X"));
    QCOMPARE(gelesen[0].second.Fehler, QStringLiteral("Übungsbuch existiert nicht mehr"));
}

void TestRobustheit::beschaedigteBuecher_data()
{
    QTest::addColumn<QString>("art");
    QTest::newRow("random bytes") << "zufall";
    QTest::newRow("truncated to its first page") << "gekuerzt";
    QTest::newRow("pages overwritten") << "ueberschrieben";
    QTest::newRow("header only") << "kopf";
}

// Whatever part of the reading fails, the student keeps a column: either a
// "FEHLER: " label, or the book's label with what could be read.
void TestRobustheit::beschaedigteBuecher()
{
    QFETCH(QString, art);
    TestOrdner o;
    const QString pfad = o.datei("b.db");
    normalesBuch(pfad);
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray inhalt = f.readAll();
    QRandomGenerator zufall(7);
    if (art == QLatin1String("zufall")) {
        for (char& c : inhalt)
            c = char(zufall.bounded(256));
    } else if (art == QLatin1String("gekuerzt")) {
        inhalt.truncate(4096);
    } else if (art == QLatin1String("ueberschrieben")) {
        for (qsizetype i = 4096 + 100; i < inhalt.size(); i += 7)
            inhalt[i] = char(zufall.bounded(256));
    } else {
        inhalt.truncate(100);
    }
    f.resize(0);
    f.write(inhalt);
    f.close();

    const auto s = Datenbankabfrage(pfad, kJetzt);
    if (s.Fehler.isEmpty()) {
        QCOMPARE(s.Filename, QStringLiteral("b"));
    } else {
        // The key figures say why, where the book's label would stand.
        QCOMPARE(uebungsbuchText(s), QStringLiteral("FEHLER: ") + s.Fehler);
        QVERIFY(s.Ergebnisse_alle_list.isEmpty());
    }
    if (art == QLatin1String("zufall"))
        QCOMPARE(uebungsbuchText(s), QStringLiteral("FEHLER: Die Datei ist kein Übungsbuch"));
}

void TestRobustheit::tabellenFehlen_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("filename");
    QTest::addColumn<int>("tage");
    QTest::newRow("no Aufgaben") << "DROP TABLE Aufgaben" << "FEHLER: Im Übungsbuch fehlt die Tabelle Aufgaben" << 0;
    QTest::newRow("no Log") << "DROP TABLE Log" << "b" << 0;
    QTest::newRow("no Karteikasten") << "DROP TABLE Karteikasten" << "b" << 0;
    QTest::newRow("Log without Rowid_Log") << "ALTER TABLE Log RENAME COLUMN Rowid_Log TO Nr" << "b" << 0;
    QTest::newRow("Log with four columns") << "ALTER TABLE Log DROP COLUMN Lektion" << "b" << 0;
    QTest::newRow("Aufgaben a view") << "DROP TABLE Aufgaben; CREATE VIEW Aufgaben AS SELECT 1" << "b" << 68;
}

void TestRobustheit::tabellenFehlen()
{
    QFETCH(QString, sql);
    QFETCH(QString, filename);
    QFETCH(int, tage);
    TestOrdner o;
    normalesBuch(o.datei("b.db"), sql);
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    QCOMPARE(uebungsbuchText(s), filename);
    QCOMPARE(s.Ergebnisse_alle_list.size(), tage);
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_Gesamt), QString::fromLatin1(tage ? "06:40:00" : "-"));
}

// Tables that are views without end: reading stops after a generous number
// of steps, and the book is marked like any unreadable one.
void TestRobustheit::endloseSichten_data()
{
    const QString endlos = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QString>("warnung");
    QTest::newRow("Aufgaben") << "DROP TABLE Aufgaben; CREATE VIEW Aufgaben AS " + endlos + "SELECT i FROM n"
                              << "Lesen abgebrochen: mehr als " << "";
    QTest::newRow("Log") << "ALTER TABLE Log RENAME TO Alt; CREATE VIEW Log AS " + endlos
                                + "SELECT i AS Rowid_Log, '2026-03-09 08:00:00' AS Zeitpunkt, 1, 2, '1-1-0-1:00' FROM n"
                         << "" << "Auswertung abgebrochen (Lesen abgebrochen: mehr als ";
    QTest::newRow("Karteikasten") << "ALTER TABLE Karteikasten RENAME TO Alt; CREATE VIEW Karteikasten AS " + endlos
                                         + "SELECT i AS Rowid_KK, '2026-03-01' AS Zeitpunkt, i AS Rowid_A, 1 AS KK FROM n"
                                  << "" << "Auswertung am 2026-03-10 abgebrochen (Lesen abgebrochen: mehr als ";
}

void TestRobustheit::endloseSichten()
{
    QFETCH(QString, sql);
    QFETCH(QString, fehler);
    QFETCH(QString, warnung);
    TestOrdner o;
    normalesBuch(o.datei("b.db"), sql);
    int meldungen = 0;
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt, [&] { return ++meldungen > 0; });
    QVERIFY2(fehler.isEmpty() ? s.Fehler.isEmpty() : s.Fehler.startsWith(fehler), qPrintable(s.Fehler));
    QVERIFY2(warnung.isEmpty() ? s.Warnung.isEmpty() : s.Warnung.startsWith(warnung), qPrintable(s.Warnung));
    QVERIFY(meldungen > 0); // the caller heard of it while it lasted

    // A caller that asks to stop stops the reading at once.
    const auto gestoppt = Datenbankabfrage(o.datei("b.db"), kJetzt, [] { return false; });
    QVERIFY2((gestoppt.Fehler + gestoppt.Warnung).contains(QStringLiteral("Lesen abgebrochen")),
             qPrintable(gestoppt.Fehler + gestoppt.Warnung));
}

void TestRobustheit::walModusMitWalDatei()
{
    TestOrdner o;
    const QString pfad = o.datei("wal.db");
    normalesBuch(pfad);
    Trainer trainer(pfad, "PRAGMA journal_mode=WAL; " + kEinLauf);
    QVERIFY(QFile::exists(pfad + "-wal")); // the trainer keeps it open: not checkpointed
    const auto s = Datenbankabfrage(pfad, kJetzt);
    QCOMPARE(s.Ergebnisse_alle_list.first().AZAufg, 5 * 3 + 7);
}

void TestRobustheit::walDateiEinesAbgestuerztenTrainersBleibt()
{
    // The trainer crashed with practice runs still in the -wal file: the book
    // and its -wal are the trainer's to merge, and reading leaves both as
    // they are (a read-write connection would merge and delete the -wal).
    TestOrdner o;
    const QString schreibend = o.datei("offen.db");
    normalesBuch(schreibend);
    const QString pfad = o.datei("abgestuerzt.db");
    {
        Trainer trainer(schreibend, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; " + kEinLauf);
        // What a crash leaves: the book and its -wal, no -shm.
        QVERIFY(QFile::copy(schreibend, pfad));
        QVERIFY(QFile::copy(schreibend + "-wal", pfad + "-wal"));
    }
    const QByteArray buch = o.lesen("abgestuerzt.db");
    const QByteArray wal = o.lesen("abgestuerzt.db-wal");
    QVERIFY(wal.size() > 0);

    const auto s = Datenbankabfrage(pfad, kJetzt);
    QCOMPARE(s.Ergebnisse_alle_list.first().AZAufg, 5 * 3 + 7); // the -wal was read
    QCOMPARE(o.lesen("abgestuerzt.db"), buch);
    QCOMPARE(o.lesen("abgestuerzt.db-wal"), wal);
}

void TestRobustheit::walSchreiberSperrtLeserNicht()
{
    // In WAL mode a writer in the middle of a transaction does not block
    // readers: the figures are the last committed state, without waiting.
    TestOrdner o;
    const QString pfad = o.datei("wal.db");
    normalesBuch(pfad);
    Trainer trainer(pfad, "PRAGMA journal_mode=WAL; BEGIN EXCLUSIVE; " + kEinLauf);
    int wartemeldungen = 0;
    const auto s = Datenbankabfrage(pfad, kJetzt, [&] { ++wartemeldungen; return true; });
    QCOMPARE(wartemeldungen, 0);
    QCOMPARE(s.Ergebnisse_alle_list.first().AZAufg, 5 * 3);
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_Gesamt, 1000);
}

// A first entry dated in year 1 walks every day since then: about 740,000
// records, bounded; the step back from 0001-01-01 fails after its record.
void TestRobustheit::jahrhunderteAlterErsterEintrag()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei("alt.db"));
        b.log(QStringLiteral("0001-01-02 00:00:00"), QStringLiteral("1-1-0-0:10"));
        b.log(QStringLiteral("2026-03-09 10:00:00"), QStringLiteral("3-2-1-1:10"));
    }
    const auto s = Datenbankabfrage(o.datei("alt.db"), kJetzt);
    QCOMPARE(s.Ergebnisse_alle_list.size(), QDate(1, 1, 1).daysTo(QDate(2026, 3, 10)) + 1);
    QCOMPARE(s.Ergebnisse_alle_list.last().Tagdatum(), QStringLiteral("0001-01-01"));
    QCOMPARE(s.Ergebnisse_alle_list[1].AZAufg, 3);
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_Gesamt), QStringLiteral("-"));
    // Every day down to the first there is was walked; the sums are missing.
    QCOMPARE(s.Warnung, QStringLiteral("Auswertung nach dem letzten Tag abgebrochen (kein Tag vor dem 0001-01-01); "
                                       "alle Summen fehlen"));
}

void TestRobustheit::besonderePfade_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("spaces") << "Mein Buch 1.db" << "Mein Buch 1";
    QTest::newRow("umlauts") << "Übungen für Jörg.db" << "Übungen für Jörg";
    QTest::newRow("hash") << "nr#5.db" << "nr#5";
#ifndef Q_OS_WIN // names Windows does not allow
    QTest::newRow("question mark") << "was?.db" << "was?";
    QTest::newRow("file: prefix, relative") << "file:buch.db" << "file:buch";
    QTest::newRow("file: with URI parameters") << "file:buch.db?mode=memory" << "file:buch";
#endif
}

void TestRobustheit::besonderePfade()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    TestOrdner o;
    normalesBuch(o.datei(name));
    const QString vorher = QDir::currentPath();
    QDir::setCurrent(o.pfad());
    const auto relativ = Datenbankabfrage(name, kJetzt);
    QDir::setCurrent(vorher);
    const auto absolut = Datenbankabfrage(o.datei(name), kJetzt);
    // As Windows writes it: C:\Users\…\name (the same path elsewhere).
    const auto nativ = Datenbankabfrage(QDir::toNativeSeparators(o.datei(name)), kJetzt);
    for (const auto& s : {relativ, absolut, nativ}) {
        QCOMPARE(s.Filename, label);
        QCOMPARE(s.Vorhandene_Aufgaben, 20);
        QCOMPARE(s.Ergebnisse_alle_Aufgaben_Gesamt, 1000);
    }
}

void TestRobustheit::grosseRegistrierung()
{
    TestOrdner o;
    QByteArray text = "# " + QByteArray(200000, 'x') + "\n[USER]\n";
    for (int i = 0; i < 30000; ++i)
        text += QByteArray::number(i) + " = Schüler " + QByteArray::number(i) + "-#-/daten/buch" + QByteArray::number(i) + ".db\n";
    QVERIFY(text.size() > 1024 * 1024);
    o.registrySchreiben(text);
    const Registrierung r(o.pfad());
    QString fehler;
    QVERIFY(r.hinzufuegen(QStringLiteral("Neu"), QStringLiteral("n.db"), fehler));
    SchuelerVerzeichnis s;
    QVERIFY(r.laden(s, fehler));
    QCOMPARE(s.size(), 30001);
    QCOMPARE(s.eintraege()[29999].second, QStringLiteral("/daten/buch29999.db"));
    QCOMPARE(s.eintraege().last(), (QPair<QString, QString>{"Neu", "n.db"}));
}

// A registry that is gone reads as empty, but a change never takes it for
// an empty one: writing back only the new student would make the others'
// loss final if the file was only away for a moment.
void TestRobustheit::geloeschteRegistrierungWirdNieLeerUeberschrieben()
{
    TestOrdner o;
    o.registrySchreiben("[USER]\n0 = A-#-a.db\n");
    const Registrierung r(o.pfad());
    QFile::remove(o.registry());
    SchuelerVerzeichnis s;
    QString fehler;
    QVERIFY(r.laden(s, fehler));
    QVERIFY(s.isEmpty());
    QVERIFY(!r.hinzufuegen(QStringLiteral("B"), QStringLiteral("b.db"), fehler));
    QVERIFY2(fehler.startsWith(QStringLiteral("Die Registrierungsdatei")) && fehler.contains(u"fehlt"),
             qPrintable(fehler));
    qsizetype entfernt = 0;
    QVERIFY(!r.entfernen(QStringLiteral("A"), entfernt, fehler));
    QVERIFY(!QFileInfo::exists(o.registry()));
}

QTEST_GUILESS_MAIN(TestRobustheit)
#include "test_robustheit.moc"
