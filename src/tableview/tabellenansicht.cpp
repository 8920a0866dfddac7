/*
 * Shows a data table in a read-only grid with a toolbar above and a status line below. The
 * constructor builds the widgets and the model, then fixes the column widths and, if asked, the
 * height; both steps read the finished model and view. Copying goes from the view's selection
 * through a small table of its own to tab-separated text on the clipboard. Saving takes the whole
 * table, whatever is selected, and leaves the choice of path and format to the dialogs object,
 * which must outlive this widget.
 */
#include "tabellenansicht.h"

#include "app/dialoge.h"
#include "overview/tabellenexport.h"
#include "tabellenmodell.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QSaveFile>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <set>

namespace {

// Only exactly 1 takes the singular, so an empty table reads "0 Zeilen".
QString anzahl(qsizetype n, const char* einzahl, const char* mehrzahl)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? einzahl : mehrzahl));
}

} // namespace

TabellenAnsicht::TabellenAnsicht(const Datentabelle& tabelle, const Einstellungen& einstellungen, Dialoge& dialoge,
                                 const QString& titel, QWidget* eltern)
    : QWidget(eltern)
    , m_dialoge(dialoge)
    , m_titel(titel)
{
    setObjectName(QStringLiteral("tabellenansicht"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_werkzeuge = new QToolBar(this);
    m_werkzeuge->setObjectName(QStringLiteral("werkzeuge"));
    m_werkzeuge->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* kopieren = m_werkzeuge->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                               QStringLiteral("Kopieren"), this, &TabellenAnsicht::auswahlKopieren);
    kopieren->setObjectName(QStringLiteral("kopieren"));
    kopieren->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the focus is in this widget or a child, so a second view in
    // the same window can use the same keys without making them ambiguous.
    kopieren->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    kopieren->setToolTip(QStringLiteral("Auswahl kopieren, zum Einfügen in eine Tabellenkalkulation (Strg+C)"));
    QAction* speichern = m_werkzeuge->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                                QStringLiteral("Als CSV speichern …"), this,
                                                &TabellenAnsicht::alsCsvSpeichern);
    speichern->setObjectName(QStringLiteral("csvSpeichern"));
    speichern->setShortcut(QKeySequence::Save);
    speichern->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    speichern->setToolTip(QStringLiteral("Tabelle als CSV-Datei speichern (Strg+S)"));
    layout->addWidget(m_werkzeuge);

    // The model comes before the status label and the column widths, since statusText() and
    // spaltenbreitenSetzen() read the table through it.
    m_modell = new Tabellenmodell(tabelle, this);
    m_ansicht = new QTableView(this);
    m_ansicht->setObjectName(QStringLiteral("tabelle"));
    m_ansicht->setModel(m_modell);
    m_ansicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ansicht->setAlternatingRowColors(true);
    m_ansicht->setWordWrap(false);
    // The cells are padded with blanks to line up, as in a terminal.
    m_ansicht->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_ansicht, 1);

    auto* statusleiste = new QStatusBar(this);
    statusleiste->setSizeGripEnabled(false);
    m_status = new QLabel(statusText(), statusleiste);
    m_status->setObjectName(QStringLiteral("status"));
    statusleiste->addWidget(m_status);
    layout->addWidget(statusleiste);

    if (einstellungen.breite > 0)
        setFixedWidth(einstellungen.breite);
    spaltenbreitenSetzen(einstellungen);
    // The minimum height adds up the rows, the header, the frame on both sides and the horizontal
    // scroll bar; without the last, a scroll bar that appears would take the place of a row.
    if (einstellungen.hoeheNachInhalt) {
        m_ansicht->resizeRowsToContents();
        m_ansicht->setMinimumHeight(m_ansicht->verticalHeader()->length() + m_ansicht->horizontalHeader()->height()
                                    + 2 * m_ansicht->frameWidth()
                                    + m_ansicht->horizontalScrollBar()->sizeHint().height());
    }
}

void TabellenAnsicht::spaltenbreitenSetzen(const Einstellungen& e)
{
    QHeaderView* kopf = m_ansicht->horizontalHeader();
    // Set before the loop, because the loop caps each width at maximumSectionSize().
    if (e.maximaleZellbreite > 0)
        kopf->setMaximumSectionSize(e.maximaleZellbreite);
    for (int spalte = 0; spalte < m_modell->columnCount(); ++spalte) {
        // The wider of header and content, raised to the preset, then capped: header 60, content
        // 90, preset 120 and a maximum of 100 give 100.
        int breite = std::max(kopf->sectionSizeHint(spalte), inhaltsbreite(spalte));
        // A preset width is the least a column gets.
        for (const auto& [s, vorgabe] : e.spaltenbreiten) {
            if (s == spalte)
                breite = std::max(breite, vorgabe);
        }
        kopf->resizeSection(spalte, std::min(breite, kopf->maximumSectionSize()));
    }
}

