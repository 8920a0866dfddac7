#include "report.h"
#include "version.h"
#include "pdflesen.h"
#include "testprogramm.h"
#include "register/registrierung.h"
#include "auswertung/uebersichten.h"
#include "fenster/tabellen/tabellenansicht.h"
#include "fenster/diagramme/diagrammfenster.h"
#include "fenster/uebersichtsseiten.h"
#include "fenster/dialoge/anlagedialog.h"
#include "auswertung/tabellenmodell.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QAccessible>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QBuffer>
#include <QPointer>
#include <QProcess>
#include <QTextStream>

#include <sys/stat.h>
#include <QTimer>
#include "fenster/dialoge/lesefortschritt.h"
#include <QToolBar>
#include "auswertung/tabellenfilter.h"
#include <QSpinBox>
#include <QScrollBar>

#include <sqlite3.h>

#include <memory>


class TestFenster : public QObject
{
    Q_OBJECT

private slots:
    // As the program sets itself up: German texts and locale.
    void initTestCase() { deutscheQtTexteLaden(); }
    void ersterStartImLeerenOrdner();
    void tabsZeigenDieSchueler();
    void werBrauchtHilfe();
    void wochenzielSetzen();
    void tastenNachDemWochenziel();
    void sortierterSpaltentitelGanz();
    void schuelerberichtAusJedemReiter();
    void ansichtBleibtNachDerAenderung();
    void bildlaufBleibtNachDerAenderung();
    void schuelerberichtJeSchuelerEineDatei();
    void teilweiseGelesenesBuchIstMarkiert();
    void kopierenUndCsv();
    void ausgabenNieAufBuchOderRegistrierung();
    void vorgeschlageneDateinamenUeberallGueltig();
    void einstellungsdateiKeineGewoehnlicheDatei_data();
    void einstellungsdateiKeineGewoehnlicheDatei();
    void tastenWirkenWoDerFokusIst();
    void fokusNachStartUndReiterwechsel();
    void jedesBedienelementHatEinenNamen();
    void tageswerteAusDemTagebuch();
    void deutscheStandardknoepfe();
    void echteTexteingabe_data();
    void echteTexteingabe();
    void dateidialogOrdner();
    void speicherdialogMerktDieArt();
    void echteFrage_data();
    void echteFrage();
    void gesperrtesBuch_data();
    void gesperrtesBuch();
    void schliessenBeendetEndlosesLesen();
    void abbrechenZeigtWasGelesenIst();
    void abgebrochenBleibtDerFortschrittZu();
    void nachDemWartenFokusZurueck();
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

// The attention tab as a tutor uses it: sorted by a click on a column title,
// a threshold changed with the keys (and kept for the next start), the
// students with signals marked in the other tabs' column titles.
void TestFenster::werBrauchtHilfe()
{
    TestOrdner o;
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
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    QTabWidget* tabs = p.app->tabControl();
    tabs->setCurrentWidget(p.app->hilfeseite());
    auto* hilfe = p.app->hilfeInhalt()->findChild<TabellenAnsicht*>();
    QVERIFY(hilfe);
    QAbstractItemModelTester pruefer(hilfe->modell(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto schueler = [&] {
        QStringList namen;
        for (int z = 0; z < hilfe->filter()->rowCount(); ++z)
            namen << hilfe->filter()->index(z, 0).data().toString();
        return namen;
    };
    // Ben: 9 days without practice, a signal (and new, no signal); Cleo: 3
    // days; Anna: 1.
    QCOMPARE(schueler(), (QStringList{"Ben", "Cleo", "Anna"}));
    QCOMPARE(hilfe->filter()->index(0, 1).data().toString(),
             QStringLiteral("seit 9 Tagen nicht geübt; neu seit 01.03.2026"));

    // Each column title and threshold says what it counts, over which days.
    const auto tipp = [&](int spalte) {
        return hilfe->modell()->headerData(spalte, Qt::Horizontal, Qt::ToolTipRole).toString();
    };
    QVERIFY2(tipp(4).contains(QStringLiteral("84 Tage")), qPrintable(tipp(4)));
    QVERIFY2(tipp(7).contains(QStringLiteral("28 Tage vor diesen 7")), qPrintable(tipp(7)));
    QVERIFY2(tipp(12).contains(QStringLiteral("mindestens 10 Aufgaben")), qPrintable(tipp(12)));
    QVERIFY2(tipp(14).contains(QStringLiteral("30 Minuten")), qPrintable(tipp(14)));
    for (int spalte = 0; spalte < hilfe->modell()->columnCount(); ++spalte)
        QVERIFY2(!tipp(spalte).isEmpty(), qPrintable(QString::number(spalte)));
    for (const char* feld : {"schwelleTage", "schwellePunkte", "schwelleZeit", "schwelleAbnahme"})
        QVERIFY(!p.app->hilfeseite()->findChild<QSpinBox*>(QLatin1String(feld))->toolTip().isEmpty());

    // The German CSV saved from the tab is what the report tool writes.
    p.dialoge.dateien.push_back(o.datei("hilfe") + "|CSV für deutsche Tabellenkalkulation (Semikolon) (*.csv)");
    hilfe->alsCsvSpeichern();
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

    // A click on "Tage ohne Übung" sorts by the number, then the other way.
    QHeaderView* kopf = hilfe->raster()->horizontalHeader();
    const auto klicken = [&](int spalte) {
        hilfe->raster()->scrollTo(hilfe->filter()->index(0, spalte));
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2, kopf->height() / 2));
    };
    klicken(3);
    QCOMPARE(schueler(), (QStringList{"Anna", "Cleo", "Ben"}));
    klicken(3);
    QCOMPARE(schueler(), (QStringList{"Ben", "Cleo", "Anna"}));
    klicken(5); // "Aufgaben 7 Tage": 3, 5 and 0 as numbers
    QCOMPARE(schueler(), (QStringList{"Ben", "Anna", "Cleo"}));

    // The threshold of days, lowered to 3 with the keys: Cleo now too.
    auto* tage = p.app->hilfeseite()->findChild<QSpinBox*>(QStringLiteral("schwelleTage"));
    QVERIFY(tage);
    QCOMPARE(tage->value(), 4);
    const QPointer<TabellenAnsicht> alteHilfe = hilfe;
    tage->setFocus();
    QCOMPARE(QApplication::focusWidget(), tage);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(tage->value(), 3);
    // The table is made anew from the figures, and the tutor's sort stays.
    QVERIFY(alteHilfe.isNull());
    hilfe = p.app->hilfeInhalt()->findChild<TabellenAnsicht*>();
    QCOMPARE(schueler(), (QStringList{"Ben", "Anna", "Cleo"}));
    QCOMPARE(hilfe->zustand().sortiertNach, QStringLiteral("Aufgaben 7 Tage"));
    QVERIFY(hilfe->raster()->horizontalHeader()->isSortIndicatorShown());
    QCOMPARE(hilfe->filter()->index(2, 1).data().toString(), QStringLiteral("seit 3 Tagen nicht geübt; neu seit 07.03.2026"));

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
    const QString gedruckt = pdfText(o.datei("tagebuch.pdf"));
    QVERIFY2(!gedruckt.isNull(), "pdftotext (poppler-utils) is needed");
    QVERIFY2(gedruckt.contains(QStringLiteral("Ben *")) && gedruckt.contains(QStringLiteral("Cleo *")), qPrintable(gedruckt));
    QVERIFY2(!gedruckt.contains(QStringLiteral("Anna *")), qPrintable(gedruckt));
    QVERIFY2(gedruckt.contains(QStringLiteral("Hinweise (*):")), qPrintable(gedruckt));
    QVERIFY2(gedruckt.contains(QStringLiteral("Ben: seit 9 Tagen nicht geübt")), qPrintable(gedruckt));
    QVERIFY2(gedruckt.contains(QStringLiteral("Cleo: seit 3 Tagen nicht geübt")), qPrintable(gedruckt));

    // Kept for the user, not in the registry.
    const QByteArray registry = o.registryInhalt();
    QVERIFY(!registry.contains("hilfe"));
    Programm wieder;
    Applikation::Umgebung u = wieder.umgebung(o.pfad());
    u.benutzereinstellungen = p.umgebung(o.pfad()).benutzereinstellungen;
    wieder.app = std::make_unique<Applikation>(&wieder.fenster, u);
    QCOMPARE(wieder.app->hilfeseite()->findChild<QSpinBox*>(QStringLiteral("schwelleTage"))->value(), 3);
}

// The weekly goal set in the attention tab: typed into its cell after F2,
// for several students at once from the context menu, removed by an empty
// answer; what is not a goal is refused. Kept beside the registry.
void TestFenster::wochenzielSetzen()
{
    TestOrdner o;
    buch(o, "anna.db", 10);
    buch(o, "ben.db", 3);
    klasseRegistrieren(o, {{"Anna", "anna.db"}, {"Ben", "ben.db"}});
    const QByteArray registry = o.registryInhalt();
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    p.app->tabControl()->setCurrentWidget(p.app->hilfeseite());
    const auto ansicht = [&] { return p.app->hilfeInhalt()->findChild<TabellenAnsicht*>(); };
    const int ziel = int(ansicht()->modell()->tabelle().spalten.indexOf(QStringLiteral("Wochenziel (Aufgaben)")));
    QCOMPARE(ziel, 6);
    const auto zeileVon = [&](const QString& name) {
        for (int z = 0; z < ansicht()->filter()->rowCount(); ++z) {
            if (ansicht()->filter()->index(z, 0).data().toString() == name)
                return z;
        }
        return -1;
    };
    const auto zelle = [&](const QString& name, int spalte) {
        return ansicht()->filter()->index(zeileVon(name), spalte).data().toString();
    };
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
    QVERIFY2(zelle("Ben", 1).contains(QStringLiteral("Wochenziel verfehlt: 3 von 40 Aufgaben")), qPrintable(zelle("Ben", 1)));
    QCOMPARE(o.lesen(Registrierung::zieldateiname()).replace("\r", ""), QByteArray("[ZIELE]\n0 = Ben-#-40\n\n"));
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
    QTRY_COMPARE(zelle("Anna", ziel), QStringLiteral("25"));
    QCOMPARE(zelle("Ben", ziel), QStringLiteral("25"));
    // The question says its range in German.
    QVERIFY(p.dialoge.boxen.contains(
        QStringLiteral("eingabe|Wochenziel|Aufgaben je Woche für 2 Schüler (1 bis 10.000; leer: kein Wochenziel):")));
    ansicht()->raster()->selectAll();
    p.dialoge.texte.push_back(QString());
    ansicht()->kontextmenue({})->findChild<QAction*>(QStringLiteral("bearbeiten"))->trigger();
    QTRY_COMPARE(zelle("Anna", ziel), QStringLiteral("-"));
    QCOMPARE(zelle("Ben", ziel), QStringLiteral("-"));
    QVERIFY(p.dialoge.allesBeantwortet());
}

// After a goal typed into its cell (F2, a number, Enter) or given by the
// command, the keys go on working in the table: the student just changed is
// still the current row, even where the sort moved the row, and Down, the
// Menu key and F2 act from there.
void TestFenster::tastenNachDemWochenziel()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}, {"Cleo", "c.db"}});
    o.schreiben(Registrierung::zieldateiname(), "[ZIELE]\n0 = Anna-#-20\n1 = Cleo-#-30\n");
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    p.app->tabControl()->setCurrentWidget(p.app->hilfeseite());
    const auto ansicht = [&] { return p.app->hilfeInhalt()->findChild<TabellenAnsicht*>(); };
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

