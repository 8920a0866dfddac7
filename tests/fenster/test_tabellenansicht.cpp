// The table view every tab uses: its toolbar and keys, search and status
// bar, sorting, copying and saving, printing and its pages, the period of the
// diary, text size and column widths.

#include "fenster/dialoge/benutzereinstellungen.h"
#include "werkzeugdaten.h"
#include "fenster/tabellen/zeichenbreiten.h"

#include <QToolButton>

class TestTabellenansicht : public QObject
{
    Q_OBJECT

private slots:
    void aktionenMitTastenUndTipps();
    void suchenUndStatus();
    void ersteSpalteBleibtStehen();
    void spaltentitelBleibenGanz_data();
    void spaltentitelBleibenGanz();
    void sortierenImKreis();
    void exportNimmtGezeigteZeilen();
    void auswahlSummeUndMittelwert();
    void pdfUndDrucken();
    void tabellenstuecke_data();
    void tabellenstuecke();
    void spaltengruppen_data();
    void spaltengruppen();
    void zeitraumImTagebuch();
    void sucheFindetSchueler();
    void kontextmenueMitTasten();
    void schriftgroesseFuerDieSitzung();
    void schriftgroesseBeiSehrVielenZeilen();
    void diagrammAusDerAuswahl();
    void spaltenPassenInProportionalschrift();
    void spaltenPassenAuchImZeitraum();
    void breitesteZelleWieQtSieMisst_data();
    void breitesteZelleWieQtSieMisst();
};

void TestTabellenansicht::aktionenMitTastenUndTipps()
{
    Ansicht v(tagebuchTabelle(statistiken()));
    const QList<QPair<QString, QKeySequence>> erwartet{
        {"kopieren", QKeySequence::Copy},     {"csvSpeichern", QKeySequence::Save},
        {"drucken", QKeySequence::Print},     {"pdfSpeichern", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {"groesser", QKeySequence::ZoomIn},   {"kleiner", QKeySequence::ZoomOut},
        {"diagramm", QKeySequence(Qt::CTRL | Qt::Key_D)},
    };
    for (const auto& [name, taste] : erwartet) {
        auto* aktion = v.a->findChild<QAction*>(name);
        QVERIFY2(aktion, qPrintable(name));
        QCOMPARE(aktion->shortcut(), QKeySequence(taste));
        QVERIFY2(aktion->toolTip().contains(u'(') && !aktion->icon().isNull(), qPrintable(aktion->toolTip()));
    }
    QCOMPARE(v.a->suchfeld()->placeholderText(), QStringLiteral("Suchen …"));

    // No chart where the tab offers none.
    SkriptDialoge d;
    TabellenAnsicht liste(schuelerTabelle({}), {}, d, QStringLiteral("Einstellungen"));
    QVERIFY(!liste.findChild<QAction*>(QStringLiteral("diagramm")));
}

void TestTabellenansicht::suchenUndStatus()
{
    Ansicht v(tagebuchTabelle(statistiken()));
    QCOMPARE(v.a->statusText(), QStringLiteral("4 Zeilen, 3 Spalten"));
    QTest::keyClicks(v.a->suchfeld(), QStringLiteral("03-1"));
    QCOMPARE(spalte(*v.a, 0), QStringList{"2026-03-10"});
    QCOMPARE(v.a->statusText(), QStringLiteral("1 von 4 Zeilen, 3 Spalten"));
    QCOMPARE(v.a->findChild<QLabel*>(QStringLiteral("status"))->text(), v.a->statusText());
    QCOMPARE(v.a->leerText(), QString());
    // A search that finds nothing says so in the table.
    QTest::keyClicks(v.a->suchfeld(), QStringLiteral("x"));
    QCOMPARE(v.a->filter()->rowCount(), 0);
    auto* leer = v.a->findChild<QLabel*>(QStringLiteral("leer"));
    QCOMPARE(leer->text(), QStringLiteral("Keine Zeile enthält „03-1x“."));
    QVERIFY(!leer->isHidden());
    // The field's clear button is there only while it holds a text; a click
    // on it brings every row back.
    v.a->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.a.get()));
    QToolButton* leeren = nullptr;
    for (QAction* aktion : v.a->suchfeld()->actions()) {
        if (aktion->text() != QStringLiteral("Suchtext löschen"))
            continue;
        for (QObject* knopf : aktion->associatedObjects()) {
            if (auto* k = qobject_cast<QToolButton*>(knopf))
                leeren = k;
        }
    }
    QVERIFY(leeren);
    QVERIFY(leeren->isVisible());
    QVERIFY(!leeren->icon().isNull());
    QTest::mouseClick(leeren, Qt::LeftButton);
    QCOMPARE(v.a->suchfeld()->text(), QString());
    QCOMPARE(v.a->filter()->rowCount(), 4);
    QVERIFY(leer->isHidden());
    QTRY_VERIFY(!leeren->isVisible());
    QTest::keyClicks(v.a->suchfeld(), QStringLiteral("03"));
    QVERIFY(leeren->isVisible());
}

