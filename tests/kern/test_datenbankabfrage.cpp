/*
 * Checks the reader Datenbankabfrage against practice books written to temporary folders: which
 * days it walks, the sums and seven-day figures it forms, the warning and error texts, and that it
 * leaves the book file as it was. Tests that build a book write it with Buchschreiber in an inner
 * scope, which destroys the writer before the reader gets the path and a fixed "now". Results are
 * compared with values worked out by hand, and in several tests also with referenzabfrage, a
 * second evaluation of the same book. The last test repeats that comparison over 400 pseudo-random
 * books, whose content depends only on the seed.
 */
#include "fixtures.h"
#include "referenzabfrage.h"
#include "lesen/datenbankabfrage.h"
#include "lesen/uhr.h"
#include "daten/zeitstempel.h"
#include "auswertung/uebersichten.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTest>

#include <random>

#include <sqlite3.h>

namespace {

// The fixed "now" must stay on the same day that zeit() counts back from. Its 09:00 lies before
// the 12:00 default of zeit(), so a first entry at the default time does not bring in the day
// before it: zeit(2) gives the three days 10, 9 and 8 March.
const QString kJetzt = QStringLiteral("2026-03-10 09:00:00");

// "YYYY-MM-DD HH:MM:SS" of the day `tageZurueck` before 2026-03-10.
QString zeit(int tageZurueck, const QString& uhrzeit = QStringLiteral("12:00:00"))
{
    // Negative values reach into the future: zeit(-1) is 2026-03-11 12:00:00. Only the QDate moves
    // and the time is appended as text, so no time zone can shift the result.
    return QDate(2026, 3, 10).addDays(-tageZurueck).toString(QStringLiteral("yyyy-MM-dd ")) + uhrzeit;
}

QString datum(int tageZurueck)
{
    // The first ten characters are the date part, so datum(2) is "2026-03-08", the form Tagdatum()
    // is compared with.
    return zeit(tageZurueck).left(10);
}

QString zeigen(const Schuelerstatistik& s)
{
    // Flattens a result to one line so that a failed comparison shows both sides in full. Fehler
    // is not part of the text. The quotes around Zeit() below make its padding visible, as in '
    // 2:03'.
    QString t = QStringLiteral("%1 %2 | %3 %4 %5 | %6 %7 %8 %9 | %10 | ")
                    .arg(s.Filename)
                    .arg(s.Vorhandene_Aufgaben)
                    .arg(s.Ergebnisse_alle_Aufgaben_Gesamt)
                    .arg(s.Ergebnisse_alle_Aufgaben_richtig_Gesamt)
                    .arg(dauerText(s.Ergebnisse_alle_Zeit_Gesamt))
                    .arg(s.Ergebnisse_alle_Aufgaben_7d)
                    .arg(s.Ergebnisse_alle_Aufgaben_richtig_7d)
                    .arg(s.Ergebnisse_alle_Aufgaben_7d_av)
                    .arg(dauerText(s.Ergebnisse_alle_Zeit_7d_av))
                    .arg(s.Warnung);
    for (const auto& r : s.Ergebnisse_alle_list)
        t += QStringLiteral("[%1 %2 %3 '%4' %5]").arg(r.Tagdatum()).arg(r.AZAufg).arg(r.AZrichtig).arg(r.Zeit()).arg(r.Fertig);
    return t;
}

QByteArray pruefsumme(const QString& pfad)
{
    // Hashes the whole content, so a change of a single byte anywhere in the database file gives a
    // different value.
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A book with random content that stresses every rule of the day walk:
// entries in the future, timestamps that are blobs, numbers or NULL, a first
// entry that is not the earliest, malformed and huge summaries, card-box rows
// of every type, now and then a missing card box.
void zufallsbuch(const QString& pfad, quint32 seed, QString& jetzt)
{
    // A given seed must produce the same book on every run, because a failure is reported by its
    // seed. Every wurf() takes the next number of this one generator, so adding, removing or
    // moving a call changes everything drawn after it, and with it the counts checked in
    // gleichDemSchrittweisenWalk.
    std::mt19937 z(seed);
    // Yields 0 to n - 1, so n must be at least 1. The plain remainder is used because the output
    // of std::mt19937 is fixed by the standard, while that of the standard distributions may
    // differ between libraries.
    auto wurf = [&](int n) { return int(z() % unsigned(n)); };
    const QDate heute = QDate(2020, 1, 1).addDays(wurf(2500));
    const int jetztSek = wurf(86400);
    jetzt = heute.toString(QStringLiteral("yyyy-MM-dd ")) + QTime(0, 0).addSecs(jetztSek).toString(QStringLiteral("HH:mm:ss"));
    // Both limits are inclusive and count days back from heute, so a negative vonTagen reaches
    // into the future: (-2, 5) spans the day after tomorrow to five days ago. bisTagen must not be
    // smaller than vonTagen, or wurf() would get a count below 1.
    auto zufallszeit = [&](int vonTagen, int bisTagen) {
        const int zurueck = vonTagen + wurf(bisTagen - vonTagen + 1);
        return heute.addDays(-zurueck).toString(QStringLiteral("yyyy-MM-dd ")) +
               QTime(0, 0).addSecs(wurf(86400)).toString(QStringLiteral("HH:mm:ss"));
    };

    // How the book is stored varies as much as what it holds.
    Buchform form;
    form.kodierung = QStringList{"UTF-8", "UTF-16le", "UTF-16be"}[wurf(3)];
    // 512 and 65536 are the smallest and largest page sizes SQLite accepts.
    form.seitengroesse = QList<int>{0, 512, 1024, 4096, 65536}[wurf(5)];
    form.journal = QStringList{"", "WAL", "DELETE", "TRUNCATE", "MEMORY"}[wurf(5)];
    form.spaltentypen = wurf(3);
    Buchschreiber buch(pfad, true, form);
    buch.aufgaben(wurf(30));
    // Drawn here but applied only at the end, since the card-box rows written below still need the
    // table.
    const bool ohneKarteikasten = wurf(12) == 0;
    buch.beginnen();

    const int spanne = 1 + wurf(40);
    // The first entry (smallest Rowid_Log) is not always the earliest.
    switch (wurf(10)) {
    // A fraction of a second, like the number in the next case, makes a first timestamp for which
    // ersterTagUngueltig expects no days at all. Together the two cases take about a fifth of the
    // books.
    case 0:
        buch.log(zufallszeit(0, spanne) + QStringLiteral(".5"), QStringLiteral("1-1-0-0:10"));
        break;
    case 1:
        buch.log(QVariant(qint64(20240101)), QStringLiteral("1-1-0-0:10"));
        break;
    case 2:
        buch.log(zufallszeit(-3, 0), QStringLiteral("2-1-1-0:30")); // in the future or today
        break;
    default:
        buch.log(zufallszeit(0, spanne), QStringLiteral("3-2-1-1:10"));
    }
    const int eintraege = wurf(60);
    // Half the logs are written in time order, as the trainer writes them.
    const bool chronologisch = seed % 2 == 0;
    // The rows are collected before they are written so that they can be sorted first. The first
    // entry is already in the book and keeps the smallest Rowid_Log either way.
    QList<QPair<QVariant, QVariant>> zeilen;
    const bool fehlerErlaubt = wurf(3) == 0;
    for (int i = 0; i < eintraege; ++i) {
        // Reaches from two days after heute to five days further back than the first entry can
        // lie, so some rows fall outside the walked days on both sides.
        QVariant zp = zufallszeit(-2, spanne + 5);
        switch (wurf(20)) {
        case 0: zp = zp.toString().toUtf8(); break;                 // blob
        case 1: zp = QVariant(qint64(wurf(100000))); break;         // number
        case 2: zp = QVariant(); break;                             // NULL
        case 3: zp = zp.toString().left(10); break;                 // date only
        // Eleven characters that still begin with the date but are neither a bare date nor a full
        // timestamp.
        case 4: zp = zp.toString().left(10) + QStringLiteral("x"); break;
        default: break;
        }
        // r never exceeds a, so a - r in the summary below cannot become negative.
        const int a = wurf(40), r = a ? wurf(a + 1) : 0;
        QVariant zusammenfassung = QStringLiteral("%1-%2-%3-%4:%5").arg(a).arg(r).arg(a - r).arg(wurf(90)).arg(wurf(60));
        // Errors are confined to about a third of the books. There 6 of 40 draws, 15 percent of
        // the rows, replace the summary with an odd one; if every book had them, few would be
        // walked to the end and get totals.
        if (fehlerErlaubt) {
            switch (wurf(40)) {
            case 0: zusammenfassung = QStringLiteral("%1-%2-x-1:00").arg(a).arg(r); break;
            case 1: zusammenfassung = QStringLiteral("%1-%2").arg(a).arg(r); break;
            case 2: zusammenfassung = QVariant(qint64(5)); break;
            // Only 807 below the largest signed 64-bit number, so adding the tasks of further
            // entries can leave the 64-bit range.
            case 3: zusammenfassung = QStringLiteral("9223372036854775000-1-0-0:10"); break;
            // The minutes are 2 to the power of 62. They fit into 64 bits, but not once multiplied
            // by 60 to get seconds.
            case 4: zusammenfassung = QStringLiteral("1-1-0-4611686018427387904:10"); break;
            case 5: zusammenfassung = QVariant(); break;
            default: break;
            }
        } else if (wurf(8) == 0) {
            // Varies the layout in books without errors: blanks around the numbers, a time in
            // three parts and a further field at the end.
            zusammenfassung = QStringLiteral(" %1 - %2 -0- 1:%3:%4 -Rest").arg(a).arg(r).arg(wurf(60)).arg(wurf(60));
        }
        zeilen.append({zp, zusammenfassung});
    }
    if (chronologisch) {
        // Sorting goes by text: NULL becomes an empty string and comes first, numbers compare by
        // their digits, and blobs compare as the text they hold. Being stable, it keeps rows with
        // equal text in the order they were drawn.
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& x, const auto& y) {
            return x.first.toString() < y.first.toString();
        });
    }
    for (const auto& [zp, zusammenfassung] : zeilen)
        buch.log(zp, zusammenfassung);
    {
        const int karten = wurf(30);
        for (int i = 0; i < karten; ++i) {
            QVariant zp = zufallszeit(-2, spanne + 5);
            switch (wurf(10)) {
            case 0: zp = QVariant(); break;
            case 1: zp = QVariant(qint64(wurf(3000))); break;
            case 2: zp = zp.toString().toUtf8(); break;
            case 3: zp = zp.toString().left(4); break;
            // A letter outside ASCII sorts behind all digits, so this text compares as later than
            // any date, and its bytes depend on the encoding chosen for the book.
            case 4: zp = QStringLiteral("Ä") + zp.toString(); break;
            default: break;
            }
            // Type 2 stands for a row that does not count as finished, as the karteikasten test
            // shows; about a third of the rows get it.
            buch.karteikasten(zp, wurf(3) == 0 ? 2 : 1);
        }
    }
    buch.abschliessen();
    if (ohneKarteikasten)
        buch.ausfuehren(QStringLiteral("DROP TABLE Karteikasten"));
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to supply the rows for its namesake. The tests share no book: those that need files create
// their own TestOrdner.
class TestDatenbankabfrage : public QObject
{
    Q_OBJECT

private slots:
    void echteUhr();
    void leeresLog();
    void tagesgrenzen_data();
    void tagesgrenzen();
    void tagessummen();
    void siebenTage();
    void fehlerhafteZusammenfassungBeendetDenWalk();
    void karteikasten();
    void erstesEintragIstKleinsteRowid();
    void zeitpunktTypen();
    void ersterTagUngueltig_data();
    void ersterTagUngueltig();
    void fehlenderKarteikastenLaesstKeinenTag();
    void schmalesLog();
    void warnungNenntTagUndGrund_data();
    void warnungNenntTagUndGrund();
    void label_data();
    void label();
    void unlesbareBuecher_data();
    void unlesbareBuecher();
    void buchBleibtUnveraendert();
    void gleichDemSchrittweisenWalk();
};

void TestDatenbankabfrage::echteUhr()
{
    // Every other test injects the clock; this one reads the real one.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    // Must be read between the two other clock readings. The text has whole seconds only, so a
    // call at 12:00:00.700 gives 12:00:00, which lies before a reading taken just earlier; the
    // second of slack on each side absorbs that.
    const QString jetzt = korvanta::_jetzt();
    const QDateTime nachher = QDateTime::currentDateTime().addSecs(1);
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$"))
                 .match(jetzt)
                 .hasMatch(),
             qPrintable(jetzt));
    const QDateTime gelesen = QDateTime::fromString(jetzt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(gelesen >= vorher && gelesen <= nachher);
    QVERIFY(zeitstempelLesen(jetzt).has_value());
}

void TestDatenbankabfrage::leeresLog()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei("leer.db"));
        b.aufgaben(4);
    }
    // An empty log is a normal state: the tasks are still counted and no error is set. The
    // durations show "-", which sets "no totals" apart from a practice time of zero.
    const auto s = Datenbankabfrage(o.datei("leer.db"), kJetzt);
    QCOMPARE(s.Filename, QStringLiteral("leer"));
    QCOMPARE(s.Vorhandene_Aufgaben, 4);
    QVERIFY(s.Ergebnisse_alle_list.isEmpty());
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_Gesamt, 0);
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_Gesamt), QStringLiteral("-"));
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_7d_av), QStringLiteral("-"));
    QVERIFY(s.Fehler.isEmpty());
}

