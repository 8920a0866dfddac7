#pragma once

#include "auswertung/datentabelle.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>

// A read-only model over a data table: the column titles as headers, the row
// keys as vertical headers, cells right-aligned unless the column is marked
// left-aligned. A column with a warning shows it as the header's tooltip and
// carries the warning mark that the view sets (an icon, kept opaque here); a
// column with signals for the tutor shows them the same way, with the hint
// mark where it has no warning.
class Tabellenmodell : public QAbstractTableModel
{
    Q_OBJECT

public:
    // What a cell stands for, to sort and sum by (see Datentabelle::werte);
    // DisplayRole serves the text as shown.
    static constexpr int WertRolle = Qt::UserRole + 1;
    // Where a cell's notes begin (see Datentabelle::notizanfaenge); -1 none.
    static constexpr int NotizRolle = Qt::UserRole + 2;

    explicit Tabellenmodell(Datentabelle tabelle, QObject* eltern = nullptr);

    const Datentabelle& tabelle() const { return m_tabelle; }
    // The marks are asked for only when a title carries one: finding a
    // picture can take the view some milliseconds.
    using Zeichen = std::function<QVariant()>;
    void setWarnzeichen(Zeichen zeichen) { m_warnzeichen = std::move(zeichen); }
    void setHinweiszeichen(Zeichen zeichen) { m_hinweiszeichen = std::move(zeichen); }
    // New signals for the column titles (see Datentabelle::spaltenhinweise).
    void setSpaltenhinweise(const QStringList& hinweise);

    // Makes the cells of a column editable (EditRole: the cell's text, "-"
    // and "?" as empty); a new text goes to aendern with the row's first
    // cell (the student), which writes it and tells whether it was taken.
    // Several columns may be made so.
    using Aenderung = std::function<bool(const QString& zeilenname, const QString& text)>;
    void setBearbeitbar(int spalte, Aenderung aendern);

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int rolle = Qt::EditRole) override;

private:
    QHash<int, Aenderung> m_bearbeitbar; // column -> what a new text does
    Datentabelle m_tabelle;
    Zeichen m_warnzeichen;
    Zeichen m_hinweiszeichen;
};
