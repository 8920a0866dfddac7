// What books held, kept between refreshes and starts, never gives a figure
// a fresh reading would not give: after every way a trainer or a person can
// change a book, the reading through the store equals a fresh reading on
// every figure of every table. A store that is damaged, foreign, of another
// form, locked or full is no error; two programs share one.

#include "auswertung/hilfe.h"
#include "auswertung/tabellenexport.h"
#include "auswertung/uebersichten.h"
#include "fixtures.h"
#include "lesen/alle_schueler.h"
#include "lesen/auszugformat.h"
#include "lesen/buchablage.h"
#include "lesen/buchspeicher.h"
#include "lesen/datenbankabfrage.h"
#include "stoerende_freigabe.h"
#include "tmpfs.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTest>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString kJetzt = QStringLiteral("2026-03-10 09:00:00");
// Books count as unchanged for long whenever they are looked at, so that a
// reading is kept (the rule about recent changes has its own test).
const auto kSpaeter = [] { return dateizeitJetzt() + 2 * Buchspeicher::kRuhezeitNs; };

bool sql(const QString& pfad, const QString& befehl)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(pfad).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    char* fehler = nullptr;
    const bool ok = sqlite3_exec(db, befehl.toUtf8().constData(), nullptr, nullptr, &fehler) == SQLITE_OK;
    if (!ok)
        qWarning("%s: %s", qPrintable(befehl), fehler);
    sqlite3_free(fehler);
    sqlite3_close(db);
    return ok;
}

// tage days of practice up to 2026-03-10, two runs a day, a card box.
void buch(const QString& pfad, int tage, int versatz = 0, const Buchform& form = {})
{
    Buchschreiber b(pfad, true, form);
    b.aufgaben(40);
    b.beginnen();
    for (int t = tage - 1; t >= 0; --t) {
        const QDate tag = QDate(2026, 3, 10).addDays(-t);
        b.log(tag.toString(QStringLiteral("yyyy-MM-dd 08:30:00")), QStringLiteral("%1-%2-1-4:05").arg(5 + (t + versatz) % 4).arg(4));
        b.log(tag.toString(QStringLiteral("yyyy-MM-dd 17:10:00")), QStringLiteral("3-2-1-2:30"));
        if (t % 3 == 0)
            b.karteikasten(tag.toString(QStringLiteral("yyyy-MM-dd 18:00:00")));
    }
    b.abschliessen();
}

#ifdef Q_OS_UNIX
struct Zeiten
{
    timespec zugriff, aenderung;
};
Zeiten zeitenVon(const QString& pfad)
{
    struct stat st;
    ::stat(QFile::encodeName(pfad).constData(), &st);
    return {st.st_atim, st.st_mtim};
}
void zeitenSetzen(const QString& pfad, const Zeiten& z)
{
    const timespec t[2] = {z.zugriff, z.aenderung};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), t, 0), 0);
}
#endif

// Every table the programs show, as their files would hold it.
QByteArray alleTabellen(const Statistiken& s, QDate heute)
{
    return alsCsv(tagebuchTabelle(s)) + alsCsv(kennzahlenTabelle(s)) + alsCsv(tageLangform(s, true))
        + alsCsv(kennzahlenJeSchueler(s, false)) + alsCsv(hilfeTabelle(s, heute, {}, true));
}

// One class, read as a program that starts anew reads it (the store on
// disk, a new session) and fresh.
class Klasse
{
public:
    explicit Klasse(const TestOrdner& ordner)
        : m_ordner(ordner)
        , m_ablage(std::make_shared<Buchablage>(ordner.datei(QStringLiteral("cache"))))
    {
    }

    void eintragen(const QString& name, const QString& datei) { m_schueler.setzen(name, m_ordner.datei(datei)); }
    const SchuelerVerzeichnis& schueler() const { return m_schueler; }
    std::shared_ptr<Buchablage> ablage() const { return m_ablage; }

    // A start: a new session on the store. Returns the readings given from
    // the store and those kept anew.
    std::pair<qint64, qint64> starten(const QString& jetzt, Statistiken& ergebnis)
    {
        Buchspeicher speicher(m_ablage);
        speicher.setDateiuhr(kSpaeter);
        Lesebegleiter b;
        b.speicher = &speicher;
        ergebnis = alleSchuelerLesen(m_schueler, [&] { return jetzt; }, b);
        speicher.sichern();
        return {speicher.treffer(), speicher.abgelegt()};
    }

