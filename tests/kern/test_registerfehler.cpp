// The registry under faults: writes that fail part-way, a disk that takes
// fewer bytes than it confirms, another program changing the file at the same
// time, things in its place that are no regular file. Whatever happens, the
// file is the old one byte for byte or the new one, and a failure says why.

#include "fixtures.h"
#include "stoerende_freigabe.h"
#include "ausgabe/ausgabeschutz.h"
#include "register/registersperre.h"
#include "register/registrierung.h"
#include "register/wartemarke.h"
#include "dateien/mitfrist.h"
#include "dateien/prozess.h"

#include <QDirIterator>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QByteArray kVorher = "# Klasse 7b\r\n[USER]\r\n0 = Anna-#-a.db\r\n; Ben kommt dienstags\r\n1 = Ben-#-b.db\r\n";

// Passes the first `bis` bytes on to the file, then fails (write() returns
// -1, as on a full disk) or, with schlucken, swallows the rest while
// reporting every byte as written (as a buffered write whose flush failed).
class AbbrechendesGeraet : public QIODevice
{
public:
    AbbrechendesGeraet(QIODevice& ziel, qint64 bis, bool schlucken)
        : m_ziel(ziel)
        , m_rest(bis)
        , m_schlucken(schlucken)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 laenge) override
    {
        const qint64 weiter = qMin(laenge, m_rest);
        if (weiter > 0 && m_ziel.write(daten, weiter) != weiter)
            return -1;
        m_rest -= weiter;
        if (weiter == laenge)
            return laenge;
        if (m_schlucken)
            return laenge;
        setErrorString(QStringLiteral("Auf dem Gerät ist kein Speicherplatz mehr verfügbar"));
        return weiter > 0 ? weiter : -1;
    }

private:
    QIODevice& m_ziel;
    qint64 m_rest;
    bool m_schlucken;
};

// Everything in the folder but the registry itself: a failed write must not
// leave a half-written new file or the lock behind.
QStringList uebrigeDateien(const TestOrdner& o)
{
    QStringList namen = QDir(o.pfad()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    namen.removeAll(Registrierung::dateiname());
    return namen;
}

} // namespace

class TestRegisterfehler : public QObject
{
    Q_OBJECT

private slots:
    void ausgabeNieAufFremdeDateien_data();
    void ausgabeNieAufFremdeDateien();
    void abgebrocheneSchreibvorgaenge_data();
    void abgebrocheneSchreibvorgaenge();
    void gesperrteDateiWirdNichtGeaendert();
    void zweiProgrammeGleichzeitig();
    void nurGewoehnlicheDateienWerdenGeschrieben_data();
    void nurGewoehnlicheDateienWerdenGeschrieben();
    void verweisAufDateiWirdDurchgeschrieben();
    void rechteBleibenErhalten();
    void zweiProgrammeUeberVerweise();
    void schreibgeschuetztBleibtUnveraendert();
    void inAnderemProgrammGeoeffnet();
    void andereBytesWerdenErkannt();
    void nichtAufDiePlatteGebrachtWirdErkannt();
    void resteToterSchreiberWerdenEntfernt();
    void sperrdateiImWeg_data();
    void sperrdateiImWeg();
    void sperreEinesBeendetenProgrammsNichtEntfernbar();
    void sperreWirdGeradeGeschrieben();
    void wochenziele();
    void zieldateiAendern_data();
    void zieldateiAendern();
    void wochenzieleUnterStoerungen();
    void zieleNebenDerEchtenRegistrierung();
    void zielGehtMitDemSchueler_data();
    void zielGehtMitDemSchueler();
    void verwaistesZielVerhindertAnlegen();
    void zieleLesen_data();
    void zieleLesen();
    void zieleMitIhrenTagen();
    void loeschenUeberstehtAbbruch_data();
    void loeschenUeberstehtAbbruch();
    void eigeneWartemarkeImWeg();
    void fremdeWartemarken_data();
    void fremdeWartemarken();
    void wartemarkeEinesLebendenWartenden();
    void gruendeAufDeutsch_data();
    void gruendeAufDeutsch();
};

namespace {

// The number of a process that has ended.
qint64 beendeterProzess()
{
    QProcess p;
    p.start(schreiberprogramm(), {QStringLiteral("--warten"), QStringLiteral("1")});
    const qint64 nummer = p.waitForStarted() ? p.processId() : 0;
    p.waitForFinished();
    return nummer > 0 ? nummer : 999999;
}

QStringList schreiberLaufen(const QStringList& ordner, int runden, int& bestaetigt)
{
    const QString schreiber = schreiberprogramm();
    std::vector<std::unique_ptr<QProcess>> prozesse;
    for (qsizetype i = 0; i < ordner.size(); ++i) {
        prozesse.push_back(std::make_unique<QProcess>());
        prozesse.back()->start(schreiber, {ordner[i], QString(QChar(char16_t(u'A' + i))), QString::number(runden)});
    }
    QSet<QString> erwartet;
    bestaetigt = 0;
    for (auto& p : prozesse) {
        if (!p->waitForFinished(180000) || p->exitCode() != 0)
            return {QStringLiteral("writer failed")};
        for (const QString& zeile : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            if (zeile[0] != u'+' && zeile[0] != u'-')
                return {zeile};
            ++bestaetigt;
            if (zeile[0] == u'+')
                erwartet.insert(zeile.mid(1));
            else
                erwartet.remove(zeile.mid(1));
        }
    }
    QStringList namen(erwartet.begin(), erwartet.end());
    namen.sort();
    return namen;
}

} // namespace

void TestRegisterfehler::abgebrocheneSchreibvorgaenge_data()
{
    QTest::addColumn<bool>("hinzufuegen");
    QTest::addColumn<qint64>("bis");
    QTest::addColumn<bool>("schlucken");

    for (const bool hinzu : {true, false}) {
        const char* art = hinzu ? "add" : "remove";
        QTest::addRow("%s: fails at once", art) << hinzu << qint64(0) << false;
        QTest::addRow("%s: fails after 10 bytes", art) << hinzu << qint64(10) << false;
        QTest::addRow("%s: fails before the last byte", art) << hinzu << qint64(kVorher.size() - 30) << false;
        QTest::addRow("%s: swallows everything, says all is written", art) << hinzu << qint64(0) << true;
        QTest::addRow("%s: swallows after 20 bytes, says all is written", art) << hinzu << qint64(20) << true;
    }
}

void TestRegisterfehler::abgebrocheneSchreibvorgaenge()
{
    QFETCH(bool, hinzufuegen);
    QFETCH(qint64, bis);
    QFETCH(bool, schlucken);
    TestOrdner o;
    o.registrySchreiben(kVorher);
    Registrierung r(o.pfad());
    r.setSchreibgeraet([&](QIODevice& datei) { return std::make_unique<AbbrechendesGeraet>(datei, bis, schlucken); });
    QString fehler;
    qsizetype entfernt = 0;
    const bool ok = hinzufuegen ? r.hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler)
                                : r.entfernen(QStringLiteral("Anna"), entfernt, fehler);
    QVERIFY(!ok);
    QVERIFY2(fehler.startsWith(QStringLiteral("Die Registrierungsdatei")), qPrintable(fehler));
    QVERIFY2(fehler.contains(QStringLiteral("kann nicht geschrieben werden (")), qPrintable(fehler));
    QVERIFY2(fehler.endsWith(QStringLiteral("Sie wurde nicht verändert.")), qPrintable(fehler));
    QCOMPARE(o.registryInhalt(), kVorher);
    QCOMPARE(uebrigeDateien(o), QStringList());

    // The same registry without the fault takes the change.
    r.setSchreibgeraet({});
    QVERIFY2(hinzufuegen ? r.hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler)
                         : r.entfernen(QStringLiteral("Anna"), entfernt, fehler),
             qPrintable(fehler));
    QVERIFY(o.registryInhalt() != kVorher);
    QCOMPARE(uebrigeDateien(o), QStringList());
}

// While another program holds the lock, a change waits for it and then gives
// up with a message that names the holder; the file stays as it was.
void TestRegisterfehler::gesperrteDateiWirdNichtGeaendert()
{
    TestOrdner o;
    o.registrySchreiben(kVorher);
    QLockFile fremd(o.registry() + QStringLiteral(".lock"));
    QVERIFY(fremd.tryLock(0));
    const Registrierung r(o.pfad());
    QString fehler;
    QVERIFY(!r.hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler));
    QVERIFY2(fehler.contains(QStringLiteral("wird gerade von einem anderen Programm geändert")), qPrintable(fehler));
    QVERIFY2(fehler.contains(QStringLiteral("Prozess %1").arg(QCoreApplication::applicationPid())), qPrintable(fehler));
    QCOMPARE(o.registryInhalt(), kVorher);
    fremd.unlock();
    QVERIFY2(r.hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler), qPrintable(fehler));
}

