// What the program keeps of each student beside the registry (the weekly
// goal, the mark of who was talked to and the tutor's note) through every
// change of the registry: a student deleted, renamed or given another book,
// two programs at once, a program killed in the middle. Nothing a student
// had is lost, and nothing goes to another student.

#include "fixtures.h"
#include "stoerende_freigabe.h"
#include "register/registrierung.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#endif

namespace {

const QDate kHeute(2026, 12, 16);

// A class of three: Ben with a goal set on 01.12. and a mark with a note.
void klasse(const TestOrdner& o)
{
    o.registrySchreiben("[USER]\n0 = Anna-#-a.db\n1 = Ben-#-b.db\n2 = Cem-#-c.db\n");
    o.schreiben(Registrierung::zieldateiname(), "[ZIELE]\n0 = Ben-#-50\n1 = Anna-#-20\n"
                                                "[SEIT]\n0 = Ben-#-50-#-2026-12-01\n1 = Anna-#-20-#-2026-11-01\n");
    o.schreiben(Registrierung::besprechungsdateiname(), "[BESPROCHEN]\n0 = Ben-#-2026-12-10-#-Mutter angerufen\n");
}

struct Stand
{
    QList<QPair<QString, QString>> schueler;
    QHash<QString, qint64> ziele;
    QHash<QString, QDate> seit;
    QHash<QString, Besprechung> besprechungen;
};

Stand lesen(const TestOrdner& o)
{
    const Registrierung r(o.pfad());
    Stand s;
    SchuelerVerzeichnis v;
    QString grund;
    if (!r.laden(v, grund) || !r.zieleLaden(s.ziele, grund, &s.seit) || !r.besprechungenLaden(s.besprechungen, grund))
        qFatal("%s", qPrintable(grund));
    s.schueler = v.eintraege();
    return s;
}

const Besprechung kBensBesprechung{QDate(2026, 12, 10), QStringLiteral("Mutter angerufen")};

} // namespace

class TestBegleitdateien : public QObject
{
    Q_OBJECT

private slots:
    void besprechungenSetzen();
    void besprechungenUnlesbar();
    void notizen_data();
    void notizen();
    void besprechungGehtMitDemSchueler();
    void verwaisteBesprechungVerhindertNichtsUndErbtNicht();
    void umbenennen_data();
    void umbenennen();
    void umbenennenUeberstehtAbbruch_data();
    void umbenennenUeberstehtAbbruch();
    void buchAendern();
    void zweiProgrammeMarkieren();
};

// A mark and a note set, the mark taken away again (the note stays, it is
// the tutor's record), then the note; the file keeps comments and line
// ends, and a name that is not registered is refused.
void TestBegleitdateien::besprechungenSetzen()
{
    TestOrdner o;
    klasse(o);
    o.schreiben(Registrierung::besprechungsdateiname(),
                "; von Hand\r\n[BESPROCHEN]\r\n0 = Ben-#-2026-12-10-#-Mutter angerufen\r\n");
    const Registrierung r(o.pfad());
    QString grund;
    QVERIFY2(r.besprechungenAendern({QStringLiteral("Anna"), QStringLiteral("Cem")},
                                    [](Besprechung& b) { b.am = kHeute; }, grund),
             qPrintable(grund));
    QVERIFY2(r.besprechungenAendern({QStringLiteral("Anna")}, [](Besprechung& b) { b.notiz = QStringLiteral("50 % mehr, 100%%"); }, grund),
             qPrintable(grund));
    QCOMPARE(lesen(o).besprechungen,
             (QHash<QString, Besprechung>{{QStringLiteral("Ben"), kBensBesprechung},
                                          {QStringLiteral("Anna"), {kHeute, QStringLiteral("50 % mehr, 100%%")}},
                                          {QStringLiteral("Cem"), {kHeute, {}}}}));
    QVERIFY(o.lesen(Registrierung::besprechungsdateiname()).startsWith("; von Hand\r\n[BESPROCHEN]\r\n"));

    QVERIFY(r.besprechungenAendern({QStringLiteral("Anna"), QStringLiteral("Cem")}, [](Besprechung& b) { b.am = {}; }, grund));
    QCOMPARE(lesen(o).besprechungen,
             (QHash<QString, Besprechung>{{QStringLiteral("Ben"), kBensBesprechung},
                                          {QStringLiteral("Anna"), {{}, QStringLiteral("50 % mehr, 100%%")}}}));

    const QByteArray vorher = o.lesen(Registrierung::besprechungsdateiname());
    QVERIFY(!r.besprechungenAendern({QStringLiteral("Niemand")}, [](Besprechung& b) { b.am = kHeute; }, grund));
    QVERIFY2(grund.contains(QStringLiteral("nicht eingetragen")), qPrintable(grund));
    QCOMPARE(o.lesen(Registrierung::besprechungsdateiname()), vorher);
}

