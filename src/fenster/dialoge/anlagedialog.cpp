/*
 * Shows the chosen exercise books as a table in which names can be changed and rows ticked off
 * before the students are created. m_zeilen holds the data: an edit in the name column goes
 * through zeileGeaendert() into m_zeilen, and pruefen() then works out the hints, the summary line
 * and the state of the button from it. The row index is shared by m_zeilen, the table and the
 * lists of hints, so the table must not be sorted or have rows moved on its own.
 */
#include "fenster/dialoge/anlagedialog.h"

#include "formate/sichtbar.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The values are column indexes and must keep the order of the header labels; a further column
// also changes the 3 given to the table.
enum Spalte { Name, Buch, Hinweis };

} // namespace

Anlagedialog::Anlagedialog(QList<Anlagezeile> zeilen, SchuelerVerzeichnis vorhanden, QWidget* eltern)
    : QDialog(eltern), m_zeilen(std::move(zeilen)), m_vorhanden(std::move(vorhanden))
{
    setWindowTitle(QStringLiteral("Mehrere Schüler anlegen"));
    auto* layout = new QVBoxLayout(this);
    auto* erklaerung = new QLabel(
        QStringLiteral("Jedes gewählte Übungsbuch wird unter dem Namen in seiner Zeile angelegt. Namen lassen sich "
                       "ändern (F2 oder Doppelklick); ohne Haken wird ein Buch nicht angelegt. Markierte Zeilen "
                       "müssen vorher berichtigt oder abgewählt werden."),
        this);
    erklaerung->setWordWrap(true);
    layout->addWidget(erklaerung);

    m_tabelle = new QTableWidget(int(m_zeilen.size()), 3, this);
    m_tabelle->setObjectName(QStringLiteral("anlagetabelle"));
    m_tabelle->setAccessibleName(QStringLiteral("Gewählte Übungsbücher"));
    m_tabelle->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Übungsbuch"), QStringLiteral("Hinweis")});
    m_tabelle->verticalHeader()->hide();
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabelle->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    // The hints are shown whole and the names fit; the paths take the room
    // that is left, shortened in the middle where they must be (the whole
    // path in the tooltip).
    m_tabelle->setTextElideMode(Qt::ElideMiddle);
    m_tabelle->setWordWrap(false);
    m_tabelle->horizontalHeader()->setSectionResizeMode(Buch, QHeaderView::Stretch);
    m_tabelle->horizontalHeader()->setSectionResizeMode(Hinweis, QHeaderView::ResizeToContents);
    m_fuellen = true;
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const auto& z = m_zeilen[i];
        auto* name = new QTableWidgetItem(z.name);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // A row whose book has an error can be neither renamed nor ticked. Its box is still shown,
        // because a check state is set below, but it does not react.
        if (z.buchfehler.isEmpty())
            flags |= Qt::ItemIsEditable | Qt::ItemIsUserCheckable;
        name->setFlags(flags);
        name->setCheckState(z.anlegen ? Qt::Checked : Qt::Unchecked);
        m_tabelle->setItem(i, Name, name);
        // The path is shown through sichtbar() with the platform's separators, so the cell's text
        // is for reading; the path itself stays in m_zeilen.
        auto* buch = new QTableWidgetItem(sichtbar(QDir::toNativeSeparators(z.pfad)));
        buch->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        buch->setToolTip(buch->text());
        m_tabelle->setItem(i, Buch, buch);
        auto* hinweis = new QTableWidgetItem;
        hinweis->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_tabelle->setItem(i, Hinweis, hinweis);
    }
    m_fuellen = false;
    namensspalteAnpassen();
    // Connected after the table is filled, so building the rows starts no checks. Name and tick
    // share one cell and one signal; the other two columns are not editable and are passed over.
    connect(m_tabelle, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_fuellen && item->column() == Name)
            zeileGeaendert(item->row());
    });
    layout->addWidget(m_tabelle, 1);

    m_zusammenfassung = new QLabel(this);
    m_zusammenfassung->setObjectName(QStringLiteral("anlagezusammenfassung"));
    layout->addWidget(m_zusammenfassung);

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_anlegen = knoepfe->addButton(QStringLiteral("Anlegen"), QDialogButtonBox::AcceptRole);
    m_anlegen->setObjectName(QStringLiteral("anlegen"));
    m_anlegen->setDefault(true);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(knoepfe);

    // Has to run before the size is worked out, since it fills the hint column whose width is
    // measured below.
    pruefen();
    // Wide enough for the paths, within the screen.
    const QRect bildschirm = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    // sizeHintForColumn() is public in QAbstractItemView but protected in QTableView, hence the
    // pointer to the base class.
    const QAbstractItemView* ansicht = m_tabelle;
    const int breite = m_tabelle->verticalScrollBar()->sizeHint().width() + 4 * m_tabelle->frameWidth() + 40
                       + m_tabelle->columnWidth(Name) + ansicht->sizeHintForColumn(Buch)
                       + std::max(m_tabelle->horizontalHeader()->sectionSizeHint(Hinweis),
                                  ansicht->sizeHintForColumn(Hinweis));
    // Held between 600 and nine tenths of the screen's width, and between 300 and eight tenths of
    // its height. Five rows of 30 pixels ask for 30 * 7 + 200 = 410; two rows are added for header
    // and air.
    resize(std::clamp(breite, 600, bildschirm.width() * 9 / 10),
           std::clamp(m_tabelle->rowHeight(0) * int(m_zeilen.size() + 2) + 200, 300, bildschirm.height() * 8 / 10));
    m_tabelle->setFocus();
    // An empty table has no cell to make current.
    if (!m_zeilen.isEmpty())
        m_tabelle->setCurrentCell(0, Name);
}

