/*
 * Checks how program arguments become an action, a folder and an error text, and how the chosen
 * folder is then created and entered. The parser is fed plain string lists, so its tests start no
 * program and create no folder. The folder tests work in a temporary directory and change two
 * things that belong to the whole process: an environment variable and the current folder. The
 * current folder is therefore saved before each test and set again after it.
 */
#include "fixtures.h"
#include "start/startoptionen.h"

#include <QScopeGuard>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using Aktion = Startoptionen::Aktion;

class TestStartoptionen : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test function, and for lesen() around every
    // data row. cleanup() also runs after a failed check, so a test that stops early does not
    // leave its folder to the next one.
    void init() { m_alterOrdner = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_alterOrdner); }
    void lesen_data();
    void lesen();
    void unbekannteArgumente();
    void benutzerordnerNachXdg();
    void ordnerWirdAngelegtUndBetreten();

private:
    QString m_alterOrdner;
};

void TestStartoptionen::lesen_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("aktion");
    QTest::addColumn<QString>("ordner");
    QTest::addColumn<QString>("fehler");

    QTest::newRow("nothing: the current folder") << QStringList{} << int(Aktion::Starten) << "" << "";
    QTest::newRow("--ordner DIR") << QStringList{"--ordner", "/x/Nachhilfe 2"} << int(Aktion::Starten)
                                  << "/x/Nachhilfe 2" << "";
    QTest::newRow("--ordner=DIR") << QStringList{"--ordner=/x/y"} << int(Aktion::Starten) << "/x/y" << "";
    QTest::newRow("--ordner without a folder") << QStringList{"--ordner"} << int(Aktion::Fehler) << ""
                                               << "--ordner braucht einen Wert.";
    QTest::newRow("--ordner= empty") << QStringList{"--ordner="} << int(Aktion::Fehler) << ""
                                     << "--ordner braucht einen Wert.";
    QTest::newRow("--ordner \"\" empty") << QStringList{"--ordner", ""} << int(Aktion::Fehler) << ""
                                         << "--ordner braucht einen Wert.";
    // Both spellings count as the same option: "--ordner /a" followed by "--ordner=/b" is a
    // repetition, and neither value wins.
    QTest::newRow("--ordner twice") << QStringList{"--ordner", "/a", "--ordner=/b"} << int(Aktion::Fehler) << ""
                                    << "--ordner ist mehrfach angegeben.";
    // The short form counts towards the long one, and the message names the long one.
    QTest::newRow("--help twice, as -h and --help") << QStringList{"-h", "--help"} << int(Aktion::Fehler) << ""
                                                    << "--help ist mehrfach angegeben.";
    QTest::newRow("both folders") << QStringList{"--ordner", "/a", "--benutzerordner"} << int(Aktion::Fehler) << ""
                                  << "--ordner und --benutzerordner schließen einander aus.";
    QTest::newRow("help wins") << QStringList{"--ordner", "/x", "--help"} << int(Aktion::Hilfe) << "/x" << "";
    QTest::newRow("version") << QStringList{"--version"} << int(Aktion::Version) << "" << "";
    // Unknown arguments start the window all the same (Qt's own are taken
    // by QApplication before what is left is named in a warning).
    QTest::newRow("unknown") << QStringList{"-x"} << int(Aktion::Starten) << "" << "";
    // "-style" and "Fusion" are both passed over as unknown, and the "--ordner" behind them still
    // takes "/y".
    QTest::newRow("a Qt option with its value") << QStringList{"-style", "Fusion", "--ordner", "/y"}
                                                << int(Aktion::Starten) << "/y" << "";
}

void TestStartoptionen::lesen()
{
    QFETCH(QStringList, argumente);
    QFETCH(int, aktion);
    QFETCH(QString, ordner);
    QFETCH(QString, fehler);
    const Startoptionen o = startoptionenLesen(argumente);
    QCOMPARE(int(o.aktion), aktion);
    // The folder is compared only where the program would start, so the folder column has no
    // effect in rows for help, version or errors.
    if (o.aktion == Aktion::Starten)
        QCOMPARE(o.ordner, ordner);
    QCOMPARE(o.grund, fehler);
}