void TestTabellenansicht::ersteSpalteBleibtStehen()
{
    // Thirty students and many days: the view scrolls both ways.
    Statistiken viele;
    for (int i = 0; i < 30; ++i) {
        Schuelerstatistik s;
        for (int d = 0; d < 60; ++d)
            s.Ergebnisse_alle_list << tag(QDate(2026, 3, 10).addDays(-d).toString(Qt::ISODate), 5 + i, 4, " 1:00");
        viele.append({QStringLiteral("Schüler %1").arg(i, 2, 10, QChar(u'0')), s});
    }
    Ansicht v(tagebuchTabelle(viele));
    v.a->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.a.get()));
    QTableView* tabelle = v.a->raster();
    QTableView* fest = v.a->festeSpalte();
    QScrollBar* quer = tabelle->horizontalScrollBar();
    QVERIFY(quer->maximum() > 0);
    quer->setValue(quer->maximum());
    tabelle->verticalScrollBar()->setValue(tabelle->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();

    // Column 0 is out of the table's own sight, but the fixed view shows it
    // at the left edge, scrolled down alike.
    QVERIFY(tabelle->columnViewportPosition(0) < 0);
    QVERIFY(fest->isVisible());
    QCOMPARE(fest->x(), tabelle->verticalHeader()->width() + tabelle->frameWidth());
    QCOMPARE(fest->columnWidth(0), tabelle->columnWidth(0));
    QCOMPARE(fest->width(), tabelle->columnWidth(0));
    const QModelIndex obenLinks = fest->indexAt(QPoint(2, 2));
    QCOMPARE(obenLinks.column(), 0);
    QCOMPARE(obenLinks.row(), tabelle->indexAt(QPoint(tabelle->viewport()->width() - 2, 2)).row());
    QVERIFY(obenLinks.data().toString().startsWith(QStringLiteral("2026-")));
    QCOMPARE(fest->horizontalHeader()->height(), tabelle->horizontalHeader()->height());
    for (int s = 1; s < tabelle->model()->columnCount(); ++s)
        QVERIFY(fest->isColumnHidden(s));

    // Larger text keeps both in step.
    TabellenAnsicht::schriftAendern(2);
    QCOMPARE(fest->font(), tabelle->font());
    QCOMPARE(fest->columnWidth(0), tabelle->columnWidth(0));
    TabellenAnsicht::schriftAendern(-2);
}

void TestTabellenansicht::spaltentitelBleibenGanz_data()
{
    QTest::addColumn<Datentabelle>("tabelle");
    SchuelerVerzeichnis keine;
    SchuelerVerzeichnis kurz;
    kurz.setzen(QStringLiteral("Al"), QStringLiteral("a"));
    QTest::newRow("empty student list") << schuelerTabelle(keine);
    QTest::newRow("short name and path") << schuelerTabelle(kurz);
    Schuelerstatistik s;
    s.Ergebnisse_alle_list << tag(QStringLiteral("2026-03-10"), 1, 1, " 0:01");
    QTest::newRow("diary of one short name") << tagebuchTabelle({{QStringLiteral("Jo"), s}});
}

// Every column title shows whole, also where no cell is as wide as it, and
// the fixed first column is as wide as the column it covers.
void TestTabellenansicht::spaltentitelBleibenGanz()
{
    QFETCH(Datentabelle, tabelle);
    for (int zoom : {0, 3}) {
        TabellenAnsicht::schriftAendern(zoom);
        Ansicht v(tabelle);
        v.a->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.a.get()));
        QTableView* t = v.a->raster();
        QHeaderView* kopf = t->horizontalHeader();
        for (int spalte = 0; spalte < kopf->count(); ++spalte) {
            const QString titel = t->model()->headerData(spalte, Qt::Horizontal).toString();
            // The style draws a title within a margin on either side.
            const int noetig = kopf->fontMetrics().horizontalAdvance(titel)
                             + 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
            QVERIFY2(kopf->sectionSize(spalte) >= kopf->sectionSizeHint(spalte) && kopf->sectionSize(spalte) >= noetig,
                     qPrintable(QStringLiteral("%1 (zoom %2): %3 px for a title of %4 px, hint %5")
                                    .arg(titel)
                                    .arg(zoom)
                                    .arg(kopf->sectionSize(spalte))
                                    .arg(noetig)
                                    .arg(kopf->sectionSizeHint(spalte))));
        }
        // The fixed view draws the first title again, in its own style.
        QHeaderView* festerKopf = v.a->festeSpalte()->horizontalHeader();
        QCOMPARE(v.a->festeSpalte()->width(), t->columnWidth(0));
        QCOMPARE(festerKopf->sectionSize(0), t->columnWidth(0));
        QVERIFY2(festerKopf->sectionSize(0) >= festerKopf->sectionSizeHint(0),
                 qPrintable(QStringLiteral("zoom %1: %2 px, hint %3").arg(zoom).arg(festerKopf->sectionSize(0)).arg(festerKopf->sectionSizeHint(0))));
        TabellenAnsicht::schriftAendern(-zoom);
    }
}

void TestTabellenansicht::sortierenImKreis()
{
    Ansicht v(tagebuchTabelle(statistiken()));
    QHeaderView* kopf = v.a->raster()->horizontalHeader();
    QVERIFY(kopf->sectionsClickable());
    const QStringList original{"2026-03-10", "2026-03-09", "2026-03-08", "2026-03-07"};
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(kopf->sectionViewportPosition(1) + 5, 5));
    QCOMPARE(spalte(*v.a, 0), (QStringList{"2026-03-09", "2026-03-07", "2026-03-10", "2026-03-08"}));
    v.a->kopfGeklickt(1);
    QCOMPARE(spalte(*v.a, 0), (QStringList{"2026-03-08", "2026-03-10", "2026-03-07", "2026-03-09"}));
    v.a->kopfGeklickt(1);
    QCOMPARE(spalte(*v.a, 0), original);
    QVERIFY(!kopf->isSortIndicatorShown());

    Ansicht fest(kennzahlenTabelle(statistiken()), false);
    fest.a->kopfGeklickt(0);
    QCOMPARE(spalte(*fest.a, 0).first(), QStringLiteral("Übungsbuch"));
}