// Two programs adding and removing students in tight loops, on a machine
// kept busy beside them (both cores computing, a program syncing a file):
// neither is ever refused for waiting on the other, and every change that
// was confirmed is in the final file, none lost to the other's rewrite.
void TestRegisterfehler::zweiProgrammeGleichzeitig()
{
    TestOrdner o;
    o.registrySchreiben("[USER]\n");
    const QString schreiber = schreiberprogramm();
    QVERIFY2(QFileInfo(schreiber).isExecutable(), qPrintable(schreiber));
    constexpr int kRunden = 120;
    QProcess rechnen1, rechnen2, sichern;
    rechnen1.start(schreiber, {QStringLiteral("--rechnen"), QStringLiteral("120")});
    rechnen2.start(schreiber, {QStringLiteral("--rechnen"), QStringLiteral("120")});
    sichern.start(schreiber, {QStringLiteral("--sichern"), o.datei(QStringLiteral("last.bin")), QStringLiteral("120")});
    const auto beschaeftigtEnden = qScopeGuard([&] {
        for (QProcess* p : {&rechnen1, &rechnen2, &sichern}) {
            p->kill();
            p->waitForFinished();
        }
    });
    QProcess a, b;
    a.start(schreiber, {o.pfad(), QStringLiteral("A"), QString::number(kRunden)});
    b.start(schreiber, {o.pfad(), QStringLiteral("B"), QString::number(kRunden)});
    QVERIFY(a.waitForFinished(120000) && b.waitForFinished(120000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    QSet<QString> erwartet;
    int bestaetigt = 0;
    for (QProcess* p : {&a, &b}) {
        const QString ausgabe = QString::fromUtf8(p->readAllStandardOutput());
        for (const QString& zeile : ausgabe.split(u'\n', Qt::SkipEmptyParts)) {
            QVERIFY2(zeile[0] == u'+' || zeile[0] == u'-', qPrintable(zeile)); // no failed change
            ++bestaetigt;
            if (zeile[0] == u'+')
                erwartet.insert(zeile.mid(1));
            else
                erwartet.remove(zeile.mid(1));
        }
    }
    QCOMPARE(bestaetigt, 2 * (kRunden + kRunden / 3));

    SchuelerVerzeichnis s;
    QString fehler;
    QVERIFY(Registrierung(o.pfad()).laden(s, fehler));
    const QStringList namen = s.namen();
    QCOMPARE(QSet<QString>(namen.begin(), namen.end()), erwartet);
    QCOMPARE(namen.size(), 2 * (kRunden - kRunden / 3));
}

void TestRegisterfehler::nurGewoehnlicheDateienWerdenGeschrieben_data()
{
    QTest::addColumn<QString>("art");
    QTest::newRow("a folder") << "ordner";
#ifdef Q_OS_UNIX // on Windows QFile::link makes Explorer shortcuts, which nothing follows
    QTest::newRow("a link to a folder") << "verweis-ordner";
    QTest::newRow("a link that leads nowhere") << "verweis-fort";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to a FIFO") << "verweis-fifo";
    QTest::newRow("a link to a device") << "verweis-geraet";
#endif
}

// Nothing but a regular file is written, read or replaced: not at start, not
// by a change. A FIFO is never opened (that would block for good).
void TestRegisterfehler::nurGewoehnlicheDateienWerdenGeschrieben()
{
    QFETCH(QString, art);
    TestOrdner o;
    TestOrdner anderswo;
    const QString pfad = o.registry();
    if (art == QLatin1String("ordner"))
        QVERIFY(QDir().mkdir(pfad));
#ifdef Q_OS_UNIX
    const QString fifo = anderswo.datei(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    if (art == QLatin1String("verweis-ordner"))
        QVERIFY(QFile::link(anderswo.pfad(), pfad));
    else if (art == QLatin1String("verweis-fort"))
        QVERIFY(QFile::link(anderswo.datei(QStringLiteral("gibt-es-nicht")), pfad));
    else if (art == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
    else if (art == QLatin1String("verweis-fifo"))
        QVERIFY(QFile::link(fifo, pfad));
    else if (art == QLatin1String("verweis-geraet"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), pfad));
#endif
    const QFileInfo vorher(pfad);

    const Registrierung r(o.pfad());
    QString fehler;
    QVERIFY(!r.sicherstellen(fehler));
    QVERIFY2(fehler.startsWith(QStringLiteral("Die Registrierungsdatei")), qPrintable(fehler));
    SchuelerVerzeichnis s;
    QVERIFY(!r.laden(s, fehler));
    QVERIFY(!r.hinzufuegen(QStringLiteral("A"), QStringLiteral("a.db"), fehler));
    qsizetype entfernt = 0;
    QVERIFY(!r.entfernen(QStringLiteral("A"), entfernt, fehler));

    const QFileInfo nachher(pfad);
    QCOMPARE(nachher.isSymLink(), vorher.isSymLink());
    QCOMPARE(nachher.isDir(), vorher.isDir());
    QCOMPARE(nachher.isFile(), false);
    QVERIFY(!QFileInfo::exists(anderswo.datei(QStringLiteral("gibt-es-nicht"))));
#ifdef Q_OS_UNIX
    QCOMPARE(QFileInfo(QStringLiteral("/dev/null")).isFile(), false);
#endif
}

// A registry kept elsewhere and linked into the folder is changed where it
// is; the link stays a link.
void TestRegisterfehler::verweisAufDateiWirdDurchgeschrieben()
{
#ifdef Q_OS_WIN
    QSKIP("symbolic links are tried on Linux (QFile::link makes Explorer shortcuts on Windows)");
#endif
    TestOrdner o;
    TestOrdner anderswo;
    anderswo.registrySchreiben(kVorher);
    QVERIFY(QFile::link(anderswo.registry(), o.registry()));
    QString fehler;
    QVERIFY2(Registrierung(o.pfad()).hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler),
             qPrintable(fehler));
    QVERIFY(QFileInfo(o.registry()).isSymLink());
    QCOMPARE(anderswo.registryInhalt(), kVorher + "2 = Cleo-#-c.db\r\n\r\n");
}

void TestRegisterfehler::rechteBleibenErhalten()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps only the read-only mark (schreibgeschuetztBleibtUnveraendert)");
#endif
    TestOrdner o;
    o.registrySchreiben(kVorher);
    const auto rechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    QVERIFY(QFile::setPermissions(o.registry(), rechte));
    QString fehler;
    QVERIFY(Registrierung(o.pfad()).hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler));
    QCOMPARE(QFile::permissions(o.registry()), rechte);
}

// Two programs started in two folders that both link to one registry (the
// file linked in one, the folder in the other): they take turns on the real
// file, and every confirmed change is in it.
void TestRegisterfehler::zweiProgrammeUeberVerweise()
{
#ifdef Q_OS_WIN
    QSKIP("symbolic links are tried on Linux (QFile::link makes Explorer shortcuts on Windows)");
#endif
    TestOrdner echt, a, b;
    echt.registrySchreiben("[USER]\n");
    QVERIFY(QFile::link(echt.registry(), a.registry()));
    QVERIFY(QFile::link(echt.pfad(), b.datei(QStringLiteral("klasse"))));
    constexpr int kRunden = 100;
    int bestaetigt = 0;
    const QStringList erwartet = schreiberLaufen({a.pfad(), b.datei(QStringLiteral("klasse"))}, kRunden, bestaetigt);
    QVERIFY2(erwartet.isEmpty() || erwartet.first().startsWith(QLatin1String("A-"))
                 || erwartet.first().startsWith(QLatin1String("B-")),
             qPrintable(erwartet.first())); // a change refused, or a writer that failed
    QCOMPARE(bestaetigt, 2 * (kRunden + (kRunden + 2) / 3));
    SchuelerVerzeichnis s;
    QString fehler;
    QVERIFY(Registrierung(echt.pfad()).laden(s, fehler));
    QStringList namen = s.namen();
    namen.sort();
    QCOMPARE(namen, erwartet);
    QVERIFY(QFileInfo(a.registry()).isSymLink());
    QCOMPARE(uebrigeDateien(echt), QStringList()); // lock and new files went with the writers
    QCOMPARE(uebrigeDateien(a), QStringList());
}

