// The window as it starts: its tabs, what they show, the keys and the focus,
// what the tutor made of a view through a refresh, and the outputs of a table.

#include "testprogramm.h"
#include "auswertung/tabellenfilter.h"
#include "auswertung/uebersichten.h"
#include "fenster/diagramme/diagrammfenster.h"
#include "fenster/uebersichtsseiten.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestFenster : public QObject
{
    Q_OBJECT

private slots:
    // As the program sets itself up: German texts and locale.
    void initTestCase() { deutscheQtTexteLaden(); }
    void ersterStartImLeerenOrdner();
    void tabsZeigenDieSchueler();
    void sortierterSpaltentitelGanz();
    void ansichtBleibtNachDerAenderung();
    void bildlaufBleibtNachDerAenderung();
    void verborgenerReiterNachDerAenderung();
    void teilweiseGelesenesBuchIstMarkiert();
    void kopierenUndCsv();
    void ausgabenNieAufBuchOderRegistrierung();
    void einstellungsdateiKeineGewoehnlicheDatei_data();
    void vorgeschlageneDateinamenUeberallGueltig();
    void einstellungsdateiKeineGewoehnlicheDatei();
    void tageswerteAusDemTagebuch();
    void tastenWirkenWoDerFokusIst();
    void fokusNachStartUndReiterwechsel();
    void jedesBedienelementHatEinenNamen();
    void verschwundenesBuchBleibtSichtbar();
};

void TestFenster::ersterStartImLeerenOrdner()
{
    TestOrdner o;
    Programm p;
    p.starten(o);
    QCOMPARE(p.dialoge.boxen, QStringList());
    QCOMPARE(o.registryInhalt(), QByteArray("[USER]\n\n"));
    QCOMPARE(p.fenster.windowTitle(), QStringLiteral("Korvanta Supervisor (Version " KORVANTA_VERSION ")"));
    QVERIFY(p.fenster.windowState() & Qt::WindowMaximized);
    QTabWidget* tabs = p.app->tabControl();
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Übersicht Tagebuch"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Übersicht Kennzahlen"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Wer braucht Hilfe?"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Einstellungen"));
    // The three tabs were made first, in their order; the attention tab
    // stands after the key figures.
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("tab1"));
    QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("tab2"));
    QCOMPARE(tabs->widget(3)->objectName(), QStringLiteral("tab3"));
    QCOMPARE(tabs->widget(2), p.app->hilfeseite());
    QVERIFY(p.app->hilfeInhalt()->findChild<QLabel*>(QStringLiteral("hinweis")));
    QVERIFY(p.app->inhalt(Reiter::Tagebuch) && !p.ansicht(Reiter::Tagebuch));
    QVERIFY(p.app->inhalt(Reiter::Kennzahlen) && !p.ansicht(Reiter::Kennzahlen));
    // Each tab says where to start.
    for (Reiter tab : {Reiter::Tagebuch, Reiter::Kennzahlen}) {
        auto* hinweis = p.app->inhalt(tab)->findChild<QLabel*>(QStringLiteral("hinweis"));
        QVERIFY(hinweis);
        QCOMPARE(hinweis->text(), ohneSchuelerLeertext());
    }
    QCOMPARE(p.ansicht(Reiter::Einstellungen)->leerText(), ohneSchuelerLeertext());
    QCOMPARE(p.tabelle(Reiter::Einstellungen).spalten, (QStringList{"Name", "Pfad"}));
    QCOMPARE(p.tabelle(Reiter::Einstellungen).zeilenzahl(), 0);
    auto* neu = tabs->widget(3)->findChild<QPushButton*>(QStringLiteral("neuerSchueler"));
    auto* weg = tabs->widget(3)->findChild<QPushButton*>(QStringLiteral("schuelerLoeschen"));
    QVERIFY(neu && weg);
    QCOMPARE(neu->text(), QStringLiteral("Neuer Schüler"));
    QCOMPARE(weg->text(), QStringLiteral("Schüler löschen"));
    // The hint names both buttons it speaks of, as they read.
    auto* mehrere = tabs->widget(3)->findChild<QPushButton*>(QStringLiteral("mehrereAnlegen"));
    QVERIFY(mehrere);
    for (const QPushButton* knopf : {neu, mehrere})
        QVERIFY2(ohneSchuelerLeertext().contains(u'„' + knopf->text() + u'“'), qPrintable(knopf->text()));
    QCOMPARE(p.ansicht(Reiter::Einstellungen)->statusText(), QStringLiteral("Stand: 10.03.2026 09:00  ·  0 Zeilen, 2 Spalten"));
}