// Whether the day before the first logged day is walked depends on the time
// of day now against that of the first entry.
void TestDatenbankabfrage::tagesgrenzen_data()
{
    QTest::addColumn<QString>("erster");
    QTest::addColumn<QString>("jetzt");
    QTest::addColumn<QStringList>("tage");

    // The expected lists follow one rule: going back from now in steps of a day, a day is walked
    // as long as the moment reached is not before the first entry minus one day. Here that limit
    // is 9 March 10:00, so 10 March 09:00 counts and 9 March 09:00 does not. An entry on 8 March
    // at 09:00:00 puts the limit at 7 March 09:00, which is just reached; one second later it is
    // missed.
    QTest::newRow("first entry later today") << "2026-03-10 10:00:00" << kJetzt << QStringList{"2026-03-10"};
    QTest::newRow("first entry earlier today") << "2026-03-10 08:00:00" << kJetzt
                                               << QStringList{"2026-03-10", "2026-03-09"};
    QTest::newRow("same time of day") << "2026-03-08 09:00:00" << kJetzt
                                      << QStringList{"2026-03-10", "2026-03-09", "2026-03-08", "2026-03-07"};
    QTest::newRow("one second later") << "2026-03-08 09:00:01" << kJetzt
                                      << QStringList{"2026-03-10", "2026-03-09", "2026-03-08"};
    QTest::newRow("first entry tomorrow, earlier time") << "2026-03-11 08:00:00" << kJetzt
                                                        << QStringList{"2026-03-10"};
    QTest::newRow("first entry the day after tomorrow") << "2026-03-12 08:00:00" << kJetzt << QStringList{};
    // The limit is 27 February 02:30, which gives 31 days in March and 3 in February, 34 in all.
    // Where clocks go from 02:00 to 03:00 on 31 March 2024, as in Central Europe, 02:30 does not
    // exist that day, so counting in real elapsed time could lose or repeat a day.
    QTest::newRow("across a DST change and a leap day")
        << "2024-02-28 02:30:00" << "2024-03-31 02:30:00" << [] {
               QStringList t;
               for (QDate d(2024, 3, 31); d >= QDate(2024, 2, 27); d = d.addDays(-1))
                   t << d.toString(Qt::ISODate);
               return t;
           }();
}