// Qt sizes columns by measuring every cell, which dominates the refresh of
// long diaries. The cells are set in a fixed-pitch font, so the longest text
// is the widest: let the view measure just that cell.
int TabellenAnsicht::inhaltsbreite(int spalte) const
{
    const Datentabelle& t = m_modell->tabelle();
    // Starting at -1 lets even an empty text count as the longest, so zeileDesLaengsten stays -1
    // only when the table has no rows. Among equally long texts the first one is measured.
    qsizetype laengste = -1;
    qsizetype zeileDesLaengsten = -1;
    for (qsizetype zeile = 0; zeile < t.zeilenzahl(); ++zeile) {
        const qsizetype laenge = t.zeilen[zeile][spalte].toString().size();
        if (laenge > laengste) {
            laengste = laenge;
            zeileDesLaengsten = zeile;
        }
    }
    if (zeileDesLaengsten < 0)
        return 0;
    const QModelIndex zelle = m_modell->index(int(zeileDesLaengsten), spalte);
    return m_ansicht->sizeHintForIndex(zelle).width() + (m_ansicht->showGrid() ? 1 : 0);
}

QString TabellenAnsicht::statusText() const
{
    const Datentabelle& t = m_modell->tabelle();
    return anzahl(t.zeilenzahl(), "Zeile", "Zeilen") + QStringLiteral(", ") + anzahl(t.spaltenzahl(), "Spalte", "Spalten");
}

QString TabellenAnsicht::auswahlAlsTsv() const
{
    const QModelIndexList auswahl = m_ansicht->selectionModel()->selectedIndexes();
    if (auswahl.isEmpty())
        return QString();
    // The sets sort the indexes and drop duplicates, so the copy keeps the table's order however
    // the cells were picked. Cells (2,1) and (0,3) give rows 0 and 2 and columns 1 and 3: four
    // cells, two of them empty.
    std::set<int> zeilen, spalten;
    for (const QModelIndex& i : auswahl) {
        zeilen.insert(i.row());
        spalten.insert(i.column());
    }
    // The rectangle spanned by the selection; unselected cells stay empty.
    Datentabelle teil;
    for (int s : spalten)
        teil.spalteHinzufuegen(m_modell->tabelle().spalten[s]);
    for (int z : zeilen) {
        QList<QVariant> zellen;
        for (int s : spalten) {
            const QModelIndex i = m_modell->index(z, s);
            zellen << (m_ansicht->selectionModel()->isSelected(i) ? i.data() : QVariant(QString()));
        }
        teil.zeilen << zellen;
    }
    // The header goes along when the selection touches every row, as with a whole column; one
    // selected cell is enough in a table of one row.
    const bool mitKopf = int(zeilen.size()) == m_modell->rowCount();
    return alsTsv(teil, mitKopf);
}

void TabellenAnsicht::auswahlKopieren()
{
    const QString text = auswahlAlsTsv();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TabellenAnsicht::alsCsvSpeichern()
{
    const QString standard = QStringLiteral("CSV (Komma, UTF-8) (*.csv)");
    const QString deutsch = QStringLiteral("CSV für deutsche Tabellenkalkulation (Semikolon) (*.csv)");
    // The dialog gets the address of this variable and can change it; its text, compared with the
    // German entry below, then decides the CSV variant.
    QString filter = standard;
    QString pfad = m_dialoge.dateiSpeichern(QStringLiteral("Tabelle als CSV speichern"), m_titel + QStringLiteral(".csv"),
                                            standard + QStringLiteral(";;") + deutsch, &filter);
    if (pfad.isEmpty())
        return;
    if (!pfad.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        pfad += QStringLiteral(".csv");
    const QByteArray csv =
        alsCsv(m_modell->tabelle(), filter == deutsch ? CsvVariante::Deutsch : CsvVariante::Standard);
    QSaveFile datei(pfad);
    // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failed open
    // or a short write leaves an existing file as it was.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(csv) != csv.size() || !datei.commit()) {
        m_dialoge.information(QStringLiteral("Tabelle als CSV speichern"),
                              QStringLiteral("FEHLER: Die Datei \"%1\" kann nicht geschrieben werden (%2).")
                                  .arg(pfad, datei.errorString()));
    }
}