void TestTabellenansicht::exportNimmtGezeigteZeilen()
{
    TestOrdner o;
    Ansicht v(tagebuchTabelle(statistiken()));
    v.a->suchfeld()->setText(QStringLiteral("2026-03-0"));
    v.a->kopfGeklickt(2); // Ben ascending: blank, blank, 8
    QCOMPARE(v.a->filter()->rowCount(), 3);

    v.dialoge.dateien.push_back(o.datei("t.csv"));
    v.a->alsCsvSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QCOMPARE(o.lesen("t.csv"), QByteArray("Datum,Anna,Ben\r\n"
                                          "2026-03-08,\" 10 ( 100.0%, 12:00)\",\r\n"
                                          "2026-03-07,\"  2 ( 50.0%,  0:45)\",\r\n"
                                          "2026-03-09,,\"  8 ( 25.0%,  3:20)\"\r\n")); // a blank cell is empty
    v.a->raster()->selectAll();
    v.a->auswahlKopieren();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Datum\tAnna\tBen\n"
                                                               "2026-03-08\t 10 ( 100.0%, 12:00)\t \n"
                                                               "2026-03-07\t  2 ( 50.0%,  0:45)\t \n"
                                                               "2026-03-09\t \t  8 ( 25.0%,  3:20)\n"));
}

void TestTabellenansicht::auswahlSummeUndMittelwert()
{
    Ansicht v(tagebuchTabelle(statistiken()));
    auto* auswahl = v.a->raster()->selectionModel();
    auswahl->select(v.a->filter()->index(0, 1), QItemSelectionModel::Select);
    auswahl->select(v.a->filter()->index(2, 1), QItemSelectionModel::Select);
    auswahl->select(v.a->filter()->index(3, 1), QItemSelectionModel::Select);
    QCOMPARE(v.a->statusText(),
             QStringLiteral("4 Zeilen, 3 Spalten  ·  Auswahl: 3 × 1  ·  Summe: 16  ·  Mittelwert: 5,3"));
    QCOMPARE(v.a->findChild<QLabel*>(QStringLiteral("status"))->text(), v.a->statusText());
    auswahl->clearSelection();
    auswahl->select(v.a->filter()->index(0, 0), QItemSelectionModel::Select);
    auswahl->select(v.a->filter()->index(1, 0), QItemSelectionModel::Select);
    QCOMPARE(v.a->statusText(), QStringLiteral("4 Zeilen, 3 Spalten  ·  Auswahl: 2 × 1"));

    // Numbers are written as the tables write them: a decimal point, no
    // thousands separator.
    Datentabelle t;
    t.spalteHinzufuegen(QStringLiteral("Kennzahl"), true);
    t.spalteHinzufuegen(QStringLiteral("Anna"));
    t.zeilenschluessel = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    t.zeilen = {{QStringLiteral("a"), QStringLiteral("83.3 %")},
                {QStringLiteral("b"), QStringLiteral("100.0 %")},
                {QStringLiteral("c"), qint64(2500)}};
    t.werte = {{QStringLiteral("a"), 83.3}, {QStringLiteral("b"), 100.0}, {QStringLiteral("c"), qint64(2500)}};
    Ansicht k(t, false);
    for (int z : {0, 1, 2})
        k.a->raster()->selectionModel()->select(k.a->filter()->index(z, 1), QItemSelectionModel::Select);
    QVERIFY2(k.a->statusText().endsWith(QStringLiteral("Summe: 2.683,3  ·  Mittelwert: 894,4")),
             qPrintable(k.a->statusText()));
}

