/*
 * Filters and sorts table rows between the source model and the view, and can hand out the rows as
 * currently shown. A row must pass both the period and the search text. Filtering reads the
 * displayed text, while sorting reads the values kept under WertRolle.
 */
#include "tables/tabellenfilter.h"

#include "registry/codepunkt.h"
#include "tables/tabellenmodell.h"


Tabellenfilter::Tabellenfilter(QObject* eltern)
    : QSortFilterProxyModel(eltern)
{
}

void Tabellenfilter::setSuchtext(const QString& text)
{
    // An unchanged text returns early and spares filtering all rows again.
    if (text == m_suchtext)
        return;
    m_suchtext = text;
    invalidateFilter();
}

void Tabellenfilter::setZeitraum(const Zeitraum& zeitraum)
{
    if (zeitraum == m_zeitraum)
        return;
    m_zeitraum = zeitraum;
    invalidateFilter();
}

bool Tabellenfilter::filterAcceptsRow(int zeile, const QModelIndex& eltern) const
{
    const QAbstractItemModel* quelle = sourceModel();
    // With a limited period, column 0 must hold an ISO date; rows without one are hidden.
    if (!m_zeitraum.alleTage()) {
        const QDate tag = QDate::fromString(quelle->index(zeile, 0, eltern).data().toString(), Qt::ISODate);
        if (!tag.isValid() || !m_zeitraum.enthaelt(tag))
            return false;
    }
    if (m_suchtext.isEmpty())
        return true;
    for (int spalte = 0; spalte < quelle->columnCount(eltern); ++spalte) {
        if (quelle->index(zeile, spalte, eltern).data().toString().contains(m_suchtext, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

std::optional<double> Tabellenfilter::zahlVon(const QVariant& wert)
{
    // The type decides, not the content: a string of digits still sorts as text.
    switch (wert.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return wert.toDouble();
    default:
        return std::nullopt;
    }
}

bool Tabellenfilter::lessThan(const QModelIndex& links, const QModelIndex& rechts) const
{
    const QVariant a = links.data(Tabellenmodell::WertRolle);
    const QVariant b = rechts.data(Tabellenmodell::WertRolle);
    const auto x = zahlVon(a);
    const auto y = zahlVon(b);
    if (x && y)
        return *x < *y;
    // Ranking every number before every text keeps the order consistent in columns that mix
    // figures with "-".
    if (x.has_value() != y.has_value())
        return x.has_value(); // numbers before texts
    const QString s = a.toString();
    const QString u = b.toString();
    const int ohneFall = s.compare(u, Qt::CaseInsensitive);
    if (ohneFall != 0)
        return ohneFall < 0;
    // Texts differing only in case still get a fixed order.
    return codepunktKleiner(s, u);
}

Datentabelle Tabellenfilter::gezeigteTabelle() const
{
    const auto* modell = qobject_cast<const Tabellenmodell*>(sourceModel());
    Datentabelle t;
    if (!modell)
        return t;
    const Datentabelle& quelle = modell->tabelle();
    t.spalten = quelle.spalten;
    t.linksbuendig = quelle.linksbuendig;
    t.spaltenwarnungen = quelle.spaltenwarnungen;
    for (int zeile = 0; zeile < rowCount(); ++zeile) {
        // Proxy rows follow the current sort and filter, so each must be mapped back before
        // indexing the source lists.
        const int original = mapToSource(index(zeile, 0)).row();
        t.zeilenschluessel << quelle.zeilenschluessel[original];
        t.zeilen << quelle.zeilen[original];
        // Sort values are optional for a table, but when present they run parallel to the rows.
        if (!quelle.werte.isEmpty())
            t.werte << quelle.werte[original];
    }
    return t;
}
