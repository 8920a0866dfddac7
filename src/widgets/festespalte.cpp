/*
 * Keeps column 0 of a table in view by laying a second table view over its left edge. Both views
 * share model and selection, so rows and marked cells agree without copying; row heights, the
 * width of column 0 and the vertical scroll position are passed on by signals. The overlay is
 * placed anew when that column or the table changes size.
 */
#include "widgets/festespalte.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

FesteSpalte::FesteSpalte(QTableView* tabelle)
    : QObject(tabelle)
    , m_tabelle(tabelle)
    , m_fest(new QTableView(tabelle))
{
    m_fest->setObjectName(QStringLiteral("festeSpalte"));
    m_fest->setModel(tabelle->model());
    // The selection model must belong to the view's current model, so this comes after setModel.
    m_fest->setSelectionModel(tabelle->selectionModel());
    m_fest->setFocusPolicy(Qt::NoFocus);
    m_fest->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fest->setAlternatingRowColors(tabelle->alternatingRowColors());
    m_fest->setWordWrap(false);
    m_fest->verticalHeader()->hide();
    m_fest->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_fest->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fest->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fest->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tabelle->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Scroll values are copied from one view to the other, so both have to count in pixels rather
    // than rows.
    m_tabelle->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_fest->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    m_tabelle->viewport()->stackUnder(m_fest);

    connect(m_tabelle->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int spalte, int, int breite) {
        if (spalte == 0) {
            m_fest->setColumnWidth(0, breite);
            lageSetzen();
        }
    });
    connect(m_tabelle->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int zeile, int, int hoehe) { m_fest->setRowHeight(zeile, hoehe); });
    connect(m_fest->verticalScrollBar(), &QAbstractSlider::valueChanged, m_tabelle->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // The two connections form a loop that ends by itself: setValue emits valueChanged only when
    // the value differs.
    connect(m_tabelle->verticalScrollBar(), &QAbstractSlider::valueChanged, m_fest->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Columns are fixed for the life of a view; the rows come and go with
    // the search, which the shared model carries over.
    m_tabelle->installEventFilter(this);
    angleichen();
    m_fest->show();
}

void FesteSpalte::angleichen()
{
    // Starts at 1, so column 0 is the one left visible.
    for (int spalte = 1; spalte < m_tabelle->model()->columnCount(); ++spalte)
        m_fest->setColumnHidden(spalte, true);
    m_fest->setFont(m_tabelle->font());
    m_fest->horizontalHeader()->setFont(m_tabelle->horizontalHeader()->font());
    m_fest->verticalHeader()->setDefaultSectionSize(m_tabelle->verticalHeader()->defaultSectionSize());
    m_fest->setColumnWidth(0, m_tabelle->columnWidth(0));
    lageSetzen();
}

void FesteSpalte::lageSetzen()
{
    const int rand = m_tabelle->frameWidth();
    const int kopfhoehe = m_tabelle->horizontalHeader()->height();
    m_fest->horizontalHeader()->setFixedHeight(kopfhoehe);
    // With a frame of 1, a row header 30 wide, a column header 24 high, column 0 at 120 and a
    // viewport 300 high, the overlay sits at (31, 1) and measures 120 by 324.
    m_fest->setGeometry(m_tabelle->verticalHeader()->width() + rand, rand, m_tabelle->columnWidth(0),
                        m_tabelle->viewport()->height() + kopfhoehe);
}

bool FesteSpalte::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == m_tabelle && (ereignis->type() == QEvent::Resize || ereignis->type() == QEvent::LayoutRequest))
        lageSetzen();
    // The event is only observed here; the table still handles it itself.
    return QObject::eventFilter(objekt, ereignis);
}
