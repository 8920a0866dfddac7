#include "tables/tabellenfilter.h"

#include "registry/codepunkt.h"
#include "tables/tabellenmodell.h"

#include <QRegularExpression>

Tabellenfilter::Tabellenfilter(QObject* eltern)
    : QSortFilterProxyModel(eltern)
{
}

void Tabellenfilter::setSuchtext(const QString& text)
{
    if (text == m_suchtext)
        return;
    m_suchtext = text;
    invalidateFilter();
}

bool Tabellenfilter::filterAcceptsRow(int zeile, const QModelIndex& eltern) const
{
    if (m_suchtext.isEmpty())
        return true;
    const QAbstractItemModel* quelle = sourceModel();
    for (int spalte = 0; spalte < quelle->columnCount(eltern); ++spalte) {
        if (quelle->index(zeile, spalte, eltern).data().toString().contains(m_suchtext, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

std::optional<double> Tabellenfilter::zahlAus(const QString& zelle)
{
    static const QRegularExpression zahl(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*%?\\s*$"));
    static const QRegularExpression tagebuch(QStringLiteral("^\\s*(\\d+) \\("));
    auto m = zahl.match(zelle);
    if (!m.hasMatch())
        m = tagebuch.match(zelle);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

bool Tabellenfilter::lessThan(const QModelIndex& links, const QModelIndex& rechts) const
{
    const QString a = links.data().toString();
    const QString b = rechts.data().toString();
    // Blank cells (no practice that day) count as 0.
    const auto x = a.trimmed().isEmpty() ? std::optional<double>(0) : zahlAus(a);
    const auto y = b.trimmed().isEmpty() ? std::optional<double>(0) : zahlAus(b);
    if (x && y && *x != *y)
        return *x < *y;
    if (x.has_value() != y.has_value())
        return x.has_value(); // numbers before texts
    const int ohneFall = a.compare(b, Qt::CaseInsensitive);
    if (ohneFall != 0)
        return ohneFall < 0;
    return codepunktKleiner(a, b);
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
        const int original = mapToSource(index(zeile, 0)).row();
        t.zeilenschluessel << quelle.zeilenschluessel[original];
        t.zeilen << quelle.zeilen[original];
    }
    return t;
}