void TestDatenbankabfrage::tagesgrenzen()
{
    QFETCH(QString, erster);
    QFETCH(QString, jetzt);
    QFETCH(QStringList, tage);
    TestOrdner o;
    {
        Buchschreiber b(o.datei("b.db"));
        b.log(erster, QStringLiteral("1-1-0-0:10"));
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), jetzt);
    QStringList gewalkt;
    for (const auto& r : s.Ergebnisse_alle_list)
        gewalkt << r.Tagdatum();
    QCOMPARE(gewalkt, tage);
    // ISO dates sort as text in date order, so a plain string comparison is enough. The condition
    // also holds for a first entry tomorrow, where the last walked day is today.
    if (!tage.isEmpty() && tage.last() < erster.left(10)) {
        // the day before the first logged day: walked, but empty
        QCOMPARE(s.Ergebnisse_alle_list.last().AZAufg, 0);
        QCOMPARE(s.Ergebnisse_alle_list.last().Zeit(), QStringLiteral(" 0:00"));
    }
    QCOMPARE(mitWarnungKern(s), referenzabfrage(o.datei("b.db"), jetzt));
}

void TestDatenbankabfrage::tagessummen()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei("b.db"));
        b.log(zeit(2, "08:00:00"), QStringLiteral("2-1-1-0:50"));
        b.log(zeit(2, "18:00:00"), QStringLiteral("1-1-0-0:20"));
        b.log(zeit(1), QStringLiteral("4-4-0-1:02:03"));
        // Seconds above 59 carry over: 120:330 is 120 min + 5 min 30 s = 125:30.
        b.log(zeit(0, "07:00:00"), QStringLiteral("250-1-249-120:330"));
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    // The first entry at 08:00 is earlier in the day than 09:00, so 7 March is walked too and
    // makes an empty fourth day.
    QCOMPARE(s.Ergebnisse_alle_list.size(), 4);
    const auto& heute = s.Ergebnisse_alle_list[0];
    QCOMPARE(heute.AZAufg, 250);
    QCOMPARE(heute.Zeit(), QStringLiteral("125:30"));
    const auto& gestern = s.Ergebnisse_alle_list[1];
    QCOMPARE(gestern.AZAufg, 4);
    // Of the three-part time 1:02:03 only 2:03 is expected to count; the leading 1 does not enter
    // the day or the total.
    QCOMPARE(gestern.Zeit(), QStringLiteral(" 2:03"));
    const auto& vorgestern = s.Ergebnisse_alle_list[2];
    QCOMPARE(vorgestern.Tagdatum(), datum(2));
    QCOMPARE(vorgestern.AZAufg, 3);
    QCOMPARE(vorgestern.AZrichtig, 2);
    QCOMPARE(vorgestern.Zeit(), QStringLiteral(" 1:10"));
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_Gesamt, 257);
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_richtig_Gesamt, 7);
    // 0:50 + 0:20 + 2:03 + 120:330 = 122 min 403 s = 2:08:43
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_Gesamt), QStringLiteral("02:08:43"));
}