void TestStartoptionen::unbekannteArgumente()
{
    const Startoptionen o = startoptionenLesen({"-style", "Fusion", "--bunt", "-x=1"});
    // Unknown options come first in their given order, with "=1" kept, and loose words follow:
    // "Fusion" moves from second place to last.
    QCOMPARE(o.unbekannt, (QStringList{"-style", "--bunt", "-x=1", "Fusion"}));
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(::unbekannteArgumente({"--bunt"}), QStringLiteral("Unbekanntes Argument \"--bunt\" wird nicht beachtet."));
    // The escape character must come out as the four visible characters \x1b, so that a terminal
    // showing the warning does not carry out the sequence. Two arguments also switch the sentence
    // to the plural.
    QCOMPARE(::unbekannteArgumente({"a\x1b[2J", "b"}),
             QStringLiteral("Unbekannte Argumente \"a\\x1b[2J\", \"b\" werden nicht beachtet."));
}

// The user's folder follows the system's variable: XDG_DATA_HOME on Linux,
// APPDATA (the roaming profile) on Windows.
void TestStartoptionen::benutzerordnerNachXdg()
{
    TestOrdner o;
#ifdef Q_OS_WIN
    const QByteArray variable = "APPDATA";
    const QByteArray vorher = qgetenv(variable);
    qputenv(variable, QDir::toNativeSeparators(o.pfad()).toLocal8Bit());
#else
    const QByteArray variable = "XDG_DATA_HOME";
    const QByteArray vorher;
    qputenv(variable, o.pfad().toUtf8());
#endif
    QCOMPARE(benutzerordner(), o.datei(QStringLiteral("korvanta-supervisor")));
    // The option is resolved while parsing: s.ordner already holds the full path, not just a mark
    // that the user's folder was asked for.
    const Startoptionen s = startoptionenLesen({QStringLiteral("--benutzerordner")});
    QCOMPARE(s.ordner, o.datei(QStringLiteral("korvanta-supervisor")));
    QVERIFY(startAufrufhilfe().contains(QDir::toNativeSeparators(o.datei(QStringLiteral("korvanta-supervisor")))));
    if (vorher.isEmpty())
        qunsetenv(variable);
    else
        qputenv(variable, vorher);
}

void TestStartoptionen::ordnerWirdAngelegtUndBetreten()
{
    // Declared before the guard below, so destroyed after it: the current folder has been left by
    // the time this directory goes. cleanup() would be too late, as it runs only after the
    // function has returned.
    TestOrdner o;
    // Windows removes no folder that is a program's current one.
    const auto zurueck = qScopeGuard([this] { QDir::setCurrent(m_alterOrdner); });
    // Neither "a" nor "b c" exists yet, so missing parents have to be created too, and the name
    // contains a space.
    const QString neu = o.datei(QStringLiteral("a/b c"));
    QString fehler;
    QVERIFY(inOrdnerWechseln(neu, fehler));
    // The canonical path is compared because the system may report the current folder with
    // symbolic links resolved.
    QCOMPARE(QDir::currentPath(), QDir(neu).canonicalPath());

    o.schreiben(QStringLiteral("datei"), "x");
    QVERIFY(!inOrdnerWechseln(o.datei(QStringLiteral("datei")), fehler));
    QCOMPARE(fehler, QStringLiteral("\"%1\" ist kein Ordner.").arg(QDir::toNativeSeparators(o.datei(QStringLiteral("datei")))));
    // "datei" is a file, so no folder can be created beneath it; this is a failure to create,
    // unlike the one above, where the target itself exists.
    QVERIFY(!inOrdnerWechseln(o.datei(QStringLiteral("datei/unter")), fehler));
    QVERIFY2(fehler.startsWith(QStringLiteral("Der Ordner \"")), qPrintable(fehler));
#ifdef Q_OS_UNIX // file modes; Windows has access lists
    if (::geteuid() != 0) { // root reads every folder
        QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("zu")));
        // Write permission alone: the folder exists, but its owner may neither list nor enter it.
        QVERIFY(QFile::setPermissions(o.datei(QStringLiteral("zu")), QFileDevice::WriteOwner));
        QVERIFY(!inOrdnerWechseln(o.datei(QStringLiteral("zu")), fehler));
        QVERIFY2(fehler.endsWith(QStringLiteral("ist nicht lesbar.")), qPrintable(fehler));
    }
#endif
}

QTEST_GUILESS_MAIN(TestStartoptionen)
#include "test_startoptionen.moc"