void TestTabellenansicht::pdfUndDrucken()
{
    TestOrdner o;
    Statistiken lang = statistiken();
    for (int i = 0; i < 300; ++i)
        lang[0].second.Ergebnisse_alle_list << tag(QDate(2026, 3, 6).addDays(-i).toString(Qt::ISODate), 5, 4, " 1:00");
    Ansicht kurz(tagebuchTabelle(statistiken()));
    Ansicht viele(tagebuchTabelle(lang));

    kurz.dialoge.dateien.push_back(o.datei("kurz"));
    kurz.a->alsPdfSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    const QByteArray pdf = o.lesen("kurz.pdf");
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdfSeitenzahl(pdf), 1);

    viele.dialoge.drucker.push_back(o.datei("lang.pdf"));
    viele.a->drucken();
    QCOMPARE(viele.dialoge.boxen, QStringList{"drucken"});
    const int seiten = pdfSeitenzahl(o.lesen("lang.pdf"));
    QVERIFY2(seiten >= 5, qPrintable(QString::number(seiten)));

    viele.dialoge.drucker.push_back(QString()); // cancelled
    viele.a->drucken();
    QVERIFY(viele.dialoge.allesBeantwortet());

    // Fifty students with 40 days: the text keeps its size and the columns
    // go to groups, each on a page of its own, as many pages as groups.
    Statistiken klasse;
    Schuelerstatistik vierzig;
    for (int i = 0; i < 40; ++i)
        vierzig.Ergebnisse_alle_list << tag(QDate(2026, 3, 10).addDays(-i).toString(Qt::ISODate), 5, 4, " 1:00");
    for (int i = 0; i < 50; ++i)
        klasse.append({QStringLiteral("Schüler %1").arg(i, 2, 10, QLatin1Char('0')), vierzig});
    Ansicht breit(tagebuchTabelle(klasse));
    breit.dialoge.dateien.push_back(o.datei("klasse"));
    breit.a->alsPdfSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    const int klassenseiten = pdfSeitenzahl(o.lesen("klasse.pdf"));
    QVERIFY2(klassenseiten >= 5, qPrintable(QString::number(klassenseiten)));

    // The print preview shows the same pages.
    breit.dialoge.drucker.push_back(o.datei("vorschau.pdf"));
    breit.a->findChild<QAction*>(QStringLiteral("druckvorschau"))->trigger();
    QCOMPARE(breit.dialoge.boxen.last(), QStringLiteral("vorschau|Übersicht Tagebuch"));
    QCOMPARE(pdfSeitenzahl(o.lesen("vorschau.pdf")), klassenseiten);

    // Every page says which it is of how many, counted over all groups of
    // columns, as the reader of the printed pages sees it.
    const QStringList seitenTexte = pdfSeitentexte(o.datei("klasse.pdf"), {"-layout"});
    QCOMPARE(seitenTexte.size(), klassenseiten);
    static const QRegularExpression seiteXvonY(QStringLiteral("Seite (\\d+) von (\\d+)"));
    for (int i = 0; i < klassenseiten; ++i) {
        const auto m = seiteXvonY.match(seitenTexte[i]);
        QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("page %1 has no page number").arg(i + 1)));
        QCOMPARE(m.captured(1).toInt(), i + 1);
        QCOMPARE(m.captured(2).toInt(), klassenseiten);
    }
    // Every student is printed, and every day as often as any other: each
    // group of columns with all its rows, once.
    const QString alles = seitenTexte.join(QString());
    for (int i = 0; i < 50; ++i)
        QVERIFY(alles.contains(QStringLiteral("Schüler %1").arg(i, 2, 10, QLatin1Char('0'))));
    const qsizetype jeTag = alles.count(QStringLiteral("2026-03-10"));
    QVERIFY(jeTag >= 5);
    for (int i = 1; i < 40; ++i)
        QCOMPARE(alles.count(QDate(2026, 3, 10).addDays(-i).toString(Qt::ISODate)), jeTag);

    // Short tables share a page: the key figures of 50 students fill pages
    // with their groups one below the other.
    Ansicht kennzahlen(kennzahlenTabelle(klasse), false);
    kennzahlen.dialoge.dateien.push_back(o.datei("kennzahlen"));
    kennzahlen.a->alsPdfSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    const QStringList kennzahlenseiten = pdfSeitentexte(o.datei("kennzahlen.pdf"));
    const qsizetype gruppen = kennzahlenseiten.join(QString()).count(QStringLiteral("Übungsbuch"));
    QVERIFY2(gruppen >= 4 && kennzahlenseiten.size() * 2 <= gruppen + 1,
             qPrintable(QStringLiteral("%1 groups on %2 pages").arg(gruppen).arg(kennzahlenseiten.size())));
}

void TestTabellenansicht::tabellenstuecke_data()
{
    QTest::addColumn<qsizetype>("zeilen");
    QTest::addColumn<int>("gruppen");
    QTest::addColumn<QList<Tabellenstueck>>("stuecke");
    // A page takes rows from y 100 to 500 at 10 a row: 40 rows, a header included.
    QTest::newRow("three short groups on one page")
        << qsizetype(10) << 3
        << QList<Tabellenstueck>{{0, 100, 0, 0, 10}, {0, 220, 1, 0, 10}, {0, 340, 2, 0, 10}};
    QTest::newRow("a group that fits a page whole starts a new one")
        << qsizetype(28) << 2 << QList<Tabellenstueck>{{0, 100, 0, 0, 28}, {1, 100, 1, 0, 28}};
    QTest::newRow("a long group goes on over pages, the next below its end")
        << qsizetype(50) << 2
        << QList<Tabellenstueck>{{0, 100, 0, 0, 39}, {1, 100, 0, 39, 50}, {1, 230, 1, 0, 26}, {2, 100, 1, 26, 50}};
    QTest::newRow("no rows: the headers") << qsizetype(0) << 2
                                          << QList<Tabellenstueck>{{0, 100, 0, 0, 0}, {0, 120, 1, 0, 0}};
}

void TestTabellenansicht::tabellenstuecke()
{
    QFETCH(qsizetype, zeilen);
    QFETCH(int, gruppen);
    QFETCH(QList<Tabellenstueck>, stuecke);
    QCOMPARE(tabelleAnordnen(zeilen, gruppen, 100, 500, 10), stuecke);
}