void TestDatenbankabfrage::siebenTage()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei("b.db"));
        b.log(zeit(20), QStringLiteral("50-50-0-10:00"));
        b.log(zeit(7), QStringLiteral("30-0-30-10:00")); // seven days back: outside
        b.log(zeit(6), QStringLiteral("4-2-2-0:40"));    // six days back: inside
        b.log(zeit(1), QStringLiteral("6-3-3-1:00"));
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    // The window is today and the six days before it: 4 + 6 tasks, of which 2 + 3 are right.
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_7d, 10);
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_richtig_7d, 5);
    // The averages divide by seven calendar days, not by the two days with practice: 10 / 7 gives
    // 1, and 100 s / 7 gives 14 s.
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_7d_av, 1);
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_7d_av), QStringLiteral("00:00:14"));
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_Gesamt, 90);
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_Gesamt), QStringLiteral("00:21:40"));
}

void TestDatenbankabfrage::fehlerhafteZusammenfassungBeendetDenWalk()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei("b.db"));
        b.log(zeit(10), QStringLiteral("5-5-0-1:00"));
        // Lacks the time field. The walk runs from today backwards, so it meets this entry after
        // four complete days, 10 to 7 March, and never gets to the entry of ten days ago.
        b.log(zeit(4), QStringLiteral("5-5-0"));
        b.log(zeit(2), QStringLiteral("3-3-0-1:00"));
        b.karteikasten(zeit(3));
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    QCOMPARE(s.Ergebnisse_alle_list.size(), 4);
    QCOMPARE(s.Ergebnisse_alle_list.last().Tagdatum(), datum(3));
    QCOMPARE(s.Ergebnisse_alle_list[2].AZAufg, 3);
    QCOMPARE(s.Ergebnisse_alle_list[0].Fertig, 1);
    // Totals are given only when the walk gets to its end. The 3 tasks of 8 March stay in their
    // day but are not passed off as a sum.
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_Gesamt, 0);
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_7d, 0);
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_Gesamt), QStringLiteral("-"));
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_7d_av), QStringLiteral("-"));
}