// A file that cannot be read is never written, and nothing is deleted
// while nobody can say whether a mark goes with the student.
void TestBegleitdateien::besprechungenUnlesbar()
{
    TestOrdner o;
    klasse(o);
    const QByteArray kaputt = "[BESPROCHEN]\n0 = Ben-#-gestern-#-Mutter angerufen\n";
    o.schreiben(Registrierung::besprechungsdateiname(), kaputt);
    const Registrierung r(o.pfad());
    QHash<QString, Besprechung> b;
    QString grund;
    QVERIFY(!r.besprechungenLaden(b, grund));
    QVERIFY2(grund.contains(QStringLiteral("fehlerhaft")), qPrintable(grund));
    QVERIFY(!r.besprechungenAendern({QStringLiteral("Anna")}, [](Besprechung& x) { x.am = kHeute; }, grund));
    qsizetype entfernt = 0;
    const QByteArray registry = o.registryInhalt();
    QVERIFY(!r.entfernen(QStringLiteral("Ben"), entfernt, grund));
    QVERIFY2(grund.contains(QStringLiteral("ob eine Besprechung zu entfernen ist")), qPrintable(grund));
    QVERIFY(!r.umbenennen(QStringLiteral("Ben"), QStringLiteral("Benno"), grund));
    QCOMPARE(o.registryInhalt(), registry);
    QCOMPARE(o.lesen(Registrierung::besprechungsdateiname()), kaputt);
}

void TestBegleitdateien::notizen_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("gespeichert"); // empty: refused
    QTest::newRow("plain") << "Mutter angerufen" << "Mutter angerufen";
    QTest::newRow("blanks around it") << "  nach den Ferien " << "nach den Ferien";
    QTest::newRow("decomposed umlaut") << QStringLiteral("Gespra\u0308ch") << QStringLiteral("Gespräch");
    QTest::newRow("the separator") << "Vater -#- Mutter" << "Vater -#- Mutter";
    QTest::newRow("200 characters") << QString(200, u'x') << QString(200, u'x');
    QTest::newRow("201 characters") << QString(201, u'x') << "";
    QTest::newRow("a line break") << "zwei\nZeilen" << "";
    QTest::newRow("an escape sequence") << "\x1b[31mrot" << "";
    QTest::newRow("a zero width space") << QStringLiteral("un\u200Bsichtbar") << "";
}

// A note is one line a person types, checked as names are; what is stored
// reads back as itself.
void TestBegleitdateien::notizen()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, gespeichert);
    QString notiz, grund;
    QCOMPARE(notizZulaessig(eingabe, notiz, grund), !gespeichert.isEmpty());
    if (gespeichert.isEmpty()) {
        QVERIFY2(!grund.isEmpty(), "refused without a reason");
        return;
    }
    QCOMPARE(notiz, gespeichert);
    TestOrdner o;
    klasse(o);
    QVERIFY2(Registrierung(o.pfad()).besprechungenAendern({QStringLiteral("Cem")}, [&](Besprechung& b) { b.notiz = notiz; }, grund),
             qPrintable(grund));
    QCOMPARE(lesen(o).besprechungen.value(QStringLiteral("Cem")).notiz, gespeichert);
}