// A click on a column's title sorts by it: the arrow beside the title takes
// room, and the column grows so the title stays whole.
void TestFenster::sortierterSpaltentitelGanz()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    p.app->tabControl()->setCurrentWidget(p.app->hilfeseite());
    auto* ansicht = p.app->hilfeInhalt()->findChild<TabellenAnsicht*>();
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

// "Schülerbericht …" by its key wherever students are chosen: columns of the
// diary and key figures, rows of the attention tab and the student list; no
// choice means every student. One page per student.
void TestFenster::schuelerberichtAusJedemReiter()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}, {"Cleo", "c.db"}});
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    const auto vierWochen = [] {
        Berichtswahl w;
        w.zeitraum = zeitraumFuer(Zeitraumwahl::Letzte4Wochen, QDate(2026, 3, 10));
        return w;
    };
    const auto pdfSeiten = [](const QString& datei) {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray pdf = f.readAll();
        return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "));
    };
    struct Fall
    {
        QWidget* seite;
        TabellenAnsicht* ansicht;
        QModelIndex auswahl; // invalid: none
        QString namen;
    };
    auto* hilfe = p.app->hilfeInhalt()->findChild<TabellenAnsicht*>();
    const QList<Fall> faelle{
        {p.app->tabControl()->widget(0), p.ansicht(Reiter::Tagebuch), p.ansicht(Reiter::Tagebuch)->filter()->index(0, 2), "Ben"},
        {p.app->tabControl()->widget(1), p.ansicht(Reiter::Kennzahlen), {}, "Anna,Ben,Cleo"},
        {p.app->hilfeseite(), hilfe, hilfe->filter()->index(2, 4), hilfe->filter()->index(2, 0).data().toString()},
        {p.app->tabControl()->widget(3), p.ansicht(Reiter::Einstellungen), p.ansicht(Reiter::Einstellungen)->filter()->index(2, 1), "Cleo"},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        p.app->tabControl()->setCurrentWidget(f.seite);
        QTableView* tabelle = f.ansicht->raster();
        tabelle->clearSelection();
        if (f.auswahl.isValid())
            tabelle->selectionModel()->select(f.auswahl, QItemSelectionModel::ClearAndSelect);
        tabelle->setFocus();
        QCOMPARE(QApplication::focusWidget(), tabelle);
        const QString datei = o.datei(QStringLiteral("bericht%1.pdf").arg(nr++));
        p.dialoge.berichte.push_back(vierWochen());
        p.dialoge.dateien.push_back(datei);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(p.dialoge.allesBeantwortet());
        QCOMPARE(p.dialoge.boxen.mid(p.dialoge.boxen.size() - 2),
                 (QStringList{"bericht|" + f.namen, "speichern|Schülerbericht als PDF speichern"}));
        QCOMPARE(pdfSeiten(datei), int(f.namen.count(u',')) + 1);
    }

    // Cancelled: nothing written. The preview draws the same pages.
    p.ansicht(Reiter::Einstellungen)->raster()->clearSelection();
    p.dialoge.berichte.push_back(std::nullopt);
    p.ansicht(Reiter::Einstellungen)->schuelerberichtOeffnen();
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("bericht|Anna,Ben,Cleo"));
    Berichtswahl vorschau = vierWochen();
    vorschau.ausgabe = Berichtswahl::Ausgabe::Vorschau;
    p.dialoge.berichte.push_back(vorschau);
    p.dialoge.drucker.push_back(o.datei("vorschau.pdf"));
    p.ansicht(Reiter::Einstellungen)->schuelerberichtOeffnen();
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("vorschau|Übungsberichte"));
    QCOMPARE(pdfSeiten(o.datei("vorschau.pdf")), 3);
    QVERIFY(p.dialoge.allesBeantwortet());
}