void Anlagedialog::zeileGeaendert(int zeile)
{
    QTableWidgetItem* item = m_tabelle->item(zeile, Name);
    // Stored without surrounding blanks, as a single new student's name is.
    const QString name = item->text().trimmed();
    // " Anna " becomes "Anna" in the cell as well, so that table and m_zeilen agree. Writing it
    // back would emit itemChanged and enter this method again, so the table is silenced for that
    // one step.
    if (name != item->text()) {
        const QSignalBlocker still(m_tabelle);
        item->setText(name);
    }
    m_zeilen[zeile].name = name;
    namensspalteAnpassen();
    // The signal does not say whether the name or the tick changed, so both are stored each time.
    m_zeilen[zeile].anlegen = item->checkState() == Qt::Checked;
    // The whole table is checked again and not just this row, because the hints are computed from
    // the complete list.
    pruefen();
}

// Wide enough for the longest name and room to type a longer one.
void Anlagedialog::namensspalteAnpassen()
{
    m_tabelle->resizeColumnToContents(Name);
    // resizeColumnToContents() alone would leave a narrow column for short names; 18 average
    // characters are the least.
    m_tabelle->setColumnWidth(Name, std::max(m_tabelle->columnWidth(Name),
                                             m_tabelle->fontMetrics().averageCharWidth() * 18));
}

void Anlagedialog::pruefen()
{
    // Both lists run parallel to m_zeilen. The texts are what the user sees, with a warning icon;
    // this list decides whether a ticked row blocks the button. A row with a text but no entry
    // here is marked and can still be created.
    const QStringList hinweise = anlagehinweise(m_vorhanden, m_zeilen); // what keeps a row back
    const QStringList texte = anlagehinweistexte(m_vorhanden, m_zeilen);
    const QIcon warnung = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    int gewaehlt = 0;
    int falsch = 0;
    // The hints are written into cells of the same table, so its itemChanged signal is kept quiet
    // while that happens.
    const QSignalBlocker still(m_tabelle);
    for (int i = 0; i < m_zeilen.size(); ++i) {
        QTableWidgetItem* hinweis = m_tabelle->item(i, Hinweis);
        hinweis->setText(texte[i]);
        hinweis->setToolTip(texte[i]);
        hinweis->setIcon(texte[i].isEmpty() ? QIcon() : warnung);
        // Rows without a tick do not count, so unticking a faulty row is enough to release the
        // button.
        if (m_zeilen[i].anlegen) {
            ++gewaehlt;
            if (!hinweise[i].isEmpty())
                ++falsch;
        }
    }
    m_tabelle->viewport()->update();
    // With 5 rows, 4 ticked and 1 of these faulty, it reads "4 von 5 Übungsbüchern gewählt; 1
    // Zeile muss berichtigt oder abgewählt werden."
    QString text = QStringLiteral("%1 von %2 Übungsbüchern gewählt").arg(gewaehlt).arg(m_zeilen.size());
    if (falsch > 0)
        text += falsch == 1 ? QStringLiteral("; 1 Zeile muss berichtigt oder abgewählt werden.")
                            : QStringLiteral("; %1 Zeilen müssen berichtigt oder abgewählt werden.").arg(falsch);
    else
        text += u'.';
    m_zusammenfassung->setText(text);
    // Needs at least one ticked row and no faulty one among them. In the example above the button
    // says "4 Schüler anlegen" but stays disabled.
    m_anlegen->setEnabled(gewaehlt > 0 && falsch == 0);
    m_anlegen->setText(gewaehlt == 1 ? QStringLiteral("1 Schüler anlegen")
                                     : QStringLiteral("%1 Schüler anlegen").arg(gewaehlt));
}
