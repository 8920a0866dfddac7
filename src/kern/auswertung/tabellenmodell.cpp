/*
 * Serves one Datentabelle to Qt's views, each role drawing on a different side of a cell: its
 * shown text, its editable text, its value, its note or its alignment. The table's contents stay
 * as they were given, apart from the column hints. An edit goes through setData to the function
 * registered for that column, and the model emits no dataChanged, since the cells it holds do not
 * change by it.
 */
#include "auswertung/tabellenmodell.h"

Tabellenmodell::Tabellenmodell(Datentabelle tabelle, QObject* eltern)
    : QAbstractTableModel(eltern)
    , m_tabelle(std::move(tabelle))
{
}

void Tabellenmodell::setSpaltenhinweise(const QStringList& hinweise)
{
    if (hinweise == m_tabelle.spaltenhinweise)
        return;
    m_tabelle.spaltenhinweise = hinweise;
    // Without columns the last section would be -1, which is no valid range for the signal.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void Tabellenmodell::setBearbeitbar(int spalte, Aenderung aendern)
{
    // An empty function takes the column's entry away, and with it the editable flag.
    if (aendern)
        m_bearbeitbar.insert(spalte, std::move(aendern));
    else
        m_bearbeitbar.remove(spalte);
}

Qt::ItemFlags Tabellenmodell::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_bearbeitbar.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool Tabellenmodell::setData(const QModelIndex& index, const QVariant& wert, int rolle)
{
    // The column is checked here as well as in flags, because value() for an unknown column would
    // give an empty function, and calling that throws.
    if (rolle != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)
        || !m_bearbeitbar.contains(index.column()))
        return false;
    // The table is made anew from what was written; this model keeps its
    // cells until then.
    return m_bearbeitbar.value(index.column())(m_tabelle.zelltext(index.row(), 0), wert.toString());
}

int Tabellenmodell::rowCount(const QModelIndex& eltern) const
{
    // A table has no rows below a cell, so a valid parent has no children.
    return eltern.isValid() ? 0 : int(m_tabelle.zeilenzahl());
}

int Tabellenmodell::columnCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : int(m_tabelle.spaltenzahl());
}

QVariant Tabellenmodell::data(const QModelIndex& index, int rolle) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (rolle) {
    case Qt::DisplayRole:
        return m_tabelle.zellanzeige(index.row(), index.column());
    case Qt::EditRole: {
        const QString text = m_tabelle.zelltext(index.row(), index.column());
        // The placeholders open as an empty editor, so that they are not taken for the start of a
        // new text.
        return text == QLatin1String("-") || text == QLatin1String("?") ? QString() : text;
    }
    case WertRolle:
        return m_tabelle.wert(index.row(), index.column());
    case Qt::ToolTipRole:
        return index.column() == m_tabelle.notizspalte ? m_tabelle.notiztipps.value(index.row()) : QVariant();
    case NotizRolle:
        // -1 also stands for a row beyond the end of notizanfaenge, so that list may be shorter
        // than the table.
        return index.column() == m_tabelle.notizspalte ? m_tabelle.notizanfaenge.value(index.row(), -1) : qsizetype(-1);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (m_tabelle.linksbuendig[index.column()] ? Qt::AlignLeft : Qt::AlignRight));
    default:
        return {};
    }
}

QVariant Tabellenmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (richtung == Qt::Horizontal && (rolle == Qt::ToolTipRole || rolle == Qt::DecorationRole)) {
        const QString warnung = m_tabelle.spaltenwarnungen.value(abschnitt);
        const QString hinweis = m_tabelle.spaltenhinweise.value(abschnitt);
        if (rolle == Qt::DecorationRole) {
            // A warning outranks a hint for the one icon, whereas the tooltip below lists both.
            const Zeichen* zeichen = !warnung.isEmpty() ? &m_warnzeichen
                                   : !hinweis.isEmpty() ? &m_hinweiszeichen
                                                        : nullptr;
            // A mark that was not set is an empty function, and calling it would throw.
            return zeichen && *zeichen ? (*zeichen)() : QVariant();
        }
        QStringList tipp;
        if (const QString erklaerung = m_tabelle.spaltenerklaerungen.value(abschnitt); !erklaerung.isEmpty())
            tipp << erklaerung;
        if (!warnung.isEmpty())
            tipp << warnung;
        if (!hinweis.isEmpty())
            tipp << hinweis;
        return tipp.isEmpty() ? QVariant() : QVariant(tipp.join(u'\n'));
    }
    if (rolle != Qt::DisplayRole)
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    if (richtung == Qt::Horizontal)
        return abschnitt >= 0 && abschnitt < m_tabelle.spaltenzahl() ? QVariant(m_tabelle.titelAnzeige(abschnitt))
                                                                     : QVariant();
    return abschnitt >= 0 && abschnitt < m_tabelle.zeilenzahl() ? QVariant(m_tabelle.zeilenschluessel[abschnitt].toString())
                                                              : QVariant();
}