// Deleting a student takes his mark along; a new student of that name
// starts without it.
void TestBegleitdateien::besprechungGehtMitDemSchueler()
{
    TestOrdner o;
    klasse(o);
    const Registrierung r(o.pfad());
    qsizetype entfernt = 0;
    QString grund;
    QVERIFY2(r.entfernen(QStringLiteral("Ben"), entfernt, grund), qPrintable(grund));
    QCOMPARE(entfernt, 1);
    QVERIFY(!lesen(o).besprechungen.contains(QStringLiteral("Ben")));
    QVERIFY(!lesen(o).ziele.contains(QStringLiteral("Ben")));
    QVERIFY(r.hinzufuegen(QStringLiteral("Ben"), QStringLiteral("neu.db"), grund));
    QVERIFY(!lesen(o).besprechungen.contains(QStringLiteral("Ben")));
}

// A mark left by a deletion that ended between its files belongs to no
// one: it is removed before its name is registered again (one at a time or
// several at once), and it never keeps the file from being read.
void TestBegleitdateien::verwaisteBesprechungVerhindertNichtsUndErbtNicht()
{
    TestOrdner o;
    o.registrySchreiben("[USER]\n0 = Anna-#-a.db\n");
    o.schreiben(Registrierung::besprechungsdateiname(),
                "[BESPROCHEN]\n0 = Ben-#-2026-12-10-#-alt\n1 = Dora-#--#-auch alt\n2 = Anna-#-2026-12-11-#-\n");
    const Registrierung r(o.pfad());
    QString grund;
    QVERIFY2(r.alleHinzufuegen({{QStringLiteral("Ben"), QStringLiteral("b.db")}, {QStringLiteral("Dora"), QStringLiteral("d.db")}},
                               grund),
             qPrintable(grund));
    QCOMPARE(lesen(o).besprechungen,
             (QHash<QString, Besprechung>{{QStringLiteral("Anna"), {QDate(2026, 12, 11), {}}}}));
}

void TestBegleitdateien::umbenennen_data()
{
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("neu");
    QTest::addColumn<QString>("grund"); // empty: renamed
    QTest::newRow("a typo mended") << "Ben" << "Benedikt" << "";
    QTest::newRow("blanks around it") << "Ben" << "  Benedikt " << "";
    QTest::newRow("a student without goal or mark") << "Cem" << "Cemal" << "";
    QTest::newRow("another student's name") << "Ben" << "Anna" << "hat schon ein anderer Schüler";
    QTest::newRow("a control character") << "Ben" << "Ben\x1b[2J" << "Steuerzeichen";
    QTest::newRow("the separator") << "Ben" << "Ben-#-x" << "trennt";
    QTest::newRow("not registered") << "Niemand" << "Jemand" << "nicht (mehr) eingetragen";
}

// Renaming keeps the entry's number and place and the student's book;
// his goal (with the day it was set) and his mark go with him. A refusal
// changes no file.
void TestBegleitdateien::umbenennen()
{
    QFETCH(QString, alt);
    QFETCH(QString, neu);
    QFETCH(QString, grund);
    TestOrdner o;
    klasse(o);
    // A mark left for the new name by a deletion that ended in between is
    // no mark of the renamed student.
    o.schreiben(Registrierung::besprechungsdateiname(),
                "[BESPROCHEN]\n0 = Ben-#-2026-12-10-#-Mutter angerufen\n1 = Cemal-#-2026-01-01-#-verwaist\n");
    const Stand vorher = lesen(o);
    const QByteArray ziele = o.lesen(Registrierung::zieldateiname());
    const QByteArray besprochen = o.lesen(Registrierung::besprechungsdateiname());
    const QByteArray registry = o.registryInhalt();
    QString warum;
    const bool ok = Registrierung(o.pfad()).umbenennen(alt, neu, warum);
    if (!grund.isEmpty()) {
        QVERIFY(!ok);
        QVERIFY2(warum.contains(grund), qPrintable(warum));
        QCOMPARE(o.registryInhalt(), registry);
        QCOMPARE(o.lesen(Registrierung::zieldateiname()), ziele);
        QCOMPARE(o.lesen(Registrierung::besprechungsdateiname()), besprochen);
        return;
    }
    QVERIFY2(ok, qPrintable(warum));
    const QString name = neu.trimmed();
    const Stand nachher = lesen(o);
    QList<QPair<QString, QString>> erwartet = vorher.schueler;
    for (auto& [n, pfad] : erwartet) {
        if (n == alt)
            n = name;
    }
    QCOMPARE(nachher.schueler, erwartet);
    QCOMPARE(nachher.ziele.value(name), vorher.ziele.value(alt));
    QCOMPARE(nachher.seit.value(name), vorher.seit.value(alt));
    QVERIFY(!nachher.ziele.contains(alt));
    QCOMPARE(nachher.besprechungen.value(name), alt == QLatin1String("Ben") ? kBensBesprechung : Besprechung{});
    QVERIFY(!nachher.besprechungen.contains(alt));
    QCOMPARE(nachher.ziele.value(QStringLiteral("Anna")), qint64(20));
    QCOMPARE(QDir(o.pfad()).entryList(QDir::Files | QDir::Hidden).size(), 3); // nothing left beside them
}

