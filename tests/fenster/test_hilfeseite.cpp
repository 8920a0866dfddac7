// The tab "Wer braucht Hilfe?" in the window: its rows and signals, and the
// weekly goals set in its cells and by its command.

#include "pdflesen.h"
#include "testprogramm.h"
#include "auswertung/tabellenfilter.h"
#include "fenster/tabellen/notizdelegat.h"
#include "report.h"
#include "register/registersperre.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

class TestHilfeseite : public QObject
{
    Q_OBJECT

private slots:
    // As the program sets itself up: German texts and locale.
    void initTestCase() { deutscheQtTexteLaden(); }
    void reihenfolgeUndGeschichte();
    void spaltenErklaert();
    void csvWieDasWerkzeug();
    void sortierenMitKlick();
    void schwelleMitTasten();
    void wochenzielSetzen();
    void tastenNachDemWochenziel();
    void wochenzielWaehrendDieDateiGesperrtIst();
    void besprechenMitTasten();
};

namespace {

// The row of a student in the attention tab as shown (sorted, searched), -1
// when not shown, and the text of one of its cells.
int zeileVon(const TabellenAnsicht* ansicht, const QString& name)
{
    for (int z = 0; z < ansicht->filter()->rowCount(); ++z) {
        if (ansicht->filter()->index(z, 0).data().toString() == name)
            return z;
    }
    return -1;
}

QString zelleVon(const TabellenAnsicht* ansicht, const QString& name, int spalte)
{
    return ansicht->filter()->index(zeileVon(ansicht, name), spalte).data().toString();
}

} // namespace

namespace {

// A class of three on the attention tab: Anna practised yesterday, Ben 9
// days ago (new then), Cleo 3 days ago.
struct Hilfeklasse
{
    TestOrdner o;
    QByteArray eingetragen; // the registry as written
    Programm p;
    TabellenAnsicht* hilfe = nullptr;

    bool starten()
    {
        buch(o, "anna.db", 10); // practised yesterday
        {
            Buchschreiber b(o.datei("ben.db"));
            b.aufgaben(5);
            b.log(QStringLiteral("2026-03-01 18:00:00"), QStringLiteral("30-20-10-12:00"));
        }
        {
            Buchschreiber b(o.datei("cleo.db"));
            b.aufgaben(5);
            b.log(QStringLiteral("2026-03-07 18:00:00"), QStringLiteral("5-5-0-3:00"));
        }
        klasseRegistrieren(o, {{"Anna", "anna.db"}, {"Ben", "ben.db"}, {"Cleo", "cleo.db"}});
        eingetragen = o.registryInhalt();
        if (!p.startenUndZeigen(o))
            return false;
        p.app->tabControl()->setCurrentWidget(p.app->hilfeseite());
        hilfe = p.ansicht(Reiter::Hilfe);
        return hilfe;
    }

    QStringList schueler() const
    {
        QStringList namen;
        for (int z = 0; z < hilfe->filter()->rowCount(); ++z)
            namen << hilfe->filter()->index(z, 0).data().toString();
        return namen;
    }

    // A click on a column's title, as the tutor sorts.
    void klicken(int spalte) const
    {
        QHeaderView* kopf = hilfe->raster()->horizontalHeader();
        hilfe->raster()->scrollTo(hilfe->filter()->index(0, spalte));
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2, kopf->height() / 2));
    }
};

} // namespace

