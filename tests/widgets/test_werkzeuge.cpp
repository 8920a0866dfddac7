// The table view's tools and the chart window, headless.

#include "fixtures.h"
#include "tables/diagrammdaten.h"
#include "tables/schuelerbericht.h"
#include "widgets/bericht/berichtsdialog.h"
#include "widgets/diagramme/diagrammansicht.h"
#include "widgets/diagramme/diagrammfenster.h"
#include "start/startoptionen.h"
#include "tables/kalenderstufen.h"
#include "widgets/diagramme/kalenderansicht.h"
#include "tables/uebersichten.h"
#include "skriptdialoge.h"
#include "widgets/symbole.h"
#include "widgets/tabellen/tabellenansicht.h"
#include "widgets/tabellen/tabellendruck.h"
#include "tables/tabellenfilter.h"
#include "tables/tabellenmodell.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QGuiApplication>
#include <QMenu>
#include <QComboBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QStandardPaths>
#include <QSettings>
#include "widgets/tabellen/zeitraumfeld.h"
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QHelpEvent>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTest>

namespace {

Tagesergebnis tag(const QString& datum, qint64 aufg, qint64 richtig, const QString& zeit, qint64 fertig = 0)
{
    return tagesergebnis(datum, aufg, richtig, zeit, fertig);
}

// Anna: four days, Ben: two.
Statistiken statistiken()
{
    Schuelerstatistik anna;
    anna.Ergebnisse_alle_list = {tag("2026-03-10", 4, 3, " 2:30"), tag("2026-03-09", 0, 0, " 0:00"),
                                 tag("2026-03-08", 10, 10, "12:00", 1), tag("2026-03-07", 2, 1, " 0:45")};
    Schuelerstatistik ben;
    ben.Ergebnisse_alle_list = {tag("2026-03-10", 6, 3, " 1:00"), tag("2026-03-09", 8, 2, " 3:20")};
    return {{QStringLiteral("Anna"), anna}, {QStringLiteral("Ben"), ben}};
}

QStringList spalte(const TabellenAnsicht& a, int s)
{
    QStringList texte;
    for (int z = 0; z < a.filter()->rowCount(); ++z)
        texte << a.filter()->index(z, s).data().toString();
    return texte;
}

int pdfSeiten(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ")
               + pdf.count("/Type /Page/"));
}

struct Ansicht
{
    SkriptDialoge dialoge;
    std::unique_ptr<TabellenAnsicht> a;
    QStringList diagrammFuer;

    explicit Ansicht(const Datentabelle& t, bool sortierbar = true)
    {
        TabellenAnsicht::Optionen e;
        e.sortierbar = sortierbar;
        e.diagramm = [this](QWidget*, const QStringList& namen, const Zeitraum&) { diagrammFuer = namen; };
        a = std::make_unique<TabellenAnsicht>(t, e, dialoge, QStringLiteral("Übersicht Tagebuch"));
        a->resize(900, 500);
    }
};

} // namespace

class TestWerkzeuge : public QObject
{
    Q_OBJECT

private slots:
    void berichtszeitraumBleibtInDenGrenzen();
    void berichtsdialogMitBemerkungen();
    void spaltenPassenAuchImZeitraum();
    void spaltenPassenInProportionalschrift();
    void buecherwahlBeginntWoDieBuecherSind();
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
    void diagrammdaten();
    void diagrammReihen();
    void diagrammachse_data();
    void diagrammachse();
    void diagrammTageLesbar();
    void diagrammGezeichnetMitTooltip();
    void kalender();
    void kalenderlegende_data();
    void kalenderlegende();
    void symboleOhneSymbolthema();
    void diagrammFuerEineKlasse();
    void diagrammAlsBild();
    void kalenderZeigtJedenTag();
    void umlauteBleibenGanz();
};

void TestWerkzeuge::aktionenMitTastenUndTipps()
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

void TestWerkzeuge::suchenUndStatus()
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
    v.a->suchfeld()->clear();
    QCOMPARE(v.a->filter()->rowCount(), 4);
    QVERIFY(leer->isHidden());
}

void TestWerkzeuge::ersteSpalteBleibtStehen()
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
    QTableView* tabelle = v.a->tabelle();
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

void TestWerkzeuge::spaltentitelBleibenGanz_data()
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
void TestWerkzeuge::spaltentitelBleibenGanz()
{
    QFETCH(Datentabelle, tabelle);
    for (int zoom : {0, 3}) {
        TabellenAnsicht::schriftAendern(zoom);
        Ansicht v(tabelle);
        v.a->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.a.get()));
        QTableView* t = v.a->tabelle();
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

void TestWerkzeuge::sortierenImKreis()
{
    Ansicht v(tagebuchTabelle(statistiken()));
    QHeaderView* kopf = v.a->tabelle()->horizontalHeader();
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

void TestWerkzeuge::exportNimmtGezeigteZeilen()
{
    TestOrdner o;
    Ansicht v(tagebuchTabelle(statistiken()));
    v.a->suchfeld()->setText(QStringLiteral("2026-03-0"));
    v.a->kopfGeklickt(2); // Ben ascending: blank, blank, 8
    QCOMPARE(v.a->filter()->rowCount(), 3);

    v.dialoge.dateien.push_back(o.datei("t.csv"));
    v.a->alsCsvSpeichern();
    QCOMPARE(o.lesen("t.csv"), QByteArray("Datum,Anna,Ben\r\n"
                                          "2026-03-08,\" 10 ( 100.0%, 12:00)\",\r\n"
                                          "2026-03-07,\"  2 ( 50.0%,  0:45)\",\r\n"
                                          "2026-03-09,,\"  8 ( 25.0%,  3:20)\"\r\n")); // a blank cell is empty
    v.a->tabelle()->selectAll();
    v.a->auswahlKopieren();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Datum\tAnna\tBen\n"
                                                               "2026-03-08\t 10 ( 100.0%, 12:00)\t \n"
                                                               "2026-03-07\t  2 ( 50.0%,  0:45)\t \n"
                                                               "2026-03-09\t \t  8 ( 25.0%,  3:20)\n"));
}