void TestBegleitdateien::umbenennenUeberstehtAbbruch_data()
{
    QTest::addColumn<QString>("langsam"); // the file whose write takes its time
    QTest::addColumn<QString>("art");
    QTest::newRow("killed while the goal is copied") << Registrierung::zieldateiname() << "fsync-langsam";
    QTest::newRow("killed while the mark is copied") << Registrierung::besprechungsdateiname() << "fsync-langsam";
    QTest::newRow("killed while the registry is written") << Registrierung::dateiname() << "fsync-langsam";
    QTest::newRow("killed while the old goal goes") << Registrierung::zieldateiname() << "fsync-langsam-danach";
    QTest::newRow("killed while the old mark goes") << Registrierung::besprechungsdateiname() << "fsync-langsam-danach";
}

// A renaming that ends at its worst moment (the program killed while a
// share holds one of its files): Ben is there under one of his names with
// his goal and mark, and a new student under the other name starts with
// neither.
void TestBegleitdateien::umbenennenUeberstehtAbbruch()
{
#ifndef Q_OS_UNIX
    QSKIP("the share is made with FUSE, and the kill is POSIX's");
#else
    QFETCH(QString, langsam);
    QFETCH(QString, art);
    TestOrdner quelle;
    klasse(quelle);
    StoerendeFreigabe freigabe;
    QString warum;
    if (!freigabe.einhaengen(quelle.pfad(), art, langsam, warum))
        QSKIP(qPrintable(warum));
    QProcess umbenenner;
    umbenenner.start(schreiberprogramm(),
                     {QStringLiteral("--umbenennen"), freigabe.punkt(), QStringLiteral("Ben"), QStringLiteral("Benedikt")});
    QVERIFY(umbenenner.waitForStarted());
    // Killed in the slow write: its new file has been there for a while
    // (a fast write of the same file comes and goes at once).
    const QString neu = langsam + QStringLiteral(".neu-");
    QElapsedTimer uhr, da;
    uhr.start();
    for (;;) {
        QVERIFY2(uhr.elapsed() < 20000 && umbenenner.state() != QProcess::NotRunning, "the slow write never began");
        if (namenMitAnfang(QDir(quelle.pfad()), neu, QDir::Files | QDir::Hidden).isEmpty())
            da.invalidate();
        else if (!da.isValid())
            da.start();
        else if (da.elapsed() > 300)
            break;
        QThread::msleep(2);
    }
    ::kill(pid_t(umbenenner.processId()), SIGKILL);
    QVERIFY(umbenenner.waitForFinished(10000));
    freigabe.aushaengen();

    const Stand nachher = lesen(quelle);
    QStringList namen;
    for (const auto& [name, pfad] : nachher.schueler)
        namen << name;
    const QString ben = namen.contains(QStringLiteral("Ben")) ? QStringLiteral("Ben") : QStringLiteral("Benedikt");
    const QString anderer = ben == QLatin1String("Ben") ? QStringLiteral("Benedikt") : QStringLiteral("Ben");
    qInfo("survived as %s", qPrintable(ben));
    QCOMPARE(namen, (QStringList{QStringLiteral("Anna"), ben, QStringLiteral("Cem")}));
    QCOMPARE(nachher.ziele.value(ben), qint64(50));
    QCOMPARE(nachher.seit.value(ben), QDate(2026, 12, 1));
    QCOMPARE(nachher.besprechungen.value(ben), kBensBesprechung);
    // The other name is a new student's: he starts with nothing.
    QString grund;
    QVERIFY2(Registrierung(quelle.pfad()).hinzufuegen(anderer, QStringLiteral("x.db"), grund), qPrintable(grund));
    const Stand danach = lesen(quelle);
    QVERIFY(!danach.ziele.contains(anderer));
    QVERIFY(!danach.besprechungen.contains(anderer));
    QCOMPARE(danach.ziele.value(ben), qint64(50));
    QCOMPARE(danach.besprechungen.value(ben), kBensBesprechung);
#endif
}