void TestDatenbankabfrage::karteikasten()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei("b.db"));
        b.log(zeit(8), QStringLiteral("1-1-0-0:10"));
        b.karteikasten(zeit(6));
        b.karteikasten(zeit(1, "23:59:59"));
        b.karteikasten(QVariant());                  // never counted
        b.karteikasten(zeit(5), 2);                  // not finished
        // "2026" is a prefix of every date in that year and therefore sorts before it, so this row
        // counts as finished from the first walked day on.
        b.karteikasten(QStringLiteral("2026"));       // short text compares whole
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    QHash<QString, qint64> fertig;
    for (const auto& r : s.Ergebnisse_alle_list)
        fertig[r.Tagdatum()] = r.Fertig;
    // Fertig is a running count up to the end of the day: one row from the short text, two once
    // the row of 4 March is reached, three from 9 March, where 23:59:59 still belongs to its day.
    // A day missing from the list would read as 0 here and fail.
    QCOMPARE(fertig[datum(7)], 1);
    QCOMPARE(fertig[datum(6)], 2);
    QCOMPARE(fertig[datum(3)], 2);
    QCOMPARE(fertig[datum(1)], 3);
    QCOMPARE(fertig[datum(0)], 3);
}

void TestDatenbankabfrage::erstesEintragIstKleinsteRowid()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei("b.db"));
        b.log(zeit(2), QStringLiteral("1-1-0-0:10"));
        b.log(zeit(9), QStringLiteral("7-7-0-0:10")); // earlier, but a later row
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    // Two days ago at 12:00 is after 09:00 now: today back to two days ago.
    QCOMPARE(s.Ergebnisse_alle_list.size(), 3);
    // The seven tasks of the earlier date lie before the start set by the first row, so they are
    // not in the total.
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_Gesamt, 1);
}

void TestDatenbankabfrage::zeitpunktTypen()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei("b.db"));
        b.log(zeit(3), QStringLiteral("1-1-0-0:10"));
        b.log(zeit(2).toUtf8(), QStringLiteral("2-2-0-0:10"));      // blob: as this SQLite's LIKE has it
        // The summary "x" would stop the walk and remove the totals if the row were matched to a
        // day, so the totals checked below show that it was not.
        b.log(QVariant(qint64(20260309)), QStringLiteral("x"));     // a number never matches
        b.log(QVariant(), QStringLiteral("x"));                     // nor does NULL
        b.log(zeit(-1), QStringLiteral("x"));                       // tomorrow is never walked
        b.log(zeit(0, "23:00:00"), QStringLiteral("4-4-0-0:10"));  // later today still counts
        b.log(datum(1), QStringLiteral("8-8-0-0:10"));             // a bare date matches its day
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    QCOMPARE(s.Ergebnisse_alle_list[0].AZAufg, 4);
    QCOMPARE(s.Ergebnisse_alle_list[1].AZAufg, 8);
    // Asks the linked SQLite itself, because whether LIKE matches blobs is fixed when the library
    // is built. With matching the total is 4 + 8 + 2 + 1 = 15, without it 13.
    const bool blobsPassen = !sqlite3_compileoption_used("LIKE_DOESNT_MATCH_BLOBS");
    QCOMPARE(s.Ergebnisse_alle_list[2].AZAufg, blobsPassen ? 2 : 0);
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_Gesamt, blobsPassen ? 15 : 13);
    QCOMPARE(zeigen(mitWarnungKern(s)), zeigen(referenzabfrage(o.datei("b.db"), kJetzt)));
}

