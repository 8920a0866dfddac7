/*
 * Splits a series' index into its units digit, which picks the colour, and its tens digit, which
 * picks the line style or bar pattern, so a look comes back only after 40 series.
 */
#include "zeichnen/diagrammstil.h"

#include <QPainter>

QColor diagrammfarbe(int i)
{
    static const QColor farben[] = {QColor(0x00, 0x72, 0xb2), QColor(0xe6, 0x9f, 0x00), QColor(0x00, 0x9e, 0x73),
                                    QColor(0xd5, 0x5e, 0x00), QColor(0xcc, 0x79, 0xa7), QColor(0x56, 0xb4, 0xe9),
                                    QColor(0x8c, 0x56, 0x4b), QColor(0x00, 0x00, 0x00), QColor(0x7f, 0x7f, 0x7f),
                                    QColor(0xb8, 0xb9, 0x1f)};
    return farben[i % 10];
}

Qt::PenStyle diagrammlinie(int i)
{
    // Series 23 takes colour 3 and, as 23 / 10 is 2, the dotted line.
    static const Qt::PenStyle linien[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    return linien[(i / 10) % 4];
}

Qt::BrushStyle diagrammmuster(int i)
{
    static const Qt::BrushStyle muster[] = {Qt::SolidPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::Dense4Pattern};
    return muster[(i / 10) % 4];
}

QPixmap linienmuster(int i, qreal pixelverhaeltnis)
{
    // At a ratio of 2 this is 56 x 28 device pixels, still drawn on as 28 x 14.
    QPixmap bild(QSize(28, 14) * pixelverhaeltnis);
    bild.setDevicePixelRatio(pixelverhaeltnis);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QPen(diagrammfarbe(i), 3, diagrammlinie(i)));
    maler.drawLine(QPointF(1, 7), QPointF(27, 7));
    return bild;
}