// Another book for a student: the same entry, his goal and mark his still.
void TestBegleitdateien::buchAendern()
{
    TestOrdner o;
    klasse(o);
    o.registrySchreiben("; Klasse 7b\r\n[USER]\r\n0 = Anna-#-a.db\r\n1 = Ben-#-b.db\r\n2 = Cem-#-c.db\r\n");
    const Registrierung r(o.pfad());
    QString grund;
    QVERIFY2(r.buchAendern(QStringLiteral("Ben"), QStringLiteral("neu/ben 50%.db "), grund), qPrintable(grund));
    QCOMPARE(o.registryInhalt(),
             QByteArray("; Klasse 7b\r\n[USER]\r\n0 = Anna-#-a.db\r\n1 = Ben-#-neu/ben 50%%.db -#-\r\n2 = Cem-#-c.db\r\n\r\n"));
    const Stand s = lesen(o);
    QCOMPARE(s.schueler.value(1), (QPair<QString, QString>{QStringLiteral("Ben"), QStringLiteral("neu/ben 50%.db ")}));
    QCOMPARE(s.ziele.value(QStringLiteral("Ben")), qint64(50));
    QCOMPARE(s.besprechungen.value(QStringLiteral("Ben")), kBensBesprechung);
    const QByteArray vorher = o.registryInhalt();
    QVERIFY(!r.buchAendern(QStringLiteral("Ben"), QStringLiteral("a-#-b.db"), grund));
    QVERIFY2(grund.contains(QStringLiteral("trennt")), qPrintable(grund));
    QVERIFY(!r.buchAendern(QStringLiteral("Niemand"), QStringLiteral("x.db"), grund));
    QCOMPARE(o.registryInhalt(), vorher);
}

// Two programs marking students of one class at once, beside busy
// processes: every mark each confirmed is there.
void TestBegleitdateien::zweiProgrammeMarkieren()
{
    TestOrdner o;
    constexpr int kJe = 40;
    QByteArray registry = "[USER]\n";
    for (int i = 0; i < kJe; ++i)
        registry += QStringLiteral("%1 = A-%2-#-a.db\n%3 = B-%2-#-b.db\n").arg(2 * i).arg(i).arg(2 * i + 1).toUtf8();
    o.registrySchreiben(registry);
    const QString schreiber = schreiberprogramm();
    QProcess rechnen, a, b;
    rechnen.start(schreiber, {QStringLiteral("--rechnen"), QStringLiteral("60")});
    const auto beschaeftigtEnden = qScopeGuard([&] {
        rechnen.kill();
        rechnen.waitForFinished();
    });
    a.start(schreiber, {QStringLiteral("--markieren"), o.pfad(), QStringLiteral("A"), QString::number(kJe)});
    b.start(schreiber, {QStringLiteral("--markieren"), o.pfad(), QStringLiteral("B"), QString::number(kJe)});
    QVERIFY(a.waitForFinished(120000) && b.waitForFinished(120000));
    QHash<QString, Besprechung> erwartet;
    for (QProcess* p : {&a, &b}) {
        const QString ausgabe = QString::fromUtf8(p->readAllStandardOutput());
        for (const QString& zeile : ausgabe.split(u'\n', Qt::SkipEmptyParts)) {
            QVERIFY2(zeile.startsWith(u'+'), qPrintable(zeile));
            erwartet.insert(zeile.mid(1), {QDate(2026, 12, 1), zeile.section(u'-', 1)});
        }
    }
    QCOMPARE(erwartet.size(), 2 * kJe);
    QCOMPARE(lesen(o).besprechungen, erwartet);
}

QTEST_GUILESS_MAIN(TestBegleitdateien)
#include "test_begleitdateien.moc"