void TestTabellenansicht::spaltengruppen_data()
{
    QTest::addColumn<QList<qreal>>("breiten");
    QTest::addColumn<qreal>("seite");
    QTest::addColumn<QList<QList<int>>>("gruppen");
    QTest::newRow("all fit") << QList<qreal>{10, 5, 5} << 100.0 << QList<QList<int>>{{0, 1, 2}};
    QTest::newRow("split, first column repeated")
        << QList<qreal>{10, 30, 30, 30} << 75.0 << QList<QList<int>>{{0, 1, 2}, {0, 3}};
    QTest::newRow("exactly full") << QList<qreal>{10, 20, 20} << 50.0 << QList<QList<int>>{{0, 1, 2}};
    QTest::newRow("a column wider than a page stands alone")
        << QList<qreal>{10, 100, 5} << 50.0 << QList<QList<int>>{{0, 1}, {0, 2}};
    QTest::newRow("only the first column") << QList<qreal>{10} << 50.0 << QList<QList<int>>{{0}};
}

void TestTabellenansicht::spaltengruppen()
{
    QFETCH(QList<qreal>, breiten);
    QFETCH(qreal, seite);
    QFETCH(QList<QList<int>>, gruppen);
    QCOMPARE(::spaltengruppen(breiten, seite), gruppen);
}

// The diary's period, chosen with the keys: the rows of those days only, in
// the status bar, the copy, both CSV kinds, the long form, the print and the
// chart; kept for the user.
void TestTabellenansicht::zeitraumImTagebuch()
{
    TestOrdner o;
    Benutzereinstellungen einstellungen(o.datei("einstellungen.ini"));
    Statistiken lang = statistiken();
    for (int i = 0; i < 200; ++i)
        lang[1].second.Ergebnisse_alle_list << tag(QDate(2026, 3, 8).addDays(-i).toString(Qt::ISODate), 5, 4, " 1:00");
    const QDate heute(2026, 3, 10);
    const auto ansicht = [&](SkriptDialoge& dialoge, Zeitraum* langformZeitraum, Zeitraum* diagrammZeitraum) {
        TabellenAnsicht::Optionen e;
        e.sortierbar = true;
        e.heute = heute;
        e.benutzereinstellungen = &einstellungen;
        e.langform = [=](bool dezimalkomma, const Zeitraum& z) {
            *langformZeitraum = z;
            return tageLangform(imZeitraum(lang, z), dezimalkomma);
        };
        e.diagramm = [=](QWidget*, const QStringList&, const Zeitraum& z) { *diagrammZeitraum = z; };
        auto a = std::make_unique<TabellenAnsicht>(tagebuchTabelle(lang), e, dialoge, QStringLiteral("Übersicht Tagebuch"));
        a->resize(900, 500);
        a->show();
        return a;
    };
    SkriptDialoge dialoge;
    Zeitraum langformZeitraum, diagrammZeitraum;
    auto a = ansicht(dialoge, &langformZeitraum, &diagrammZeitraum);
    QVERIFY(QTest::qWaitForWindowActive(a.get()));
    Zeitraumfeld* feld = a->zeitraumfeld();
    QVERIFY(feld);
    QCOMPARE(feld->auswahl()->currentText(), QStringLiteral("Alle Tage"));
    QCOMPARE(a->filter()->rowCount(), 202);

    const QList<QPair<QString, int>> wahlen{{"Letzte 7 Tage", 7}, {"Letzte 4 Wochen", 28}, {"Letzte 3 Monate", 90},
                                            {"Dieses Jahr", 69}};
    feld->auswahl()->setFocus();
    for (const auto& [text, zeilen] : wahlen) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(feld->auswahl()->currentText(), text);
        QCOMPARE(a->filter()->rowCount(), zeilen);
        const Zeitraum z = a->zeitraum();
        QCOMPARE(z.bis.value_or(QDate()), std::optional<QDate>(heute));
        for (int r = 0; r < a->filter()->rowCount(); ++r)
            QVERIFY(z.enthaelt(QDate::fromString(a->filter()->index(r, 0).data().toString(), Qt::ISODate)));
        QVERIFY2(a->statusText().contains(QStringLiteral("Zeitraum: ") + zeitraumText(z)), qPrintable(a->statusText()));
    }

    // Von … bis …: two dates, typed into the fields.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(feld->auswahl()->currentText(), QStringLiteral("Von … bis …"));
    QVERIFY(feld->vonFeld()->isVisible() && feld->bisFeld()->isVisible());
    QVERIFY(feld->vonFeld()->calendarPopup());
    // Tab from the choice into the first date, its day selected; typing a
    // whole section moves on to the next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), feld->vonFeld());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01032026"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), feld->bisFeld());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("05032026"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(zeitraumText(a->zeitraum()), QStringLiteral("01.03.2026 – 05.03.2026"));
    QCOMPARE(a->filter()->rowCount(), 5);
    QVERIFY(a->statusText().contains(QStringLiteral("Zeitraum: 01.03.2026 – 05.03.2026")));

    // What is made from the table takes the period.
    dialoge.dateien = {o.datei("teil.csv"), o.datei("tage.csv"), o.datei("teil.pdf")};
    a->alsCsvSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QCOMPARE(o.lesen("teil.csv").count('\n'), 6); // the title row and five days
    a->tageswerteSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    QCOMPARE(langformZeitraum, a->zeitraum());
    QVERIFY(!o.lesen("tage.csv").contains("2026-03-06"));
    QVERIFY(o.lesen("tage.csv").contains("2026-03-05"));
    a->diagrammOeffnen();
    QCOMPARE(diagrammZeitraum, a->zeitraum());
    a->alsPdfSpeichern();
    QVERIFY(nebenarbeitAbwarten());
    const QString gedruckt = pdfText(o.datei("teil.pdf"));
    QVERIFY2(!gedruckt.isNull(), "pdftotext (poppler-utils) is needed");
    QVERIFY2(gedruckt.contains(QStringLiteral("Zeitraum: 01.03.2026 – 05.03.2026")), qPrintable(gedruckt));
    QVERIFY(gedruckt.contains(QStringLiteral("2026-03-05")) && !gedruckt.contains(QStringLiteral("2026-03-06")));

    // Kept for the user: the next view (the next refresh or start) has it.
    SkriptDialoge andere;
    auto wieder = ansicht(andere, &langformZeitraum, &diagrammZeitraum);
    QCOMPARE(wieder->zeitraumfeld()->auswahl()->currentText(), QStringLiteral("Von … bis …"));
    QCOMPARE(wieder->zeitraum(), a->zeitraum());
    QCOMPARE(wieder->filter()->rowCount(), 5);

    // Every day again.
    wieder->zeitraumfeld()->auswahl()->setCurrentIndex(0);
    QCOMPARE(wieder->filter()->rowCount(), 202);
    QVERIFY(!wieder->statusText().contains(QStringLiteral("Zeitraum")));
}

