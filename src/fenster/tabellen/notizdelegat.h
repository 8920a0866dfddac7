#pragma once

#include <QStyledItemDelegate>

// Draws a cell whose text ends in notes (Tabellenmodell::NotizRolle) with
// the notes apart: quieter (the palette's placeholder colour, italic), so
// the story of "Wer braucht Hilfe?" does not read like an alarm.
class Notizdelegat : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