void TestDatenbankabfrage::ersterTagUngueltig_data()
{
    QTest::addColumn<QVariant>("erster");
    QTest::newRow("fraction of a second") << QVariant(zeit(2) + QStringLiteral(".5"));
    QTest::newRow("date only") << QVariant(datum(2));
    QTest::newRow("number") << QVariant(qint64(20260308));
    QTest::newRow("blob") << QVariant(zeit(2).toUtf8());
    QTest::newRow("NULL") << QVariant();
    // 00:00:00 is earlier than 09:00, so the day before the first one would have to be walked as
    // well, which would lie before 0001-01-01. No days are expected instead.
    QTest::newRow("earliest date there is") << QVariant(QStringLiteral("0001-01-01 00:00:00"));
}

void TestDatenbankabfrage::ersterTagUngueltig()
{
    QFETCH(QVariant, erster);
    TestOrdner o;
    {
        Buchschreiber b(o.datei("b.db"));
        b.log(erster, QStringLiteral("1-1-0-0:10"));
        b.log(zeit(1), QStringLiteral("1-1-0-0:10"));
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    QVERIFY(s.Ergebnisse_alle_list.isEmpty());
    QCOMPARE(s.Ergebnisse_alle_Aufgaben_Gesamt, 0);
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_Gesamt), QStringLiteral("-"));
    // An unusable first timestamp is not an unreadable book: Fehler stays empty, and the reason
    // goes into Warnung, as warnungNenntTagUndGrund checks.
    QVERIFY(s.Fehler.isEmpty());
}

void TestDatenbankabfrage::fehlenderKarteikastenLaesstKeinenTag()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei("b.db"));
        b.log(zeit(3), QStringLiteral("1-1-0-0:10"));
        b.ausfuehren(QStringLiteral("DROP TABLE Karteikasten"));
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    // The card box is needed for every day, so the walk already fails on today and not even the
    // empty days remain.
    QVERIFY(s.Ergebnisse_alle_list.isEmpty());
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_Gesamt), QStringLiteral("-"));
    QCOMPARE(mitWarnungKern(s), referenzabfrage(o.datei("b.db"), kJetzt));
}

void TestDatenbankabfrage::schmalesLog()
{
    // A log with fewer than five columns fails on the first day with entries.
    TestOrdner o;
    {
        // With false the test creates the tables itself, which allows a Log with three columns.
        Buchschreiber b(o.datei("b.db"), false);
        b.ausfuehren(QStringLiteral(
            "CREATE TABLE Aufgaben (x); CREATE TABLE Karteikasten (Rowid_KK, Rowid_A, KK, Zeitpunkt);"
            "CREATE TABLE Log (Rowid_Log INTEGER PRIMARY KEY, Zeitpunkt TEXT, Ergebnis TEXT);"));
        b.ausfuehren(QStringLiteral("INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('%1', '1-1-0-0:10')").arg(zeit(5)));
        b.ausfuehren(QStringLiteral("INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('%1', '1-1-0-0:10')").arg(zeit(2)));
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    // Today and yesterday have no entries and pass; 8 March is the first day with one and ends the
    // walk, leaving two days.
    QCOMPARE(s.Ergebnisse_alle_list.size(), 2);
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_Gesamt), QStringLiteral("-"));
    QCOMPARE(mitWarnungKern(s), referenzabfrage(o.datei("b.db"), kJetzt));
}