void TestFenster::tabsZeigenDieSchueler()
{
    TestOrdner o;
    buch(o, "zoe.db", 4);
    buch(o, "anna.db", 10);
    klasseRegistrieren(o, {{"anna", "anna.db"}, {"Zoe", "zoe.db"}});
    Programm p;
    p.starten(o);
    QCOMPARE(p.tabelle(Reiter::Tagebuch).spalten, (QStringList{"Datum", "Zoe", "anna"}));
    QCOMPARE(p.spalte(Reiter::Tagebuch, 0), (QStringList{"2026-03-10", "2026-03-09"}));
    QCOMPARE(p.spalte(Reiter::Tagebuch, 1), (QStringList{" ", "  3 ( 66.7%,  0:45)"}));
    QCOMPARE(p.tabelle(Reiter::Kennzahlen).spalten, (QStringList{"Kennzahl", "Zoe", "anna"}));
    QCOMPARE(p.spalte(Reiter::Kennzahlen, 2).mid(0, 3), (QStringList{"anna", "10", "3"}));
    QCOMPARE(p.spalte(Reiter::Einstellungen, 0), (QStringList{"anna", "Zoe"})); // registry order

    for (Reiter tab : {Reiter::Tagebuch, Reiter::Kennzahlen, Reiter::Einstellungen}) {
        TabellenAnsicht* a = p.ansicht(tab);
        QAbstractItemModelTester pruefer(a->modell(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(a->width(), p.app->W() - 250);
        const auto links = a->modell()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        QVERIFY(links & Qt::AlignLeft);
        const auto rechts = a->modell()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        QVERIFY(rechts & (tab == Reiter::Einstellungen ? Qt::AlignLeft : Qt::AlignRight));
        // No cell is cut off: every column is at least as wide as Qt's own
        // measure of all its cells.
        for (int c = 0; c < a->modell()->columnCount(); ++c) {
            int noetig = 0;
            for (int r = 0; r < a->modell()->rowCount(); ++r)
                noetig = std::max(noetig, a->raster()->sizeHintForIndex(a->modell()->index(r, c)).width());
            QVERIFY(a->raster()->columnWidth(c) >= std::min(noetig, 1500));
        }
    }
    QCOMPARE(p.ansicht(Reiter::Kennzahlen)->modell()->headerData(9, Qt::Vertical).toString(), QStringLiteral("10"));
    QHeaderView* kopf = p.ansicht(Reiter::Einstellungen)->raster()->horizontalHeader();
    QCOMPARE(kopf->maximumSectionSize(), 1500);
    QVERIFY(kopf->sectionSize(1) >= std::min(p.app->W() - 500, 1500));
}

// A click on a column's title sorts by it: the arrow beside the title takes
// room, and the column grows so the title stays whole.
void TestFenster::sortierterSpaltentitelGanz()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    p.app->tabControl()->setCurrentWidget(p.app->hilfeseite());
    auto* ansicht = p.ansicht(Reiter::Hilfe);
    QHeaderView* kopf = ansicht->raster()->horizontalHeader();
    for (int spalte = 1; spalte < ansicht->filter()->columnCount(); ++spalte) {
        const QString titel = ansicht->filter()->headerData(spalte, Qt::Horizontal).toString();
        ansicht->raster()->scrollTo(ansicht->filter()->index(0, spalte)); // in view, as the tutor scrolls to it
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2, 5));
        QVERIFY(kopf->isSortIndicatorShown() && kopf->sortIndicatorSection() == spalte);
        QVERIFY2(kopf->sectionSize(spalte) >= kopf->sectionSizeHint(spalte),
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(titel).arg(kopf->sectionSize(spalte)).arg(kopf->sectionSizeHint(spalte))));
    }
}

// A refresh after an add makes the tabs anew from the registry and the
// books; what the tutor made of the diary stays: the search typed, the
// column widened by hand, the student chosen.
// The column titles a view shows, in their order.
QStringList spaltentitel(TabellenAnsicht* a)
{
    QStringList t;
    for (int s = 0; s < a->filter()->columnCount(); ++s)
        t << a->filter()->headerData(s, Qt::Horizontal).toString();
    return t;
}