// A refresh after an add makes the tabs anew from the registry and the
// books; what the tutor made of the diary stays: the search typed, the
// column widened by hand, the student chosen.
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
    const auto titel = [&](TabellenAnsicht* a) {
        QStringList t;
        for (int s = 0; s < a->filter()->columnCount(); ++s)
            t << a->filter()->headerData(s, Qt::Horizontal).toString();
        return t;
    };
    QCOMPARE(titel(tagebuch), (QStringList{"Datum", "Anna", "Annika"}));
    // Widths dragged by hand stay through a search keystroke that hides and
    // brings back columns, and through larger and smaller text.
    QHeaderView* kopf = tagebuch->raster()->horizontalHeader();
    kopf->resizeSection(1, 173); // Anna's column
    kopf->resizeSection(2, 211); // Annika's
    QTest::keyClick(tagebuch->suchfeld(), Qt::Key_I); // "Anni": Annika alone
    QCOMPARE(titel(tagebuch), (QStringList{"Datum", "Annika"}));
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
            z << a->filter()->index(i.row(), 0).data().toString() + u'/' + titel(a)[i.column()];
        z.sort();
        return z;
    };
    const QStringList gewaehlt = zellen(tagebuch);
    QCOMPARE(gewaehlt.size(), 3);

    p.dialoge.texte.push_back(QStringLiteral("Anneliese"));
    p.dialoge.dateien.push_back(o.datei("c.db"));
    p.app->Neuer_Schueler();
    QVERIFY(p.dialoge.allesBeantwortet());
    tagebuch = p.ansicht(Reiter::Tagebuch);
    kopf = tagebuch->raster()->horizontalHeader();
    QCOMPARE(tagebuch->suchfeld()->text(), QStringLiteral("Ann"));
    const QStringList danach = titel(tagebuch);
    QCOMPARE(danach, (QStringList{"Datum", "Anna", "Anneliese", "Annika"})); // Ben still searched away
    QCOMPARE(kopf->sectionSize(1), 173);
    QCOMPARE(kopf->sectionSize(3), 211);
    // The same cells, though Anneliese now stands between Anna and Annika,
    // and the date alone stays a date alone (not every student's column).
    QCOMPARE(zellen(tagebuch), gewaehlt);
    QCOMPARE(tagebuch->raster()->currentIndex(), tagebuch->filter()->index(0, 3));
    QCOMPARE(tagebuch->gewaehlteSchueler(), (QStringList{"Anna", "Annika"}));
}