// Typing part of a name in the search of a table with a column per student
// shows those students' columns with every row; other text filters rows.
void TestTabellenansicht::sucheFindetSchueler()
{
    Statistiken klasse = statistiken();
    klasse.append({QStringLiteral("Johanna"), statistiken()[0].second});
    klasse.append({QStringLiteral("Zoe"), statistiken()[1].second});
    for (const bool tagebuch : {true, false}) {
        SkriptDialoge dialoge;
        TabellenAnsicht::Optionen e;
        e.spaltenJeSchueler = true;
        e.sortierbar = tagebuch;
        TabellenAnsicht a(tagebuch ? tagebuchTabelle(klasse) : kennzahlenTabelle(klasse), e, dialoge,
                          QStringLiteral("Ansicht"));
        a.resize(900, 500);
        a.show();
        QVERIFY(QTest::qWaitForWindowActive(&a));
        const int zeilen = a.filter()->rowCount();
        a.suchfeld()->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ANN"));
        QCOMPARE(a.filter()->columnCount(), 3);
        QCOMPARE(a.filter()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Anna"));
        QCOMPARE(a.filter()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Johanna"));
        QCOMPARE(a.filter()->rowCount(), zeilen);
        QVERIFY2(a.statusText().contains(QStringLiteral("2 von 4 Schülern gezeigt")), qPrintable(a.statusText()));
        // Johanna's cells, not Ben's, under her title; the first column stays
        // fixed and alone in its view.
        QCOMPARE(a.filter()->index(0, 2).data().toString(), a.modell()->index(0, 3).data().toString());
        QCOMPARE(a.filter()->gezeigteTabelle().spalten, (QStringList{a.modell()->tabelle().spalten[0], "Anna", "Johanna"}));
        for (int s = 1; s < a.filter()->columnCount(); ++s)
            QVERIFY(a.festeSpalte()->isColumnHidden(s));
        QVERIFY(a.raster()->columnWidth(2) >= a.raster()->horizontalHeader()->sectionSizeHint(2));

        // Text that is no name filters rows, with every column.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), tagebuch ? QStringLiteral("2026-03-08") : QStringLiteral("Zeit"));
        QCOMPARE(a.filter()->columnCount(), 5);
        QVERIFY(a.filter()->rowCount() < zeilen && a.filter()->rowCount() > 0);
        QVERIFY(!a.statusText().contains(QStringLiteral("gezeigt")));
    }
}

// The context menu by the Menu key and by Shift+F10, at the current cell:
// the toolbar's tools, and sorting by that column, chosen with the keys.
void TestTabellenansicht::kontextmenueMitTasten()
{
    Ansicht v(tagebuchTabelle(statistiken()));
    v.a->show();
    QVERIFY(QTest::qWaitForWindowActive(v.a.get()));
    QTableView* tabelle = v.a->raster();
    tabelle->setFocus();
    tabelle->setCurrentIndex(v.a->filter()->index(0, 1)); // Anna's column
    const auto menueOffen = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    for (const auto& [taste, umschalt] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        QTest::keyClick(QApplication::focusWidget(), taste, umschalt);
        QTRY_VERIFY(menueOffen());
        QStringList eintraege;
        for (QAction* a : menueOffen()->actions()) {
            if (!a->isSeparator())
                eintraege << a->text();
        }
        for (const char* werkzeug : {"Kopieren", "Als CSV speichern …", "Drucken …", "Als PDF speichern …", "Diagramm"})
            QVERIFY2(eintraege.contains(QString::fromUtf8(werkzeug)), qPrintable(eintraege.join(u'|')));
        QCOMPARE(eintraege.mid(eintraege.size() - 2),
                 (QStringList{"Aufsteigend sortieren nach dieser Spalte", "Absteigend sortieren nach dieser Spalte"}));
        // The last entry, by the keys: descending by Anna's tasks.
        QTest::keyClick(menueOffen(), Qt::Key_Up);
        QTest::keyClick(menueOffen(), Qt::Key_Return);
        QTRY_VERIFY(!menueOffen());
        QCOMPARE(spalte(*v.a, 0), (QStringList{"2026-03-08", "2026-03-10", "2026-03-07", "2026-03-09"}));
        v.a->sortieren(-1, Qt::AscendingOrder);
        tabelle->setFocus();
    }
}

void TestTabellenansicht::schriftgroesseFuerDieSitzung()
{
    Ansicht eins(tagebuchTabelle(statistiken()));
    const qreal vorher = eins.a->raster()->font().pointSizeF();
    const int breiteVorher = eins.a->raster()->columnWidth(1);
    eins.a->findChild<QAction*>(QStringLiteral("groesser"))->trigger();
    eins.a->findChild<QAction*>(QStringLiteral("groesser"))->trigger();
    QCOMPARE(eins.a->raster()->font().pointSizeF(), vorher + 2);
    QVERIFY(eins.a->raster()->columnWidth(1) > breiteVorher);
    // A view made later (after a refresh) keeps the size.
    Ansicht zwei(kennzahlenTabelle(statistiken()));
    QCOMPARE(zwei.a->raster()->font().pointSizeF(), vorher + 2);
    zwei.a->findChild<QAction*>(QStringLiteral("kleiner"))->trigger();
    QCOMPARE(eins.a->raster()->font().pointSizeF(), vorher + 1);
    TabellenAnsicht::schriftAendern(-TabellenAnsicht::schriftzusatz());
    QCOMPARE(eins.a->raster()->font().pointSizeF(), vorher);
}

// A diary from the year 2 has 740,000 rows. A new text size sets the height
// of all of them at once: the header does not announce 740,000 single
// changes (each of which the fixed first column used to follow, for minutes),
// and the first column's rows still line up with the table's.
void TestTabellenansicht::schriftgroesseBeiSehrVielenZeilen()
{
    Schuelerstatistik s;
    const QDate heute(2026, 12, 15);
    const int tage = int(QDate(2, 1, 1).daysTo(heute)) + 1;
    s.Ergebnisse_alle_list.reserve(tage);
    for (int k = 0; k < tage; ++k)
        s.Ergebnisse_alle_list.append(Tagesergebnis{heute.addDays(-k), k % 7, k % 5, k % 60, 0, 0});
    Ansicht v(tagebuchTabelle({{QStringLiteral("Anna"), s}}));
    QCOMPARE(v.a->filter()->rowCount(), tage);
    QTableView* tabelle = v.a->raster();
    QTableView* fest = v.a->festeSpalte();
    int meldungen = 0;
    connect(tabelle->verticalHeader(), &QHeaderView::sectionResized, this, [&] { ++meldungen; });
    connect(fest->verticalHeader(), &QHeaderView::sectionResized, this, [&] { ++meldungen; });
    const int vorher = tabelle->rowHeight(tage - 1);
    TabellenAnsicht::schriftAendern(3);
    const int nachher = tabelle->rowHeight(tage - 1);
    QVERIFY(nachher > vorher);
    QCOMPARE(meldungen, 0);
    QCOMPARE(tabelle->rowHeight(0), nachher);
    QCOMPARE(fest->rowHeight(tage - 1), nachher);
    QCOMPARE(fest->rowViewportPosition(tage / 2), tabelle->rowViewportPosition(tage / 2));
    QCOMPARE(tabelle->verticalHeader()->length(), qint64(tage) * nachher);
    TabellenAnsicht::schriftAendern(-TabellenAnsicht::schriftzusatz());
}

void TestTabellenansicht::diagrammAusDerAuswahl()
{
    Ansicht v(tagebuchTabelle(statistiken()));
    v.a->findChild<QAction*>(QStringLiteral("diagramm"))->trigger();
    QCOMPARE(v.diagrammFuer, (QStringList{"Anna", "Ben"}));
    v.a->raster()->selectionModel()->select(v.a->filter()->index(1, 2), QItemSelectionModel::Select);
    v.a->diagrammOeffnen();
    QCOMPARE(v.diagrammFuer, QStringList{"Ben"});
}

// A diary opened on a period (kept from the last session) whose students'
// longest cells lie on days outside it: every cell still fits its column,
// those shown and, with every day shown, all the others.
// Where the cells' font is not fixed-pitch, the cell with the most
// characters is not the widest: every cell still fits its column. (Runs
// with "monospace" made proportional, as test_tabellenansicht_proportional.)
void TestTabellenansicht::spaltenPassenInProportionalschrift()
{
    Datentabelle t;
    t.spalteHinzufuegen(QStringLiteral("Zeile"), true);
    t.spalteHinzufuegen(QStringLiteral("Name"));
    t.zeilenschluessel = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    t.zeilen = {{QStringLiteral("a"), QStringLiteral("iiiiiiiiiiiiii")},
                {QStringLiteral("b"), QStringLiteral("WWWWWWWWW")},
                {QStringLiteral("c"), QStringLiteral("Anna")}};
    Ansicht v(t);
    v.a->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.a.get()));
    QTableView* tabelle = v.a->raster();
    if (QFontInfo(tabelle->font()).fixedPitch())
        QSKIP("the cells' font is fixed-pitch here (test_tabellenansicht_proportional makes it proportional)");
    for (int r = 0; r < v.a->filter()->rowCount(); ++r) {
        const QModelIndex zelle = v.a->filter()->index(r, 1);
        QVERIFY2(tabelle->sizeHintForIndex(zelle).width() <= tabelle->columnWidth(1),
                 qPrintable(QStringLiteral("%1: %2 > %3")
                                .arg(zelle.data().toString())
                                .arg(tabelle->sizeHintForIndex(zelle).width())
                                .arg(tabelle->columnWidth(1))));
    }
}

