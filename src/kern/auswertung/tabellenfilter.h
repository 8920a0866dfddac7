#pragma once

#include "auswertung/datentabelle.h"
#include "auswertung/zeitraum.h"

#include <QSortFilterProxyModel>

#include <optional>

// What a table view shows of its table: the rows containing the search text
// (in any cell, case-insensitive) or, where the text is part of students'
// column titles, those columns; in the diary the days of the period; sorted
// by a column or in the table's own order. Sorting goes by what the cells stand for (Tabellenmodell::WertRolle):
// numbers as numbers, before texts; texts without regard to case.
class Tabellenfilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit Tabellenfilter(QObject* eltern = nullptr);

    void setSuchtext(const QString& text);
    QString suchtext() const { return m_suchtext; }

    // In a table with a column per student: a search text found in column
    // titles shows only those columns (and the first) with every row.
    void setSpaltensuche(bool an);
    // The columns of the table that are shown, in order.
    QList<int> gezeigteSpalten() const;
    // While the search shows only some students' columns: how many.
    qsizetype titeltreffer() const { return m_titeltreffer.size(); }

    // Only the rows whose first cell, a date (YYYY-MM-DD), lies in the period.
    void setZeitraum(const Zeitraum& zeitraum);
    const Zeitraum& zeitraum() const { return m_zeitraum; }

    // Which columns may be sorted by clicking their header.
    void setSortierbar(const QList<bool>& spalten) { m_sortierbar = spalten; }
    bool sortierbar(int spalte) const { return m_sortierbar.value(spalte, false); }

    // The rows as shown, as a table of their own (for copying, saving and
    // printing).
    Datentabelle gezeigteTabelle() const;

    // The number a cell stands for (a count or a share); nothing for a text.
    static std::optional<double> zahlVon(const QVariant& wert);

protected:
    bool filterAcceptsRow(int zeile, const QModelIndex& eltern) const override;
    bool filterAcceptsColumn(int spalte, const QModelIndex& eltern) const override;
    bool lessThan(const QModelIndex& links, const QModelIndex& rechts) const override;

private:
    QString m_suchtext;
    Zeitraum m_zeitraum;
    bool m_spaltensuche = false;
    QList<int> m_titeltreffer; // columns whose title holds the search text
    QList<bool> m_sortierbar;
};