// The scroll position carries over a refresh: the tutor reading an old
// week of a long diary stays on it.
void TestFenster::bildlaufBleibtNachDerAenderung()
{
    TestOrdner o;
    {
        Buchschreiber b(o.datei("a.db"));
        b.aufgaben(3);
        b.beginnen();
        for (int tag = 400; tag >= 1; --tag)
            b.log(QDate(2026, 3, 10).addDays(-tag).toString(QStringLiteral("yyyy-MM-dd 18:00:00")),
                  QStringLiteral("3-2-1-0:45"));
        b.abschliessen();
    }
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
    QVERIFY(p.dialoge.allesBeantwortet());
    tabelle = p.ansicht(Reiter::Tagebuch)->raster();
    QTRY_COMPARE(tabelle->verticalScrollBar()->value(), stelle);
    QCOMPARE(tabelle->model()->index(tabelle->rowAt(0), 0).data().toString(), oben);
}

// Two students clicked in the key figures, Cleo first: one file each in the
// chosen folder, a file already there replaced only after asking, each page
// with its own remark and the student's weekly goal.
void TestFenster::schuelerberichtJeSchuelerEineDatei()
{
    TestOrdner o;
    klasseEintragen(o, {{"Anna", "a.db"}, {"Ben", "b.db"}, {"Cleo", "c.db"}});
    o.schreiben(Registrierung::zieldateiname(), "[ZIELE]\n0 = Anna-#-3\n");
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("eltern")));
    o.schreiben(QStringLiteral("eltern/Übungsbericht Anna 2026-03-10.pdf"), "alt");
    Programm p;
    QVERIFY(p.startenUndZeigen(o));
    p.app->tabControl()->setCurrentIndex(1);
    QTableView* tabelle = p.ansicht(Reiter::Kennzahlen)->raster();
    const auto klicken = [&](int spalte, Qt::KeyboardModifiers tasten) {
        const QRect feld = tabelle->visualRect(tabelle->model()->index(0, spalte));
        QTest::mouseClick(tabelle->viewport(), Qt::LeftButton, tasten, feld.center());
    };
    klicken(3, Qt::NoModifier);      // Cleo
    klicken(1, Qt::ControlModifier); // then Anna
    Berichtswahl w;
    w.zeitraum = zeitraumFuer(Zeitraumwahl::Letzte4Wochen, QDate(2026, 3, 10));
    w.ausgabe = Berichtswahl::Ausgabe::PdfJeSchueler;
    w.bemerkungen = QStringList{"Für Cleo.", "Für Anna."};
    p.dialoge.berichte.push_back(w);
    p.dialoge.dateien.push_back(o.datei("eltern"));
    p.dialoge.antworten.push_back(true);
    QTest::keyClick(tabelle, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(p.dialoge.allesBeantwortet());
    QCOMPARE(p.dialoge.boxen.mid(p.dialoge.boxen.size() - 4),
             (QStringList{"bericht|Cleo,Anna", "ordner|Ordner für die Schülerberichte",
                          "frage|Schülerbericht als PDF speichern|In \"" + QDir::toNativeSeparators(o.datei("eltern"))
                              + "\" gibt es schon:\nÜbungsbericht Anna 2026-03-10.pdf\n\nErsetzen?",
                          "info|Schülerbericht als PDF speichern|2 Berichte gespeichert in \""
                              + QDir::toNativeSeparators(o.datei("eltern")) + "\"."}));
    const auto text = [&](const QString& name) {
        return pdfText(o.datei("eltern/Übungsbericht " + name + " 2026-03-10.pdf")).simplified();
    };
    const QString anna = text(QStringLiteral("Anna"));
    QVERIFY2(anna.contains(QStringLiteral("Bemerkung Für Anna.")) && !anna.contains(QStringLiteral("Cleo")),
             qPrintable(anna));
    QVERIFY2(anna.contains(QStringLiteral("Wochenziel 3 Aufgaben: erreicht in 1 von 4 Wochen.")), qPrintable(anna));
    QVERIFY(text(QStringLiteral("Cleo")).contains(QStringLiteral("Bemerkung Für Cleo.")));
    QVERIFY(!QFileInfo::exists(o.datei("eltern/Übungsbericht Ben 2026-03-10.pdf")));

    // Not replaced when the answer is No: nothing is written.
    const QByteArray vorher = o.lesen(QStringLiteral("eltern/Übungsbericht Anna 2026-03-10.pdf"));
    p.dialoge.berichte.push_back(w);
    p.dialoge.dateien.push_back(o.datei("eltern"));
    p.dialoge.antworten.push_back(false);
    QFile::remove(o.datei("eltern/Übungsbericht Cleo 2026-03-10.pdf"));
    QTest::keyClick(tabelle, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(p.dialoge.allesBeantwortet());
    QVERIFY(p.dialoge.boxen.last().startsWith(QStringLiteral("frage|")));
    QCOMPARE(o.lesen(QStringLiteral("eltern/Übungsbericht Anna 2026-03-10.pdf")), vorher);
    QVERIFY(!QFileInfo::exists(o.datei("eltern/Übungsbericht Cleo 2026-03-10.pdf")));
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
                     QStringLiteral("Nicht vollständig gelesen: Ben, Cleo (Grund im Spaltenkopf)")),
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
    QCOMPARE(o.lesen("tagebuch.csv"),
             QByteArray("Datum,Anna\r\n2026-03-10,\r\n2026-03-09,\"  3 ( 66.7%,  0:45)\"\r\n"));
    p.dialoge.dateien.push_back(o.datei("de.csv") + "|CSV für deutsche Tabellenkalkulation (Semikolon) (*.csv)");
    a->alsCsvSpeichern();
    QCOMPARE(o.lesen("de.csv"), QByteArray("\xEF\xBB\xBF" "Datum;Anna\r\n2026-03-10;\r\n2026-03-09;  3 ( 66.7%,  0:45)\r\n"));
    p.dialoge.dateien.push_back(o.pfad() + "/fehlt/x.csv");
    a->alsCsvSpeichern();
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
    QVERIFY2(p.dialoge.boxen.last().startsWith(QStringLiteral("fehler|Tabelle als CSV speichern|FEHLER: Die Datei")),
             qPrintable(p.dialoge.boxen.last()));
    QVERIFY2(p.dialoge.boxen.last().contains(QStringLiteral("sie wird nie überschrieben")),
             qPrintable(p.dialoge.boxen.last()));
    p.dialoge.dateien.push_back(o.datei("tagebuch"));
    a->alsPdfSpeichern();
    QVERIFY2(p.dialoge.boxen.last().startsWith(QStringLiteral("fehler|Tabelle als PDF speichern|FEHLER: Die Datei")),
             qPrintable(p.dialoge.boxen.last()));
    QCOMPARE(o.lesen("a.db"), buchVorher);
    QCOMPARE(o.registryInhalt(), registryVorher);
    // A new file is written as before.
    p.dialoge.dateien.push_back(o.datei("neu"));
    a->alsPdfSpeichern();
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
        QVERIFY2(p.dialoge.boxen.last().contains(QStringLiteral("sie wird nie überschrieben")),
                 qPrintable(name + QLatin1Char(' ') + p.dialoge.boxen.last()));
        QCOMPARE(o.registryInhalt(), registry);
        QCOMPARE(o.lesen(Registrierung::zieldateiname()), ziele);
    }
}

