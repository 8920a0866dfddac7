/*
 * Composes a picture from top to bottom: title, students and period, the content widget, then the
 * legend. The heights are measured first, because the image has to be allocated before anything is
 * painted; the drawing part then walks down the same heights with y. Sizes are in logical pixels,
 * and the pixel ratio enters through the image alone.
 */
#include "fenster/diagramme/diagrammbild.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {

constexpr int kRand = 16;
constexpr int kZeilenabstand = 4;

QFont titelschrift(const QFont& grund)
{
    QFont f = grund;
    f.setBold(true);
    f.setPointSizeF(grund.pointSizeF() * 1.4);
    return f;
}

} // namespace

QImage diagrammbild(const Bildkopf& kopf, QWidget* inhalt, const QList<Legendeneintrag>& legende, qreal pixelverhaeltnis)
{
    const QFont schrift = inhalt->font();
    const QFont titel = titelschrift(schrift);
    const QFontMetrics mTitel(titel);
    const QFontMetrics m(schrift);
    const QSize inhaltsgroesse = inhalt->size();
    // At least 640 wide, so head and legend have room around a small content: a content 600 wide
    // gives 640 + 2 * 16 = 672, with 640 left for text.
    const int breite = std::max(inhaltsgroesse.width(), 640) + 2 * kRand;
    const int textbreite = breite - 2 * kRand;

    // Head: the title, then the students and the period, wrapped to the width.
    const QRect schuelerRect = m.boundingRect(QRect(0, 0, textbreite, 100000), Qt::TextWordWrap, kopf.schueler);
    const QRect zeitraumRect = m.boundingRect(QRect(0, 0, textbreite, 100000), Qt::TextWordWrap, kopf.zeitraum);
    const int kopfhoehe = kRand + mTitel.height() + kZeilenabstand + schuelerRect.height() + kZeilenabstand
                        + zeitraumRect.height() + kRand;

    // Legend: as many columns as the widest entry allows.
    int eintragsbreite = 0;
    for (const auto& e : legende)
        eintragsbreite = std::max(eintragsbreite, int(e.muster.deviceIndependentSize().width()) + 6 + m.horizontalAdvance(e.name) + 20);
    const int spalten = legende.isEmpty() ? 1 : std::max(1, textbreite / std::max(1, eintragsbreite));
    // Rounded up, so a started row counts. With a text width of 640 and entries 150 wide there are
    // 4 columns, and 9 entries need (9 + 3) / 4 = 3 rows.
    const int zeilen = int((legende.size() + spalten - 1) / spalten);
    const int zeilenhoehe = m.height() + kZeilenabstand;
    const int legendenhoehe = legende.isEmpty() ? 0 : kRand + zeilen * zeilenhoehe;

    const QSize groesse(breite, kopfhoehe + inhaltsgroesse.height() + legendenhoehe + kRand);
    QImage bild(groesse * pixelverhaeltnis, QImage::Format_ARGB32_Premultiplied);
    // Has to be set before the painter is opened: from then on the painter takes logical
    // coordinates, and the sizes measured above fit at any ratio.
    bild.setDevicePixelRatio(pixelverhaeltnis);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    maler.setPen(Qt::black);

    int y = kRand;
    maler.setFont(titel);
    maler.drawText(QRect(kRand, y, textbreite, mTitel.height()), Qt::AlignLeft | Qt::AlignVCenter, kopf.titel);
    y += mTitel.height() + kZeilenabstand;
    maler.setFont(schrift);
    maler.drawText(QRect(kRand, y, textbreite, schuelerRect.height()), Qt::TextWordWrap, kopf.schueler);
    y += schuelerRect.height() + kZeilenabstand;
    maler.drawText(QRect(kRand, y, textbreite, zeitraumRect.height()), Qt::TextWordWrap, kopf.zeitraum);
    y = kopfhoehe;

    // Without DrawWindowBackground the widget's own background is left out, and the white fill
    // shows wherever the content paints nothing.
    inhalt->render(&maler, QPoint(kRand, y), QRegion(), QWidget::DrawChildren);
    y += inhaltsgroesse.height() + kRand;

    maler.setFont(schrift);
    maler.setPen(Qt::black);
    for (qsizetype i = 0; i < legende.size(); ++i) {
        const int x = kRand + int(i % spalten) * eintragsbreite;
        const int zeileY = y + int(i / spalten) * zeilenhoehe;
        const QSizeF muster = legende[i].muster.deviceIndependentSize();
        maler.drawPixmap(QPointF(x, zeileY + (m.height() - muster.height()) / 2), legende[i].muster);
        maler.drawText(QRect(x + int(muster.width()) + 6, zeileY, eintragsbreite, m.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, legende[i].name);
    }
    return bild;
}