// Who needs help first, and the story drawn apart from the signals.
void TestHilfeseite::reihenfolgeUndGeschichte()
{
    Hilfeklasse k;
    QVERIFY(k.starten());
    TabellenAnsicht* hilfe = k.hilfe;
    QAbstractItemModelTester pruefer(hilfe->modell(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto schueler = [&] { return k.schueler(); };
    // Ben: 9 days without practice, a signal (and new, no signal); Cleo: 3
    // days; Anna: 1.
    QCOMPARE(schueler(), (QStringList{"Ben", "Cleo", "Anna"}));
    QCOMPARE(hilfe->filter()->index(0, 1).data().toString(),
             QStringLiteral("seit 9 Tagen nicht geübt — neu seit 01.03.2026"));
    // The story is drawn apart from the signal, in a quieter style: the
    // view knows where it begins, and draws the cell's two parts in two
    // colours.
    const QModelIndex benHinweise = hilfe->filter()->index(0, 1);
    QCOMPARE(benHinweise.data(Tabellenmodell::NotizRolle).toLongLong(),
             qsizetype(QStringLiteral("seit 9 Tagen nicht geübt — ").size()));
    QVERIFY(qobject_cast<Notizdelegat*>(hilfe->raster()->itemDelegate()));
    {
        const QRect feld = hilfe->raster()->visualRect(benHinweise);
        const QImage bild = hilfe->raster()->viewport()->grab(feld).toImage();
        QSet<QRgb> dunkel;
        for (int y = 0; y < bild.height(); ++y) {
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                if (c.lightness() < 200)
                    dunkel.insert(qRgb(c.red() / 32, c.green() / 32, c.blue() / 32));
            }
        }
        const QColor text = hilfe->raster()->palette().color(QPalette::Text);
        const QColor leise = hilfe->raster()->palette().color(QPalette::PlaceholderText);
        QVERIFY(dunkel.contains(qRgb(text.red() / 32, text.green() / 32, text.blue() / 32)));
        QVERIFY(dunkel.contains(qRgb(leise.red() / 32, leise.green() / 32, leise.blue() / 32)));
    }

}

// Each column title and threshold says what it counts, over which days.
void TestHilfeseite::spaltenErklaert()
{
    Hilfeklasse k;
    QVERIFY(k.starten());
    TabellenAnsicht* hilfe = k.hilfe;
    Programm& p = k.p;
    const auto tipp = [&](int spalte) {
        return hilfe->modell()->headerData(spalte, Qt::Horizontal, Qt::ToolTipRole).toString();
    };
    QVERIFY2(tipp(1).contains(QStringLiteral("seit")), qPrintable(tipp(1)));
    QVERIFY2(tipp(2).contains(QStringLiteral("besprochen")), qPrintable(tipp(2)));
    QVERIFY2(tipp(3).contains(QStringLiteral("F2")), qPrintable(tipp(3)));
    QVERIFY2(tipp(6).contains(QStringLiteral("84 Tage")), qPrintable(tipp(6)));
    QVERIFY2(tipp(9).contains(QStringLiteral("28 Tage vor diesen 7")), qPrintable(tipp(9)));
    QVERIFY2(tipp(14).contains(QStringLiteral("mindestens 10 Aufgaben")), qPrintable(tipp(14)));
    QVERIFY2(tipp(16).contains(QStringLiteral("30 Minuten")), qPrintable(tipp(16)));
    for (int spalte = 0; spalte < hilfe->modell()->columnCount(); ++spalte)
        QVERIFY2(!tipp(spalte).isEmpty(), qPrintable(QString::number(spalte)));
    for (const char* feld : {"schwelleTage", "schwellePunkte", "schwelleZeit", "schwelleAbnahme"})
        QVERIFY(!p.app->hilfeseite()->findChild<QSpinBox*>(QLatin1String(feld))->toolTip().isEmpty());

}

// The German CSV saved from the tab is what the report tool writes.
void TestHilfeseite::csvWieDasWerkzeug()
{
    Hilfeklasse k;
    QVERIFY(k.starten());
    TabellenAnsicht* hilfe = k.hilfe;
    Programm& p = k.p;
    TestOrdner& o = k.o;
    p.dialoge.dateien.push_back(o.datei("hilfe") + "|CSV für deutsche Tabellenkalkulation (Semikolon) (*.csv)");
    hilfe->alsCsvSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QByteArray vomWerkzeug;
    {
        QBuffer puffer(&vomWerkzeug);
        puffer.open(QIODevice::WriteOnly);
        QTextStream aus(&puffer), fehler(stderr);
        QCOMPARE(reportAusfuehren({QStringLiteral("--table"), QStringLiteral("hilfe"), QStringLiteral("--format"),
                                    QStringLiteral("csv-de")},
                                   o.pfad(), aus, fehler, [] { return kJetzt; }),
                 0);
    }
    QVERIFY(vomWerkzeug.contains(",0;")); // numbers with a decimal comma
    QCOMPARE(o.lesen("hilfe.csv"), vomWerkzeug);

}

// A click on "Tage ohne Übung" sorts by the number, then the other way.
void TestHilfeseite::sortierenMitKlick()
{
    Hilfeklasse k;
    QVERIFY(k.starten());
    const auto schueler = [&] { return k.schueler(); };
    const auto klicken = [&](int spalte) { k.klicken(spalte); };
    klicken(5);
    QCOMPARE(schueler(), (QStringList{"Anna", "Cleo", "Ben"}));
    klicken(5);
    QCOMPARE(schueler(), (QStringList{"Ben", "Cleo", "Anna"}));
    klicken(7); // "Aufgaben 7 Tage": 3, 5 and 0 as numbers
    QCOMPARE(schueler(), (QStringList{"Ben", "Anna", "Cleo"}));

}

// A threshold changed with the keys: the tab shows the figures anew with the
// tutor's sort, the other tabs and the print mark the students, and the
// next start keeps the threshold (in the user's settings, not the registry).
void TestHilfeseite::schwelleMitTasten()
{
    Hilfeklasse k;
    QVERIFY(k.starten());
    Programm& p = k.p;
    TestOrdner& o = k.o;
    TabellenAnsicht* hilfe = k.hilfe;
    const QByteArray& eingetragen = k.eingetragen;
    const auto schueler = [&] { return k.schueler(); };
    k.klicken(7); // sorted by "Aufgaben 7 Tage": 0, 3 and 5 tasks
    QCOMPARE(schueler(), (QStringList{"Ben", "Anna", "Cleo"}));

    // The threshold of days, lowered to 3 with the keys: Cleo now too.
    auto* tage = p.app->hilfeseite()->findChild<QSpinBox*>(QStringLiteral("schwelleTage"));
    QVERIFY(tage);
    QCOMPARE(tage->value(), 4);
    tage->setFocus();
    QCOMPARE(QApplication::focusWidget(), tage);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(tage->value(), 3);
    // The table shows the figures anew, and the tutor's sort stays.
    hilfe = k.hilfe = p.ansicht(Reiter::Hilfe);
    QCOMPARE(schueler(), (QStringList{"Ben", "Anna", "Cleo"}));
    QCOMPARE(hilfe->zustand().sortiertNach, QStringLiteral("Aufgaben 7 Tage"));
    QVERIFY(hilfe->raster()->horizontalHeader()->isSortIndicatorShown());
    QCOMPARE(hilfe->filter()->index(2, 1).data().toString(), QStringLiteral("seit 3 Tagen nicht geübt — neu seit 07.03.2026"));

    // Marked where the tutor looks: the diary's and the key figures' titles.
    for (Reiter tab : {Reiter::Tagebuch, Reiter::Kennzahlen}) {
        Tabellenmodell* m = p.ansicht(tab)->modell();
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Anna"));
        QVERIFY(m->headerData(1, Qt::Horizontal, Qt::DecorationRole).isNull());
        QCOMPARE(m->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Hinweise: seit 3 Tagen nicht geübt"));
        QVERIFY(!m->headerData(3, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    }

    // Printed the same way: the flagged students' titles marked, their
    // signals listed after the table.
    p.dialoge.dateien.push_back(o.datei("tagebuch"));
    p.ansicht(Reiter::Tagebuch)->alsPdfSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    const QString gedruckt = pdfText(o.datei("tagebuch.pdf"));
    QVERIFY2(!gedruckt.isNull(), "pdftotext (poppler-utils) is needed");
    QVERIFY2(gedruckt.contains(QStringLiteral("Ben *")) && gedruckt.contains(QStringLiteral("Cleo *")), qPrintable(gedruckt));
    QVERIFY2(!gedruckt.contains(QStringLiteral("Anna *")), qPrintable(gedruckt));
    QVERIFY2(gedruckt.contains(QStringLiteral("Hinweise (*):")), qPrintable(gedruckt));
    QVERIFY2(gedruckt.contains(QStringLiteral("Ben: seit 9 Tagen nicht geübt")), qPrintable(gedruckt));
    QVERIFY2(gedruckt.contains(QStringLiteral("Cleo: seit 3 Tagen nicht geübt")), qPrintable(gedruckt));

    // Kept for the user, not in the registry: it is as it was written.
    QCOMPARE(o.registryInhalt(), eingetragen);
    Programm wieder;
    Applikation::Umgebung u = wieder.umgebung(o.pfad());
    u.benutzereinstellungen = p.umgebung(o.pfad()).benutzereinstellungen;
    wieder.app = std::make_unique<Applikation>(&wieder.fenster, u);
    QVERIFY(wieder.abwarten());
    QCOMPARE(wieder.app->hilfeseite()->findChild<QSpinBox*>(QStringLiteral("schwelleTage"))->value(), 3);
}

// The weekly goal set in the attention tab: typed into its cell after F2,
// for several students at once from the context menu, removed by an empty
// answer; what is not a goal is refused. Kept beside the registry.
void TestHilfeseite::wochenzielSetzen()
{
    TestOrdner o;
    buch(o, "anna.db", 10);
    buch(o, "ben.db", 3);
    klasseRegistrieren(o, {{"Anna", "anna.db"}, {"Ben", "ben.db"}});
    const QByteArray registry = o.registryInhalt();
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    p.app->tabControl()->setCurrentWidget(p.app->hilfeseite());
    const auto ansicht = [&] { return p.ansicht(Reiter::Hilfe); };
    const int ziel = int(ansicht()->modell()->tabelle().spalten.indexOf(QStringLiteral("Wochenziel (Aufgaben)")));
    QCOMPARE(ziel, 8);
    const auto zeileVon = [&](const QString& name) { return ::zeileVon(ansicht(), name); };
    const auto zelle = [&](const QString& name, int spalte) { return zelleVon(ansicht(), name, spalte); };
    QCOMPARE(zelle("Ben", ziel), QStringLiteral("-"));

    // F2 on Ben's goal, 40, Enter.
    QTableView* tabelle = ansicht()->raster();
    tabelle->setFocus();
    tabelle->setCurrentIndex(ansicht()->filter()->index(zeileVon("Ben"), ziel));
    QTest::keyClick(tabelle, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, QStringLiteral("40"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(zelle("Ben", ziel), QStringLiteral("40"));
    // Agreed today: no week has gone by against it yet, so nothing is
    // missed; it keeps the day it was set.
    QVERIFY2(!zelle("Ben", 1).contains(QStringLiteral("Wochenziel")), qPrintable(zelle("Ben", 1)));
    QCOMPARE(o.lesen(Registrierung::zieldateiname()).replace("\r", ""),
             QByteArray("[ZIELE]\n0 = Ben-#-40\n\n[SEIT]\n0 = Ben-#-40-#-2026-03-10\n\n"));
    QCOMPARE(o.registryInhalt(), registry);

    // Not a goal: refused, nothing changed.
    tabelle = ansicht()->raster();
    tabelle->setCurrentIndex(ansicht()->filter()->index(zeileVon("Anna"), ziel));
    QTest::keyClick(tabelle, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("viel"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(p.dialoge.boxen.size() == 1);
    QVERIFY2(p.dialoge.boxen.last().startsWith(QStringLiteral("info|Wochenziel|FEHLER: Ein Wochenziel ist eine ganze Zahl")),
             qPrintable(p.dialoge.boxen.last()));
    QCOMPARE(zelle("Anna", ziel), QStringLiteral("-"));

    // Both at once from the context menu, then none.
    ansicht()->raster()->selectAll();
    p.dialoge.texte.push_back(QStringLiteral("25"));
    QMenu* menue = ansicht()->kontextmenue({});
    QAction* befehl = menue->findChild<QAction*>(QStringLiteral("bearbeiten"));
    QVERIFY(befehl);
    QCOMPARE(befehl->text(), QStringLiteral("Wochenziel …"));
    befehl->trigger();
    QVERIFY(nebenarbeitAbwarten());
    QTRY_COMPARE(zelle("Anna", ziel), QStringLiteral("25"));
    QCOMPARE(zelle("Ben", ziel), QStringLiteral("25"));
    // The question says its range in German.
    QVERIFY(p.dialoge.boxen.contains(
        QStringLiteral("eingabe|Wochenziel|Aufgaben je Woche für 2 Schüler (1 bis 10.000; leer: kein Wochenziel):")));
    ansicht()->raster()->selectAll();
    p.dialoge.texte.push_back(QString());
    ansicht()->kontextmenue({})->findChild<QAction*>(QStringLiteral("bearbeiten"))->trigger();
    QVERIFY(nebenarbeitAbwarten());
    QTRY_COMPARE(zelle("Anna", ziel), QStringLiteral("-"));
    QCOMPARE(zelle("Ben", ziel), QStringLiteral("-"));
    QVERIFY(p.dialoge.allesBeantwortet());
}

// After a goal typed into its cell (F2, a number, Enter) or given by the
// command, the keys go on working in the table: the student just changed is
// still the current row, even where the sort moved the row, and Down, the
// Menu key and F2 act from there.
void TestHilfeseite::tastenNachDemWochenziel()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}, {"Cleo", "c.db"}});
    o.schreiben(Registrierung::zieldateiname(), "[ZIELE]\n0 = Anna-#-20\n1 = Cleo-#-30\n");
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    p.app->tabControl()->setCurrentWidget(p.app->hilfeseite());
    const auto ansicht = [&] { return p.ansicht(Reiter::Hilfe); };
    const int ziel = int(ansicht()->modell()->tabelle().spalten.indexOf(QStringLiteral("Wochenziel (Aufgaben)")));
    const auto namen = [&] {
        QStringList n;
        for (int z = 0; z < ansicht()->filter()->rowCount(); ++z)
            n << ansicht()->filter()->index(z, 0).data().toString();
        return n;
    };
    const auto aktuell = [&] {
        const QModelIndex i = ansicht()->raster()->currentIndex();
        return i.isValid() ? i.siblingAtColumn(0).data().toString() + u'/' + QString::number(i.column()) : QString();
    };
    // Sorted by the goal, as a click on its title does: Ben (none) last.
    ansicht()->raster()->scrollTo(ansicht()->filter()->index(0, ziel));
    QTest::mouseClick(ansicht()->raster()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(ansicht()->raster()->horizontalHeader()->sectionViewportPosition(ziel)
                                 + ansicht()->raster()->horizontalHeader()->sectionSize(ziel) / 2,
                             5));
    QCOMPARE(ansicht()->zustand().sortiertNach, QStringLiteral("Wochenziel (Aufgaben)"));
    QCOMPARE(namen(), (QStringList{"Anna", "Cleo", "Ben"}));

    ansicht()->raster()->setFocus();
    ansicht()->raster()->setCurrentIndex(ansicht()->filter()->index(2, ziel));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(namen(), (QStringList{"Ben", "Anna", "Cleo"}));
    QTRY_COMPARE(QApplication::focusWidget(), ansicht()->raster());
    QCOMPARE(aktuell(), QStringLiteral("Ben/%1").arg(ziel));
    QTRY_VERIFY(ansicht()->raster()->viewport()->rect().contains(
        ansicht()->raster()->visualRect(ansicht()->raster()->currentIndex())));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(aktuell(), QStringLiteral("Anna/%1").arg(ziel));

    // By the command for the selected row: Anna's goal raised to 50 moves
    // her to the end, and she stays the current and selected row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // selects the current row's cell
    p.dialoge.texte.push_back(QStringLiteral("50"));
    ansicht()->kontextmenue({})->findChild<QAction*>(QStringLiteral("bearbeiten"))->trigger();
    QVERIFY(nebenarbeitAbwarten());
    QTRY_COMPARE(namen(), (QStringList{"Ben", "Cleo", "Anna"}));
    QTRY_COMPARE(QApplication::focusWidget(), ansicht()->raster());
    QCOMPARE(aktuell(), QStringLiteral("Anna/%1").arg(ziel));
    QCOMPARE(ansicht()->gewaehlteSchueler(), QStringList{"Anna"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), ansicht()->raster());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QVERIFY(p.dialoge.allesBeantwortet());
}


// A weekly goal given while another program holds the registry's lock, in
// its cell and from the context menu by the keys: the window waits with its
// progress dialog, which lets the events go on, and writes the goal once the
// lock is free; the table and the menu the command came from outlive the
// wait (the menu, deleted as it closed, went in the wait while it still
// handled the key, and the program ended on a broken heap).
void TestHilfeseite::wochenzielWaehrendDieDateiGesperrtIst()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    p.app->tabControl()->setCurrentWidget(p.app->hilfeseite());
    const auto ansicht = [&] { return p.ansicht(Reiter::Hilfe); };
    const int ziel = int(ansicht()->modell()->tabelle().spalten.indexOf(QStringLiteral("Wochenziel (Aufgaben)")));
    const auto zelle = [&](const QString& name) { return zelleVon(ansicht(), name, ziel); };
    const QString registry = o.datei(Registrierung::dateiname());
    std::unique_ptr<Registersperre> sperre;
    QObject freigeber; // its timers end with the test
    const auto sperren = [&] {
        sperre = std::make_unique<Registersperre>(registry);
        QString warum;
        QVERIFY2(sperre->nehmen(registry, warum), qPrintable(warum));
        QTimer::singleShot(1500, &freigeber, [&] { sperre.reset(); });
    };
    bool gewartet = false;
    QTimer hinsehen;
    connect(&hinsehen, &QTimer::timeout, this, [&] {
        if (auto* d = p.fenster.findChild<QProgressDialog*>(QStringLiteral("lesefortschritt")); d && d->isVisible())
            gewartet = true;
    });
    hinsehen.start(50);

    // F2 on Ben's goal, 10, Enter.
    sperren();
    ansicht()->raster()->setFocus();
    const int ben = zeileVon(ansicht(), QStringLiteral("Ben"));
    QVERIFY(ben >= 0);
    ansicht()->raster()->setCurrentIndex(ansicht()->filter()->index(ben, ziel));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(zelle("Ben"), QStringLiteral("10"), 10000);
    QVERIFY(gewartet);
    QCOMPARE(o.lesen(Registrierung::zieldateiname()).replace("\r", ""),
             QByteArray("[ZIELE]\n0 = Ben-#-10\n\n[SEIT]\n0 = Ben-#-10-#-2026-03-10\n\n"));

    // The menu of Ben's row, "Wochenziel …" (seventh from its end, before
    // the marks, renaming and another book), Enter: the keys come as the
    // window system brings them.
    gewartet = false;
    sperren();
    p.dialoge.texte.push_back(QStringLiteral("25"));
    QMenu* menue = ansicht()->kontextmenue({});
    QByteArray zieleAlsDasMenueGing;
    connect(menue, &QObject::destroyed, this, [&] { zieleAlsDasMenueGing = o.lesen(Registrierung::zieldateiname()); });
    menue->popup(ansicht()->raster()->mapToGlobal(QPoint(50, 50)));
    QVERIFY(QTest::qWaitForWindowExposed(menue));
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(menue->windowHandle(), Qt::Key_Up);
    QCOMPARE(menue->activeAction()->text(), QStringLiteral("Wochenziel …"));
    QTest::keyClick(menue->windowHandle(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(zelle("Ben"), QStringLiteral("25"), 10000);
    QVERIFY(gewartet);
    QCOMPARE(p.dialoge.boxen.last(),
             QStringLiteral("eingabe|Wochenziel|Aufgaben je Woche für Ben (1 bis 10.000; leer: kein Wochenziel):|vorgabe=10"));
    // Gone with the old table, after the goal was written, not in the wait.
    QTRY_VERIFY(!zieleAlsDasMenueGing.isEmpty());
    QCOMPARE(zieleAlsDasMenueGing.replace("\r", ""),
             QByteArray("[ZIELE]\n0 = Ben-#-25\n\n[SEIT]\n0 = Ben-#-25-#-2026-03-10\n\n"));
    QVERIFY(p.dialoge.allesBeantwortet());
}


// The tutor marks a student as talked to by the keys, writes a note in its
// cell, and takes the mark away again: kept beside the registry, the row
// drawn quietly while every signal of it was talked about, new signals of
// others first, the status bar counting them.
void TestHilfeseite::besprechenMitTasten()
{
    Hilfeklasse k;
    QVERIFY(k.starten());
    Programm& p = k.p;
    TestOrdner& o = k.o;
    const auto ansicht = [&] { return p.ansicht(Reiter::Hilfe); };
    const auto spalte = [&](const QString& titel) { return int(ansicht()->modell()->tabelle().spalten.indexOf(titel)); };
    const int am = spalte(QStringLiteral("Besprochen am")), notiz = spalte(QStringLiteral("Notiz"));
    QCOMPARE(k.schueler().first(), QStringLiteral("Ben"));
    QVERIFY2(ansicht()->statusText().contains(QStringLiteral("1 Schüler mit neuen Hinweisen")), qPrintable(ansicht()->statusText()));

    // Ben's row chosen, Ctrl+M.
    QTableView* tabelle = ansicht()->raster();
    tabelle->setFocus();
    tabelle->setCurrentIndex(ansicht()->filter()->index(zeileVon(ansicht(), QStringLiteral("Ben")), 0));
    tabelle->selectRow(zeileVon(ansicht(), QStringLiteral("Ben")));
    QTest::keyClick(tabelle, Qt::Key_M, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(zelleVon(ansicht(), QStringLiteral("Ben"), am), QStringLiteral("10.03.2026"), 10000);
    k.hilfe = ansicht();
    QCOMPARE(o.lesen(Registrierung::besprechungsdateiname()).replace("\r", ""),
             QByteArray("[BESPROCHEN]\n0 = Ben-#-2026-03-10-#-\n\n"));
    const QModelIndex hinweise = ansicht()->filter()->index(zeileVon(ansicht(), QStringLiteral("Ben")), 1);
    QCOMPARE(hinweise.data(Tabellenmodell::NotizRolle).toLongLong(), 0); // all of it quiet
    QVERIFY2(hinweise.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("besprochen am 10.03.2026: ")),
             qPrintable(hinweise.data(Qt::ToolTipRole).toString()));
    QVERIFY2(ansicht()->statusText().contains(QStringLiteral("Keine neuen Hinweise")), qPrintable(ansicht()->statusText()));
    // Talked about: no longer marked in the other tabs' titles.
    for (Reiter tab : {Reiter::Tagebuch, Reiter::Kennzahlen})
        QVERIFY(p.ansicht(tab)->modell()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());

    // A note typed into its cell: F2, text, Enter.
    tabelle = ansicht()->raster();
    tabelle->setFocus();
    tabelle->setCurrentIndex(ansicht()->filter()->index(zeileVon(ansicht(), QStringLiteral("Ben")), notiz));
    QTest::keyClick(tabelle, Qt::Key_F2);
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Mutter angerufen, 50 %"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(zelleVon(ansicht(), QStringLiteral("Ben"), notiz), QStringLiteral("Mutter angerufen, 50 %"), 10000);

    // A new signal of Cleo's (the threshold lowered to 3 days) comes before
    // Ben's talked about ones.
    p.app->hilfeseite()->findChild<QSpinBox*>(QStringLiteral("schwelleTage"))->setValue(3);
    k.hilfe = ansicht(); // made anew
    QCOMPARE(k.schueler(), (QStringList{"Cleo", "Ben", "Anna"}));
    QVERIFY2(ansicht()->statusText().contains(QStringLiteral("1 Schüler mit neuen Hinweisen")), qPrintable(ansicht()->statusText()));

    // The mark taken away by its key from the menu's command: the note stays.
    tabelle = ansicht()->raster();
    tabelle->setFocus();
    tabelle->selectRow(zeileVon(ansicht(), QStringLiteral("Ben")));
    QMenu* menue = ansicht()->kontextmenue({});
    QAction* entfernen = menue->findChild<QAction*>(QStringLiteral("unbesprochen"));
    if (!entfernen) {
        for (QAction* a : menue->actions())
            if (a->objectName() == QLatin1String("unbesprochen"))
                entfernen = a;
    }
    QVERIFY(entfernen);
    QCOMPARE(entfernen->text(), QStringLiteral("Markierung entfernen"));
    QCOMPARE(entfernen->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    QTest::keyClick(tabelle, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(zelleVon(ansicht(), QStringLiteral("Ben"), am), QStringLiteral("-"), 10000);
    QCOMPARE(zelleVon(ansicht(), QStringLiteral("Ben"), notiz), QStringLiteral("Mutter angerufen, 50 %"));
    QCOMPARE(o.lesen(Registrierung::besprechungsdateiname()).replace("\r", ""),
             QByteArray("[BESPROCHEN]\n0 = Ben-#--#-Mutter angerufen, 50 %%\n\n"));
    // A note that is no line is refused and changes nothing.
    tabelle = ansicht()->raster();
    tabelle->setFocus();
    tabelle->setCurrentIndex(ansicht()->filter()->index(zeileVon(ansicht(), QStringLiteral("Cleo")), notiz));
    QTest::keyClick(tabelle, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QString(201, u'x'));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!p.dialoge.boxen.isEmpty() && p.dialoge.boxen.last().contains(QStringLiteral("zu lang")), 10000);
    QVERIFY(!o.lesen(Registrierung::besprechungsdateiname()).contains("Cleo"));
    QCOMPARE(o.registryInhalt(), k.eingetragen);
}

QTEST_MAIN(TestHilfeseite)
#include "test_hilfeseite.moc"