void TestFenster::einstellungsdateiKeineGewoehnlicheDatei_data()
{
    QTest::addColumn<QString>("fifoName");
    QTest::newRow("the settings file") << "einstellungen.ini";
    QTest::newRow("its lock file") << "einstellungen.ini.lock";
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
    auto* hilfe = p.app->hilfeInhalt()->findChild<TabellenAnsicht*>();
    QVERIFY(hilfe);
    hilfe->alsCsvSpeichern(); // cancelled
    p.ansicht(Reiter::Tagebuch)->alsPdfSpeichern();
    QCOMPARE(p.dialoge.vorschlaege, (QStringList{"Wer braucht Hilfe.csv", "Übersicht Tagebuch.pdf"}));
}

// A FIFO where the user's settings or their lock belong would block the
// window for good: it is never opened, and the window starts with the
// defaults and keeps a change to itself.
void TestFenster::einstellungsdateiKeineGewoehnlicheDatei()
{
    QFETCH(QString, fifoName);
    TestOrdner o;
    buch(o, "a.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}});
    o.schreiben("einstellungen.ini", "[General]\nunbekannt=3\n");
    if (fifoName.endsWith(QLatin1String(".ini")))
        QFile::remove(o.datei(fifoName));
    const QString fifo = o.datei(fifoName);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Programm p;
    Applikation::Umgebung u = p.umgebung(o.pfad());
    u.benutzereinstellungen = o.datei("einstellungen.ini");
    p.app = std::make_unique<Applikation>(&p.fenster, u);
    QCOMPARE(p.tabelle(Reiter::Kennzahlen).spalten, (QStringList{"Kennzahl", "Anna"}));
    QCOMPARE(p.app->benutzereinstellungen().value(QStringLiteral("unbekannt"), 7).toInt(), 7);
    p.app->benutzereinstellungen().setValue(QStringLiteral("probe"), 1);
    p.app->benutzereinstellungen().sync();
    QVERIFY(QFileInfo(fifo).isSymLink() || !QFileInfo(fifo).isFile()); // still the FIFO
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
    QVERIFY(p.app->_refresh());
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
    QCOMPARE(p.dialoge.boxen.last(), QStringLiteral("speichern|Tabelle als CSV speichern"));

    // The daily figures in long form have a key of their own.
    p.app->tabControl()->setCurrentIndex(0);
    p.dialoge.dateien = {QString()};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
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

void TestFenster::deutscheStandardknoepfe()
{
    deutscheQtTexteLaden();
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Nein"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

// Runs handeln on the next modal dialog once it is shown, as a user would.
void beimNaechstenDialog(std::function<void(QWidget*)> handeln)
{
    auto* warten = new QTimer;
    warten->setInterval(10);
    QObject::connect(warten, &QTimer::timeout, [warten, handeln] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        warten->stop();
        warten->deleteLater();
        handeln(dialog);
    });
    warten->start();
}

void TestFenster::echteTexteingabe_data()
{
    QTest::addColumn<QString>("vorgabe");
    QTest::addColumn<QString>("tippen");
    QTest::addColumn<int>("taste");
    QTest::addColumn<std::optional<QString>>("ergebnis");
    QTest::newRow("OK with a name") << "" << "Özlem" << int(Qt::Key_Return)
                                    << std::optional<QString>(QStringLiteral("Özlem"));
    QTest::newRow("OK with nothing typed: the empty text") << "" << "" << int(Qt::Key_Return)
                                                            << std::optional<QString>(QString());
    QTest::newRow("Cancel: no text") << "" << "Anna" << int(Qt::Key_Escape) << std::optional<QString>();
    QTest::newRow("Enter takes the preset name") << "Ben" << "" << int(Qt::Key_Return)
                                                 << std::optional<QString>(QStringLiteral("Ben"));
    QTest::newRow("typing replaces the preset name") << "Ben" << "Anna" << int(Qt::Key_Return)
                                                     << std::optional<QString>(QStringLiteral("Anna"));
}

void TestFenster::echteTexteingabe()
{
    QFETCH(QString, vorgabe);
    QFETCH(QString, tippen);
    QFETCH(int, taste);
    QFETCH(std::optional<QString>, ergebnis);
    QMainWindow fenster;
    fenster.show();
    QtDialoge dialoge(&fenster);
    QString titel;
    beimNaechstenDialog([&](QWidget* dialog) {
        titel = dialog->windowTitle();
        QTest::keyClicks(QApplication::focusWidget(), tippen);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(taste));
    });
    QCOMPARE(dialoge.textEingabe(QStringLiteral("Neuen Schüler anlegen"), QStringLiteral("Anzeigenname:"), vorgabe),
             ergebnis);
    QCOMPARE(titel, QStringLiteral("Neuen Schüler anlegen"));
}

// The file dialogs start where the tutor looks: a folder kept for the user
// (where the last file was saved, the last book's), else the fallback (the
// documents folder, the start folder); a kept folder that is gone falls back.
void TestFenster::dateidialogOrdner()
{
    TestOrdner o;
    QDir(o.pfad()).mkdir(QStringLiteral("ablage"));
    QSettings einstellungen(o.datei("einstellungen.ini"), QSettings::IniFormat);
    const QString schluessel = QStringLiteral("dateien/speicherordner");
    QCOMPARE(QtDialoge::dialogordner(&einstellungen, schluessel, o.datei("dokumente")), o.datei("dokumente"));
    QtDialoge::dialogordnerMerken(&einstellungen, schluessel, o.datei("ablage/t.csv"));
    QCOMPARE(QtDialoge::dialogordner(&einstellungen, schluessel, o.datei("dokumente")), o.datei("ablage"));
    QtDialoge::dialogordnerMerken(&einstellungen, schluessel, QString()); // cancelled: kept as it was
    QCOMPARE(QtDialoge::dialogordner(&einstellungen, schluessel, o.datei("dokumente")), o.datei("ablage"));
    QVERIFY(QDir(o.datei("ablage")).removeRecursively());
    QCOMPARE(QtDialoge::dialogordner(&einstellungen, schluessel, o.datei("dokumente")), o.datei("dokumente"));
    QCOMPARE(QtDialoge::dialogordner(nullptr, schluessel, o.pfad()), o.pfad());
    QCOMPARE(QtDialoge::buchfilter(), QStringLiteral("Übungsbücher (*.db *.sqlite *.sqlite3 *.db3);;Alle Dateien (*)"));
}

// The real save dialog offers first the kind of file chosen last: the
// German CSV once chosen, it is the one offered next time, also after the
// program was started again; a dialog for other kinds is not affected.
void TestFenster::speicherdialogMerktDieArt()
{
    TestOrdner o;
    const QString standard = QStringLiteral("CSV (Komma, UTF-8) (*.csv)");
    const QString deutsch = QStringLiteral("CSV für deutsche Tabellenkalkulation (Semikolon) (*.csv)");
    QMainWindow fenster;
    fenster.show();
    const auto speichern = [&](const QString& filter, const QString& waehlen, const QString& datei) {
        QSettings einstellungen(o.datei("einstellungen.ini"), QSettings::IniFormat);
        QtDialoge dialoge(&fenster);
        dialoge.setOrdner(&einstellungen, o.pfad());
        QString angeboten;
        beimNaechstenDialog([&](QWidget* dialog) {
            auto* dateidialog = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(dateidialog);
            angeboten = dateidialog->selectedNameFilter();
            if (!waehlen.isEmpty())
                dateidialog->selectNameFilter(waehlen);
            dateidialog->selectFile(o.datei(datei));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Return);
        });
        QString gewaehlt = filter.section(QStringLiteral(";;"), 0, 0);
        const QString pfad = dialoge.dateiSpeichern(QStringLiteral("Tabelle als CSV speichern"), datei, filter, &gewaehlt);
        return QStringList{angeboten, gewaehlt, QFileInfo(pfad).fileName()};
    };
    const QString csv = standard + QStringLiteral(";;") + deutsch;
    QCOMPARE(speichern(csv, deutsch, "a.csv"), (QStringList{standard, deutsch, "a.csv"}));
    QCOMPARE(speichern(csv, QString(), "b.csv"), (QStringList{deutsch, deutsch, "b.csv"}));
    QCOMPARE(speichern(QStringLiteral("PDF (*.pdf)"), QString(), "c.pdf"), (QStringList{"PDF (*.pdf)", "PDF (*.pdf)", "c.pdf"}));
    QCOMPARE(speichern(csv, standard, "d.csv"), (QStringList{deutsch, standard, "d.csv"}));
    QCOMPARE(speichern(csv, QString(), "e.csv"), (QStringList{standard, standard, "e.csv"}));
}

