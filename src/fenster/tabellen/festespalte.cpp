#include "fenster/tabellen/festespalte.h"

#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QTableView>

FesteSpalte::FesteSpalte(QTableView* tabelle)
    : QObject(tabelle)
    , m_tabelle(tabelle)
    , m_fest(new QTableView(tabelle))
{
    m_fest->setObjectName(QStringLiteral("festeSpalte"));
    m_fest->setModel(tabelle->model());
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
    m_tabelle->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // No frame of its own. (A style sheet would do it too, but would draw
    // the title with other margins than the table's and clip it.)
    m_fest->setFrameShape(QFrame::NoFrame);
    m_tabelle->viewport()->stackUnder(m_fest);

    connect(m_tabelle->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int spalte, int, int breite) {
        if (spalte == 0) {
            m_fest->setColumnWidth(0, breite);
            lageSetzen();
        }
    });
    // Every row has the same height, set for both tables at once: no row is
    // ever resized on its own, so nothing has to follow each row.
    m_tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_fest->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(m_fest->verticalScrollBar(), &QAbstractSlider::valueChanged, m_tabelle->verticalScrollBar(),
            &QAbstractSlider::setValue);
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
    for (int spalte = 1; spalte < m_tabelle->model()->columnCount(); ++spalte)
        m_fest->setColumnHidden(spalte, true);
    m_fest->setFont(m_tabelle->font());
    m_fest->horizontalHeader()->setFont(m_tabelle->horizontalHeader()->font());
    zeilenhoeheSetzen(m_fest, m_tabelle->verticalHeader()->defaultSectionSize());
    m_fest->setColumnWidth(0, m_tabelle->columnWidth(0));
    lageSetzen();
}

void zeilenhoeheSetzen(QTableView* tabelle, int hoehe)
{
    // QHeaderView tells every row's change one by one; with hundreds of
    // thousands of rows that alone takes minutes. The rows are all alike, so
    // the view is told once.
    QHeaderView* kopf = tabelle->verticalHeader();
    if (kopf->defaultSectionSize() == hoehe)
        return;
    {
        const QSignalBlocker still(kopf);
        kopf->setDefaultSectionSize(hoehe);
    }
    tabelle->doItemsLayout();
}

void FesteSpalte::lageSetzen()
{
    const int rand = m_tabelle->frameWidth();
    const int kopfhoehe = m_tabelle->horizontalHeader()->height();
    m_fest->horizontalHeader()->setFixedHeight(kopfhoehe);
    m_fest->setGeometry(m_tabelle->verticalHeader()->width() + rand, rand, m_tabelle->columnWidth(0),
                        m_tabelle->viewport()->height() + kopfhoehe);
}

bool FesteSpalte::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == m_tabelle && (ereignis->type() == QEvent::Resize || ereignis->type() == QEvent::LayoutRequest))
        lageSetzen();
    return QObject::eventFilter(objekt, ereignis);
}