void TestWerkzeuge::auswahlSummeUndMittelwert()
{
    Ansicht v(tagebuchTabelle(statistiken()));
    auto* auswahl = v.a->tabelle()->selectionModel();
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
        k.a->tabelle()->selectionModel()->select(k.a->filter()->index(z, 1), QItemSelectionModel::Select);
    QVERIFY2(k.a->statusText().endsWith(QStringLiteral("Summe: 2683,3  ·  Mittelwert: 894,4")),
             qPrintable(k.a->statusText()));
}

void TestWerkzeuge::pdfUndDrucken()
{
    TestOrdner o;
    Statistiken lang = statistiken();
    for (int i = 0; i < 300; ++i)
        lang[0].second.Ergebnisse_alle_list << tag(QDate(2026, 3, 6).addDays(-i).toString(Qt::ISODate), 5, 4, " 1:00");
    Ansicht kurz(tagebuchTabelle(statistiken()));
    Ansicht viele(tagebuchTabelle(lang));

    kurz.dialoge.dateien.push_back(o.datei("kurz"));
    kurz.a->alsPdfSpeichern();
    const QByteArray pdf = o.lesen("kurz.pdf");
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdfSeiten(pdf), 1);

    viele.dialoge.drucker.push_back(o.datei("lang.pdf"));
    viele.a->drucken();
    QCOMPARE(viele.dialoge.boxen, QStringList{"drucken"});
    const int seiten = pdfSeiten(o.lesen("lang.pdf"));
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
    const int klassenseiten = pdfSeiten(o.lesen("klasse.pdf"));
    QVERIFY2(klassenseiten >= 5, qPrintable(QString::number(klassenseiten)));

    // The print preview shows the same pages.
    breit.dialoge.drucker.push_back(o.datei("vorschau.pdf"));
    breit.a->findChild<QAction*>(QStringLiteral("druckvorschau"))->trigger();
    QCOMPARE(breit.dialoge.boxen.last(), QStringLiteral("vorschau|Übersicht Tagebuch"));
    QCOMPARE(pdfSeiten(o.lesen("vorschau.pdf")), klassenseiten);

    // Every page says which it is of how many, counted over all groups of
    // columns, as the reader of the printed pages sees it.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), o.datei("klasse.pdf"), QStringLiteral("-")});
    QVERIFY2(pdftotext.waitForFinished(30000) && pdftotext.exitCode() == 0, "pdftotext (poppler-utils) is needed");
    const QStringList seitenTexte = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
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
    pdftotext.start(QStringLiteral("pdftotext"), {o.datei("kennzahlen.pdf"), QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QStringList kennzahlenseiten = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    const qsizetype gruppen = kennzahlenseiten.join(QString()).count(QStringLiteral("Übungsbuch"));
    QVERIFY2(gruppen >= 4 && kennzahlenseiten.size() * 2 <= gruppen + 1,
             qPrintable(QStringLiteral("%1 groups on %2 pages").arg(gruppen).arg(kennzahlenseiten.size())));
}

void TestWerkzeuge::tabellenstuecke_data()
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

void TestWerkzeuge::tabellenstuecke()
{
    QFETCH(qsizetype, zeilen);
    QFETCH(int, gruppen);
    QFETCH(QList<Tabellenstueck>, stuecke);
    QCOMPARE(tabelleAnordnen(zeilen, gruppen, 100, 500, 10), stuecke);
}

void TestWerkzeuge::spaltengruppen_data()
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

void TestWerkzeuge::spaltengruppen()
{
    QFETCH(QList<qreal>, breiten);
    QFETCH(qreal, seite);
    QFETCH(QList<QList<int>>, gruppen);
    QCOMPARE(::spaltengruppen(breiten, seite), gruppen);
}

// The diary's period, chosen with the keys: the rows of those days only, in
// the status bar, the copy, both CSV kinds, the long form, the print and the
// chart; kept for the user.
void TestWerkzeuge::zeitraumImTagebuch()
{
    TestOrdner o;
    QSettings einstellungen(o.datei("einstellungen.ini"), QSettings::IniFormat);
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
    QCOMPARE(o.lesen("teil.csv").count('\n'), 6); // the title row and five days
    a->tageswerteSpeichern();
    QCOMPARE(langformZeitraum, a->zeitraum());
    QVERIFY(!o.lesen("tage.csv").contains("2026-03-06"));
    QVERIFY(o.lesen("tage.csv").contains("2026-03-05"));
    a->diagrammOeffnen();
    QCOMPARE(diagrammZeitraum, a->zeitraum());
    a->alsPdfSpeichern();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {o.datei("teil.pdf"), QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString gedruckt = QString::fromUtf8(pdftotext.readAllStandardOutput());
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
void TestWerkzeuge::sucheFindetSchueler()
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
        QVERIFY(a.tabelle()->columnWidth(2) >= a.tabelle()->horizontalHeader()->sectionSizeHint(2));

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
void TestWerkzeuge::kontextmenueMitTasten()
{
    Ansicht v(tagebuchTabelle(statistiken()));
    v.a->show();
    QVERIFY(QTest::qWaitForWindowActive(v.a.get()));
    QTableView* tabelle = v.a->tabelle();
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

void TestWerkzeuge::schriftgroesseFuerDieSitzung()
{
    Ansicht eins(tagebuchTabelle(statistiken()));
    const qreal vorher = eins.a->tabelle()->font().pointSizeF();
    const int breiteVorher = eins.a->tabelle()->columnWidth(1);
    eins.a->findChild<QAction*>(QStringLiteral("groesser"))->trigger();
    eins.a->findChild<QAction*>(QStringLiteral("groesser"))->trigger();
    QCOMPARE(eins.a->tabelle()->font().pointSizeF(), vorher + 2);
    QVERIFY(eins.a->tabelle()->columnWidth(1) > breiteVorher);
    // A view made later (after a refresh) keeps the size.
    Ansicht zwei(kennzahlenTabelle(statistiken()));
    QCOMPARE(zwei.a->tabelle()->font().pointSizeF(), vorher + 2);
    zwei.a->findChild<QAction*>(QStringLiteral("kleiner"))->trigger();
    QCOMPARE(eins.a->tabelle()->font().pointSizeF(), vorher + 1);
    TabellenAnsicht::schriftAendern(-TabellenAnsicht::schriftzusatz());
    QCOMPARE(eins.a->tabelle()->font().pointSizeF(), vorher);
}

// A diary from the year 2 has 740,000 rows. A new text size sets the height
// of all of them at once: the header does not announce 740,000 single
// changes (each of which the fixed first column used to follow, for minutes),
// and the first column's rows still line up with the table's.
void TestWerkzeuge::schriftgroesseBeiSehrVielenZeilen()
{
    Schuelerstatistik s;
    const QDate heute(2026, 12, 15);
    const int tage = int(QDate(2, 1, 1).daysTo(heute)) + 1;
    s.Ergebnisse_alle_list.reserve(tage);
    for (int k = 0; k < tage; ++k)
        s.Ergebnisse_alle_list.append(Tagesergebnis{heute.addDays(-k), k % 7, k % 5, k % 60, 0, 0});
    Ansicht v(tagebuchTabelle({{QStringLiteral("Anna"), s}}));
    QCOMPARE(v.a->filter()->rowCount(), tage);
    QTableView* tabelle = v.a->tabelle();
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

void TestWerkzeuge::diagrammAusDerAuswahl()
{
    Ansicht v(tagebuchTabelle(statistiken()));
    v.a->findChild<QAction*>(QStringLiteral("diagramm"))->trigger();
    QCOMPARE(v.diagrammFuer, (QStringList{"Anna", "Ben"}));
    v.a->tabelle()->selectionModel()->select(v.a->filter()->index(1, 2), QItemSelectionModel::Select);
    v.a->diagrammOeffnen();
    QCOMPARE(v.diagrammFuer, QStringList{"Ben"});
}

void TestWerkzeuge::diagrammdaten()
{
    const auto reihen = ::diagrammdaten(statistiken(), {QStringLiteral("Ben"), QStringLiteral("Anna")}, 2);
    QCOMPARE(reihen.size(), 2);
    QCOMPARE(reihen[0].name, QStringLiteral("Ben"));
    QCOMPARE(reihen[0].punkte.size(), 2);
    QCOMPARE(reihen[0].punkte[0], (Diagrammpunkt{QDate(2026, 3, 9), 8, 25.0, 3 + 20.0 / 60}));
    QCOMPARE(reihen[1].punkte.size(), 2); // Anna's last two days
    QCOMPARE(reihen[1].punkte[0].anteilRichtig, std::optional<double>()); // no tasks that day
    QCOMPARE(reihen[1].punkte[1].minuten, 2.5);
    QCOMPARE(::diagrammdaten(statistiken(), {QStringLiteral("Anna")}, 0)[0].punkte.size(), 4);
}

void TestWerkzeuge::diagrammReihen()
{
    SkriptDialoge dialoge;
    Diagrammfenster f(statistiken(), {QStringLiteral("Anna"), QStringLiteral("Ben")}, dialoge);
    f.setZeitraum(Diagrammfenster::Tage7);
    const Tagesdiagramm& balken = f.aufgaben()->diagramm();
    QCOMPARE(balken.reihen.size(), 2);
    QCOMPARE(balken.reihen[0].name, QStringLiteral("Anna"));
    QVERIFY(!balken.linien);
    const auto werte = [](const Tagesdiagramm& d, int reihe) {
        QList<double> w;
        for (const auto& wert : tageswerte(d, reihe))
            w << wert.value_or(-1);
        return w;
    };
    QCOMPARE(werte(balken, 0), (QList<double>{2, 10, 0, 4}));
    QCOMPARE(werte(balken, 1), (QList<double>{-1, -1, 8, 6}));

    f.setLinien(true);
    const Tagesdiagramm& anteil = f.anteil()->diagramm();
    QVERIFY(anteil.linien);
    QCOMPARE(anteil.reihen.size(), 2);
    QCOMPARE(werte(anteil, 0), (QList<double>{50, 100, -1, 75})); // the day without tasks has no share
    QCOMPARE(anteil.hoechstwert, std::optional<double>(100));
    QCOMPARE(werte(f.zeit()->diagramm(), 1).value(2), 3 + 20.0 / 60);

    f.setGewaehlt({QStringLiteral("Ben")});
    QCOMPARE(f.aufgaben()->diagramm().reihen.size(), 1);
    QCOMPARE(f.findChildren<Kalenderansicht*>().size(), 1);

    TestOrdner o;
    dialoge.dateien.push_back(o.datei("bild"));
    f.alsPngSpeichern();
    QImage bild(o.datei("bild.png"));
    QVERIFY(!bild.isNull() && bild.width() > 100);
}

void TestWerkzeuge::kalender()
{
    const Statistiken st = statistiken();
    Kalenderansicht k(QStringLiteral("Anna"), st[0].second, QDate(2026, 3, 10));
    k.resize(k.sizeHint());
    QCOMPARE(k.stufe(QDate(2026, 3, 9)), 0);
    QCOMPARE(k.stufe(QDate(2026, 3, 8)), 4); // the busiest day
    QCOMPARE(k.stufe(QDate(2026, 3, 7)), 1);
    QCOMPARE(k.stufe(QDate(2025, 3, 10)), 0);
    QCOMPARE(k.tooltip(QDate(2026, 3, 8)),
             QStringLiteral("Sonntag, 8. März 2026\n10 Aufgaben, 10 richtig (100,0 %)\nZeit 12:00 · fertig 1"));
    QCOMPARE(k.tooltip(QDate(2026, 1, 1)), QStringLiteral("Donnerstag, 1. Januar 2026\nkeine Aufzeichnung"));
    // Every day of the shown year is found under its own square.
    int gefunden = 0;
    for (int x = 0; x < k.width(); x += 2) {
        for (int y = 0; y < k.height(); y += 2)
            gefunden += k.tagBei(QPoint(x, y)) == QDate(2026, 3, 8);
    }
    QVERIFY(gefunden > 0);
    QVERIFY(!k.tagBei(QPoint(1, 1)).isValid());
}

void TestWerkzeuge::kalenderlegende_data()
{
    QTest::addColumn<int>("meiste");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "(0 · 1 Aufgaben am Tag)";
    QTest::newRow("2") << 2 << "(0 · 1 · 2 Aufgaben am Tag)";
    QTest::newRow("4") << 4 << "(0 · 1 · 2 · 3 · 4 Aufgaben am Tag)";
    QTest::newRow("10") << 10 << "(0 · 1–2 · 3–5 · 6–7 · 8–10 Aufgaben am Tag)";
    QTest::newRow("97") << 97 << "(0 · 1–24 · 25–48 · 49–72 · 73–97 Aufgaben am Tag)";
    QTest::newRow("118") << 118 << "(0 · 1–29 · 30–59 · 60–88 · 89–118 Aufgaben am Tag)";
}

// The legend says which numbers each shade stands for: every day from 1 to
// the busiest is drawn in the shade whose range holds it, and the legend's
// squares have the days' colours.
void TestWerkzeuge::kalenderlegende()
{
    QFETCH(int, meiste);
    QFETCH(QString, text);
    const QDate bis(2026, 12, 15);
    Schuelerstatistik s;
    for (int n = meiste; n >= 1; --n)
        s.Ergebnisse_alle_list << tag(bis.addDays(n - meiste).toString(Qt::ISODate), n, n, " 0:01");
    Kalenderansicht k(QStringLiteral("Anna"), s, bis);
    k.resize(k.sizeHint());
    QCOMPARE(k.legendentext(), text);
    const QStringList bereiche = k.stufentexte();
    for (int n = 1; n <= meiste; ++n) {
        const QDate d = bis.addDays(n - meiste);
        if (d < bis.addDays(-300))
            continue; // before the calendar's year
        const QString b = bereiche[k.stufe(d)];
        const int von = b.section(u'–', 0, 0).toInt();
        const int bisN = b.contains(u'–') ? b.section(u'–', 1).toInt() : von;
        QVERIFY2(von <= n && n <= bisN, qPrintable(QStringLiteral("%1 tasks in shade %2 (%3)").arg(n).arg(k.stufe(d)).arg(b)));
    }
    const QImage bild = k.grab().toImage();
    for (int stufe = 0; stufe < 5; ++stufe) {
        const QDate beispiel = [&] {
            for (QDate d = bis.addDays(-300); d <= bis; d = d.addDays(1))
                if (k.stufe(d) == stufe)
                    return d;
            return QDate();
        }();
        if (!beispiel.isValid())
            continue;
        QCOMPARE(bild.pixelColor(k.legendenfeld(stufe).center() * bild.devicePixelRatio()),
                 bild.pixelColor(k.tagesfeld(beispiel).center() * bild.devicePixelRatio()));
    }
    QVERIFY(k.legendenfeld(4).bottom() < k.height());
}

void TestWerkzeuge::symboleOhneSymbolthema()
{
    // Without a desktop icon theme (as here) every toolbar picture is the
    // program's own, at both sizes, and no two look alike.
    QIcon::setThemeName(QStringLiteral("keines"));
    QSet<qint64> bilder;
    for (const char* name : {"edit-copy", "document-save", "x-office-spreadsheet", "document-print", "application-pdf",
                             "zoom-in", "zoom-out", "office-chart-bar", "edit-find"}) {
        const QIcon i = symbol(QString::fromLatin1(name));
        QVERIFY2(!i.isNull(), name);
        const QImage klein = i.pixmap(22).toImage();
        QCOMPARE(klein.size(), QSize(22, 22));
        QVERIFY2(!i.pixmap(32).isNull(), name);
        bilder.insert(qHashBits(klein.constBits(), size_t(klein.sizeInBytes())));
    }
    QCOMPARE(bilder.size(), 9);
}

// n students with a day each.
Statistiken klasse(int n)
{
    Statistiken s;
    for (int i = 0; i < n; ++i)
        s.append({QStringLiteral("Schüler %1").arg(i, 2, 10, QChar(u'0')),
                  Schuelerstatistik{{}, 0, {tag("2026-03-10", i + 1, i, " 1:00")}, 0, 0, {}, 0, 0, 0, {}, {}, {}}});
    return s;
}

// The students' names, in the order of the statistics.
QStringList namenVon(const Statistiken& s)
{
    QStringList namen;
    for (const auto& [name, st] : s)
        namen << name;
    return namen;
}

void TestWerkzeuge::diagrammachse_data()
{
    QTest::addColumn<double>("groesster");
    QTest::addColumn<double>("ende");
    QTest::addColumn<double>("schritt");
    QTest::addColumn<QString>("beschriftung");
    QTest::newRow("nothing") << 0.0 << 1.0 << 0.2 << "0,0 0,2 0,4 0,6 0,8 1,0";
    QTest::newRow("one task") << 1.0 << 1.0 << 1.0 << "0 1";
    QTest::newRow("three tasks: steps of one") << 3.0 << 3.0 << 1.0 << "0 1 2 3";
    QTest::newRow("seven tasks: whole steps") << 7.0 << 8.0 << 2.0 << "0 2 4 6 8";
    QTest::newRow("twelve") << 12.0 << 12.0 << 2.0 << "0 2 4 6 8 10 12";
    QTest::newRow("a round largest value") << 100.0 << 100.0 << 20.0 << "0 20 40 60 80 100";
    QTest::newRow("118") << 118.0 << 120.0 << 20.0 << "0 20 40 60 80 100 120";
    QTest::newRow("half a minute") << 0.5 << 0.5 << 0.1 << "0,0 0,1 0,2 0,3 0,4 0,5";
    QTest::newRow("thousands, grouped") << 4200.0 << 5000.0 << 1000.0 << "0 1.000 2.000 3.000 4.000 5.000";
}

// The value axis ends at a round number at or above the largest value, in
// about five round steps, labelled as German writes the numbers.
void TestWerkzeuge::diagrammachse()
{
    QFETCH(double, groesster);
    const Diagrammachse a = schoeneAchse(groesster);
    QTEST(a.ende, "ende");
    QTEST(a.schritt, "schritt");
    QTEST(achsenbeschriftungen(a).join(u' '), "beschriftung");
}

// However many days and however narrow: the dates under the days never
// overlap, stay inside the chart, and the newest day is always named.
void TestWerkzeuge::diagrammTageLesbar()
{
    QImage bild(1200, 400, QImage::Format_ARGB32);
    for (int tage : {1, 7, 30, 90, 365, 1500}) {
        Tagesdiagramm d;
        Diagrammreihe r{QStringLiteral("Anna"), {}};
        const QDate bis(2026, 12, 15);
        for (int i = tage - 1; i >= 0; --i)
            r.punkte << Diagrammpunkt{bis.addDays(-i), i % 5, std::nullopt, 1};
        d.reihen = {r};
        d.wert = [](const Diagrammpunkt& p) { return std::optional<double>(double(p.aufgaben)); };
        d.schrift = QFont(QStringLiteral("DejaVu Sans"), 10);
        for (int breite : {300, 600, 1200}) {
            const QRectF flaeche(0, 0, breite, 400);
            const Diagrammaufteilung a(d, flaeche, &bild);
            const auto b = a.beschriftungen();
            QVERIFY(!b.isEmpty());
            QCOMPARE(b.last().text, bis.toString(tage > 350 ? QStringLiteral("dd.MM.yy") : QStringLiteral("dd.MM.")));
            for (qsizetype i = 0; i < b.size(); ++i) {
                QVERIFY2(flaeche.contains(b[i].feld), qPrintable(QStringLiteral("%1 days, %2 px").arg(tage).arg(breite)));
                if (i > 0)
                    QVERIFY2(b[i - 1].feld.right() < b[i].feld.left(),
                             qPrintable(QStringLiteral("%1 days, %2 px: %3 and %4").arg(tage).arg(breite).arg(b[i - 1].text, b[i].text)));
            }
        }
    }
}

// The chart as drawn: each student's bar in the student's colour where the
// layout puts that day, and the tooltip of the day under the pointer.
void TestWerkzeuge::diagrammGezeichnetMitTooltip()
{
    SkriptDialoge dialoge;
    Diagrammfenster f(statistiken(), {QStringLiteral("Anna"), QStringLiteral("Ben")}, dialoge);
    f.setZeitraum(Diagrammfenster::Tage7);
    Diagrammansicht* ansicht = f.aufgaben();
    ansicht->resize(800, 400);
    const QImage bild = ansicht->grab().toImage();
    const Diagrammaufteilung a(ansicht->diagramm(), ansicht->rect(), ansicht);
    QCOMPARE(a.tage().size(), 4);
    // 8 March: Anna's 10 tasks, the left one of the day's two bars.
    const qreal spalte = a.zeichenflaeche().width() / 4;
    const QPointF anna(a.x(1) - spalte * 0.2, a.y(5));
    const QPointF ben(a.x(2) + spalte * 0.2, a.y(4));
    QCOMPARE(bild.pixelColor((anna * bild.devicePixelRatio()).toPoint()).rgb(), diagrammfarbe(0).rgb());
    QCOMPARE(bild.pixelColor((ben * bild.devicePixelRatio()).toPoint()).rgb(), diagrammfarbe(1).rgb());
    QCOMPARE(ansicht->tooltipBei(QPoint(int(a.x(3)), int(a.y(1)))),
             QStringLiteral("Dienstag, 10. März 2026\nAnna: 4 Aufgaben\nBen: 6 Aufgaben"));
    QCOMPARE(ansicht->tooltipBei(QPoint(2, 2)), QString());
    f.reiter()->setCurrentIndex(Diagrammfenster::Anteil);
    f.anteil()->resize(800, 400);
    const Diagrammaufteilung b(f.anteil()->diagramm(), f.anteil()->rect(), f.anteil());
    QCOMPARE(f.anteil()->tooltipBei(QPoint(int(b.x(0)), int(b.y(50)))),
             QStringLiteral("Samstag, 7. März 2026\nAnna: 50 %\nBen: -"));

    // The tooltip as the pointer resting there shows it.
    f.reiter()->setCurrentIndex(Diagrammfenster::Aufgaben);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const Diagrammaufteilung gezeigt(ansicht->diagramm(), ansicht->rect(), ansicht);
    const QPoint punkt(int(gezeigt.x(3)), int(gezeigt.y(1)));
    QHelpEvent hilfe(QEvent::ToolTip, punkt, ansicht->mapToGlobal(punkt));
    QApplication::sendEvent(ansicht, &hilfe);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Dienstag, 10. März 2026\nAnna: 4 Aufgaben\nBen: 6 Aufgaben"));
}

void TestWerkzeuge::diagrammFuerEineKlasse()
{
    // Thirty series keep apart: colour and line style never repeat together,
    // and no colour is pale.
    QSet<QPair<QRgb, int>> stile;
    for (int i = 0; i < 30; ++i) {
        stile.insert({diagrammfarbe(i).rgb(), int(diagrammlinie(i))});
        QVERIFY2(diagrammfarbe(i).lightness() < 200, qPrintable(diagrammfarbe(i).name()));
    }
    QCOMPARE(stile.size(), 30);

    SkriptDialoge dialoge;
    const Statistiken s = klasse(30);
    const QStringList alle = namenVon(s);
    Diagrammfenster f(s, alle, dialoge);
    f.setLinien(true);
    QCOMPARE(f.aufgaben()->diagramm().reihen.size(), 30);
    QCOMPARE(diagrammfarbe(11), diagrammfarbe(1));
    QCOMPARE(diagrammlinie(11), Qt::DashLine);
    QCOMPARE(f.hinweis(), QString());
    // Thirty names do not fit a legend: the tick list shows each one's colour
    // and line instead, and the window fits the screen.
    QVERIFY(!f.aufgaben()->diagramm().legende);
    for (int i = 0; i < f.schuelerliste()->count(); ++i)
        QVERIFY(!f.schuelerliste()->item(i)->icon().isNull());
    QVERIFY(f.width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    QVERIFY(f.height() <= QGuiApplication::primaryScreen()->availableGeometry().height());
    f.setGewaehlt(alle.mid(0, 3));
    QVERIFY(f.aufgaben()->diagramm().legende);
    QVERIFY(!Diagrammaufteilung(f.aufgaben()->diagramm(), f.aufgaben()->rect(), f.aufgaben()).legendeRechts());
    QVERIFY(f.schuelerliste()->item(5)->icon().isNull());

    // Nothing selected in the diary: the first five, and the window says so.
    Ansicht v(tagebuchTabelle(s));
    v.a->diagrammOeffnen();
    QCOMPARE(v.diagrammFuer, alle.mid(0, 5));
    Diagrammfenster fuenf(s, v.diagrammFuer, dialoge);
    QCOMPARE(fuenf.hinweis(), QStringLiteral("Gezeigt: 5 von 30 Schülern. Weitere oben ankreuzen."));
}

// The saved picture says what it shows (title, students, period), names
// every student with the series' colour even where the window's legend has no
// room, and has the screen's pixels.
void TestWerkzeuge::diagrammAlsBild()
{
    SkriptDialoge dialoge;
    const Statistiken s = klasse(14);
    const QStringList alle = namenVon(s);
    Diagrammfenster f(s, alle, dialoge);
    f.resize(1000, 700);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.setZeitraum(Diagrammfenster::Tage7);
    QVERIFY(!f.aufgaben()->diagramm().legende); // fourteen: no room in the chart

    Bildkopf kopf = f.bildkopf();
    QCOMPARE(kopf.titel, QStringLiteral("Bearbeitete Aufgaben pro Tag"));
    // A line breaks between names, never inside one.
    QCOMPARE(kopf.schueler, QStringLiteral("Schüler: ") + alle.join(QStringLiteral(", ")).replace(QStringLiteral("r "), QStringLiteral("r\u00a0")));
    QCOMPARE(kopf.zeitraum, QStringLiteral("Zeitraum: Letzte 7 Tage (2026-03-10 bis 2026-03-10)"));

    TestOrdner o;
    dialoge.dateien.push_back(o.datei("aufgaben"));
    f.alsPngSpeichern();
    const QImage bild(o.datei("aufgaben.png"));
    QVERIFY(!bild.isNull());
    if (qEnvironmentVariableIsSet("KORVANTA_BILDER"))
        bild.save(qEnvironmentVariable("KORVANTA_BILDER") + QStringLiteral("/diagramm.png"));
    const qreal verhaeltnis = f.devicePixelRatioF();
    // As wide as the chart on screen and its margins, in the screen's pixels.
    QCOMPARE(bild.width(), qRound((f.aufgaben()->width() + 32) * verhaeltnis));
    QVERIFY(bild.height() > f.aufgaben()->height() * verhaeltnis);
    // Below the chart, the legend holds each of the ten colours.
    QSet<QRgb> farben;
    const int legendeAb = bild.height() - int(90 * verhaeltnis);
    for (int y = legendeAb; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            farben.insert(bild.pixel(x, y) & 0xffffff);
    for (int i = 0; i < 10; ++i)
        QVERIFY2(farben.contains(diagrammfarbe(i).rgb() & 0xffffff), qPrintable(diagrammfarbe(i).name()));

    // The calendar: its own head, the 53 weeks shown (from a Monday).
    f.reiter()->setCurrentIndex(Diagrammfenster::Kalender);
    kopf = f.bildkopf();
    QCOMPARE(kopf.titel, QStringLiteral("Übungskalender"));
    QCOMPARE(kopf.zeitraum, QStringLiteral("Zeitraum: 2025-03-10 bis 2026-03-10"));
    QVERIFY(f.bild().height() > f.findChild<Kalenderansicht*>()->height() * 14 * verhaeltnis);

    // A folder in the way: the box says so, nothing else is written.
    QVERIFY(QDir(o.pfad()).mkdir(QStringLiteral("ordner.png")));
    dialoge.dateien.push_back(o.datei("ordner.png"));
    f.alsPngSpeichern();
    QVERIFY2(dialoge.boxen.last().startsWith(QStringLiteral("info|Diagramm als PNG speichern|")),
             qPrintable(dialoge.boxen.last()));
}

void TestWerkzeuge::kalenderZeigtJedenTag()
{
    const Statistiken st = statistiken();
    Kalenderansicht k(QStringLiteral("Anna"), st[0].second, QDate(2026, 3, 10));
    QCOMPARE(k.minimumSizeHint(), k.sizeHint());
    const auto monate = monatsbeschriftungen(Kalenderansicht::ersterTag(QDate(2026, 3, 10)), QDate(2026, 3, 10));
    QCOMPARE(monate.size(), 13);
    QCOMPARE(monate.last().text, QStringLiteral("Mär"));

    // Several students ticked: every calendar keeps its full height in the
    // page, which scrolls instead.
    SkriptDialoge dialoge;
    const Statistiken s = klasse(8);
    const QStringList alle = namenVon(s);
    Diagrammfenster f(s, alle, dialoge);
    f.reiter()->setCurrentIndex(3);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const auto kalender = f.findChildren<Kalenderansicht*>();
    QCOMPARE(kalender.size(), 8);
    for (auto* einer : kalender)
        QCOMPARE(einer->height(), einer->sizeHint().height());
}

void TestWerkzeuge::umlauteBleibenGanz()
{
    // Rows of lists and tables are taller than the umlauts with their dots,
    // also when the screen is scaled (this test runs again with
    // QT_SCALE_FACTOR=2).
    SkriptDialoge dialoge;
    Statistiken s = klasse(3);
    s[0].first = QStringLiteral("Özlem");
    s[1].first = QStringLiteral("Ärger Üß");
    Diagrammfenster f(s, {QStringLiteral("Özlem")}, dialoge);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QListWidget* liste = f.schuelerliste();
    const int noetig = liste->fontMetrics().boundingRect(QStringLiteral("ÄÖÜäöüßg")).height();
    for (int i = 0; i < liste->count(); ++i)
        QVERIFY2(liste->visualItemRect(liste->item(i)).height() >= noetig + 2,
                 qPrintable(QString::number(liste->visualItemRect(liste->item(i)).height())));

    Ansicht v(tagebuchTabelle(s));
    v.a->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.a.get()));
    QTableView* tabelle = v.a->tabelle();
    const int zeile = tabelle->fontMetrics().boundingRect(QStringLiteral("ÄÖÜäöüßg")).height();
    QVERIFY(tabelle->rowHeight(0) >= zeile + 2);
    const int kopf = tabelle->horizontalHeader()->fontMetrics().boundingRect(QStringLiteral("ÄÖÜäöüßg")).height();
    QVERIFY(tabelle->horizontalHeader()->height() >= kopf + 2);
}

// The report dialog's "Von … bis …": dates typed as a user types them never
// give a period that ends before it begins or is longer than ten years.
void TestWerkzeuge::berichtszeitraumBleibtInDenGrenzen()
{
    Berichtsdialog dialog({QStringLiteral("Anna")}, QDate(2026, 12, 15));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.zeitraumwahl()->setCurrentIndex(dialog.zeitraumwahl()->findText(QStringLiteral("Von … bis …")));
    auto* von = dialog.findChild<QDateEdit*>(QStringLiteral("berichtVon"));
    auto* bis = dialog.findChild<QDateEdit*>(QStringLiteral("berichtBis"));
    QVERIFY(von && bis && von->isEnabled());
    const auto tippen = [](QDateEdit* feld, const QString& datum) {
        feld->activateWindow();
        feld->setFocus();
        // The day selected, as a double click selects it.
        QTest::keyClick(feld, Qt::Key_Home);
        QTest::keyClick(feld, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(feld, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(feld, datum); // each part full, the next one comes
        QTest::keyClick(feld, Qt::Key_Enter);
    };
    // A beginning 26 years back: the end follows to ten years after it.
    tippen(von, QStringLiteral("01012000"));
    auto z = dialog.wahl().zeitraum;
    QCOMPARE(z.von.value_or(QDate()), QDate(2000, 1, 1));
    QCOMPARE(z.bis.value_or(QDate()), QDate(2000, 1, 1).addDays(kBerichtHoechstensTage - 1));
    // An end before the beginning: the beginning follows.
    tippen(bis, QStringLiteral("15061999"));
    z = dialog.wahl().zeitraum;
    QCOMPARE(z.bis.value_or(QDate()), QDate(1999, 6, 15));
    QCOMPARE(z.von.value_or(QDate()), QDate(1999, 6, 15));
}

// A diary opened on a period (kept from the last session) whose students'
// longest cells lie on days outside it: every cell still fits its column,
// those shown and, with every day shown, all the others.
// Where the cells' font is not fixed-pitch, the cell with the most
// characters is not the widest: every cell still fits its column. (Runs
// with "monospace" made proportional, as test_werkzeuge_proportional.)
void TestWerkzeuge::spaltenPassenInProportionalschrift()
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
    QTableView* tabelle = v.a->tabelle();
    if (QFontInfo(tabelle->font()).fixedPitch())
        QSKIP("the cells' font is fixed-pitch here (test_werkzeuge_proportional makes it proportional)");
    for (int r = 0; r < v.a->filter()->rowCount(); ++r) {
        const QModelIndex zelle = v.a->filter()->index(r, 1);
        QVERIFY2(tabelle->sizeHintForIndex(zelle).width() <= tabelle->columnWidth(1),
                 qPrintable(QStringLiteral("%1: %2 > %3")
                                .arg(zelle.data().toString())
                                .arg(tabelle->sizeHintForIndex(zelle).width())
                                .arg(tabelle->columnWidth(1))));
    }
}

void TestWerkzeuge::spaltenPassenAuchImZeitraum()
{
    const QDate heute(2026, 3, 10);
    Schuelerstatistik s;
    s.Ergebnisse_alle_list = {tag("2026-03-10", 15, 12, " 1:00"), tag("2026-01-05", 1234, 1234, "123:45")};
    TestOrdner o;
    QSettings einstellungen(o.datei("einstellungen.ini"), QSettings::IniFormat);
    einstellungen.setValue(QStringLiteral("tagebuch/zeitraum"), int(Zeitraumwahl::Letzte7Tage));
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
            if (a.tabelle()->sizeHintForIndex(zelle).width() > a.tabelle()->columnWidth(1))
                return false;
        }
        return true;
    };
    QVERIFY(allePassen());
    a.zeitraumfeld()->auswahl()->setCurrentIndex(0); // every day
    QCOMPARE(a.filter()->rowCount(), 2);
    QVERIFY(allePassen());
}

// The report dialog for two students: each period says its dates, a remark
// of two lines is typed for the first student (Enter starts the second
// line), Tab goes on to the next student's, and Ctrl+Enter saves one PDF per
// student.
void TestWerkzeuge::berichtsdialogMitBemerkungen()
{
    Berichtsdialog dialog({QStringLiteral("Cleo"), QStringLiteral("Anna")}, QDate(2026, 12, 15));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList zeitraeume;
    for (int i = 0; i < dialog.zeitraumwahl()->count(); ++i)
        zeitraeume << dialog.zeitraumwahl()->itemText(i);
    QCOMPARE(zeitraeume, (QStringList{"Letzte 4 Wochen (18.11.2026 – 15.12.2026)", "Letzter Monat (16.11.2026 – 15.12.2026)",
                                      "Letzte 3 Monate (16.09.2026 – 15.12.2026)", "Von … bis …"}));
    auto* erste = dialog.findChild<QPlainTextEdit*>(QStringLiteral("bemerkung0"));
    QVERIFY(erste);
    QCOMPARE(erste->accessibleName(), QStringLiteral("Bemerkung für Cleo"));
    // Room for more than one line.
    QVERIFY(erste->height() >= 2 * erste->fontMetrics().lineSpacing());
    dialog.activateWindow();
    erste->setFocus();
    // Typed key by key, umlauts as a German keyboard sends them.
    const auto tippen = [](const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    tippen(QStringLiteral("Übt fleißig."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    tippen(QStringLiteral("Weiter so!"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("bemerkung1"));
    tippen(QStringLiteral("Bitte öfter üben."));
    QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("pdfJeSchueler"))->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const Berichtswahl w = dialog.wahl();
    QCOMPARE(w.ausgabe, Berichtswahl::Ausgabe::PdfJeSchueler);
    QCOMPARE(w.bemerkungen, (QStringList{"Übt fleißig.\nWeiter so!", "Bitte öfter üben."}));
}

// The book chooser opens in the folder the program was started in, but
// never in the program's own hidden data folder (a start from the menu).
void TestWerkzeuge::buecherwahlBeginntWoDieBuecherSind()
{
    TestOrdner o;
    const QByteArray vorher = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", o.datei("daten").toUtf8());
    const QString eigener = benutzerordner();
    QVERIFY(QDir().mkpath(eigener));
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString erwartet = QFileInfo(dokumente).isDir() ? dokumente : QDir::homePath();
    const QString ausDemMenue = QtDialoge::buchstartordner(eigener);
    const QString ausDerKlasse = QtDialoge::buchstartordner(o.pfad());
    if (vorher.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", vorher);
    QVERIFY2(eigener.startsWith(o.pfad()), qPrintable(eigener));
    QCOMPARE(ausDemMenue, erwartet);
    QCOMPARE(ausDerKlasse, o.pfad());
}

QTEST_MAIN(TestWerkzeuge)
#include "test_werkzeuge.moc"
