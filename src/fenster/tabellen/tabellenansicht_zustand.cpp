#include "fenster/tabellen/tabellenansicht.h"

// What the tutor made of a table view (sort, search, selected cells, the
// current cell, scroll position, widths dragged by hand), taken from one view
// and given to the next that shows the same kind of table: the tabs are made
// anew at every refresh, and none of this may be lost with them.

#include "auswertung/tabellenfilter.h"
#include "auswertung/tabellenmodell.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>


// The widths the tutor dragged win over the program's own, through searches,
// text sizes and refreshes.
void TabellenAnsicht::breitenVonHandAnwenden()
{
    if (m_vonHandBreiten.isEmpty())
        return;
    const QScopedValueRollback<bool> programm(m_breitenSetzen, true);
    const QStringList titel = gezeigteTitel();
    for (int spalte = 0; spalte < titel.size(); ++spalte) {
        const auto breite = m_vonHandBreiten.constFind(titel[spalte]);
        if (breite != m_vonHandBreiten.cend())
            m_raster->horizontalHeader()->resizeSection(spalte, *breite);
    }
}

// The titles of the columns shown, in their order (one pass over the
// filter: a wide diary has thousands).
QStringList TabellenAnsicht::gezeigteTitel() const
{
    QStringList titel;
    for (const int quelle : m_filter->gezeigteSpalten())
        titel << m_modell->tabelle().spalten.value(quelle);
    return titel;
}

QString TabellenAnsicht::zeilenschluessel(int zeile) const
{
    return m_filter->index(zeile, 0).data().toString();
}

Ansichtszustand TabellenAnsicht::zustand() const
{
    Ansichtszustand z;
    const QStringList titel = gezeigteTitel();
    if (m_sortierspalte >= 0) {
        z.sortiertNach = titel.value(m_sortierspalte);
        z.folge = m_sortierfolge;
    }
    z.suchtext = m_suche->text();
    const int zeilen = m_filter->rowCount();
    const int spalten = m_filter->columnCount();
    for (const QItemSelectionRange& r : m_raster->selectionModel()->selection()) {
        Ansichtszustand::Auswahlblock block;
        block.alleZeilen = r.top() == 0 && r.bottom() == zeilen - 1;
        block.alleSpalten = r.left() == 0 && r.right() == spalten - 1;
        if (!block.alleZeilen) {
            for (int zeile = r.top(); zeile <= r.bottom(); ++zeile)
                block.zeilen << zeilenschluessel(zeile);
        }
        if (!block.alleSpalten) {
            for (int spalte = r.left(); spalte <= r.right(); ++spalte)
                block.spalten << titel.value(spalte);
        }
        z.auswahl << block;
    }
    const QModelIndex aktuell = m_raster->currentIndex();
    if (aktuell.isValid()) {
        z.aktuell = qMakePair(zeilenschluessel(aktuell.row()), titel.value(aktuell.column()));
        z.aktuellGezeigt = QPoint(aktuell.column(), aktuell.row());
        z.aktuellSichtbar = m_raster->viewport()->rect().intersects(m_raster->visualRect(aktuell));
    }
    z.waagerecht = m_raster->horizontalScrollBar()->value();
    z.senkrecht = m_raster->verticalScrollBar()->value();
    z.breiten = m_vonHandBreiten;
    return z;
}

namespace {

// Runs of consecutive numbers: {1, 2, 3, 7} gives (1, 3), (7, 7).
QList<QPair<int, int>> laeufe(QList<int> stellen)
{
    std::sort(stellen.begin(), stellen.end());
    QList<QPair<int, int>> l;
    for (const int s : stellen) {
        if (!l.isEmpty() && l.last().second + 1 >= s)
            l.last().second = std::max(l.last().second, s);
        else
            l << qMakePair(s, s);
    }
    return l;
}

} // namespace

void TabellenAnsicht::zustandUebernehmen(const Ansichtszustand& z)
{
    m_suche->setText(z.suchtext);
    // The columns as the new table shows them (after the search): the
    // first of each title.
    const QStringList titel = gezeigteTitel();
    QHash<QString, int> spalteVon;
    for (int spalte = int(titel.size()) - 1; spalte >= 0; --spalte)
        spalteVon.insert(titel[spalte], spalte);
    if (!z.sortiertNach.isEmpty()) {
        if (const int spalte = spalteVon.value(z.sortiertNach, -1); spalte >= 0 && m_filter->sortierbar(spalte))
            sortieren(spalte, z.folge);
    }
    m_vonHandBreiten = z.breiten;
    breitenVonHandAnwenden();

    // The rows as the new table shows them (after search and sort), looked
    // up only when there are cells to find again; what the new table lacks
    // is left out.
    QHash<QString, int> zeileVon;
    if (!z.auswahl.isEmpty() || z.aktuell) {
        for (int zeile = m_filter->rowCount() - 1; zeile >= 0; --zeile)
            zeileVon.insert(zeilenschluessel(zeile), zeile);
    }
    const auto stellen = [](const QStringList& namen, const QHash<QString, int>& stelleVon, bool alle, int anzahl) {
        QList<int> s;
        if (alle && anzahl > 0)
            return QList<QPair<int, int>>{qMakePair(0, anzahl - 1)};
        for (const QString& name : namen) {
            if (const auto it = stelleVon.constFind(name); it != stelleVon.cend())
                s << *it;
        }
        return laeufe(s);
    };
    QItemSelection auswahl;
    for (const Ansichtszustand::Auswahlblock& block : z.auswahl) {
        const auto zeilen = stellen(block.zeilen, zeileVon, block.alleZeilen, m_filter->rowCount());
        const auto spalten = stellen(block.spalten, spalteVon, block.alleSpalten, m_filter->columnCount());
        for (const auto& [oben, unten] : zeilen) {
            for (const auto& [links, rechts] : spalten)
                auswahl.select(m_filter->index(oben, links), m_filter->index(unten, rechts));
        }
    }
    m_raster->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
    // The current cell stays on its row and column, wherever the new table
    // puts them: a student whose goal was just set is still the current row
    // after the sort moved it.
    QModelIndex aktuell;
    if (z.aktuell) {
        const auto zeile = zeileVon.constFind(z.aktuell->first);
        const auto spalte = spalteVon.constFind(z.aktuell->second);
        if (zeile != zeileVon.cend() && spalte != spalteVon.cend())
            aktuell = m_filter->index(*zeile, *spalte);
    }
    if (aktuell.isValid())
        m_raster->selectionModel()->setCurrentIndex(aktuell, QItemSelectionModel::NoUpdate);
    // A current cell that was in view stays in view, however the new
    // table's rows and widths moved it; one that moved is brought into view.
    const bool zeigen = aktuell.isValid()
                        && (z.aktuellSichtbar || QPoint(aktuell.column(), aktuell.row()) != z.aktuellGezeigt);
    // The scroll bars get their ranges once the view is laid out.
    QTimer::singleShot(0, this, [this, z, zeigen] {
        m_raster->horizontalScrollBar()->setValue(z.waagerecht);
        m_raster->verticalScrollBar()->setValue(z.senkrecht);
        if (zeigen)
            m_raster->scrollTo(m_raster->currentIndex());
    });
}
