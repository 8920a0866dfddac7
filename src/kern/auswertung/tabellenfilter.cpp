/*
 * Narrows and orders the view of a source model, and can copy the result out as a table of its
 * own. The search text works in one of two ways: where column search is on and titles contain it,
 * it picks columns and leaves the rows alone; otherwise it picks rows by their cells.
 * m_titeltreffer carries that decision from setSuchtext to both filter methods, where an empty
 * list means that the columns are not restricted.
 */
#include "auswertung/tabellenfilter.h"

#include "formate/codepunkt.h"
#include "auswertung/tabellenmodell.h"


Tabellenfilter::Tabellenfilter(QObject* eltern)
    : QSortFilterProxyModel(eltern)
{
}

void Tabellenfilter::setSuchtext(const QString& text)
{
    if (text == m_suchtext)
        return;
    m_suchtext = text;
    // The old hits must go first: an empty list is what makes filterAcceptsColumn let all columns
    // through.
    m_titeltreffer.clear();
    if (m_spaltensuche && !text.isEmpty() && sourceModel()) {
        // Column 0 is left out because it stays visible whatever the search finds.
        for (int spalte = 1; spalte < sourceModel()->columnCount(); ++spalte) {
            if (sourceModel()->headerData(spalte, Qt::Horizontal).toString().contains(text, Qt::CaseInsensitive))
                m_titeltreffer << spalte;
        }
    }
    invalidateFilter();
}

void Tabellenfilter::setSpaltensuche(bool an)
{
    // Nothing is filtered anew here: the setting counts from the next changed search text, so it
    // has to be made before setSuchtext.
    m_spaltensuche = an;
}

bool Tabellenfilter::filterAcceptsColumn(int spalte, const QModelIndex&) const
{
    return m_titeltreffer.isEmpty() || spalte == 0 || m_titeltreffer.contains(spalte);
}

QList<int> Tabellenfilter::gezeigteSpalten() const
{
    QList<int> spalten;
    if (!sourceModel())
        return spalten;
    for (int spalte = 0; spalte < sourceModel()->columnCount(); ++spalte) {
        if (filterAcceptsColumn(spalte, {}))
            spalten << spalte;
    }
    return spalten;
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
    if (!m_zeitraum.alleTage()) {
        // With a period set, a row whose first cell holds no ISO date is dropped too.
        const QDate tag = QDate::fromString(quelle->index(zeile, 0, eltern).data().toString(), Qt::ISODate);
        if (!tag.isValid() || !m_zeitraum.enthaelt(tag))
            return false;
    }
    if (m_suchtext.isEmpty() || !m_titeltreffer.isEmpty())
        return true;
    for (int spalte = 0; spalte < quelle->columnCount(eltern); ++spalte) {
        if (quelle->index(zeile, spalte, eltern).data().toString().contains(m_suchtext, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

std::optional<double> Tabellenfilter::zahlVon(const QVariant& wert)
{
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
    if (x.has_value() != y.has_value())
        return x.has_value(); // numbers before texts
    const QString s = a.toString();
    const QString u = b.toString();
    const int ohneFall = s.compare(u, Qt::CaseInsensitive);
    if (ohneFall != 0)
        return ohneFall < 0;
    // Texts that differ only in case, such as "anna" and "Anna", still get a fixed order.
    return codepunktKleiner(s, u);
}

Datentabelle Tabellenfilter::gezeigteTabelle() const
{
    const auto* modell = qobject_cast<const Tabellenmodell*>(sourceModel());
    Datentabelle t;
    if (!modell)
        return t;
    const Datentabelle& quelle = modell->tabelle();
    const QList<int> spalten = gezeigteSpalten();
    for (int s : spalten) {
        t.spalteHinzufuegen(quelle.spalten[s], quelle.linksbuendig[s], quelle.spaltenwarnungen.value(s));
        t.spaltenhinweise << quelle.spaltenhinweise.value(s);
    }
    t.titelSindNamen = quelle.titelSindNamen && spalten.value(0, -1) == 0;
    // Positions are counted anew among the shown columns: with columns 0 and 3 shown, a name
    // column 3 becomes 1, and a hidden one becomes -1.
    t.namensspalte = spalten.indexOf(int(quelle.namensspalte));
    t.lesbareZahlen = quelle.lesbareZahlen;
    t.notizspalte = spalten.indexOf(int(quelle.notizspalte));
    const bool mitWerten = !quelle.werte.isEmpty() || quelle.zellquelle;
    for (int zeile = 0; zeile < rowCount(); ++zeile) {
        // Proxy rows are in shown order; the keys, notes and cells have to be fetched by the
        // source row.
        const int original = mapToSource(index(zeile, 0)).row();
        t.zeilenschluessel << quelle.zeilenschluessel[original];
        if (t.notizspalte >= 0)
            t.notizanfaenge << quelle.notizanfaenge.value(original, -1);
        QList<QVariant> zellen, werte;
        for (int s : spalten) {
            // Cells made on request are written out here as texts, so the copy needs no cell
            // source.
            zellen << (quelle.zellquelle ? QVariant(quelle.zelltext(original, s)) : quelle.zeilen[original][s]);
            if (mitWerten)
                werte << quelle.wert(original, s);
        }
        t.zeilen << zellen;
        if (mitWerten)
            t.werte << werte;
    }
    return t;
}