// A registry the user marked read-only is left as it is, also for root.
void TestRegisterfehler::schreibgeschuetztBleibtUnveraendert()
{
    TestOrdner o;
    o.registrySchreiben(kVorher);
    QVERIFY(QFile::setPermissions(o.registry(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const Registrierung r(o.pfad());
    QString fehler;
    QVERIFY(!r.hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler));
    QVERIFY2(fehler.contains(QStringLiteral("ist schreibgeschützt")), qPrintable(fehler));
    qsizetype entfernt = 0;
    QVERIFY(!r.entfernen(QStringLiteral("Anna"), entfernt, fehler));
    QVERIFY2(fehler.contains(QStringLiteral("ist schreibgeschützt")), qPrintable(fehler));
    QCOMPARE(o.registryInhalt(), kVorher);
    QCOMPARE(uebrigeDateien(o), QStringList());
}

// Windows: a program that holds the file open without allowing it to be
// deleted (as editors and spreadsheets do) keeps it from being replaced. The
// change is refused with the reason, the file keeps its bytes, and no new
// file is left beside it. Once that program lets go, the change goes through.
void TestRegisterfehler::inAnderemProgrammGeoeffnet()
{
#ifndef Q_OS_WIN
    QSKIP("Windows only: elsewhere an open file does not keep a new one from taking its name");
#else
    TestOrdner o;
    o.registrySchreiben(kVorher);
    const Registrierung r(o.pfad());
    HANDLE offen = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(o.registry()).utf16()),
                               GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(offen != INVALID_HANDLE_VALUE);
    auto schliessen = qScopeGuard([&] { CloseHandle(offen); });
    QString fehler;
    QVERIFY(!r.hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler));
    QVERIFY2(fehler.contains(QStringLiteral("in einem anderen Programm geöffnet")), qPrintable(fehler));
    QCOMPARE(o.registryInhalt(), kVorher);
    QCOMPARE(uebrigeDateien(o), QStringList());

    schliessen.dismiss();
    CloseHandle(offen);
    QVERIFY2(r.hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler), qPrintable(fehler));
    QVERIFY(o.registryInhalt().startsWith(kVorher));
    QVERIFY(o.registryInhalt().contains("Cleo-#-c.db"));
    QCOMPARE(uebrigeDateien(o), QStringList());
#endif
}

// The new file is read back and compared byte for byte, not by its size.
void TestRegisterfehler::andereBytesWerdenErkannt()
{
    class Kippendes : public QIODevice
    {
    public:
        explicit Kippendes(QIODevice& ziel)
            : m_ziel(ziel)
        {
            open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* daten, qint64 laenge) override
        {
            QByteArray b(daten, laenge);
            b[b.size() / 2] = b[b.size() / 2] ^ 0x20; // one bit flipped on the way
            return m_ziel.write(b);
        }

    private:
        QIODevice& m_ziel;
    };
    TestOrdner o;
    o.registrySchreiben(kVorher);
    Registrierung r(o.pfad());
    r.setSchreibgeraet([](QIODevice& datei) { return std::make_unique<Kippendes>(datei); });
    QString fehler;
    QVERIFY(!r.hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler));
    QVERIFY2(fehler.contains(QStringLiteral("andere Bytes")), qPrintable(fehler));
    QCOMPARE(o.registryInhalt(), kVorher);
}

// A disk that does not take the data (fsync fails): the change is refused.
void TestRegisterfehler::nichtAufDiePlatteGebrachtWirdErkannt()
{
    TestOrdner quelle;
    quelle.registrySchreiben(kVorher);
    StoerendeFreigabe freigabe;
    QString warum;
    if (!freigabe.einhaengen(quelle.pfad(), QStringLiteral("fsync-fehler"), {}, warum))
        QSKIP(qPrintable(warum));
    QString fehler;
    QVERIFY(!Registrierung(freigabe.punkt()).hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler));
    QVERIFY2(fehler.contains(QStringLiteral("kann nicht geschrieben werden")), qPrintable(fehler));
    freigabe.aushaengen();
    QCOMPARE(quelle.registryInhalt(), kVorher);
    QCOMPARE(uebrigeDateien(quelle), QStringList());
}

// A writer killed while it held the lock left its lock and new file (of the
// registry or the goals); the next writer takes the lock over and removes
// the new files of writers that are gone, and only those.
void TestRegisterfehler::resteToterSchreiberWerdenEntfernt()
{
    TestOrdner o;
    o.registrySchreiben(kVorher);
    const qint64 tot = beendeterProzess();
#ifdef Q_OS_LINUX
    QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(tot)));
#endif
    {
        QFile sperre(o.registry() + QStringLiteral(".lock"));
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        sperre.write(QByteArray::number(tot) + "\nkorvanta-supervisor\n" + Registersperre::rechner().toUtf8() + "\n");
    }
    QProcess lebendig;
    lebendig.start(schreiberprogramm(), {QStringLiteral("--warten"), QStringLiteral("30")});
    QVERIFY(lebendig.waitForStarted());
    const QString rest = QStringLiteral("Korvanta Supervisor.ini.neu-%1-0badc0de").arg(tot);
    const QString zielRest = QStringLiteral("Korvanta Supervisor.ziele.neu-%1-0badc0de").arg(tot);
    const QString laufend = QStringLiteral("Korvanta Supervisor.ini.neu-%1-12345678").arg(lebendig.processId());
    const QString fremd = QStringLiteral("Korvanta Supervisor.ini.neu-notizen");
    for (const QString& name : {rest, zielRest, laufend, fremd})
        o.schreiben(name, "halb");
    QString fehler;
    QVERIFY2(Registrierung(o.pfad()).hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler),
             qPrintable(fehler));
    QStringList erwartet{laufend, fremd};
    erwartet.sort();
    QStringList uebrig = uebrigeDateien(o);
    uebrig.sort();
    QCOMPARE(uebrig, erwartet);

    // The same beside a file the program saves for the tutor: a save cut
    // short (the window closed while the share hung) leaves its new file,
    // and the next save there removes it.
    TestOrdner ablage;
    const QString ausgabeRest = QStringLiteral("Tagebuch.csv.neu-%1-0badc0de").arg(tot);
    const QString ausgabeLaufend = QStringLiteral("Tagebuch.csv.neu-%1-12345678").arg(lebendig.processId());
    for (const QString& name : {ausgabeRest, ausgabeLaufend})
        ablage.schreiben(name, "halb");
    QVERIFY2(ausgabeErsetzen(ablage.datei(QStringLiteral("Tagebuch.csv")), "Datum\n", fehler), qPrintable(fehler));
    QStringList abgelegt = QDir(ablage.pfad()).entryList(QDir::Files | QDir::Hidden);
    abgelegt.sort();
    QCOMPARE(abgelegt, (QStringList{QStringLiteral("Tagebuch.csv"), ausgabeLaufend}));
    lebendig.kill();
    lebendig.waitForFinished();
}

void TestRegisterfehler::sperrdateiImWeg_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("a folder") << "ordner" << "ist ein Ordner; bitte entfernen";
    QTest::newRow("no program named in it") << "leer" << "ist beschädigt (sie nennt kein Programm); bitte entfernen";
#ifdef Q_OS_UNIX // links, FIFOs and file modes
    QTest::newRow("a link that leads nowhere") << "verweis-fort" << "das es nicht gibt; bitte entfernen";
    QTest::newRow("a FIFO") << "fifo" << "ist keine gewöhnliche Datei; bitte entfernen";
    QTest::newRow("unreadable") << "unlesbar" << "kann nicht gelesen werden";
#endif
}

// A lock file that no program will ever remove is named with what is wrong
// and what to do, at once; no process is invented, nothing is changed.
void TestRegisterfehler::sperrdateiImWeg()
{
    QFETCH(QString, art);
    QFETCH(QString, meldung);
    TestOrdner o;
    o.registrySchreiben(kVorher);
    const QString sperre = o.registry() + QStringLiteral(".lock");
    if (art == QLatin1String("ordner")) {
        QVERIFY(QDir().mkdir(sperre));
    } else if (art == QLatin1String("leer")) {
        o.schreiben(QStringLiteral("Korvanta Supervisor.ini.lock"), "kein Programm\n");
        // Fresh: not old enough to count as left behind.
    }
#ifdef Q_OS_UNIX
    else if (art == QLatin1String("verweis-fort")) {
        QVERIFY(QFile::link(o.datei(QStringLiteral("weg")), sperre));
    } else if (art == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(sperre).constData(), 0600), 0);
    } else {
        if (::geteuid() == 0)
            QSKIP("root reads every file; an unreadable lock file cannot be made");
        o.schreiben(QStringLiteral("Korvanta Supervisor.ini.lock"), "1\n");
        QVERIFY(QFile::setPermissions(sperre, {}));
    }
