/*
 * Feeds argument lists to startoptionenLesen and compares the resulting action, folder and error
 * text, then checks the user folder and the change into a new folder against the real environment
 * and file system. The tests alter the process's environment and current folder, so init and
 * cleanup put the folder back around each of them.
 */
#include "fixtures.h"
#include "start/startoptionen.h"

#include <QTest>

using Aktion = Startoptionen::Aktion;

class TestStartoptionen : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row, so a test may change the
    // current folder freely.
    void init() { m_alterOrdner = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_alterOrdner); }
    void lesen_data();
    void lesen();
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
                                               << "FEHLER: --ordner braucht einen Ordner.";
    QTest::newRow("--ordner= empty") << QStringList{"--ordner="} << int(Aktion::Fehler) << ""
                                     << "FEHLER: --ordner braucht einen Ordner.";
    // --help comes last here and still decides the action. The "/x" in this row is not compared,
    // since lesen checks the folder only when the action is Starten.
    QTest::newRow("help wins") << QStringList{"--ordner", "/x", "--help"} << int(Aktion::Hilfe) << "/x" << "";
    QTest::newRow("version") << QStringList{"--version"} << int(Aktion::Version) << "" << "";
    QTest::newRow("unknown") << QStringList{"-x"} << int(Aktion::Fehler) << ""
                             << "FEHLER: Unbekanntes Argument \"-x\".";
}

void TestStartoptionen::lesen()
{
    QFETCH(QStringList, argumente);
    QFETCH(int, aktion);
    QFETCH(QString, ordner);
    QFETCH(QString, fehler);
    const Startoptionen o = startoptionenLesen(argumente);
    QCOMPARE(int(o.aktion), aktion);
    if (o.aktion == Aktion::Starten)
        QCOMPARE(o.ordner, ordner);
    QCOMPARE(o.fehler, fehler);
}

void TestStartoptionen::benutzerordnerNachXdg()
{
    TestOrdner o;
    qputenv("XDG_DATA_HOME", o.pfad().toUtf8());
    QCOMPARE(benutzerordner(), o.datei(QStringLiteral("korvanta-supervisor")));
    const Startoptionen s = startoptionenLesen({QStringLiteral("--benutzerordner")});
    QCOMPARE(s.ordner, o.datei(QStringLiteral("korvanta-supervisor")));
    // The help shows the path with the platform's separators, hence the conversion before
    // searching for it.
    QVERIFY(startHilfe().contains(QDir::toNativeSeparators(o.datei(QStringLiteral("korvanta-supervisor")))));
    qunsetenv("XDG_DATA_HOME");
}

void TestStartoptionen::ordnerWirdAngelegtUndBetreten()
{
    TestOrdner o;
    // Two missing levels, the lower one with a space in its name, so the parent has to be created
    // too.
    const QString neu = o.datei(QStringLiteral("a/b c"));
    QString fehler;
    QVERIFY(inOrdnerWechseln(neu, fehler));
    QCOMPARE(QDir::currentPath(), QDir(neu).canonicalPath());

    // A plain file stands where the parent folder would be, so "datei/unter" cannot be created on
    // any system.
    o.schreiben(QStringLiteral("datei"), "x");
    QVERIFY(!inOrdnerWechseln(o.datei(QStringLiteral("datei/unter")), fehler));
    QVERIFY2(fehler.startsWith(QStringLiteral("FEHLER: Der Ordner \"")), qPrintable(fehler));
}

QTEST_GUILESS_MAIN(TestStartoptionen)
#include "test_startoptionen.moc"