    Statistiken frisch(const QString& jetzt) const { return alleSchuelerLesen(m_schueler, [&] { return jetzt; }); }

private:
    const TestOrdner& m_ordner;
    SchuelerVerzeichnis m_schueler;
    std::shared_ptr<Buchablage> m_ablage;
};

qint64 saetzeIn(const QString& datei)
{
    sqlite3* db = nullptr;
    qint64 n = -1;
    sqlite3_stmt* a = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM buecher", -1, &a, nullptr) == SQLITE_OK
        && sqlite3_step(a) == SQLITE_ROW)
        n = sqlite3_column_int64(a, 0);
    sqlite3_finalize(a);
    sqlite3_close(db);
    return n;
}

} // namespace

class TestZwischenspeicher : public QObject
{
    Q_OBJECT

private slots:
    void auszugGiltZuJederZeit_data();
    void auszugGiltZuJederZeit();
    void nieVeraltet();
    void einGeaendertesBuchUnterVielen();
    void kuerzlichGeaendertesWirdNichtBehalten();
    void grobeDateizeiten();
    void ablageUnbrauchbar_data();
    void ablageUnbrauchbar();
    void alteSaetzeGehen();
    void ablageAufVollerUndSchreibgeschuetzterPlatte();
    void zweiProgrammeEineAblage();
};

// A book's extract, packed and unpacked, gives at any later (or earlier)
// moment what reading the book then gives, for books of every shape.
void TestZwischenspeicher::auszugGiltZuJederZeit_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("haltbar");
    for (const char* art : {"gewoehnlich", "wal", "utf16", "leer", "erster-kaputt", "zusammenfassung-kaputt",
                            "ungeordnet", "zukunft", "weite-zukunft", "summe-zu-gross", "blob-und-zahl",
                            "fertig-seltsam", "heute-zuerst"})
        QTest::newRow(art) << QString::fromLatin1(art) << true;
    QTest::newRow("log-als-sicht") << QStringLiteral("log-als-sicht") << false;
}

void TestZwischenspeicher::auszugGiltZuJederZeit()
{
    QFETCH(QString, art);
    QFETCH(bool, haltbar);
    TestOrdner o;
    const QString pfad = o.datei(QStringLiteral("b.db"));
    Buchform form;
    if (art == QLatin1String("wal"))
        form.journal = QStringLiteral("WAL");
    if (art == QLatin1String("utf16"))
        form.kodierung = QStringLiteral("UTF-16le");
    buch(pfad, art == QLatin1String("leer") ? 0 : 40, 0, form);
    const QMap<QString, QString> aenderung{
        {"erster-kaputt", "UPDATE Log SET Zeitpunkt = '2026-02-30 08:30:00' WHERE Rowid_Log = (SELECT MIN(Rowid_Log) FROM Log)"},
        {"zusammenfassung-kaputt", "UPDATE Log SET Ergebnis = '5-4-x-1:00' WHERE Zeitpunkt LIKE '2026-03-03%'"},
        {"ungeordnet", "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-01 20:00:00', '9-9-0-9:59'), "
                       "('2026-02-20 07:00:00', '1-1-0-0:10'), ('2026-03-01 21:00:00', '2-2-0-0:20')"},
        {"zukunft", "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-12 08:00:00', '7-7-0-7:00')"},
        {"weite-zukunft", "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2028-01-01 08:00:00', '7-7-0-7:00')"},
        {"summe-zu-gross", "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-05 09:00:00', "
                           "'9223372036854775807-0-0-0:00')"},
        {"blob-und-zahl", "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES (CAST('2026-03-04 10:00:00' AS BLOB), "
                          "'4-4-0-1:00'), (20260304, '5-5-0-1:00'), (NULL, '6-6-0-1:00')"},
        {"fertig-seltsam", "INSERT INTO Karteikasten (Zeitpunkt, KK, Rowid_A) VALUES ('2026-03-0', 1, 1), "
                           "('2026-03-05 ü', 1, 2), ('2026-03-05', 1, 3), (x'00', 1, 4), ('2026-03-05', 1, 5)"},
        {"heute-zuerst", "DELETE FROM Log; INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 10:00:00', "
                         "'3-3-0-1:00'), ('2026-03-09 08:00:00', '1-1-0-0:30')"},
        {"log-als-sicht", "ALTER TABLE Log RENAME TO Lauf; CREATE VIEW Log AS SELECT * FROM Lauf"},
    };
    if (aenderung.contains(art))
        QVERIFY(sql(pfad, aenderung.value(art)));
    Leseauskunft auskunft;
    const Schuelerstatistik gelesen = Datenbankabfrage(pfad, kJetzt, {}, -1, &auskunft);
    QCOMPARE(bool(auskunft.auszug), haltbar);
    if (!haltbar)
        return;
    const auto auszug = auszugEntpacken(auszugVerpacken(*auskunft.auszug));
    QVERIFY(auszug);
    QCOMPARE(*auszug, *auskunft.auszug);
    // A damaged record gives nothing: any byte changed, or cut short.
    QByteArray verpackt = auszugVerpacken(*auskunft.auszug);
    for (qsizetype i = 0; i < verpackt.size(); i += std::max<qsizetype>(1, verpackt.size() / 40)) {
        QByteArray kaputt = verpackt;
        kaputt[i] = char(kaputt[i] ^ 0x10);
        QVERIFY2(!auszugEntpacken(kaputt), qPrintable(QStringLiteral("byte %1 changed").arg(i)));
    }
    QVERIFY(!auszugEntpacken(verpackt.chopped(1)));
    for (const char* jetzt : {"2026-03-10 09:00:00", "2026-03-10 08:29:59", "2026-03-10 08:30:00", "2026-03-10 23:59:59",
                              "2026-03-11 07:00:00", "2026-03-12 09:00:00", "2026-01-01 00:00:00", "2027-03-11 12:00:00",
                              "2028-01-02 12:00:00", "2031-06-01 12:00:00"}) {
        const QString zu = QString::fromLatin1(jetzt);
        Schuelerstatistik s;
        const bool reicht = auszugAuswerten(*auszug, zu, s);
        QCOMPARE(reicht, auszugReicht(*auszug, zu));
        if (!reicht) {
            QVERIFY2(auszug->spaeterMehr, jetzt); // only a log reaching past what was kept
            continue;
        }
        s.Filename = gelesen.Filename;
        QCOMPARE(s, Datenbankabfrage(pfad, zu));
    }
}