#endif
    QElapsedTimer zeit;
    zeit.start();
    QString fehler;
    QVERIFY(!Registrierung(o.pfad()).hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler));
    QVERIFY2(fehler.contains(QStringLiteral("Sperrdatei")) && fehler.contains(meldung), qPrintable(fehler));
    QVERIFY2(!fehler.contains(QStringLiteral("Prozess")), qPrintable(fehler));
    QCOMPARE(o.registryInhalt(), kVorher);
    if (art != QLatin1String("leer")) // what QLockFile cannot read, it waits for
        QVERIFY2(zeit.elapsed() < 4000, "told at once, not after waiting for the lock");
}

// The lock of a program that died, where it cannot be removed (here: a
// folder mounted read-only): the tutor is told so, and no process is said
// to be changing the file.
void TestRegisterfehler::sperreEinesBeendetenProgrammsNichtEntfernbar()
{
#ifndef Q_OS_LINUX
    QSKIP("a read-only tmpfs is mounted on Linux");
#endif
    QTemporaryDir platte;
    const auto einhaengen = [&](const QString& optionen) {
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              optionen, QStringLiteral("tmpfs"), platte.path()});
        return mount.waitForFinished(10000) && mount.exitCode() == 0 ? QString()
                                                                       : QString::fromLocal8Bit(mount.readAllStandardError());
    };
    if (const QString warum = einhaengen(QStringLiteral("size=64k")); !warum.isEmpty())
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here (needs root): %1").arg(warum)));
    const auto aushaengen = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), platte.path()}); });
    const QString registry = QDir(platte.path()).filePath(Registrierung::dateiname());
    const qint64 tot = beendeterProzess();
    {
        QFile r(registry);
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write(kVorher);
        QFile sperre(registry + QStringLiteral(".lock"));
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        sperre.write(QByteArray::number(tot) + "\nkorvanta-supervisor\n" + Registersperre::rechner().toUtf8() + "\n");
    }
    QProcess remount;
    remount.start(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), platte.path()});
    QVERIFY(remount.waitForFinished(10000) && remount.exitCode() == 0);
    QString fehler;
    QVERIFY(!Registrierung(platte.path()).hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler));
    QVERIFY2(fehler.contains(QStringLiteral("stammt von einem beendeten Programm (Prozess %1) und lässt sich nicht "
                                            "entfernen; bitte entfernen")
                                 .arg(tot)),
             qPrintable(fehler));
    QVERIFY2(!fehler.contains(QStringLiteral("wird gerade von einem anderen Programm")), qPrintable(fehler));
}

// A lock file its holder is still writing (on a slow share a while) names
// no program yet: it is read again, and the running program it then names
// is never called damaged or to be removed.
void TestRegisterfehler::sperreWirdGeradeGeschrieben()
{
    TestOrdner o;
    o.registrySchreiben(kVorher);
    QProcess halter;
    halter.start(schreiberprogramm(), {QStringLiteral("--warten"), QStringLiteral("30")});
    QVERIFY(halter.waitForStarted());
    const qint64 pid = halter.processId();
    // The holder takes the lock again and again; each time the file is
    // empty for a while before it names the program.
    std::atomic<bool> fertig{false};
    o.schreiben(QStringLiteral("Korvanta Supervisor.ini.lock"), "");
    std::thread schreibend([&] {
        while (!fertig) {
            o.schreiben(QStringLiteral("Korvanta Supervisor.ini.lock"), "");
            QThread::msleep(170);
            o.schreiben(QStringLiteral("Korvanta Supervisor.ini.lock"),
                        QStringLiteral("%1\nregisterschreiber\n%2\n").arg(pid).arg(Registersperre::rechner()).toUtf8());
            QThread::msleep(90);
        }
    });
    QString fehler;
    const bool ok = Registrierung(o.pfad()).hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler);
    fertig = true;
    schreibend.join();
    halter.kill();
    halter.waitForFinished();
    QVERIFY(!ok);
    QVERIFY2(fehler.contains(QStringLiteral("wird gerade von einem anderen Programm geändert (registerschreiber, Prozess %1")
                                 .arg(pid)),
             qPrintable(fehler));
    QVERIFY2(!fehler.contains(QStringLiteral("beschädigt")) && !fehler.contains(QStringLiteral("entfernen")),
             qPrintable(fehler));
    QCOMPARE(o.registryInhalt(), kVorher);
}

// Weekly goals beside the registry: set and removed for several students at
// once, comments kept, the registry itself untouched; a student deleted
// takes the goal along.
void TestRegisterfehler::wochenziele()
{
    TestOrdner o;
    o.registrySchreiben(kVorher);
    o.schreiben(Registrierung::zieldateiname(), "# Ziele der 7b\r\n[ZIELE]\r\n0 = Ben-#-50\r\n");
    const Registrierung r(o.pfad());
    QString fehler;
    QVERIFY2(r.zieleSetzen({QStringLiteral("Anna"), QStringLiteral("Ben")}, 120, fehler, QDate(2026, 12, 16)),
             qPrintable(fehler));
    QCOMPARE(o.lesen(Registrierung::zieldateiname()),
             QByteArray("# Ziele der 7b\r\n[ZIELE]\r\n0 = Anna-#-120\r\n1 = Ben-#-120\r\n\r\n"
                        "[SEIT]\r\n0 = Anna-#-120-#-2026-12-16\r\n1 = Ben-#-120-#-2026-12-16\r\n\r\n"));
    QCOMPARE(o.registryInhalt(), kVorher);
    QHash<QString, qint64> ziele;
    QVERIFY(r.zieleLaden(ziele, fehler));
    QCOMPARE(ziele, (QHash<QString, qint64>{{QStringLiteral("Anna"), 120}, {QStringLiteral("Ben"), 120}}));
    QVERIFY(r.zieleSetzen({QStringLiteral("Anna")}, std::nullopt, fehler));
    qsizetype entfernt = 0;
    QVERIFY(r.entfernen(QStringLiteral("Ben"), entfernt, fehler));
    QVERIFY(r.zieleLaden(ziele, fehler));
    QVERIFY(ziele.isEmpty());
    // Refused, the file left as it is: a name not registered, a goal out of
    // range.
    const QByteArray vorher = o.lesen(Registrierung::zieldateiname());
    QVERIFY(!r.zieleSetzen({QStringLiteral("Niemand")}, 10, fehler));
    QVERIFY2(fehler.contains(QStringLiteral("nicht eingetragen")), qPrintable(fehler));
    QVERIFY(!r.zieleSetzen({QStringLiteral("Anna")}, kWochenzielHoechstens + 1, fehler));
    QVERIFY(!r.zieleSetzen({QStringLiteral("Anna")}, 0, fehler));
    QCOMPARE(o.lesen(Registrierung::zieldateiname()), vorher);
}

void TestRegisterfehler::zieldateiAendern_data()
{
    QTest::addColumn<QByteArray>("vorher"); // empty: no file
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<qint64>("ziel"); // 0: removed
    QTest::addColumn<int>("schritt");
    QTest::addColumn<QByteArray>("nachher"); // empty: no file
    const int fertig = int(Zieldatei::Schritt::Fertig);
    // Nothing to change: the file is not touched (its keys not renumbered).
    QTest::newRow("the same goal again") << QByteArray("# 7b\n[ZIELE]\n5 = Anna-#-40\n") << QStringList{"Anna"}
                                         << qint64(40) << fertig << QByteArray("# 7b\n[ZIELE]\n5 = Anna-#-40\n");
    QTest::newRow("no goal to remove, no file made") << QByteArray() << QStringList{"Anna"} << qint64(0) << fertig
                                                     << QByteArray();
    // Anna's goal, written by an older program, keeps the day the file was
    // last changed; Ben's counts from today.
    QTest::newRow("set, renumbered, the comment kept")
        << QByteArray("# 7b\n[ZIELE]\n5 = Anna-#-40\n") << QStringList{"Ben"} << qint64(30) << fertig
        << QByteArray("# 7b\n[ZIELE]\n0 = Anna-#-40\n1 = Ben-#-30\n\n[SEIT]\n0 = Anna-#-40-#-2026-01-05\n"
                      "1 = Ben-#-30-#-2026-12-16\n\n");
    // A day for another number (an older program changed the goal) counts
    // for nothing; a goal set to the number it has keeps its day.
    QTest::newRow("a day of another number")
        << QByteArray("[ZIELE]\n0 = Anna-#-45\n1 = Ben-#-30\n[SEIT]\n0 = Anna-#-40-#-2026-02-01\n"
                      "1 = Ben-#-30-#-2026-03-01\n")
        << QStringList{"Cem"} << qint64(10) << fertig
        << QByteArray("[ZIELE]\n0 = Anna-#-45\n1 = Ben-#-30\n2 = Cem-#-10\n\n[SEIT]\n0 = Anna-#-45-#-2026-01-05\n"
                      "1 = Ben-#-30-#-2026-03-01\n2 = Cem-#-10-#-2026-12-16\n\n");
    QTest::newRow("the last goal removed, its day too")
        << QByteArray("[ZIELE]\n0 = Anna-#-45\n[SEIT]\n0 = Anna-#-45-#-2026-02-01\n") << QStringList{"Anna"}
        << qint64(0) << fertig << QByteArray("[ZIELE]\n\n");
    // Read back with the reader: a name holding the separator would come
    // back as another goal, and is never written.
    QTest::newRow("a name that does not read back")
        << QByteArray("[ZIELE]\n0 = Anna-#-40\n") << QStringList{"A-#-B"} << qint64(10)
        << int(Zieldatei::Schritt::Zuruecklesen) << QByteArray("[ZIELE]\n0 = Anna-#-40\n");
    QTest::newRow("a file the reader refuses") << QByteArray("[ZIELE]\n0 = Anna-#-viel\n") << QStringList{"Ben"}
                                               << qint64(10) << int(Zieldatei::Schritt::Lesen)
                                               << QByteArray("[ZIELE]\n0 = Anna-#-viel\n");
}