void TestFenster::ansichtBleibtNachDerAenderung()
{
    TestOrdner o;
    buch(o, "c.db");
    klasseEintragen(o, {{"Anna", "a.db"}, {"Annika", "b.db"}, {"Ben", "b.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    TabellenAnsicht* tagebuch = p.ansicht(Reiter::Tagebuch);
    tagebuch->suchfeld()->setFocus();
    QTest::keyClicks(tagebuch->suchfeld(), QStringLiteral("Ann"));
    QCOMPARE(spaltentitel(tagebuch), (QStringList{"Datum", "Anna", "Annika"}));
    // Widths dragged by hand stay through a search keystroke that hides and
    // brings back columns, and through larger and smaller text.
    QHeaderView* kopf = tagebuch->raster()->horizontalHeader();
    kopf->resizeSection(1, 173); // Anna's column
    kopf->resizeSection(2, 211); // Annika's
    QTest::keyClick(tagebuch->suchfeld(), Qt::Key_I); // "Anni": Annika alone
    QCOMPARE(spaltentitel(tagebuch), (QStringList{"Datum", "Annika"}));
    QCOMPARE(kopf->sectionSize(1), 211);
    QTest::keyClick(tagebuch->suchfeld(), Qt::Key_Backspace);
    QCOMPARE(kopf->sectionSize(1), 173);
    QCOMPARE(kopf->sectionSize(2), 211);
    const int vorher0 = kopf->sectionSize(0);
    QTest::keyClick(tagebuch->raster(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(kopf->sectionSize(0) > vorher0); // the program's own width follows the text
    QCOMPARE(kopf->sectionSize(1), 173);
    QTest::keyClick(tagebuch->raster(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(kopf->sectionSize(2), 211);

    // A block of cells: Anna's and Annika's first day, and a date alone;
    // the current cell Annika's.
    QItemSelection auswahl(tagebuch->filter()->index(0, 1), tagebuch->filter()->index(0, 2));
    auswahl.select(tagebuch->filter()->index(1, 0), tagebuch->filter()->index(1, 0));
    tagebuch->raster()->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
    tagebuch->raster()->selectionModel()->setCurrentIndex(tagebuch->filter()->index(0, 2), QItemSelectionModel::NoUpdate);
    const auto zellen = [&](TabellenAnsicht* a) {
        QStringList z;
        for (const QModelIndex& i : a->raster()->selectionModel()->selectedIndexes())
            z << a->filter()->index(i.row(), 0).data().toString() + u'/' + spaltentitel(a)[i.column()];
        z.sort();
        return z;
    };
    const QStringList gewaehlt = zellen(tagebuch);
    QCOMPARE(gewaehlt.size(), 3);

    p.dialoge.texte.push_back(QStringLiteral("Anneliese"));
    p.dialoge.dateien.push_back(o.datei("c.db"));
    p.app->Neuer_Schueler();
    QVERIFY(p.abwarten());
    QVERIFY(p.dialoge.allesBeantwortet());
    tagebuch = p.ansicht(Reiter::Tagebuch);
    kopf = tagebuch->raster()->horizontalHeader();
    QCOMPARE(tagebuch->suchfeld()->text(), QStringLiteral("Ann"));
    const QStringList danach = spaltentitel(tagebuch);
    QCOMPARE(danach, (QStringList{"Datum", "Anna", "Anneliese", "Annika"})); // Ben still searched away
    QCOMPARE(kopf->sectionSize(1), 173);
    QCOMPARE(kopf->sectionSize(3), 211);
    // The same cells, though Anneliese now stands between Anna and Annika,
    // and the date alone stays a date alone (not every student's column).
    QCOMPARE(zellen(tagebuch), gewaehlt);
    QCOMPARE(tagebuch->raster()->currentIndex(), tagebuch->filter()->index(0, 3));
    QCOMPARE(tagebuch->gewaehlteSchueler(), (QStringList{"Anna", "Annika"}));
}

// A book with a day of practice on each of the 400 days before 2026-03-10:
// a diary longer than the window.
void langesTagebuch(const TestOrdner& o, const char* datei)
{
    Buchschreiber b(o.datei(QString::fromLatin1(datei)));
    b.aufgaben(3);
    b.beginnen();
    for (int tag = 400; tag >= 1; --tag)
        b.log(QDate(2026, 3, 10).addDays(-tag).toString(QStringLiteral("yyyy-MM-dd 18:00:00")),
              QStringLiteral("3-2-1-0:45"));
    b.abschliessen();
}

// The scroll position carries over a refresh: the tutor reading an old
// week of a long diary stays on it.
void TestFenster::bildlaufBleibtNachDerAenderung()
{
    TestOrdner o;
    langesTagebuch(o, "a.db");
    buch(o, "c.db");
    klasseEintragen(o, {{"Anna", "a.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    QTableView* tabelle = p.ansicht(Reiter::Tagebuch)->raster();
    QScrollBar* senkrecht = tabelle->verticalScrollBar();
    QVERIFY(senkrecht->maximum() > 100);
    tabelle->scrollTo(tabelle->model()->index(250, 1), QAbstractItemView::PositionAtTop);
    const int stelle = senkrecht->value();
    const QString oben = tabelle->model()->index(tabelle->rowAt(0), 0).data().toString();
    QVERIFY(stelle > 0);
    p.dialoge.texte.push_back(QStringLiteral("Ben"));
    p.dialoge.dateien.push_back(o.datei("c.db"));
    p.app->Neuer_Schueler();
    QVERIFY(p.abwarten());
    QVERIFY(p.dialoge.allesBeantwortet());
    tabelle = p.ansicht(Reiter::Tagebuch)->raster();
    QTRY_COMPARE(tabelle->verticalScrollBar()->value(), stelle);
    QCOMPARE(tabelle->model()->index(tabelle->rowAt(0), 0).data().toString(), oben);
}

// A tab out of sight while the registry changes shows the new reading when
// it is shown again, with what the tutor made of it before (the search, the
// scroll position) and the focus in its table.
void TestFenster::verborgenerReiterNachDerAenderung()
{
    TestOrdner o;
    langesTagebuch(o, "a.db");
    buch(o, "c.db");
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "c.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    QTabWidget* tabs = p.app->tabControl();
    const auto gezeigteAnsicht = [&] { return tabs->currentWidget()->findChild<TabellenAnsicht*>(); };
    // The diary searched for "An" and scrolled to an old week, the key
    // figures searched for "n".
    TabellenAnsicht* tagebuch = gezeigteAnsicht();
    QTest::keyClicks(tagebuch->suchfeld(), QStringLiteral("An"));
    QTableView* raster = tagebuch->raster();
    raster->scrollTo(raster->model()->index(250, 1), QAbstractItemView::PositionAtTop);
    const int stelle = raster->verticalScrollBar()->value();
    QVERIFY(stelle > 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    TabellenAnsicht* kennzahlen = gezeigteAnsicht();
    QVERIFY(kennzahlen && kennzahlen != tagebuch);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("n"));
    QCOMPARE(spaltentitel(kennzahlen).mid(1), (QStringList{"Anna", "Ben"}));
    const auto ersteSpalte = [](TabellenAnsicht* a) {
        QStringList z;
        for (int r = 0; r < a->filter()->rowCount(); ++r)
            z << a->filter()->index(r, 0).data().toString();
        return z;
    };

    // Two students added from the settings tab: the diary and the key
    // figures change while out of sight.
    tabs->setCurrentIndex(int(Reiter::Einstellungen));
    for (const char* name : {"Anneliese", "Carl"}) {
        p.dialoge.texte.push_back(QString::fromUtf8(name));
        p.dialoge.dateien.push_back(o.datei("c.db"));
        p.app->Neuer_Schueler();
        QVERIFY(p.abwarten());
        QVERIFY(p.dialoge.allesBeantwortet());
    }
    QStringList liste = ersteSpalte(gezeigteAnsicht());
    liste.sort();
    QCOMPARE(liste, (QStringList{"Anna", "Anneliese", "Ben", "Carl"}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), int(Reiter::Kennzahlen));
    kennzahlen = gezeigteAnsicht();
    QCOMPARE(QApplication::focusWidget(), kennzahlen->raster());
    QCOMPARE(kennzahlen->suchfeld()->text(), QStringLiteral("n"));
    QCOMPARE(spaltentitel(kennzahlen).mid(1), (QStringList{"Anna", "Anneliese", "Ben"})); // Carl searched away

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    tagebuch = gezeigteAnsicht();
    QCOMPARE(QApplication::focusWidget(), tagebuch->raster());
    QCOMPARE(tagebuch->suchfeld()->text(), QStringLiteral("An"));
    QCOMPARE(spaltentitel(tagebuch), (QStringList{"Datum", "Anna", "Anneliese"}));
    QTRY_COMPARE(tagebuch->raster()->verticalScrollBar()->value(), stelle);
}

void TestFenster::teilweiseGelesenesBuchIstMarkiert()
{
    TestOrdner o;
    buch(o, "anna.db");
    {
        Buchschreiber b(o.datei("ben.db"));
        b.aufgaben(2);
        b.log(QStringLiteral("2026-03-07 18:00:00"), QStringLiteral("3-2-1-0:45"));
        b.log(QStringLiteral("2026-03-08 18:00:00"), QStringLiteral("3-2-1"));
        b.log(QStringLiteral("2026-03-09 18:00:00"), QStringLiteral("5-5-0-1:00"));
    }
    o.schreiben(QStringLiteral("cleo.db"), "kein Buch");
    klasseRegistrieren(o, {{"Anna", "anna.db"}, {"Ben", "ben.db"}, {"Cleo", "cleo.db"}});
    Programm p;
    p.starten(o);
    const QString benWarnung = QStringLiteral("Auswertung am 2026-03-08 abgebrochen (Log-Zusammenfassung \"3-2-1\" ist "
                                              "fehlerhaft); dieser und ältere Tage sowie alle Summen fehlen");
    for (Reiter tab : {Reiter::Tagebuch, Reiter::Kennzahlen}) {
        QAbstractItemModel* m = p.ansicht(tab)->raster()->model(); // as the view shows it
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Anna"));
        QVERIFY(m->headerData(1, Qt::Horizontal, Qt::ToolTipRole).isNull());
        QVERIFY(m->headerData(1, Qt::Horizontal, Qt::DecorationRole).isNull());
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ben"));
        QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), benWarnung);
        QVERIFY(!m->headerData(2, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(m->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("FEHLER: Die Datei ist kein Übungsbuch"));
        QVERIFY2(p.ansicht(tab)->statusText().endsWith(
                     QStringLiteral("Nicht gelesen: Cleo  ·  Nur teilweise gelesen: Ben (Grund im Spaltenkopf)")),
                 qPrintable(p.ansicht(tab)->statusText()));
        QAbstractItemModelTester pruefer(p.ansicht(tab)->modell(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // The figures themselves are those of the broken-off walk.
    QCOMPARE(p.spalte(Reiter::Kennzahlen, 2).mid(2, 1), QStringList{"0"});
    QVERIFY(!p.ansicht(Reiter::Einstellungen)->statusText().contains(QStringLiteral("Nicht vollständig")));
}

void TestFenster::kopierenUndCsv()
{
    TestOrdner o;
    buch(o, "a.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}});
    Programm p;
    p.starten(o);
    TabellenAnsicht* a = p.ansicht(Reiter::Tagebuch);
    a->raster()->selectAll();
    a->auswahlKopieren();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Datum\tAnna\n2026-03-10\t \n2026-03-09\t  3 ( 66.7%,  0:45)\n"));
    a->raster()->clearSelection();
    a->raster()->selectionModel()->select(a->modell()->index(1, 1), QItemSelectionModel::Select);
    QCOMPARE(a->auswahlAlsTsv(), QStringLiteral("  3 ( 66.7%,  0:45)\n"));

    p.dialoge.dateien.push_back(o.datei("tagebuch"));
    a->alsCsvSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QCOMPARE(o.lesen("tagebuch.csv"),
             QByteArray("Datum,Anna\r\n2026-03-10,\r\n2026-03-09,\"  3 ( 66.7%,  0:45)\"\r\n"));
    p.dialoge.dateien.push_back(o.datei("de.csv") + "|CSV für deutsche Tabellenkalkulation (Semikolon) (*.csv)");
    a->alsCsvSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QCOMPARE(o.lesen("de.csv"), QByteArray("\xEF\xBB\xBF" "Datum;Anna\r\n2026-03-10;\r\n2026-03-09;  3 ( 66.7%,  0:45)\r\n"));
    p.dialoge.dateien.push_back(o.pfad() + "/fehlt/x.csv");
    a->alsCsvSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QVERIFY(p.dialoge.boxen.last().startsWith(QStringLiteral("fehler|Tabelle als CSV speichern|FEHLER: Die Datei")));
}

// Saved files never land on a book or the registry, also through a link
// whose name looks like the file asked for: a FEHLER box names the reason
// and both stay byte for byte.
void TestFenster::ausgabenNieAufBuchOderRegistrierung()
{
    TestOrdner o;
    buch(o, "a.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}});
    QVERIFY(QFile::link(o.datei("a.db"), o.datei("tagebuch.csv")));
    QVERIFY(QFile::link(o.registry(), o.datei("tagebuch.pdf")));
    Programm p;
    p.starten(o);
    const QByteArray buchVorher = o.lesen("a.db");
    const QByteArray registryVorher = o.registryInhalt();
    TabellenAnsicht* a = p.ansicht(Reiter::Tagebuch);
    p.dialoge.dateien.push_back(o.datei("tagebuch"));
    a->alsCsvSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QVERIFY2(p.dialoge.boxen.last().startsWith(QStringLiteral("fehler|Tabelle als CSV speichern|FEHLER: Die Datei")),
             qPrintable(p.dialoge.boxen.last()));
    QVERIFY2(p.dialoge.boxen.last().contains(QStringLiteral("sie wird nie überschrieben")),
             qPrintable(p.dialoge.boxen.last()));
    p.dialoge.dateien.push_back(o.datei("tagebuch"));
    a->alsPdfSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QVERIFY2(p.dialoge.boxen.last().startsWith(QStringLiteral("fehler|Tabelle als PDF speichern|FEHLER: Die Datei")),
             qPrintable(p.dialoge.boxen.last()));
    QCOMPARE(o.lesen("a.db"), buchVorher);
    QCOMPARE(o.registryInhalt(), registryVorher);
    // A new file is written as before.
    p.dialoge.dateien.push_back(o.datei("neu"));
    a->alsPdfSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QVERIFY(o.lesen("neu.pdf").startsWith("%PDF"));

    // While the window is open another program writes the registry anew (a
    // new file) and a goal is set (the goals file is new too): links to
    // either are refused as they are now, after the overwrite question.
    const Registrierung anderes(o.pfad());
    QString fehler;
    QVERIFY2(anderes.hinzufuegen(QStringLiteral("Ben"), o.datei("b.db"), fehler), qPrintable(fehler));
    QVERIFY2(anderes.zieleSetzen({QStringLiteral("Anna")}, 50, fehler), qPrintable(fehler));
    QVERIFY(QFile::link(o.registry(), o.datei("reg.csv")));
    QVERIFY(QFile::link(o.datei(Registrierung::zieldateiname()), o.datei("ziele.csv")));
    for (const QString& name : {QStringLiteral("reg.csv"), QStringLiteral("ziele.csv")}) {
        const QByteArray registry = o.registryInhalt();
        const QByteArray ziele = o.lesen(Registrierung::zieldateiname());
        p.dialoge.dateien.push_back(o.datei(name));
        a->alsCsvSpeichern();
        QVERIFY(nebenarbeitAbwarten());
        QVERIFY2(p.dialoge.boxen.last().contains(QStringLiteral("sie wird nie überschrieben")),
                 qPrintable(name + QLatin1Char(' ') + p.dialoge.boxen.last()));
        QCOMPARE(o.registryInhalt(), registry);
        QCOMPARE(o.lesen(Registrierung::zieldateiname()), ziele);
    }
}

void TestFenster::einstellungsdateiKeineGewoehnlicheDatei_data()
{
    QTest::addColumn<QString>("fifoName");
    QTest::addColumn<bool>("nachDemStart");
    QTest::newRow("the settings file") << "einstellungen.ini" << false;
    QTest::newRow("its lock file") << "einstellungen.ini.lock" << false;
    QTest::newRow("the settings file, after the start") << "einstellungen.ini" << true;
    QTest::newRow("its lock file, after the start") << "einstellungen.ini.lock" << true;
}

// A FIFO where the user's settings or their lock belong would block the
// window for good: it is never opened, at the start or at any later write.
// The window starts with the defaults (or keeps what it read) and keeps a
// change to itself.
void TestFenster::einstellungsdateiKeineGewoehnlicheDatei()
{
    QFETCH(QString, fifoName);
    QFETCH(bool, nachDemStart);
    TestOrdner o;
    buch(o, "a.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}});
    o.schreiben("einstellungen.ini", "[General]\nunbekannt=3\n");
    const QString fifo = o.datei(fifoName);
    const auto fifoMachen = [&] {
        if (fifoName.endsWith(QLatin1String(".ini")))
            QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    };
    if (!nachDemStart)
        fifoMachen();
    Programm p;
    Applikation::Umgebung u = p.umgebung(o.pfad());
    u.benutzereinstellungen = o.datei("einstellungen.ini");
    p.app = std::make_unique<Applikation>(&p.fenster, u);
    QVERIFY(p.abwarten());
    p.fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.fenster));
    QCOMPARE(p.tabelle(Reiter::Kennzahlen).spalten, (QStringList{"Kennzahl", "Anna"}));
    QCOMPARE(p.app->benutzereinstellungen().wert(QStringLiteral("unbekannt"), 7).toInt(), nachDemStart ? 3 : 7);
    if (nachDemStart)
        fifoMachen();
    // Should the write open the FIFO after all, a writer lets it go after
    // a while, and the test fails instead of waiting for good.
    std::atomic<bool> ende{false}, blockiert{false};
    std::thread waechter([&] {
        for (int i = 0; i < 300 && !ende; ++i)
            QThread::msleep(10);
        while (!ende) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                blockiert = true;
                ::close(fd);
            }
            QThread::msleep(10);
        }
    });
    // A threshold changed with a key writes the settings.
    p.app->tabControl()->setCurrentIndex(int(Reiter::Hilfe));
    auto* tage = p.app->hilfeseite()->findChild<QSpinBox*>(QStringLiteral("schwelleTage"));
    QVERIFY(tage);
    const int vorher = tage->value();
    tage->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ende = true;
    waechter.join();
    QVERIFY2(!blockiert, "the write opened the FIFO and waited in it");
    QCOMPARE(tage->value(), vorher - 1);
    QVERIFY(p.app->benutzereinstellungen().nurBisZumEnde());
    QCOMPARE(p.app->benutzereinstellungen().wert(QStringLiteral("hilfe/tageOhneUebung")).toInt(), vorher - 1);
    QVERIFY(QFileInfo(fifo).isSymLink() || !QFileInfo(fifo).isFile()); // still the FIFO
}

// The names the save dialogs suggest can be saved on Windows too: the
// attention tab's "?" is left out.
void TestFenster::vorgeschlageneDateinamenUeberallGueltig()
{
    TestOrdner o;
    buch(o, "a.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}});
    Programm p;
    p.starten(o);
    auto* hilfe = p.ansicht(Reiter::Hilfe);
    QVERIFY(hilfe);
    hilfe->alsCsvSpeichern(); // cancelled
    QVERIFY(nebenarbeitAbwarten());
    p.ansicht(Reiter::Tagebuch)->alsPdfSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QCOMPARE(p.dialoge.vorschlaege, (QStringList{"Wer braucht Hilfe.csv", "Übersicht Tagebuch.pdf"}));
}

void TestFenster::tageswerteAusDemTagebuch()
{
    TestOrdner o;
    buch(o, "a.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}});
    Programm p;
    p.starten(o);
    // The key figures have theirs: one row per student, the figures as numbers.
    auto* jeSchueler = p.ansicht(Reiter::Kennzahlen)->findChild<QAction*>(QStringLiteral("tageswerteSpeichern"));
    QVERIFY(jeSchueler);
    QCOMPARE(jeSchueler->text(), QStringLiteral("Kennzahlen je Schüler als CSV speichern …"));
    p.dialoge.dateien.push_back(o.datei("kz") + "|CSV für deutsche Tabellenkalkulation (Semikolon) (*.csv)");
    jeSchueler->trigger();
    QVERIFY(nebenarbeitAbwarten());
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("speichern|Kennzahlen je Schüler als CSV speichern"));
    QCOMPARE(o.lesen("kz.csv"), alsCsv(kennzahlenJeSchueler(p.app->statistiken(), true), CsvVariante::Deutsch));
    QVERIFY(o.lesen("kz.csv").startsWith("\xEF\xBB\xBFSch\xC3\xBCler;\xC3\x9C" "bungsbuch;"));

    auto* aktion = p.ansicht(Reiter::Tagebuch)->findChild<QAction*>(QStringLiteral("tageswerteSpeichern"));
    QVERIFY(aktion);
    auto* werkzeuge = p.ansicht(Reiter::Tagebuch)->findChild<QToolBar*>(QStringLiteral("werkzeuge"));
    p.fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.fenster));
    p.dialoge.dateien.push_back(o.datei("tage") + "|CSV für deutsche Tabellenkalkulation (Semikolon) (*.csv)");
    QTest::mouseClick(werkzeuge->widgetForAction(aktion), Qt::LeftButton);
    QVERIFY(nebenarbeitAbwarten());
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("speichern|Tageswerte als CSV speichern"));
    QCOMPARE(o.lesen("tage.csv"), QByteArray("\xEF\xBB\xBF" "Datum;Schüler;Aufgaben;Anteil richtig (%);Zeit (Minuten)\r\n"
                                             "2026-03-09;Anna;3;66,7;0,75\r\n"));
}

void TestFenster::tastenWirkenWoDerFokusIst()
{
    TestOrdner o;
    buch(o, "a.db");
    {
        Buchschreiber b(o.datei("b.db"));
        b.aufgaben(2);
        b.log(QStringLiteral("2026-03-08 18:00:00"), QStringLiteral("5-4-1-1:00"));
    }
    klasseRegistrieren(o, {{"Anna", "a.db"}, {"Ben", "b.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    TabellenAnsicht* a = p.ansicht(Reiter::Tagebuch);
    QTableView* tabelle = a->raster();
    auto zelle = [&](int z, int s) { return tabelle->visualRect(tabelle->model()->index(z, s)).center(); };

    // A click in a cell puts the focus in the table; a shift-click widens the
    // selection.
    QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, {}, zelle(0, 1));
    QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, Qt::ShiftModifier, zelle(1, 2));
    QCOMPARE(QApplication::focusWidget(), tabelle);
    auto druecken = [](QKeyCombination taste) {
        QTest::keyClick(QApplication::focusWidget(), taste.key(), taste.keyboardModifiers());
    };

    QApplication::clipboard()->clear();
    druecken(Qt::CTRL | Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->text(), a->auswahlAlsTsv());
    QCOMPARE(QApplication::clipboard()->text().count(u'\t'), 2); // two rows of two cells

    p.dialoge.dateien = {QString(), QString()};
    p.dialoge.drucker = {QString()};
    druecken(Qt::CTRL | Qt::Key_S);
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("speichern|Tabelle als CSV speichern"));
    druecken(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("speichern|Tabelle als PDF speichern"));
    druecken(Qt::CTRL | Qt::Key_P);
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("drucken"));
    QVERIFY(p.dialoge.allesBeantwortet());

    const int schrift = TabellenAnsicht::schriftzusatz();
    druecken(Qt::CTRL | Qt::Key_Plus);
    QCOMPARE(TabellenAnsicht::schriftzusatz(), schrift + 1);
    druecken(Qt::CTRL | Qt::Key_Minus);
    QCOMPARE(TabellenAnsicht::schriftzusatz(), schrift);

    QCOMPARE(p.fenster.findChildren<Diagrammfenster*>().size(), 0);
    druecken(Qt::CTRL | Qt::Key_D);
    QCOMPARE(p.fenster.findChildren<Diagrammfenster*>().size(), 1);
    delete p.fenster.findChild<Diagrammfenster*>();
    QVERIFY(QTest::qWaitForWindowActive(&p.fenster));
    tabelle->setFocus();

    // From the search field too.
    druecken(Qt::CTRL | Qt::Key_F);
    QCOMPARE(QApplication::focusWidget(), a->suchfeld());
    p.dialoge.dateien = {QString()};
    druecken(Qt::CTRL | Qt::Key_S);
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("speichern|Tabelle als CSV speichern"));

    // Tab leaves the table; Ctrl+Tab, Ctrl+PgDown and Ctrl+PgUp switch tabs
    // from the table as from anywhere.
    tabelle->setFocus();
    druecken(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != tabelle);
    tabelle->setFocus();
    druecken(Qt::CTRL | Qt::Key_Tab);
    QCOMPARE(p.app->tabControl()->currentIndex(), 1);
    druecken(Qt::CTRL | Qt::Key_PageDown);
    QCOMPARE(p.app->tabControl()->currentIndex(), 2);
    druecken(Qt::CTRL | Qt::Key_PageUp);
    QCOMPARE(p.app->tabControl()->currentIndex(), 1);
    druecken(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab);
    QCOMPARE(p.app->tabControl()->currentIndex(), 0);
}

// The focus is in the shown tab's table right after the start and after each
// way of switching tabs, so the keys work at once; they also work from the
// buttons of the settings tab; Ctrl+Q quits.
void TestFenster::fokusNachStartUndReiterwechsel()
{
    TestOrdner o;
    buch(o, "a.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}});
    // As the program starts: the window shown first, the books read once
    // the event loop runs.
    Programm p;
    p.fensterZuerst(o);
    QVERIFY(QTest::qWaitForWindowActive(&p.fenster));
    QVERIFY(p.refresh());
    QTabWidget* tabs = p.app->tabControl();
    const auto tabelleDes = [&](int index) { return tabs->widget(index)->findChild<TabellenAnsicht*>()->raster(); };
    QCOMPARE(QApplication::focusWidget(), tabelleDes(0));
    // A key of the table, at once: Ctrl+F goes to its search field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), tabs->widget(0)->findChild<TabellenAnsicht*>()->suchfeld());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), tabelleDes(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(QApplication::focusWidget(), tabelleDes(2));
    // A click on a tab's title.
    QTabBar* reiter = tabs->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(3).center());
    QCOMPARE(tabs->currentIndex(), 3);
    QCOMPARE(QApplication::focusWidget(), tabelleDes(3));

    // From the button "Neuer Schüler", the list's keys work too.
    auto* neu = tabs->widget(3)->findChild<QPushButton*>(QStringLiteral("neuerSchueler"));
    neu->setFocus();
    QCOMPARE(QApplication::focusWidget(), neu);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), tabs->widget(3)->findChild<TabellenAnsicht*>()->suchfeld());
    p.dialoge.dateien = {QString()};
    neu->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(nebenarbeitAbwarten());
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("speichern|Tabelle als CSV speichern"));

    // The daily figures in long form have a key of their own.
    p.app->tabControl()->setCurrentIndex(0);
    p.dialoge.dateien = {QString()};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(nebenarbeitAbwarten());
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("speichern|Tageswerte als CSV speichern"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!p.fenster.isVisible());
}

// What a screen reader says of each control a user can reach: never nothing.
void TestFenster::jedesBedienelementHatEinenNamen()
{
    TestOrdner o;
    buch(o, "a.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    QStringList ohneNamen;
    int geprueft = 0;
    for (int tab = 0; tab < p.app->tabControl()->count(); ++tab) {
        p.app->tabControl()->setCurrentIndex(tab);
        for (QWidget* w : p.fenster.findChildren<QWidget*>()) {
            const bool bedienbar = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                                || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QComboBox*>(w)
                                || qobject_cast<QAbstractSpinBox*>(w);
            if (!bedienbar || !w->isVisible())
                continue;
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                continue; // the field inside a spin box, which speaks for it
            ++geprueft;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                ohneNamen << QStringLiteral("%1 %2").arg(w->metaObject()->className(), w->objectName());
        }
    }
    QVERIFY(geprueft > 30);
    ohneNamen.removeDuplicates();
    QVERIFY2(ohneNamen.isEmpty(), qPrintable(ohneNamen.join(QStringLiteral(", "))));
    QCOMPARE(QAccessible::queryAccessibleInterface(p.ansicht(Reiter::Tagebuch)->raster())->text(QAccessible::Name),
             QStringLiteral("Übersicht Tagebuch"));
    QCOMPARE(QAccessible::queryAccessibleInterface(p.ansicht(Reiter::Tagebuch)->suchfeld())->text(QAccessible::Name),
             QStringLiteral("Suchen"));
}

// A book removed after the check for missing books, while the others are
// read: its student keeps a column, marked with the reason.
void TestFenster::verschwundenesBuchBleibtSichtbar()
{
    TestOrdner o;
    buch(o, "a.db");
    buch(o, "b.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}, {"Ben", "b.db"}});
    Programm q;
    Applikation::Umgebung u = q.umgebung(o.pfad());
    // The clock is read once the missing books were looked for.
    u.uhr = [&] {
        QFile::remove(o.datei("b.db"));
        return kJetzt;
    };
    q.app = std::make_unique<Applikation>(&q.fenster, u);
    QVERIFY(q.abwarten());
    QCOMPARE(q.beendet, 0);
    QCOMPARE(q.tabelle(Reiter::Kennzahlen).spalten, (QStringList{"Kennzahl", "Anna", "Ben"}));
    QCOMPARE(q.spalte(Reiter::Kennzahlen, 2).first(), QStringLiteral("FEHLER: Übungsbuch existiert nicht mehr"));
    const QString tipp = q.ansicht(Reiter::Kennzahlen)->modell()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString();
    QVERIFY2(tipp.contains(QStringLiteral("Übungsbuch existiert nicht mehr")), qPrintable(tipp));
}

QTEST_MAIN(TestFenster)
#include "test_fenster.moc"