void TestDatenbankabfrage::warnungNenntTagUndGrund_data()
{
    QTest::addColumn<QString>("aenderung"); // SQL run on a book with three good days
    QTest::addColumn<QString>("warnung");

    // Used when the walk stops on a certain day: newer days stay in the list, while that day,
    // older ones and the sums are missing. The other ending is for a stop before any day was
    // reached.
    const QString folge = QStringLiteral("; dieser und ältere Tage sowie alle Summen fehlen");
    const QString nichts = QStringLiteral("; keine Tage und keine Summen");
    QTest::newRow("healthy book") << "" << "";
    QTest::newRow("empty log: no practice, nothing wrong") << "DELETE FROM Log" << "";
    QTest::newRow("malformed summary")
        << QStringLiteral("UPDATE Log SET Ergebnis = '1-x-0-1:00' WHERE Zeitpunkt LIKE '%1%'").arg(datum(4))
        << QStringLiteral("Auswertung am %1 abgebrochen (Log-Zusammenfassung \"1-x-0-1:00\" ist fehlerhaft)")
                   .arg(datum(4))
               + folge;
    QTest::newRow("summary not text")
        << QStringLiteral("UPDATE Log SET Ergebnis = NULL WHERE Zeitpunkt LIKE '%1%'").arg(datum(2))
        << QStringLiteral("Auswertung am %1 abgebrochen (Log-Eintrag ohne Zusammenfassung)").arg(datum(2)) + folge;
    QTest::newRow("first timestamp with a fraction")
        << QStringLiteral("UPDATE Log SET Zeitpunkt = Zeitpunkt || '.5' WHERE Rowid_Log = 1")
        << QStringLiteral("Auswertung abgebrochen (Zeitpunkt des ersten Log-Eintrags \"%1.5\" hat nicht die Form "
                          "JJJJ-MM-TT hh:mm:ss)")
                   .arg(zeit(6))
               + nichts;
    QTest::newRow("no card box") << "DROP TABLE Karteikasten"
                                 << QStringLiteral("Auswertung am %1 abgebrochen (Im Übungsbuch fehlt die Tabelle Karteikasten)")
                                            .arg(datum(0))
                                        + folge;
    QTest::newRow("no log") << "DROP TABLE Log" << "Auswertung abgebrochen (Im Übungsbuch fehlt die Tabelle Log)" + nichts;
    // The log is not empty, yet there is no day to show. The warning tells this apart from a book
    // without practice, which gives none.
    QTest::newRow("first entry after today: no day, but the log has entries")
        << "UPDATE Log SET Zeitpunkt = '9999-12-31 00:00:00' WHERE Rowid_Log = 1"
        << "Auswertung ohne Tage: der erste Log-Eintrag (\"9999-12-31 00:00:00\") liegt nach heute";
    QTest::newRow("first entry without leading zeros is a valid first entry")
        << QStringLiteral("UPDATE Log SET Zeitpunkt = '%1 8:00:00' WHERE Rowid_Log = 1").arg(datum(6)) << "";
    // Texts from the book are quoted short and with control characters
    // escaped, whatever they hold.
    QTest::newRow("long summary quoted short")
        << QStringLiteral("UPDATE Log SET Ergebnis = '1-' || printf('%.200c', 'x') WHERE Zeitpunkt LIKE '%1%'")
               .arg(datum(2))
        << QStringLiteral("Auswertung am %1 abgebrochen (Log-Zusammenfassung \"1-%2…\" ist fehlerhaft)")
                   .arg(datum(2), QString(78, u'x'))
               + folge;
    // char() puts real control characters into the book, while the expected text holds a
    // backslash, an x and two hex digits for each, such as \x1b for 27. A summary can thus neither
    // break the warning into lines nor control a terminal.
    QTest::newRow("escape sequences in a summary")
        << QStringLiteral("UPDATE Log SET Ergebnis = char(27) || ']0;Titel' || char(7) || char(13) || char(10) || "
                          "'FEHLER' WHERE Zeitpunkt LIKE '%1%'")
               .arg(datum(2))
        << QStringLiteral("Auswertung am %1 abgebrochen (Log-Zusammenfassung \"\\x1b]0;Titel\\x07\\x0d\\x0aFEHLER\" ist "
                          "fehlerhaft)")
                   .arg(datum(2))
               + folge;
    QTest::newRow("escape sequence in the first timestamp")
        << "UPDATE Log SET Zeitpunkt = char(27) || '[2J' WHERE Rowid_Log = 1"
        << "Auswertung abgebrochen (Zeitpunkt des ersten Log-Eintrags \"\\x1b[2J\" hat nicht die Form "
           "JJJJ-MM-TT hh:mm:ss)" + nichts;
}

void TestDatenbankabfrage::warnungNenntTagUndGrund()
{
    QFETCH(QString, aenderung);
    QFETCH(QString, warnung);
    TestOrdner o;
    {
        Buchschreiber b(o.datei("b.db"));
        b.log(zeit(6), QStringLiteral("2-2-0-1:00"));
        b.log(zeit(4), QStringLiteral("3-2-1-1:00"));
        b.log(zeit(2), QStringLiteral("4-4-0-1:00"));
        if (!aenderung.isEmpty())
            b.ausfuehren(aenderung);
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    QCOMPARE(s.Warnung, warnung);
    // referenzabfrage words its warnings differently, so mitWarnungKern brings the reader's result
    // into the comparable form first. The full wording is checked only by the line above.
    QCOMPARE(mitWarnungKern(s), referenzabfrage(o.datei("b.db"), kJetzt));
}

void TestDatenbankabfrage::label_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("label");
    QTest::newRow("B1-B2 book") << "/x/kv_d-B1-B2_gemischte_uebungen.db" << "D_B1-B2";
    QTest::newRow("A1-A2 book, Windows path") << "C:\\Lernen\\kv_d-A1-A2_gemischte_uebungen.db" << "D_A1-A2";
    QTest::newRow("up to the first dot") << "Anna.book.sqlite" << "Anna";
    QTest::newRow("no dot") << "/daten/buch" << "buch";
    // Only dots in the file name end the label, so the folder has to be cut off before the first
    // dot is looked for.
    QTest::newRow("dot in a folder only") << "/a.b/buch" << "buch";
    QTest::newRow("mixed separators") << "C:/a\\b/c.db" << "c";
}