// The goals file on its own: a change is read back as the goals are read,
// and what need not change is not written.
void TestRegisterfehler::zieldateiAendern()
{
    QFETCH(QByteArray, vorher);
    QFETCH(QStringList, namen);
    QFETCH(qint64, ziel);
    QFETCH(QByteArray, nachher);
    TestOrdner o;
    if (!vorher.isEmpty())
        o.schreiben(Zieldatei::dateiname(), vorher);
    const Zieldatei datei(o.datei(Zieldatei::dateiname()));
    QString grund;
    QByteArray alt;
    bool geschrieben = true;
    // A goal the file gives no day for counts from the day the file was
    // last changed.
    if (!vorher.isEmpty()) {
        QFile f(datei.pfad());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    const auto schritt = datei.aendern(namen, ziel > 0 ? std::optional(ziel) : std::nullopt, grund, &alt, &geschrieben,
                                       QDate(2026, 12, 16));
    QTEST(int(schritt), "schritt");
    QCOMPARE(QFileInfo::exists(datei.pfad()), !nachher.isEmpty());
    if (!nachher.isEmpty())
        QCOMPARE(o.lesen(Zieldatei::dateiname()), nachher);
    QCOMPARE(geschrieben, schritt == Zieldatei::Schritt::Fertig && nachher != vorher);
    if (schritt != Zieldatei::Schritt::Lesen)
        QCOMPARE(alt, vorher);
    QCOMPARE(grund.isEmpty(), schritt == Zieldatei::Schritt::Fertig);
}

// A goals file that cannot be read is never overwritten, and a write that
// fails part-way leaves it as it was; a second program changing the
// registry meanwhile takes turns with the goals under the same lock.
void TestRegisterfehler::wochenzieleUnterStoerungen()
{
    TestOrdner o;
    o.registrySchreiben(kVorher);
    const QByteArray kaputt = "[ZIELE]\n0 = Anna-#-viel\n";
    o.schreiben(Registrierung::zieldateiname(), kaputt);
    Registrierung r(o.pfad());
    QString fehler;
    QHash<QString, qint64> ziele;
    QVERIFY(!r.zieleLaden(ziele, fehler));
    QVERIFY2(fehler.contains(QStringLiteral("fehlerhaft")), qPrintable(fehler));
    QVERIFY(!r.zieleSetzen({QStringLiteral("Ben")}, 30, fehler));
    QVERIFY2(fehler.contains(QStringLiteral("Sie wird nicht verändert")), qPrintable(fehler));
    QCOMPARE(o.lesen(Registrierung::zieldateiname()), kaputt);

    o.schreiben(Registrierung::zieldateiname(), "[ZIELE]\n0 = Anna-#-40\n");
    r.setSchreibgeraet([](QIODevice& datei) { return std::make_unique<AbbrechendesGeraet>(datei, 12, false); });
    QVERIFY(!r.zieleSetzen({QStringLiteral("Ben")}, 30, fehler));
    QVERIFY2(fehler.contains(QStringLiteral("kann nicht geschrieben werden")), qPrintable(fehler));
    QCOMPARE(o.lesen(Registrierung::zieldateiname()), QByteArray("[ZIELE]\n0 = Anna-#-40\n"));
    QCOMPARE(uebrigeDateien(o), QStringList{Registrierung::zieldateiname()});
    r.setSchreibgeraet({});

    // Another program adds and removes students while goals are set here:
    // both take turns under the one lock, and every change either side
    // confirmed is in the files (a change that waited in vain for the lock
    // is refused with that reason, never lost or half done).
    const QString schreiber = schreiberprogramm();
    QProcess anderes;
    anderes.start(schreiber, {o.pfad(), QStringLiteral("X"), QStringLiteral("12")});
    QVERIFY(anderes.waitForStarted());
    const QString besetzt = QStringLiteral("wird gerade von einem anderen Programm geändert");
    qint64 zuletzt = 40, gesetzt = 0;
    for (qint64 ziel = 1; ziel <= 10; ++ziel) {
        if (r.zieleSetzen({QStringLiteral("Anna")}, ziel, fehler)) {
            zuletzt = ziel;
            ++gesetzt;
        } else {
            QVERIFY2(fehler.contains(besetzt), qPrintable(fehler));
        }
        QThread::msleep(200); // a tutor's pace: the other program gets its turns
    }
    QVERIFY(anderes.waitForFinished(60000));
    QVERIFY(gesetzt > 0);
    QSet<QString> erwartet{QStringLiteral("Anna"), QStringLiteral("Ben")};
    for (const QString& zeile : QString::fromUtf8(anderes.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (zeile[0] == u'+')
            erwartet.insert(zeile.mid(1));
        else if (zeile[0] == u'-')
            erwartet.remove(zeile.mid(1));
        else
            QVERIFY2(zeile.contains(besetzt), qPrintable(zeile));
    }
    QVERIFY(r.zieleLaden(ziele, fehler));
    QCOMPARE(ziele.value(QStringLiteral("Anna")), zuletzt);
    SchuelerVerzeichnis s;
    QVERIFY(r.laden(s, fehler));
    const QStringList namen = s.namen();
    QCOMPARE(QSet<QString>(namen.begin(), namen.end()), erwartet);
}

// A registry reached through a link keeps its goals beside the real file,
// where every program that reaches it finds them.
void TestRegisterfehler::zieleNebenDerEchtenRegistrierung()
{
#ifndef Q_OS_UNIX
    QSKIP("symbolic links are tried on Linux");
#endif
    TestOrdner echt, verweis;
    echt.registrySchreiben(kVorher);
    QVERIFY(QFile::link(echt.registry(), verweis.registry()));
    QString fehler;
    QVERIFY2(Registrierung(verweis.pfad()).zieleSetzen({QStringLiteral("Ben")}, 25, fehler, QDate(2026, 12, 16)),
             qPrintable(fehler));
    QCOMPARE(echt.lesen(Registrierung::zieldateiname()),
             QByteArray("[ZIELE]\n0 = Ben-#-25\n\n[SEIT]\n0 = Ben-#-25-#-2026-12-16\n\n"));
    QVERIFY(!QFileInfo::exists(verweis.datei(Registrierung::zieldateiname())));
    for (const TestOrdner* o : {&echt, &verweis}) {
        QHash<QString, qint64> ziele;
        QVERIFY(Registrierung(o->pfad()).zieleLaden(ziele, fehler));
        QCOMPARE(ziele, (QHash<QString, qint64>{{QStringLiteral("Ben"), 25}}));
    }
}

void TestRegisterfehler::zielGehtMitDemSchueler_data()
{
    QTest::addColumn<QString>("stoerung");
    QTest::addColumn<QString>("grund"); // empty: Ben is deleted
    QTest::newRow("the goals file is read-only") << "schreibgeschuetzt" << "sein Wochenziel lässt sich nicht";
    QTest::newRow("the goals file is damaged") << "kaputt" << "ob ein Wochenziel zu entfernen ist";
    QTest::newRow("the disk fills while the registry is written") << "register-voll"
                                                                  << "kann nicht geschrieben werden";
    QTest::newRow("the disk fills while the goals are written") << "ziele-voll" << "";
}

// Deleting a student takes their goal along, or nothing changes: a new
// student of that name never starts with the old goal, also where the goal
// could not be removed after the registry was written.
void TestRegisterfehler::zielGehtMitDemSchueler()
{
    QFETCH(QString, stoerung);
    QFETCH(QString, grund);
    TestOrdner o;
    o.registrySchreiben(kVorher);
    const QByteArray ziele = stoerung == QLatin1String("kaputt") ? QByteArray("[ZIELE]\n0 = Ben-#-50\n1 = Anna-#-viel\n")
                                                                 : QByteArray("[ZIELE]\n0 = Ben-#-50\n");
    o.schreiben(Registrierung::zieldateiname(), ziele);
    const QString zieldatei = o.datei(Registrierung::zieldateiname());
    if (stoerung == QLatin1String("schreibgeschuetzt"))
        QVERIFY(QFile::setPermissions(zieldatei, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    Registrierung r(o.pfad());
    // The registry is written first, then the goals: the device fails at
    // the write asked for.
    const int voll = stoerung == QLatin1String("register-voll") ? 1 : stoerung == QLatin1String("ziele-voll") ? 2 : 0;
    auto schreibvorgang = std::make_shared<int>(0);
    r.setSchreibgeraet([voll, schreibvorgang](QIODevice& datei) -> std::unique_ptr<QIODevice> {
        if (++*schreibvorgang != voll)
            return nullptr;
        return std::make_unique<AbbrechendesGeraet>(datei, 3, false);
    });
    QString fehler;
    qsizetype entfernt = 0;
    if (grund.isEmpty()) {
        QVERIFY2(r.entfernen(QStringLiteral("Ben"), entfernt, fehler), qPrintable(fehler));
        QCOMPARE(entfernt, 1);
        QCOMPARE(o.registryInhalt(), QByteArray("# Klasse 7b\r\n[USER]\r\n0 = Anna-#-a.db\r\n; Ben kommt dienstags\r\n\r\n"));
        QCOMPARE(o.lesen(Registrierung::zieldateiname()), ziele); // left behind, no one's
    } else {
        QVERIFY(!r.entfernen(QStringLiteral("Ben"), entfernt, fehler));
        QVERIFY2(istGrund(fehler) && fehler.contains(grund), qPrintable(fehler));
        QVERIFY2(fehler.contains(QStringLiteral("nicht verändert")) || fehler.contains(QStringLiteral("nicht gelöscht")),
                 qPrintable(fehler));
        QCOMPARE(entfernt, 0);
        QCOMPARE(o.registryInhalt(), kVorher);
        QCOMPARE(o.lesen(Registrierung::zieldateiname()), ziele);
    }
    QCOMPARE(uebrigeDateien(o), QStringList{Registrierung::zieldateiname()});

    // Once the goals file can be written, Ben goes with his goal; a new Ben
    // starts without one.
    QFile::setPermissions(zieldatei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!grund.isEmpty()) {
        o.schreiben(Registrierung::zieldateiname(), "[ZIELE]\n0 = Ben-#-50\n1 = Anna-#-20\n");
        r.setSchreibgeraet({});
        QVERIFY2(r.entfernen(QStringLiteral("Ben"), entfernt, fehler), qPrintable(fehler));
        QCOMPARE(entfernt, 1);
    }
    r.setSchreibgeraet({});
    QVERIFY2(r.hinzufuegen(QStringLiteral("Ben"), QStringLiteral("neu.db"), fehler), qPrintable(fehler));
    QHash<QString, qint64> gesetzt;
    QVERIFY(r.zieleLaden(gesetzt, fehler));
    QVERIFY2(!gesetzt.contains(QStringLiteral("Ben")), "the new Ben inherited the old goal");
}

// A goal left by a deletion that ended between its two files, which cannot
// be removed now: the name is not registered again until it can.
void TestRegisterfehler::verwaistesZielVerhindertAnlegen()
{
    TestOrdner o;
    o.registrySchreiben("[USER]\n0 = Anna-#-a.db\n");
    o.schreiben(Registrierung::zieldateiname(), "[ZIELE]\n0 = Ben-#-50\n");
    Registrierung r(o.pfad());
    r.setSchreibgeraet([](QIODevice& datei) { return std::make_unique<AbbrechendesGeraet>(datei, 3, false); });
    QString fehler;
    QVERIFY(!r.alleHinzufuegen({{QStringLiteral("Cem"), QStringLiteral("c.db")}, {QStringLiteral("Ben"), QStringLiteral("b.db")}},
                               fehler));
    QVERIFY2(fehler.contains(QStringLiteral("Wochenziel eines gelöschten Schülers")) && fehler.contains(QStringLiteral("Kein Schüler")),
             qPrintable(fehler));
    QCOMPARE(o.registryInhalt(), QByteArray("[USER]\n0 = Anna-#-a.db\n"));
    r.setSchreibgeraet({});
    QVERIFY2(r.hinzufuegen(QStringLiteral("Ben"), QStringLiteral("b.db"), fehler), qPrintable(fehler));
    QCOMPARE(o.lesen(Registrierung::zieldateiname()), QByteArray("[ZIELE]\n\n"));
}

void TestRegisterfehler::zieleLesen_data()
{
    QTest::addColumn<QByteArray>("eintrag");
    QTest::addColumn<qint64>("ziel"); // 0: the file is damaged
    QTest::newRow("one") << QByteArray("1") << qint64(1);
    QTest::newRow("the highest the dialog takes") << QByteArray("10000") << qint64(10000);
    QTest::newRow("blanks around it") << QByteArray(" 250 ") << qint64(250);
    QTest::newRow("one above the highest") << QByteArray("10001") << qint64(0);
    QTest::newRow("zero") << QByteArray("0") << qint64(0);
    QTest::newRow("a sign") << QByteArray("+5") << qint64(0);
    QTest::newRow("a NUL after the number") << QByteArray("5\0", 2) << qint64(0);
    QTest::newRow("a word after the number") << QByteArray("5 Aufgaben") << qint64(0);
    QTest::newRow("a further piece") << QByteArray("5-#-6") << qint64(0);
    QTest::newRow("nothing") << QByteArray("") << qint64(0);
    QTest::newRow("a decimal") << QByteArray("5.0") << qint64(0);
    QTest::newRow("a number too long for any integer") << QByteArray("99999999999999999999999") << qint64(0);
}

// What the goals reader takes as a goal: a whole number from 1 to 10,000
// and nothing else; any other entry makes the file "fehlerhaft".
void TestRegisterfehler::zieleLesen()
{
    QFETCH(QByteArray, eintrag);
    QFETCH(qint64, ziel);
    TestOrdner o;
    o.schreiben(Zieldatei::dateiname(), "[ZIELE]\n0 = Anna-#-" + eintrag + "\n");
    QHash<QString, qint64> ziele;
    QString grund;
    const bool gelesen = Zieldatei(o.datei(Zieldatei::dateiname())).lesen(ziele, grund);
    QCOMPARE(gelesen, ziel > 0);
    if (gelesen)
        QCOMPARE(ziele, (QHash<QString, qint64>{{QStringLiteral("Anna"), ziel}}));
    else
        QVERIFY2(grund.contains(QStringLiteral("fehlerhaft")), qPrintable(grund));
}

// The day each goal was set: from "SEIT" where it names the goal's number,
// else the day the file was last changed (the latest day the goal is known
// to have been there); a damaged "SEIT" entry makes no goal unreadable.
void TestRegisterfehler::zieleMitIhrenTagen()
{
    TestOrdner o;
    o.schreiben(Zieldatei::dateiname(),
                "[ZIELE]\n0 = Anna-#-40\n1 = Ben-#-30\n2 = Cem-#-20\n3 = Dora-#-10\n"
                "[SEIT]\n0 = Anna-#-40-#-2026-11-02\n1 = Ben-#-35-#-2026-11-03\n2 = Cem-#-20-#-gestern\n"
                "3 = Niemand-#-5-#-2026-11-04\n");
    {
        QFile f(o.datei(Zieldatei::dateiname()));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QFileDevice::FileModificationTime));
    }
    QHash<QString, qint64> ziele;
    QHash<QString, QDate> seit;
    QString grund;
    QVERIFY2(Zieldatei(o.datei(Zieldatei::dateiname())).lesen(ziele, grund, nullptr, &seit), qPrintable(grund));
    QCOMPARE(ziele.size(), 4);
    QCOMPARE(seit, (QHash<QString, QDate>{{QStringLiteral("Anna"), QDate(2026, 11, 2)},
                                          {QStringLiteral("Ben"), QDate(2026, 12, 1)},
                                          {QStringLiteral("Cem"), QDate(2026, 12, 1)},
                                          {QStringLiteral("Dora"), QDate(2026, 12, 1)}}));
}

void TestRegisterfehler::loeschenUeberstehtAbbruch_data()
{
    QTest::addColumn<QString>("langsam"); // the file whose write takes its time
    QTest::newRow("killed while the registry is written") << Registrierung::dateiname();
    QTest::newRow("killed while the goals are written") << Registrierung::zieldateiname();
}

// A deletion that ends at its worst moment (the program killed while a
// share holds one of the two files): Ben stays with his goal, or Ben is
// gone and a new Ben starts without it.
void TestRegisterfehler::loeschenUeberstehtAbbruch()
{
#ifndef Q_OS_UNIX
    QSKIP("the share is made with FUSE, and the kill is POSIX's");
#else
    QFETCH(QString, langsam);
    TestOrdner quelle;
    quelle.registrySchreiben("[USER]\n0 = Anna-#-a.db\n1 = Ben-#-b.db\n");
    quelle.schreiben(Registrierung::zieldateiname(), "[ZIELE]\n0 = Anna-#-20\n1 = Ben-#-50\n");
    StoerendeFreigabe freigabe;
    QString warum;
    if (!freigabe.einhaengen(quelle.pfad(), QStringLiteral("fsync-langsam"), langsam, warum))
        QSKIP(qPrintable(warum));
    QProcess loescher;
    loescher.start(schreiberprogramm(), {QStringLiteral("--entfernen"), freigabe.punkt(), QStringLiteral("Ben")});
    QVERIFY(loescher.waitForStarted());
    // The new file of the slow one is there: its fsync takes a second, and
    // the program is killed in it.
    const QString neu = langsam + QStringLiteral(".neu-");
    QElapsedTimer uhr;
    uhr.start();
    while (namenMitAnfang(QDir(quelle.pfad()), neu, QDir::Files | QDir::Hidden).isEmpty()) {
        QVERIFY2(uhr.elapsed() < 20000 && loescher.state() != QProcess::NotRunning, "the slow write never began");
        QThread::msleep(2);
    }
    ::kill(pid_t(loescher.processId()), SIGKILL);
    QVERIFY(loescher.waitForFinished(10000));
    freigabe.aushaengen();

    Registrierung r(quelle.pfad());
    SchuelerVerzeichnis schueler;
    QHash<QString, qint64> ziele;
    QString fehler;
    QVERIFY(r.laden(schueler, fehler));
    QVERIFY2(r.zieleLaden(ziele, fehler), qPrintable(fehler));
    QCOMPARE(ziele.value(QStringLiteral("Anna")), qint64(20));
    if (schueler.enthaelt(QStringLiteral("Ben"))) {
        QCOMPARE(ziele.value(QStringLiteral("Ben")), qint64(50));
        return;
    }
    QCOMPARE(schueler.namen(), QStringList{QStringLiteral("Anna")});
    QVERIFY2(r.hinzufuegen(QStringLiteral("Ben"), QStringLiteral("neu.db"), fehler), qPrintable(fehler));
    QVERIFY(r.zieleLaden(ziele, fehler));
    QCOMPARE(ziele, (QHash<QString, qint64>{{QStringLiteral("Anna"), 20}}));
    // The leftovers of the killed writer go with the next change.
    QCOMPARE(uebrigeDateien(quelle), QStringList{Registrierung::zieldateiname()});
#endif
}


namespace {

// A mark as a waiting program writes it.
QByteArray wartemarke(const QString& rechner, qint64 pid, quint64 start, quint64 zaehler = 0)
{
    return "korvanta-wartet\n" + rechner.toUtf8() + "\n" + QByteArray::number(pid) + "\n" + QByteArray::number(start)
         + "\n" + QByteArray::number(zaehler).rightJustified(20, '0') + "\n";
}

QStringList wartemarkenIn(const TestOrdner& o)
{
    return namenMitAnfang(QDir(o.pfad()), QStringLiteral("Korvanta Supervisor.ini.lock.wartet-"),
                          QDir::AllEntries | QDir::Hidden | QDir::System);
}

} // namespace

// The name of this program's own mark taken by a FIFO beforehand: the
// waiting change neither blocks in it nor gives up, and takes the lock once
// it is free.
void TestRegisterfehler::eigeneWartemarkeImWeg()
{
#ifndef Q_OS_UNIX
    QSKIP("FIFOs are POSIX's");
#else
    TestOrdner o;
    o.registrySchreiben(kVorher);
    const QString marke = o.registry() + QStringLiteral(".lock.wartet-")
                        + QString::number(QCoreApplication::applicationPid());
    QCOMPARE(::mkfifo(QFile::encodeName(marke).constData(), 0600), 0);
    QLockFile gehalten(Registersperre::datei(o.registry()));
    QVERIFY(gehalten.tryLock(0));
    std::thread freigeben([&gehalten] {
        QThread::msleep(800);
        gehalten.unlock();
    });
    auto ergebnis = std::make_shared<std::pair<bool, QString>>();
    const QString ordner = o.pfad();
    const bool fertig = mitFrist(
        [ordner, ergebnis] {
            ergebnis->first = Registrierung(ordner).hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"),
                                                                ergebnis->second);
        },
        std::chrono::seconds(20));
    freigeben.join();
    if (!fertig) {
        // Let the blocked open go, so the test can end.
        const int fd = ::open(QFile::encodeName(marke).constData(), O_RDONLY | O_NONBLOCK);
        QThread::msleep(100);
        ::close(fd);
    }
    QVERIFY2(fertig, "the waiting change blocked in its mark");
    QVERIFY2(ergebnis->first, qPrintable(ergebnis->second));
    QVERIFY(o.registryInhalt().contains("Cleo-#-c.db"));
    QVERIFY(wartemarkenIn(o).isEmpty());
#endif
}

void TestRegisterfehler::fremdeWartemarken_data()
{
    QTest::addColumn<QString>("nummer");   // the mark's name ends in it; "kind": a running program's
    QTest::addColumn<QByteArray>("inhalt"); // "fifo": a FIFO
    QTest::addColumn<bool>("alt");          // last changed long ago
    const QString hier = Registersperre::rechner();
    QTest::newRow("an older program's empty mark, long ago") << "1" << QByteArray() << true;
    QTest::newRow("a number that wraps to 0") << "4294967296" << QByteArray() << false;
    QTest::newRow("a number with a sign") << "+1" << QByteArray() << false;
    QTest::newRow("process 1, claiming to wait") << "1" << wartemarke(hier, 1, 12345) << false;
    QTest::newRow("a running program that waits for nothing") << "kind" << QByteArray("kind") << false;
    QTest::newRow("a waiter on another computer, gone") << "777" << wartemarke(QStringLiteral("anderswo"), 777, 5)
                                                        << false;
    QTest::newRow("a FIFO") << "4242" << QByteArray("fifo") << false;
}

// Marks that prove no live waiter (made by hand, by a process that is no
// waiter, by one that is gone): a change does not wait for them beyond the
// second that shows they stand still, and removes them, so the next change
// does not wait at all.
void TestRegisterfehler::fremdeWartemarken()
{
    QFETCH(QString, nummer);
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, alt);
    TestOrdner o;
    o.registrySchreiben(kVorher);
    QProcess kind;
    if (nummer == QLatin1String("kind")) {
        kind.start(schreiberprogramm(), {QStringLiteral("--warten"), QStringLiteral("30")});
        QVERIFY(kind.waitForStarted());
        nummer = QString::number(kind.processId());
        // Its number with a start time that is not its own.
        inhalt = wartemarke(Registersperre::rechner(), kind.processId(), prozessStart(kind.processId()).value_or(0) + 7);
    }
    const auto aufraeumen = qScopeGuard([&kind] {
        kind.kill();
        kind.waitForFinished();
    });
    const QString marke = o.registry() + QStringLiteral(".lock.wartet-") + nummer;
    if (inhalt == "fifo") {
#ifndef Q_OS_UNIX
        QSKIP("FIFOs are POSIX's");
#else
        QCOMPARE(::mkfifo(QFile::encodeName(marke).constData(), 0600), 0);
#endif
    } else {
        o.schreiben(QFileInfo(marke).fileName(), inhalt);
    }
    if (alt) {
        QFile datei(marke);
        QVERIFY(datei.open(QIODevice::ReadWrite));
        QVERIFY(datei.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    QString fehler;
    const Registrierung r(o.pfad());
    QElapsedTimer uhr;
    uhr.start();
    QVERIFY2(r.hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler), qPrintable(fehler));
    const qint64 erste = uhr.restart();
    QVERIFY2(wartemarkenIn(o).isEmpty(), qPrintable(wartemarkenIn(o).join(u' ')));
    QVERIFY2(r.hinzufuegen(QStringLiteral("Dora"), QStringLiteral("d.db"), fehler), qPrintable(fehler));
    // Waiting for a mark is the Vortritt of 2 s; the first change may watch
    // a mark for a second before it counts as stale, never for the whole.
    QVERIFY2(erste < 2000, qPrintable(QString::number(erste)));
}

// A program that really waits: its mark proves it (this computer, its
// process and start time) and counts on, so a program about to take the
// lock lets it go first; the mark goes when it has the lock.
void TestRegisterfehler::wartemarkeEinesLebendenWartenden()
{
    TestOrdner o;
    o.registrySchreiben(kVorher);
    QLockFile gehalten(Registersperre::datei(o.registry()));
    QVERIFY(gehalten.tryLock(0));
    QProcess wartender;
    wartender.start(schreiberprogramm(), {o.pfad(), QStringLiteral("W"), QStringLiteral("1")});
    QVERIFY(wartender.waitForStarted());
    const QString marke = o.registry() + QStringLiteral(".lock.wartet-") + QString::number(wartender.processId());
    QElapsedTimer uhr;
    uhr.start();
    while (!QFileInfo::exists(marke) && uhr.elapsed() < 4000)
        QThread::msleep(5);
    QVERIFY2(QFileInfo(marke).isFile(), "the waiting program made no mark");
    QThread::msleep(50);
    const QByteArray vorher = o.lesen(QFileInfo(marke).fileName());
    QVERIFY2(vorher.startsWith(wartemarke(Registersperre::rechner(), wartender.processId(),
                                          prozessStart(wartender.processId()).value_or(0))
                                   .chopped(21)),
             vorher.constData());
    Wartende wartende(Registersperre::datei(o.registry()));
    QVERIFY(wartende.andereWarten());
    QThread::msleep(3 * Wartemarke::kAuffrischenMs);
    QVERIFY2(o.lesen(QFileInfo(marke).fileName()) != vorher, "the mark does not count on");
    QVERIFY(wartende.andereWarten());
    gehalten.unlock();
    QVERIFY(wartender.waitForFinished(10000));
    QVERIFY2(wartender.readAllStandardOutput().startsWith("+W-0"), "the waiter did not get the lock");
    QVERIFY(!QFileInfo::exists(marke));
}


void TestRegisterfehler::gruendeAufDeutsch_data()
{
    QTest::addColumn<QString>("optionen"); // of the tmpfs
    QTest::addColumn<QString>("fuellen");  // "dateien": as many files as fit, "bytes": one file as large as fits
    QTest::addColumn<QString>("grund");
    QTest::newRow("no free file entries") << "size=1m,nr_inodes=16" << "dateien"
                                          << "keine freien Dateieinträge (Inodes) mehr";
    QTest::newRow("no free space") << "size=64k" << "bytes" << "kein freier Speicherplatz";
    QTest::newRow("mounted read-only") << "size=64k,ro" << "" << "schreibgeschützt";
}

// A change of the registry, and a file saved for the tutor, on a disk that
// takes no new file: refused, with the system's reason in German (never
// "Grund unbekannt", never the C library's English).
void TestRegisterfehler::gruendeAufDeutsch()
{
#ifndef Q_OS_LINUX
    QSKIP("a tmpfs is mounted on Linux");
#else
    QFETCH(QString, optionen);
    QFETCH(QString, fuellen);
    QFETCH(QString, grund);
    QTemporaryDir vorlage, platte;
    {
        QFile r(QDir(vorlage.path()).filePath(Registrierung::dateiname()));
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write(kVorher);
    }
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QString(optionen).remove(QStringLiteral(",ro")), QStringLiteral("tmpfs"), platte.path()});
    if (!mount.waitForFinished(10000) || mount.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here (needs root): %1")
                             .arg(QString::fromLocal8Bit(mount.readAllStandardError()))));
    const auto aushaengen = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), platte.path()}); });
    const QString registry = QDir(platte.path()).filePath(Registrierung::dateiname());
    QVERIFY(QFile::copy(QDir(vorlage.path()).filePath(Registrierung::dateiname()), registry));
    if (fuellen == QLatin1String("dateien")) {
        for (int i = 0;; ++i) {
            QFile f(QDir(platte.path()).filePath(QStringLiteral("f%1").arg(i)));
            if (!f.open(QIODevice::WriteOnly))
                break;
        }
    } else if (fuellen == QLatin1String("bytes")) {
        QFile f(QDir(platte.path()).filePath(QStringLiteral("fuellung")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (f.write(block) == block.size()) {
        }
    }
    if (optionen.contains(QLatin1String(",ro"))) {
        QProcess remount;
        remount.start(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), platte.path()});
        QVERIFY(remount.waitForFinished(10000) && remount.exitCode() == 0);
    }
    QString fehler;
    QVERIFY(!Registrierung(platte.path()).hinzufuegen(QStringLiteral("Cleo"), QStringLiteral("c.db"), fehler));
    for (const QString& text : {fehler, [&] {
             QString g;
             return ausgabeErsetzen(QDir(platte.path()).filePath(QStringLiteral("Tagebuch.csv")), "Datum\n", g)
                        ? QStringLiteral("saved")
                        : g;
         }()}) {
        QVERIFY2(text.contains(grund), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("unbekannt")) && !text.contains(QStringLiteral("No space"))
                     && !text.contains(QStringLiteral("Read-only")),
                 qPrintable(text));
    }
    QFile r(registry);
    QVERIFY(r.open(QIODevice::ReadOnly));
    QCOMPARE(r.readAll(), kVorher);