// The property: after each way a book can change, every start reads through
// the store exactly what a fresh reading gives; unchanged books come from
// the store, changed ones are read.
void TestZwischenspeicher::nieVeraltet()
{
#ifndef Q_OS_UNIX
    QSKIP("file times and numbers are set through POSIX calls");
#else
    TestOrdner o;
    Klasse k(o);
    buch(o.datei(QStringLiteral("a.db")), 60);
    buch(o.datei(QStringLiteral("b.db")), 30, 1, Buchform{{}, 0, QStringLiteral("WAL"), 0});
    buch(o.datei(QStringLiteral("c.db")), 45, 2);
    buch(o.datei(QStringLiteral("d.db")), 45, 3);
    k.eintragen(QStringLiteral("Anna"), QStringLiteral("a.db"));
    k.eintragen(QStringLiteral("Ben"), QStringLiteral("b.db"));
    k.eintragen(QStringLiteral("Cem"), QStringLiteral("c.db"));
    const QString a = o.datei(QStringLiteral("a.db"));
    QVERIFY(QFile::copy(a, o.datei(QStringLiteral("a-alt.db"))));
    const Zeiten altZeiten = zeitenVon(o.datei(QStringLiteral("a-alt.db")));

    // The session of a program that stays open across all the steps.
    Buchspeicher sitzung(k.ablage());
    sitzung.setDateiuhr(kSpaeter);
    qint64 sitzungstreffer = 0;

    QString jetzt = kJetzt;
    const auto pruefen = [&](const char* schritt, int gelesenErwartet) {
        Statistiken ueberAblage;
        const auto [treffer, abgelegt] = k.starten(jetzt, ueberAblage);
        const Statistiken frisch = k.frisch(jetzt);
        const QDate heute = QDate::fromString(jetzt.left(10), Qt::ISODate);
        QVERIFY2(ueberAblage == frisch, schritt);
        QVERIFY2(alleTabellen(ueberAblage, heute) == alleTabellen(frisch, heute), schritt);
        if (gelesenErwartet >= 0)
            QVERIFY2(treffer == k.schueler().size() - gelesenErwartet,
                     qPrintable(QStringLiteral("%1: %2 from the store, %3 read").arg(schritt).arg(treffer).arg(abgelegt)));
        Lesebegleiter b;
        b.speicher = &sitzung;
        const Statistiken inSitzung = alleSchuelerLesen(k.schueler(), [&] { return jetzt; }, b);
        QVERIFY2(inSitzung == frisch, schritt);
        sitzungstreffer = sitzung.treffer();
    };
    const auto trainer = [&](const QString& pfad, const QString& befehl) { QVERIFY(sql(pfad, befehl)); };

    pruefen("first start: every book read", 3);
    pruefen("nothing changed", 0);
    QVERIFY(sitzungstreffer > 0);

    trainer(a, QStringLiteral("INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 08:50:00', '6-6-0-3:00')"));
    pruefen("a run appended", 1);
    trainer(a, QStringLiteral("UPDATE Log SET Ergebnis = '9-9-0-4:05' WHERE Zeitpunkt = '2026-03-01 08:30:00'"));
    pruefen("a row changed in place (same length)", 1);
    trainer(a, QStringLiteral("DELETE FROM Log WHERE Zeitpunkt = '2026-03-02 17:10:00'"));
    pruefen("a row deleted", 1);
    trainer(a, QStringLiteral("UPDATE Karteikasten SET KK = 0 WHERE Rowid_KK = (SELECT MIN(Rowid_KK) FROM Karteikasten)"));
    pruefen("a card taken back", 1);

    // Another book of the same size put in place by renaming.
    const QString c = o.datei(QStringLiteral("c.db"));
    QVERIFY(QFile::copy(c, o.datei(QStringLiteral("c-neu.db"))));
    trainer(o.datei(QStringLiteral("c-neu.db")),
            QStringLiteral("UPDATE Log SET Ergebnis = '8-8-0-4:05' WHERE Zeitpunkt = '2026-03-09 08:30:00'"));
    QCOMPARE(QFileInfo(o.datei(QStringLiteral("c-neu.db"))).size(), QFileInfo(c).size());
    QVERIFY(::rename(QFile::encodeName(o.datei(QStringLiteral("c-neu.db"))).constData(), QFile::encodeName(c).constData())
            == 0);
    pruefen("replaced by a rename, same size", 1);

    // The same bytes' length written over the book in place, its times put back.
    {
        const Zeiten vorher = zeitenVon(c);
        QVERIFY(QFile::copy(c, o.datei(QStringLiteral("c-variante.db"))));
        trainer(o.datei(QStringLiteral("c-variante.db")),
                QStringLiteral("UPDATE Log SET Ergebnis = '7-7-0-4:05' WHERE Zeitpunkt = '2026-03-08 08:30:00'"));
        QFile quelle(o.datei(QStringLiteral("c-variante.db")));
        QVERIFY(quelle.open(QIODevice::ReadOnly));
        const QByteArray bytes = quelle.readAll();
        QFile ziel(c);
        QVERIFY(ziel.open(QIODevice::ReadWrite)); // in place: the same file number
        QCOMPARE(ziel.write(bytes), bytes.size());
        ziel.close();
        zeitenSetzen(c, vorher);
    }
    pruefen("rewritten in place, same size, the old modification time", 1);

    // An older copy put back with its old modification time.
    QVERIFY(QFile::remove(a));
    QVERIFY(QFile::copy(o.datei(QStringLiteral("a-alt.db")), a));
    zeitenSetzen(a, altZeiten);
    pruefen("an older copy restored (touch -d)", 1);

    // The trainer writes into a WAL book's log and keeps it open.
    const QString b = o.datei(QStringLiteral("b.db"));
    sqlite3* offen = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(b).constData(), &offen), SQLITE_OK);
    QCOMPARE(sqlite3_exec(offen, "PRAGMA wal_autocheckpoint = 0; INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES "
                                 "('2026-03-10 08:45:00', '4-4-0-1:00')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    pruefen("a run in the write-ahead log, no checkpoint", 1);
    QCOMPARE(sqlite3_exec(offen, "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 08:46:00', '4-4-0-1:00')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    pruefen("another one, the log grown", 1);
    QCOMPARE(sqlite3_exec(offen, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr), SQLITE_OK);
    pruefen("a checkpoint, the log kept", -1);
    QCOMPARE(sqlite3_exec(offen, "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 08:47:00', '1-1-0-1:00')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    pruefen("the log written from its start again", 1);
    sqlite3_close(offen);
    pruefen("the trainer closed (the log checkpointed and gone)", -1);

    // The clock: days on, and set back.
    jetzt = QStringLiteral("2026-03-11 07:00:00");
    pruefen("the next morning, before the first entries' time", 0);
    jetzt = QStringLiteral("2026-04-20 12:00:00");
    pruefen("weeks later", 0);
    jetzt = QStringLiteral("2026-03-09 12:00:00");
    pruefen("the clock set back", 0);
    jetzt = kJetzt;

    // A book moved away and another put in its place; a book registered anew.
    QVERIFY(QFile::rename(a, o.datei(QStringLiteral("a-weg.db"))));
    QVERIFY(QFile::copy(o.datei(QStringLiteral("d.db")), a));
    pruefen("moved away, another in its place", 1);
    k.eintragen(QStringLiteral("Anna"), QStringLiteral("a-weg.db"));
    pruefen("registered at its new place", 1);
    pruefen("nothing changed at the end", 0);
#endif
}

// One book changed among many: the start reads that one book.
void TestZwischenspeicher::einGeaendertesBuchUnterVielen()
{
    TestOrdner o;
    Klasse k(o);
    for (int i = 0; i < 40; ++i) {
        buch(o.datei(QStringLiteral("b%1.db").arg(i)), 20 + i, i);
        k.eintragen(QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("b%1.db").arg(i));
    }
    Statistiken s;
    QCOMPARE(k.starten(kJetzt, s), std::make_pair(qint64(0), qint64(40)));
    QVERIFY(sql(o.datei(QStringLiteral("b17.db")),
                QStringLiteral("INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 08:55:00', '2-2-0-1:00')")));
    QCOMPARE(k.starten(kJetzt, s), std::make_pair(qint64(39), qint64(1)));
    QCOMPARE(s, k.frisch(kJetzt));
}

// A book that changed less than two seconds before it was looked at is
// not kept: a file system that counts in whole seconds would show a second
// change within that second as none.
void TestZwischenspeicher::kuerzlichGeaendertesWirdNichtBehalten()
{
    TestOrdner o;
    buch(o.datei(QStringLiteral("a.db")), 10);
    SchuelerVerzeichnis s;
    s.setzen(QStringLiteral("Anna"), o.datei(QStringLiteral("a.db")));
    Buchspeicher speicher(std::make_shared<Buchablage>(o.datei(QStringLiteral("cache"))));
    Lesebegleiter b;
    b.speicher = &speicher;
    alleSchuelerLesen(s, [] { return kJetzt; }, b);
    alleSchuelerLesen(s, [] { return kJetzt; }, b);
    QCOMPARE(speicher.abgelegt(), 0);
    QCOMPARE(speicher.treffer(), 0);
    // A book whose times lie ahead of the clock (a share's clock ahead, a
    // clock set back) is not kept either.
    const Dateikennung k = dateikennung(o.datei(QStringLiteral("a.db")));
    Buchspeicher zurueck;
    zurueck.setDateiuhr([&] { return k.zuletztGeaendert() - 3'600'000'000'000LL; });
    Lesebegleiter z;
    z.speicher = &zurueck;
    alleSchuelerLesen(s, [] { return kJetzt; }, z);
    QCOMPARE(zurueck.abgelegt(), 0);
}

// On a file system whose times count whole seconds, a book rewritten in
// place within the same second to the same size, even with SQLite's change
// counter as it was, is read anew: nothing read then was kept.
void TestZwischenspeicher::grobeDateizeiten()
{
    TestOrdner quelle;
    const QString a = quelle.datei(QStringLiteral("a.db"));
    const QString b = quelle.datei(QStringLiteral("b.db"));
    buch(a, 10, 0);
    buch(b, 10, 1);
    QCOMPARE(QFileInfo(a).size(), QFileInfo(b).size());
    QByteArray inhaltA, inhaltB;
    {
        QFile fa(a), fb(b);
        QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        inhaltA = fa.readAll();
        inhaltB = fb.readAll();
    }
    inhaltB.replace(24, 4, inhaltA.mid(24, 4)); // the same change counter
    QVERIFY(inhaltA != inhaltB);
    QVERIFY(QFile::remove(b));

    StoerendeFreigabe freigabe;
    QString warum;
    if (!freigabe.einhaengen(quelle.pfad(), QStringLiteral("grobe-zeiten"), QString(), warum))
        QSKIP(qPrintable(warum));
    freigabe.spaetestensAushaengen(60000);
    SchuelerVerzeichnis s;
    s.setzen(QStringLiteral("Anna"), freigabe.datei(QStringLiteral("a.db")));
    TestOrdner cache;
    Buchspeicher speicher(std::make_shared<Buchablage>(cache.pfad()));
    Lesebegleiter begleiter;
    begleiter.speicher = &speicher;
    int inEinerSekunde = 0;
    for (int versuch = 0; versuch < 10 && inEinerSekunde < 3; ++versuch) {
        // Written, read and written again within one second of the share's
        // clock: from just after the start of a second on (the file system's
        // clock lags the system's by a tick).
        QThread::msleep(ulong(1050 - QDateTime::currentMSecsSinceEpoch() % 1000));
        const QString pfad = freigabe.datei(QStringLiteral("a.db"));
        const auto schreiben = [&](const QByteArray& inhalt) {
            QFile ziel(pfad);
            QVERIFY(ziel.open(QIODevice::ReadWrite)); // in place: the same file
            QCOMPARE(ziel.write(inhalt), inhalt.size());
        };
        schreiben(versuch % 2 ? inhaltB : inhaltA);
        const Dateikennung vorher = dateikennung(pfad);
        const auto gelesen = alleSchuelerLesen(s, [] { return kJetzt; }, begleiter);
        schreiben(versuch % 2 ? inhaltA : inhaltB);
        if (!(dateikennung(pfad) == vorher))
            continue; // the second ended meanwhile: the identity shows the change anyway
        ++inEinerSekunde;
        const auto danach = alleSchuelerLesen(s, [] { return kJetzt; }, begleiter);
        QCOMPARE(danach, alleSchuelerLesen(s, [] { return kJetzt; }));
        QVERIFY(danach != gelesen);
    }
    QVERIFY2(inEinerSekunde > 0, "no change fell into the second of the one before");
    QCOMPARE(speicher.treffer(), 0);
}

void TestZwischenspeicher::ablageUnbrauchbar_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("neuGemacht"); // the store is made anew and used
    QTest::newRow("damaged") << "kaputt" << true;
    QTest::newRow("empty file") << "leer" << true;
    QTest::newRow("another form") << "andere-form" << true;
    QTest::newRow("a record damaged") << "satz-kaputt" << true;
    QTest::newRow("another program's database") << "fremd" << false;
    QTest::newRow("a link to a book") << "verweis" << false;
    QTest::newRow("locked by another program") << "gesperrt" << false;
    QTest::newRow("a folder in its place") << "ordner" << false;
}

// A store that cannot serve is no error: the figures are a fresh reading's,
// and a store that is this program's is made anew; another's file is never
// touched.
void TestZwischenspeicher::ablageUnbrauchbar()
{
    QFETCH(QString, art);
    QFETCH(bool, neuGemacht);
#ifdef Q_OS_WIN
    if (art == QLatin1String("verweis"))
        QSKIP("a link made on Windows is a shortcut file, no link the file system follows");
#endif
    TestOrdner o;
    Klasse k(o);
    buch(o.datei(QStringLiteral("a.db")), 20);
    buch(o.datei(QStringLiteral("b.db")), 25, 1);
    k.eintragen(QStringLiteral("Anna"), QStringLiteral("a.db"));
    k.eintragen(QStringLiteral("Ben"), QStringLiteral("b.db"));
    Statistiken s;
    k.starten(kJetzt, s);
    const QString datei = k.ablage()->datei();
    QCOMPARE(saetzeIn(datei), 2);
    sqlite3* sperre = nullptr;
    QByteArray fremdVorher;
    if (art == QLatin1String("kaputt")) {
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(0);
        f.write(QByteArray(200, 'x'));
    } else if (art == QLatin1String("leer")) {
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else if (art == QLatin1String("andere-form")) {
        QVERIFY(sql(datei, QStringLiteral("PRAGMA user_version = 99")));
    } else if (art == QLatin1String("satz-kaputt")) {
        QVERIFY(sql(datei, QStringLiteral("UPDATE buecher SET auszug = substr(auszug, 1, length(auszug) - 3) || x'000000'")));
    } else if (art == QLatin1String("fremd") || art == QLatin1String("verweis")) {
        QVERIFY(QFile::remove(datei));
        QFile::remove(datei + QStringLiteral("-wal"));
        QFile::remove(datei + QStringLiteral("-shm"));
        if (art == QLatin1String("fremd"))
            QVERIFY(sql(datei, QStringLiteral("CREATE TABLE Notizen(x); INSERT INTO Notizen VALUES ('wichtig')")));
        else
            QVERIFY(QFile::link(o.datei(QStringLiteral("b.db")), datei));
        QFile f(art == QLatin1String("fremd") ? datei : o.datei(QStringLiteral("b.db")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        fremdVorher = f.readAll();
    } else if (art == QLatin1String("gesperrt")) {
        QCOMPARE(sqlite3_open(QFile::encodeName(datei).constData(), &sperre), SQLITE_OK);
        QCOMPARE(sqlite3_exec(sperre, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                      "UPDATE buecher SET benutzt = benutzt",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
    } else if (art == QLatin1String("ordner")) {
        QVERIFY(QFile::remove(datei));
        QVERIFY(QDir().mkpath(datei));
    }
    // Changed meanwhile, so the store has something to write.
    QVERIFY(sql(o.datei(QStringLiteral("a.db")),
                QStringLiteral("INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 08:55:00', '2-2-0-1:00')")));
    QElapsedTimer uhr;
    uhr.start();
    const auto [treffer, abgelegt] = k.starten(kJetzt, s);
    QVERIFY2(uhr.elapsed() < 4000, "a store that cannot serve is not waited for long");
    QCOMPARE(s, k.frisch(kJetzt));
    if (sperre)
        sqlite3_close(sperre);
    if (neuGemacht) {
        // The next start finds its records again.
        QCOMPARE(saetzeIn(datei), 2);
        QCOMPARE(k.starten(kJetzt, s).first, 2);
        QCOMPARE(s, k.frisch(kJetzt));
    }
    if (!fremdVorher.isEmpty()) {
        QFile f(art == QLatin1String("fremd") ? datei : o.datei(QStringLiteral("b.db")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), fremdVorher);
        QCOMPARE(k.starten(kJetzt, s).first, 0);
        QCOMPARE(s, k.frisch(kJetzt));
    }
    Q_UNUSED(treffer);
    Q_UNUSED(abgelegt);
}

// On a real disk that fills up, then can only be read: the figures are a
// fresh reading's, no half record is written, and what the store holds
// still serves.
void TestZwischenspeicher::ablageAufVollerUndSchreibgeschuetzterPlatte()
{
    Tmpfs platte(256);
    if (!platte.eingehaengt)
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here (needs root): %1").arg(platte.grund)));
    TestOrdner o;
    SchuelerVerzeichnis s;
    for (int i = 0; i < 20; ++i) {
        buch(o.datei(QStringLiteral("b%1.db").arg(i)), 90, i);
        s.setzen(QStringLiteral("S%1").arg(i, 2, 10, QChar(u'0')), o.datei(QStringLiteral("b%1.db").arg(i)));
    }
    const auto ablage = std::make_shared<Buchablage>(platte.datei(QStringLiteral("cache")));
    const auto starten = [&] {
        Buchspeicher speicher(ablage);
        speicher.setDateiuhr(kSpaeter);
        Lesebegleiter b;
        b.speicher = &speicher;
        const Statistiken gelesen = alleSchuelerLesen(s, [] { return kJetzt; }, b);
        speicher.sichern();
        return std::make_pair(gelesen == alleSchuelerLesen(s, [] { return kJetzt; }), speicher.treffer());
    };
    QCOMPARE(starten(), std::make_pair(true, qint64(0)));
    QCOMPARE(saetzeIn(ablage->datei()), 20);
    // The disk full to its last byte.
    const QByteArray block(4096, 'x');
    for (int n = 0;; ++n) {
        QFile f(platte.datei(QStringLiteral("fuellung-%1").arg(n)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(block) != block.size())
            break;
    }
    for (int i = 0; i < 20; i += 4)
        QVERIFY(sql(o.datei(QStringLiteral("b%1.db").arg(i)),
                    QStringLiteral("INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 08:55:00', '2-2-0-1:00')")));
    QCOMPARE(starten(), std::make_pair(true, qint64(15)));
    QCOMPARE(saetzeIn(ablage->datei()), 20);
    QCOMPARE(starten(), std::make_pair(true, qint64(15))); // the five not written are read again
    if (!platte.nurLesen())
        QSKIP("the tmpfs could not be made read-only");
    QVERIFY(sql(o.datei(QStringLiteral("b1.db")),
                QStringLiteral("INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 08:56:00', '2-2-0-1:00')")));
    QCOMPARE(starten(), std::make_pair(true, qint64(14)));
}

// Records of books no one read for 90 days go; those read stay, however old
// they are.
void TestZwischenspeicher::alteSaetzeGehen()
{
    TestOrdner o;
    buch(o.datei(QStringLiteral("a.db")), 10);
    buch(o.datei(QStringLiteral("b.db")), 12, 1);
    const auto ablage = std::make_shared<Buchablage>(o.datei(QStringLiteral("cache")));
    qint64 tage = 0;
    const auto lesen = [&](const QStringList& buecher) {
        SchuelerVerzeichnis s;
        for (const QString& b : buecher)
            s.setzen(b, o.datei(b));
        Buchspeicher speicher(ablage);
        speicher.setDateiuhr([&] { return kSpaeter() + tage * 86'400'000'000'000LL; });
        Lesebegleiter b;
        b.speicher = &speicher;
        alleSchuelerLesen(s, [] { return kJetzt; }, b);
        speicher.sichern();
        return speicher.treffer();
    };
    lesen({QStringLiteral("a.db"), QStringLiteral("b.db")});
    QCOMPARE(saetzeIn(ablage->datei()), 2);
    for (tage = 30; tage <= 120; tage += 30)
        QCOMPARE(lesen({QStringLiteral("a.db")}), 1); // only a is read
    QCOMPARE(saetzeIn(ablage->datei()), 1);
    QCOMPARE(lesen({QStringLiteral("a.db"), QStringLiteral("b.db")}), 1);
}

// Two programs read their classes through one store at once, again and
// again, while books change: each prints what a fresh reading prints, and
// the store stays whole.
void TestZwischenspeicher::zweiProgrammeEineAblage()
{
#ifndef Q_OS_UNIX
    QSKIP("two processes at once are tried on Linux");
#else
    TestOrdner o, cache;
    for (const char* klasse : {"7a", "7b"}) {
        QVERIFY(QDir(o.pfad()).mkpath(QString::fromLatin1(klasse)));
        QByteArray ini = "[USER]\n";
        for (int i = 0; i < 12; ++i) {
            const QString datei = QStringLiteral("%1/b%2.db").arg(QString::fromLatin1(klasse)).arg(i);
            buch(o.datei(datei), 30 + 3 * i, i);
            ini += QStringLiteral("%1 = S%1-#-%2\n").arg(i).arg(o.datei(datei)).toUtf8();
        }
        o.schreiben(QStringLiteral("%1/Korvanta Supervisor.ini").arg(QString::fromLatin1(klasse)), ini);
    }
    const auto starten = [&](QProcess& p, const char* klasse, bool ohne) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.pfad());
        p.setProcessEnvironment(env);
        QStringList args{QStringLiteral("--ordner"), o.datei(QString::fromLatin1(klasse)), QStringLiteral("--table"),
                         QStringLiteral("tage"), QStringLiteral("--format"), QStringLiteral("csv"),
                         // The rows of these days hold whatever the date today.
                         QStringLiteral("--bis"), QStringLiteral("2026-03-10")};
        if (ohne)
            args << QStringLiteral("--ohne-zwischenspeicher");
        p.start(QStringLiteral(KORVANTA_REPORT), args);
    };
    // The books as a class has them: not written in the last two seconds.
    QTest::qWait(int(Buchspeicher::kRuhezeitNs / 1'000'000) + 100);
    for (int runde = 0; runde < 6; ++runde) {
        QProcess a, b, frischA, frischB;
        starten(a, "7a", false);
        starten(b, "7b", false);
        starten(frischA, "7a", true);
        starten(frischB, "7b", true);
        for (QProcess* p : {&a, &b, &frischA, &frischB})
            QVERIFY(p->waitForFinished(60000));
        QCOMPARE(a.readAllStandardError(), QByteArray());
        QCOMPARE(b.readAllStandardError(), QByteArray());
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QCOMPARE(a.readAllStandardOutput(), frischA.readAllStandardOutput());
        QCOMPARE(b.readAllStandardOutput(), frischB.readAllStandardOutput());
        // A run in one book of each class.
        for (const char* klasse : {"7a", "7b"})
            QVERIFY(sql(o.datei(QStringLiteral("%1/b%2.db").arg(QString::fromLatin1(klasse)).arg(runde)),
                        QStringLiteral("INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('2026-03-10 08:5%1:00', '2-2-0-1:00')")
                            .arg(runde)));
    }
    QCOMPARE(saetzeIn(QDir(cache.pfad()).filePath(QStringLiteral("korvanta-supervisor/buecher.sqlite"))), 24);
#endif
}

QTEST_GUILESS_MAIN(TestZwischenspeicher)
#include "test_zwischenspeicher.moc"
