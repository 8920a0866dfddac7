// The commands that change the registry (and the weekly goals beside it), on
// a real disk that is full: a
// small tmpfs holding the registry, filled up to its last page or all of it.
// Whatever the command, the registry stays byte for byte, the box says FEHLER
// with the reason, and no success is confirmed. Mounting needs root; where it
// is refused, the test says so and skips.

#include "testprogramm.h"
#include "tmpfs.h"
#include "fenster/tabellen/tabellenansicht.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QTest>

namespace {

constexpr int kSeite = 4096;

// Fills the disk page by page; with eineSeiteFrei, gives one page back, so a
// small file (the lock) still fits and the registry's new copy does not.
int fuellen(const Tmpfs& platte, bool eineSeiteFrei)
{
    const QByteArray seite(kSeite, 'x');
    int n = 0;
    for (;; ++n) {
        QFile f(platte.datei(QStringLiteral("fuellung-%1").arg(n)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(seite) != seite.size()) {
            f.remove();
            break;
        }
    }
    if (eineSeiteFrei && n > 0)
        QFile::remove(platte.datei(QStringLiteral("fuellung-0")));
    return n;
}

QByteArray registerMit50(const QString& buchpfad, bool mitFehlendemBuch)
{
    QByteArray text = "[USER]\n";
    for (int i = 0; i < 50; ++i)
        text += QStringLiteral("%1 = S%2-#-%3\n").arg(i).arg(i, 2, 10, QLatin1Char('0')).arg(buchpfad).toUtf8();
    if (mitFehlendemBuch)
        text += "50 = Fehlt-#-" + QFile::encodeName(buchpfad) + ".weg\n";
    return text + "\n";
}

} // namespace

class TestVollerDatentraeger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { deutscheQtTexteLaden(); }
    void aenderungenAufVollerPlatte_data();
    void aenderungenAufVollerPlatte();
};

void TestVollerDatentraeger::aenderungenAufVollerPlatte_data()
{
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<bool>("eineSeiteFrei");
    for (const char* befehl : {"neu", "loeschen", "fehlendes-buch", "wochenziel"}) {
        QTest::addRow("%s, disk full", befehl) << QString::fromLatin1(befehl) << false;
        QTest::addRow("%s, one page left", befehl) << QString::fromLatin1(befehl) << true;
    }
}

void TestVollerDatentraeger::aenderungenAufVollerPlatte()
{
    QFETCH(QString, befehl);
    QFETCH(bool, eineSeiteFrei);
    Tmpfs platte(64);
    if (!platte.eingehaengt)
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here (needs root): %1").arg(platte.grund)));

    TestOrdner buecher;
    buch(buecher, QStringLiteral("b.db"));
    const bool fehlendesBuch = befehl == QLatin1String("fehlendes-buch");
    const QByteArray vorher = registerMit50(buecher.datei(QStringLiteral("b.db")), fehlendesBuch);
    {
        QFile f(platte.datei(Registrierung::dateiname()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(vorher), vorher.size());
    }
    const QByteArray zieleVorher = "[ZIELE]\n0 = S03-#-40\n\n";
    if (befehl == QLatin1String("wochenziel")) {
        QFile f(platte.datei(Registrierung::zieldateiname()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(zieleVorher), zieleVorher.size());
    }
    QVERIFY(fuellen(platte, eineSeiteFrei) > 0);

    Programm p;
    const Applikation::Umgebung u = p.umgebung(platte.ordner.path());
    QString erwarteterTitel;
    QString erwarteterAnfang = QStringLiteral("FEHLER: Die Registrierungsdatei");
    if (befehl == QLatin1String("wochenziel")) {
        // Every student's goal at once, from the attention tab's context menu.
        p.app = std::make_unique<Applikation>(&p.fenster, u);
        QVERIFY(p.abwarten());
        auto* hilfe = p.ansicht(Reiter::Hilfe);
        QVERIFY(hilfe);
        hilfe->raster()->selectAll();
        p.dialoge.texte.push_back(QStringLiteral("30"));
        hilfe->kontextmenue({})->findChild<QAction*>(QStringLiteral("bearbeiten"))->trigger();
        QVERIFY(nebenarbeitAbwarten());
        QCoreApplication::processEvents();
        erwarteterTitel = QStringLiteral("Wochenziel");
        // The registry's lock (full disk) or the goals file (one page left).
        erwarteterAnfang = QStringLiteral("FEHLER: ");
    } else if (befehl == QLatin1String("neu")) {
        p.app = std::make_unique<Applikation>(&p.fenster, u);
        QVERIFY(p.abwarten());
        p.dialoge.texte.push_back(QStringLiteral("Neu"));
        p.dialoge.dateien.push_back(buecher.datei(QStringLiteral("b.db")));
        p.app->Neuer_Schueler();
        QVERIFY(p.abwarten());
        erwarteterTitel = kAnlegen;
    } else if (befehl == QLatin1String("loeschen")) {
        p.app = std::make_unique<Applikation>(&p.fenster, u);
        QVERIFY(p.abwarten());
        p.dialoge.texte.push_back(QStringLiteral("S07"));
        p.dialoge.antworten.push_back(true);
        p.app->Schueler_loeschen();
        QVERIFY(p.abwarten());
        erwarteterTitel = kLoeschen;
    } else {
        p.dialoge.antworten.push_back(true);
        p.app = std::make_unique<Applikation>(&p.fenster, u); // the first refresh meets the missing book
        QVERIFY(p.abwarten());
        erwarteterTitel = kFehlt;
        QCOMPARE(p.beendet, 1);
    }

    QVERIFY(p.dialoge.allesBeantwortet());
    const QString letzte = p.dialoge.boxen.last();
    qInfo("%s", qPrintable(letzte));
    QVERIFY2(letzte.startsWith(QStringLiteral("info|%1|%2").arg(erwarteterTitel, erwarteterAnfang)), qPrintable(letzte));
    QVERIFY2(letzte.contains(u'(') && letzte.endsWith(QStringLiteral("wurde nicht verändert.")), qPrintable(letzte));
    for (const QString& box : std::as_const(p.dialoge.boxen)) {
        QVERIFY2(!box.contains(QStringLiteral("erfolgreich")) && !box.contains(QStringLiteral("gelöscht.")),
                 qPrintable(box));
    }
    QFile f(platte.datei(Registrierung::dateiname()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), vorher);
    // Nothing left behind but the filling.
    const QStringList uebrig = QDir(platte.ordner.path())
                                   .entryList({QStringLiteral("Korvanta*")}, QDir::Files | QDir::Hidden | QDir::System);
    QStringList erwartet{Registrierung::dateiname()};
    if (befehl == QLatin1String("wochenziel")) {
        QFile ziele(platte.datei(Registrierung::zieldateiname()));
        QVERIFY(ziele.open(QIODevice::ReadOnly));
        QCOMPARE(ziele.readAll(), zieleVorher);
        erwartet << Registrierung::zieldateiname();
    }
    QCOMPARE(uebrig, erwartet);
    if (!fehlendesBuch)
        QCOMPARE(p.spalte(Reiter::Einstellungen, 0).size(), 50);
}

QTEST_MAIN(TestVollerDatentraeger)
#include "test_vollerdatentraeger.moc"