void TestDatenbankabfrage::label()
{
    QFETCH(QString, pfad);
    QTEST(uebungsbuchLabel(pfad), "label");
}

void TestDatenbankabfrage::unlesbareBuecher_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("filename");

    QTest::newRow("text file") << QByteArray("Das ist kein Übungsbuch, sondern ein Text mit etwas Länge.\n").repeated(20)
                               << "FEHLER: Die Datei ist kein Übungsbuch";
    QTest::newRow("empty file") << QByteArray() << "FEHLER: Die Datei ist leer (0 Bytes)";
    // "other" is not file content but a mark that tells the test to create a real database without
    // the expected tables.
    QTest::newRow("database of another program") << QByteArray("other") << "FEHLER: Im Übungsbuch fehlt die Tabelle Aufgaben";
}

void TestDatenbankabfrage::unlesbareBuecher()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, filename);
    TestOrdner o;
    if (inhalt == "other") {
        Buchschreiber b(o.datei("b.db"), false);
        b.ausfuehren(QStringLiteral("CREATE TABLE Kunden (id, name)"));
    } else {
        o.schreiben(QStringLiteral("b.db"), inhalt);
    }
    const auto s = Datenbankabfrage(o.datei("b.db"), kJetzt);
    // A missing Aufgaben table makes the whole book unreadable and sets Fehler, unlike a missing
    // Log or Karteikasten, which only leads to a warning.
    QCOMPARE(uebungsbuchText(s), filename);
    QVERIFY(!s.Fehler.isEmpty());
    QCOMPARE(s.Vorhandene_Aufgaben, 0);
    QVERIFY(s.Ergebnisse_alle_list.isEmpty());
    QCOMPARE(dauerText(s.Ergebnisse_alle_Zeit_Gesamt), QStringLiteral("-"));
}

void TestDatenbankabfrage::buchBleibtUnveraendert()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei("b.db"));
        b.aufgaben(3);
        b.log(zeit(2), QStringLiteral("1-1-0-0:10"));
    }
    // Taken after the writer is gone, so that only the reader could cause a difference.
    const QByteArray vorher = pruefsumme(o.datei("b.db"));
    Datenbankabfrage(o.datei("b.db"), kJetzt);
    QCOMPARE(pruefsumme(o.datei("b.db")), vorher);
    QVERIFY(!QFile::exists(o.datei("b.db-journal")));
    QVERIFY(!QFile::exists(o.datei("b.db-wal")));
}

void TestDatenbankabfrage::gleichDemSchrittweisenWalk()
{
    TestOrdner o;
    int mitTagen = 0, mitSummen = 0, teilweise = 0;
    for (quint32 seed = 1; seed <= 400; ++seed) {
        const QString pfad = o.datei(QStringLiteral("z%1.db").arg(seed));
        QString jetzt;
        // Also sets jetzt, so each book is read at its own moment, chosen to fit its entries.
        zufallsbuch(pfad, seed, jetzt);
        const auto schnell = mitWarnungKern(Datenbankabfrage(pfad, jetzt));
        const auto schrittweise = referenzabfrage(pfad, jetzt);
        if (!(schnell == schrittweise)) {
            QFAIL(qPrintable(QStringLiteral("seed %1 at %2\nreader:    %3\nreference: %4")
                                 .arg(seed)
                                 .arg(jetzt, zeigen(schnell), zeigen(schrittweise))));
        }
        mitTagen += !schnell.Ergebnisse_alle_list.isEmpty();
        mitSummen += schnell.Ergebnisse_alle_Zeit_Gesamt.has_value();
        // schnell has already been through mitWarnungKern, so this is the prefix of the short
        // form; the full warning begins with "Auswertung". Days together with such a warning mean
        // that the walk stopped part-way.
        teilweise += !schnell.Ergebnisse_alle_list.isEmpty() && schnell.Warnung.startsWith(QLatin1String("abgebrochen am"));
        // Books in WAL mode can leave these side files next to the database. Removing all three
        // keeps 400 books from piling up in the folder.
        QFile::remove(pfad);
        QFile::remove(pfad + QStringLiteral("-wal"));
        QFile::remove(pfad + QStringLiteral("-shm"));
    }
    // The generated books must reach every outcome: walked days, totals set,
    // and failures part-way.
    QVERIFY2(mitTagen > 200, qPrintable(QString::number(mitTagen)));
    QVERIFY2(mitSummen > 100, qPrintable(QString::number(mitSummen)));
    QVERIFY2(teilweise > 20, qPrintable(QString::number(teilweise)));
}

// Starts a QCoreApplication without a GUI, so no display is needed. The moc file has to be
// included after the class, because a Q_OBJECT class defined in a .cpp has no header for moc to
// work from.
QTEST_GUILESS_MAIN(TestDatenbankabfrage)
#include "test_datenbankabfrage.moc"