void TestFenster::echteFrage_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<bool>("ja");
    QTest::newRow("Ja") << "&Ja" << true;
    QTest::newRow("Nein") << "&Nein" << false;
    QTest::newRow("Enter: Nein, the default") << "Return" << false;
    QTest::newRow("Escape: Nein") << "Escape" << false;
}

void TestFenster::echteFrage()
{
    QFETCH(QString, knopf);
    QFETCH(bool, ja);
    QMainWindow fenster;
    fenster.show();
    QtDialoge dialoge(&fenster);
    QStringList knoepfe;
    beimNaechstenDialog([&](QWidget* dialog) {
        for (auto* b : dialog->findChildren<QAbstractButton*>())
            knoepfe << b->text();
        if (knopf == QLatin1String("Return") || knopf == QLatin1String("Escape")) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                            knopf == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
            return;
        }
        for (auto* b : dialog->findChildren<QAbstractButton*>()) {
            if (b->text() == knopf)
                QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    QCOMPARE(dialoge.frage(QStringLiteral("Schüler löschen"), QStringLiteral("Den Schüler A wirklich löschen?")), ja);
    knoepfe.sort();
    QCOMPARE(knoepfe, (QStringList{"&Ja", "&Nein"}));
}

void TestFenster::gesperrtesBuch_data()
{
    QTest::addColumn<int>("freigabeNachMs"); // -1: never
    QTest::addColumn<QString>("uebungsbuch");
    QTest::newRow("released after 2 s") << 2000 << "a";
    QTest::newRow("held throughout") << -1 << "FEHLER: Übungsbuch ist gesperrt";
}

void TestFenster::gesperrtesBuch()
{
    QFETCH(int, freigabeNachMs);
    QFETCH(QString, uebungsbuch);
    TestOrdner o;
    buch(o, "a.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}});
    Programm p;
    p.starten(o);

    // The trainer has written since the start (the book is read again, not
    // taken from the readings kept), and holds it locked while writing more.
    QFile geschrieben(o.datei("a.db"));
    QVERIFY(geschrieben.open(QIODevice::ReadWrite));
    QVERIFY(geschrieben.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    geschrieben.close();
    sqlite3* trainer = nullptr;
    QCOMPARE(sqlite3_open_v2(o.datei("a.db").toUtf8().constData(), &trainer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_exec(trainer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Timers run while the refresh waits: look at the dialog after 1 s.
    QString text;
    bool gesperrt = false;
    QTimer::singleShot(1000, [&] {
        if (auto* d = p.fenster.findChild<QProgressDialog*>(); d && d->isVisible()) {
            text = d->labelText();
            gesperrt = !p.fenster.centralWidget()->isEnabled(); // no input to the tables meanwhile
        }
    });
    if (freigabeNachMs >= 0)
        QTimer::singleShot(freigabeNachMs, [&] { sqlite3_exec(trainer, "COMMIT", nullptr, nullptr, nullptr); });
    QVERIFY(p.app->_refresh());
    sqlite3_close_v2(trainer);

    QCOMPARE(text, QStringLiteral("Lese Übungsbuch von Anna …"));
    QVERIFY(gesperrt);
    QVERIFY(!p.fenster.findChild<QProgressDialog*>()); // closed with the refresh
    QVERIFY(p.fenster.centralWidget()->isEnabled());
    QCOMPARE(p.spalte(Reiter::Kennzahlen, 1).first(), uebungsbuch);
    QCOMPARE(p.spalte(Reiter::Kennzahlen, 1)[2], QString::fromLatin1(freigabeNachMs >= 0 ? "3" : "-"));
}

// A book whose log is a view without end. Being large, it is allowed many
// steps: unless stopped, reading it goes on for many seconds, well past the
// progress dialog's appearance.
void endlosesBuch(const TestOrdner& o, const QString& datei)
{
    Buchschreiber b(o.datei(datei));
    b.ausfuehren(QStringLiteral("DROP TABLE Log; CREATE VIEW Log AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                "SELECT i + 1 FROM n) SELECT i AS Rowid_Log, 'x' AS Zeitpunkt, 1, 2, 3 FROM n"));
    b.ausfuehren(QStringLiteral("CREATE TABLE Ballast(b); INSERT INTO Ballast VALUES (zeroblob(20000000))"));
}

// A book whose log never ends: the progress dialog keeps painting, and
// closing the window stops the reading at once instead of after the book's
// whole allowance of steps.
void TestFenster::schliessenBeendetEndlosesLesen()
{
    TestOrdner o;
    buch(o, "a.db");
    endlosesBuch(o, "endlos.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}, {"Ende", "endlos.db"}});
    Programm p;
    p.fensterZuerst(o);
    // Close the window as soon as the dialog shows.
    QString text;
    QTimer warten;
    connect(&warten, &QTimer::timeout, this, [&] {
        if (auto* d = p.fenster.findChild<QProgressDialog*>(); d && d->isVisible()) {
            text = d->labelText();
            p.fenster.close();
            warten.stop();
        }
    });
    warten.start(20);
    QVERIFY(!p.app->_refresh());
    QCOMPARE(text, QStringLiteral("Lese Übungsbuch von Ende …"));
    QVERIFY(!p.fenster.isVisible());
    QVERIFY(p.app->statistiken().isEmpty());
}

// "Abbrechen" in the progress dialog: the books still being read are marked
// as not read, the others are shown, the program goes on.
void TestFenster::abbrechenZeigtWasGelesenIst()
{
    TestOrdner o;
    buch(o, "a.db");
    endlosesBuch(o, "endlos.db");
    klasseRegistrieren(o, {{"Anna", "a.db"}, {"Ende", "endlos.db"}, {"Zoe", "a.db"}, {"Ende 2", "endlos.db"}});
    Programm p;
    p.fensterZuerst(o);
    QTimer warten;
    QString text;
    connect(&warten, &QTimer::timeout, this, [&] {
        if (auto* d = p.fenster.findChild<QProgressDialog*>(); d && d->isVisible()) {
            warten.stop();
            text = d->labelText();
            // As the user does: a click on the dialog's button.
            auto* knopf = d->findChild<QPushButton*>();
            QVERIFY(knopf);
            QCOMPARE(knopf->text(), QStringLiteral("Abbrechen"));
            QTest::mouseClick(knopf, Qt::LeftButton);
        }
    });
    warten.start(20);
    QVERIFY(p.app->_refresh());
    QVERIFY(p.fenster.isVisible());
    // The first book still being read is named.
    QCOMPARE(text, QStringLiteral("Lese Übungsbuch von Ende …"));
    QCOMPARE(p.tabelle(Reiter::Kennzahlen).spalten, (QStringList{"Kennzahl", "Anna", "Ende", "Ende 2", "Zoe"}));
    QCOMPARE(p.spalte(Reiter::Kennzahlen, 1)[2], QStringLiteral("3")); // Anna was read
    QCOMPARE(p.spalte(Reiter::Kennzahlen, 4)[2], QStringLiteral("3")); // and Zoe
    for (int i : {1, 2}) {
        const auto& ende = p.app->statistiken()[i].second;
        QVERIFY2(ende.Warnung.contains(QStringLiteral("Lesen abgebrochen")), qPrintable(ende.Warnung));
    }
    QVERIFY(p.fenster.centralWidget()->isEnabled());
}

// Escape in the progress dialog closes it for good: a refresh stopped while
// it looked for missing books still calls in from the reading that follows,
// and a dialog shown again would take the keys meant for the window.
void TestFenster::abgebrochenBleibtDerFortschrittZu()
{
    QMainWindow fenster;
    fenster.setCentralWidget(new QWidget);
    fenster.show();
    Lesefortschritt fortschritt(&fenster, 8);
    QTest::qWait(Lesefortschritt::kVerzoegerungMs + 50);
    QVERIFY(fortschritt.zwischendurch(0, QStringLiteral("Hugo")));
    auto* dialog = fenster.findChild<QProgressDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(!fenster.centralWidget()->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    for (int fertig : {0, 1, 7}) {
        QVERIFY(!fortschritt.zwischendurch(fertig, QStringLiteral("Hugo")));
        QCoreApplication::processEvents();
        QVERIFY2(!dialog->isVisible(), qPrintable(QString::number(fertig)));
    }
}

// A wait long enough for the progress dialog locks the window's content,
// which takes the keyboard focus from it: once the wait is over the focus is
// back where it was, and keys act there again.
void TestFenster::nachDemWartenFokusZurueck()
{
    QMainWindow fenster;
    auto* inhalt = new QWidget;
    auto* feld = new QLineEdit(inhalt);
    new QLineEdit(inhalt);
    fenster.setCentralWidget(inhalt);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    feld->setFocus();
    QCOMPARE(QApplication::focusWidget(), feld);
    {
        Lesefortschritt fortschritt(&fenster, 0, QStringLiteral("Warte auf die Registrierungsdatei …"));
        QTest::qWait(Lesefortschritt::kVerzoegerungMs + 50);
        QVERIFY(fortschritt.zwischendurch(0, QString()));
        QVERIFY(!inhalt->isEnabled());
        QVERIFY(QApplication::focusWidget() != feld);
    }
    QVERIFY(inhalt->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), feld);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("40"));
    QCOMPARE(feld->text(), QStringLiteral("40"));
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
    QCOMPARE(q.beendet, 0);
    QCOMPARE(q.tabelle(Reiter::Kennzahlen).spalten, (QStringList{"Kennzahl", "Anna", "Ben"}));
    QCOMPARE(q.spalte(Reiter::Kennzahlen, 2).first(), QStringLiteral("FEHLER: Übungsbuch existiert nicht mehr"));
    const QString tipp = q.ansicht(Reiter::Kennzahlen)->modell()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString();
    QVERIFY2(tipp.contains(QStringLiteral("Übungsbuch existiert nicht mehr")), qPrintable(tipp));
}

QTEST_MAIN(TestFenster)
#include "test_fenster.moc"