#endif
}

QTEST_GUILESS_MAIN(TestRegisterfehler)
// An output is never written over what another folder's registry or goals
// file looks like (also behind a UTF-8 byte order mark, as editors on
// Windows write them), nor onto a registered folder's registry file that is
// not there yet, reached through a link to the folder.
void TestRegisterfehler::ausgabeNieAufFremdeDateien_data()
{
    QTest::addColumn<QByteArray>("inhalt"); // empty: no file there
    QTest::addColumn<bool>("ueberVerweis");
    QTest::addColumn<bool>("erlaubt");
    QTest::newRow("a registry") << QByteArray("[USER]\n0 = Anna-#-a.db\n") << false << false;
    QTest::newRow("a registry with a byte order mark")
        << QByteArray("\xEF\xBB\xBF[USER]\n0 = Anna-#-a.db\n") << false << false;
    QTest::newRow("goals with a byte order mark") << QByteArray("\xEF\xBB\xBF[ZIELE]\n0 = Anna-#-5\n") << false
                                                  << false;
    QTest::newRow("a text that names the section later") << QByteArray("Notiz: [USER] steht hier\n") << false << true;
    QTest::newRow("a registry not yet written, through a folder link") << QByteArray() << true << false;
}

void TestRegisterfehler::ausgabeNieAufFremdeDateien()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, ueberVerweis);
    QFETCH(bool, erlaubt);
    TestOrdner andere, ablage;
    QString ziel;
    if (ueberVerweis) {
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a shortcut on Windows, not a folder link");
#endif
        // A class folder whose registry is not written yet, known to this
        // program, and a link to that folder.
        registrierungSchuetzen(andere.datei(Registrierung::dateiname()));
        const QString verweis = ablage.datei(QStringLiteral("klasse"));
        QVERIFY(QFile::link(andere.pfad(), verweis));
        ziel = QDir(verweis).filePath(Registrierung::dateiname());
    } else {
        ziel = andere.datei(QStringLiteral("einstellungen.ini"));
        QFile datei(ziel);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }
    QString grund;
    QCOMPARE(ausgabeErsetzen(ziel, "Datum;Anna\n", grund), erlaubt);
    if (erlaubt) {
        QCOMPARE(andere.lesen(QStringLiteral("einstellungen.ini")), QByteArray("Datum;Anna\n"));
        return;
    }
    QVERIFY2(grund.contains(QStringLiteral("nie überschrieben")), qPrintable(grund));
    if (ueberVerweis)
        QVERIFY(!QFileInfo::exists(andere.datei(Registrierung::dateiname())));
    else
        QCOMPARE(andere.lesen(QStringLiteral("einstellungen.ini")), inhalt);
}

#include "test_registerfehler.moc"