void TestTabellenansicht::spaltenPassenAuchImZeitraum()
{
    const QDate heute(2026, 3, 10);
    Schuelerstatistik s;
    s.Ergebnisse_alle_list = {tag("2026-03-10", 15, 12, " 1:00"), tag("2026-01-05", 1234, 1234, "123:45")};
    TestOrdner o;
    Benutzereinstellungen einstellungen(o.datei("einstellungen.ini"));
    einstellungen.setzen({{QStringLiteral("tagebuch/zeitraum"), int(Zeitraumwahl::Letzte7Tage)}});
    TabellenAnsicht::Optionen e;
    e.heute = heute;
    e.benutzereinstellungen = &einstellungen;
    SkriptDialoge dialoge;
    TabellenAnsicht a(tagebuchTabelle({{QStringLiteral("Anna"), s}}), e, dialoge, QStringLiteral("Übersicht Tagebuch"));
    a.resize(900, 400);
    a.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    QCOMPARE(a.filter()->rowCount(), 1);
    const auto allePassen = [&] {
        for (int r = 0; r < a.filter()->rowCount(); ++r) {
            const QModelIndex zelle = a.filter()->index(r, 1);
            if (a.raster()->sizeHintForIndex(zelle).width() > a.raster()->columnWidth(1))
                return false;
        }
        return true;
    };
    QVERIFY(allePassen());
    a.zeitraumfeld()->auswahl()->setCurrentIndex(0); // every day
    QCOMPARE(a.filter()->rowCount(), 2);
    QVERIFY(allePassen());
}


