/*
 * Paints cells whose text ends in notes in two runs, the leading part upright and the notes italic
 * and paler, and widens the size hint to match. Both methods read the offset of the notes from
 * NotizRolle; a negative offset leaves the cell to the base class. Both take the italic font from
 * leise(), so what is measured is what is drawn.
 */
#include "fenster/tabellen/notizdelegat.h"

#include "auswertung/tabellenmodell.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

QFont leise(QFont schrift)
{
    schrift.setItalic(true);
    return schrift;
}

} // namespace

void Notizdelegat::paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // An answer that is no number reads as 0 and would turn the whole text into notes, so cells
    // without notes need a negative value.
    const qsizetype anfang = index.data(Tabellenmodell::NotizRolle).toLongLong();
    if (anfang < 0) {
        QStyledItemDelegate::paint(maler, option, index);
        return;
    }
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QString text = o.text;
    // With the text gone the style draws only background, selection, focus and icon; the text
    // follows by hand below.
    o.text.clear();
    const QWidget* ansicht = o.widget;
    QStyle* stil = ansicht ? ansicht->style() : QApplication::style();
    stil->drawControl(QStyle::CE_ItemViewItem, &o, maler, ansicht);
    const QRect feld = stil->subElementRect(QStyle::SE_ItemViewItemText, &o, ansicht)
                           .adjusted(stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ansicht) + 1, 0, 0, 0);
    const bool gewaehlt = o.state & QStyle::State_Selected;
    const QPalette::ColorGroup gruppe = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    maler->save();
    maler->setClipRect(feld);
    qreal x = feld.left();
    const QString signale = text.left(anfang);
    if (!signale.isEmpty()) {
        maler->setFont(o.font);
        maler->setPen(o.palette.color(gruppe, gewaehlt ? QPalette::HighlightedText : QPalette::Text));
        maler->drawText(QRectF(x, feld.top(), feld.width(), feld.height()), Qt::AlignLeft | Qt::AlignVCenter, signale);
        x += QFontMetricsF(o.font).horizontalAdvance(signale);
    }
    maler->setFont(leise(o.font));
    maler->setPen(o.palette.color(gruppe, gewaehlt ? QPalette::HighlightedText : QPalette::PlaceholderText));
    // QRect::right() is left + width - 1, hence the + 1: left 10, width 100 and x 40 leave 109 -
    // 40 + 1 = 70 pixels.
    maler->drawText(QRectF(x, feld.top(), feld.right() - x + 1, feld.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    text.mid(anfang));
    maler->restore();
}

QSize Notizdelegat::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize groesse = QStyledItemDelegate::sizeHint(option, index);
    const qsizetype anfang = index.data(Tabellenmodell::NotizRolle).toLongLong();
    if (anfang >= 0) {
        // The notes are italic: room for what that adds.
        const QString notizen = index.data().toString().mid(anfang);
        // The base hint measured everything upright, so only the difference is added, rounded up:
        // 83.5 against 80.2 adds 4 pixels.
        const QFont schrift = option.font;
        groesse.rwidth() += qCeil(QFontMetricsF(leise(schrift)).horizontalAdvance(notizen)
                                  - QFontMetricsF(schrift).horizontalAdvance(notizen));
    }
    return groesse;
}