void TestTabellenansicht::breitesteZelleWieQtSieMisst_data()
{
    QTest::addColumn<QString>("schrift");
    QTest::newRow("DejaVu Sans Mono, fixed-pitch") << "DejaVu Sans Mono";
    // Says it is not fixed-pitch; its digits and signs line up all the same.
    QTest::newRow("Noto Sans Mono") << "Noto Sans Mono";
    QTest::newRow("DejaVu Sans, proportional") << "DejaVu Sans";
}

// The widest cell of every column, found without measuring every cell, is
// as wide as the widest Qt measures when it measures each: in the diary
// (digits, blanks, signs) and in a table of words, names and numbers.
void TestTabellenansicht::breitesteZelleWieQtSieMisst()
{
    QFETCH(QString, schrift);
    const QFont f(schrift, 10);
    if (QFontInfo(f).family() != schrift)
        QSKIP(qPrintable(QStringLiteral("the font %1 is not installed (scripts/install-deps)").arg(schrift)));
    // Every width of count, share and time a diary cell can take, and
    // numbers of each length.
    Statistiken st;
    for (int schueler = 0; schueler < 6; ++schueler) {
        Schuelerstatistik s;
        for (int i = 0; i < 400; ++i) {
            const qint64 aufgaben = (i * 37 + schueler * 11) % (schueler == 5 ? 2000 : 120) + 1;
            const qint64 richtig = (i * 13) % (aufgaben + 1);
            const int minuten = (i * 7 + schueler) % (schueler == 4 ? 400 : 60);
            s.Ergebnisse_alle_list << tag(QDate(2026, 12, 1).addDays(-i).toString(Qt::ISODate), aufgaben, richtig,
                                          QStringLiteral("%1:%2").arg(minuten, 2).arg(i % 60, 2, 10, QLatin1Char('0')));
        }
        st.append({QStringLiteral("S%1").arg(schueler), s});
    }
    Datentabelle woerter;
    woerter.spalteHinzufuegen(QStringLiteral("Schüler"), true);
    woerter.spalteHinzufuegen(QStringLiteral("Hinweise"), true);
    woerter.namensspalte = 0;
    const QStringList namen{"Ida", "WWWWWW", "iiiiiiiiiiii", "Jörg Müller", "王芳", "Ärger 😀", "Zoë", "lllllllllll"};
    for (qsizetype i = 0; i < namen.size(); ++i) {
        woerter.zeilenschluessel << QVariant(i);
        woerter.zeilen << QList<QVariant>{namen[i], QStringLiteral("seit %1 Tagen nicht geübt").arg(i * 111)};
    }
    for (const Datentabelle& t : {tagebuchTabelle(st), woerter}) {
        Zeichenbreiten zeichen(f);
        const QFontMetricsF qt(f);
        for (qsizetype s = 0; s < t.spaltenzahl(); ++s) {
            qreal breiteste = 0;
            for (qsizetype z = 0; z < t.zeilenzahl(); ++z)
                breiteste = std::max(breiteste, qt.horizontalAdvance(t.zellanzeige(z, s)));
            const qsizetype gefunden = breitesteZeile(t, s, zeichen);
            QVERIFY(gefunden >= 0);
            QVERIFY2(qt.horizontalAdvance(t.zellanzeige(gefunden, s)) == breiteste,
                     qPrintable(QStringLiteral("column %1: \"%2\" (%3) is not the widest (%4)")
                                    .arg(s)
                                    .arg(t.zellanzeige(gefunden, s))
                                    .arg(qt.horizontalAdvance(t.zellanzeige(gefunden, s)))
                                    .arg(breiteste)));
        }
    }
}

QTEST_MAIN(TestTabellenansicht)
#include "test_tabellenansicht.moc"
