#include "fenster/tabellen/symbole.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace {

// "A+" and "A−" for text size, three bars for a chart, a page under a
// magnifier for the print preview, a report page, a landscape page with a
// table for the class report.
QPixmap gezeichnet(const QString& name, int groesse)
{
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal e = groesse / 22.0;
    if (name == QLatin1String("office-chart-bar")) {
        const QColor farben[] = {QColor(0x34, 0x65, 0xa4), QColor(0xf5, 0x79, 0x00), QColor(0x4e, 0x9a, 0x06)};
        const qreal hoehen[] = {9, 16, 12};
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(farben[i].darker(130), e));
            p.setBrush(farben[i]);
            p.drawRect(QRectF((3 + 6 * i) * e, (20 - hoehen[i]) * e, 4.5 * e, hoehen[i] * e));
        }
        p.setPen(QPen(QColor(0x2e, 0x34, 0x36), 1.2 * e));
        p.drawLine(QPointF(1.5 * e, 20.5 * e), QPointF(20.5 * e, 20.5 * e));
        return bild;
    }
    if (name == QLatin1String("x-office-document")) { // a report page with a small chart
        p.setPen(QPen(QColor(0x88, 0x8a, 0x85), e));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5 * e, 1.5 * e, 13 * e, 19 * e));
        p.setPen(QPen(QColor(0x2e, 0x34, 0x36), 1.4 * e));
        p.drawLine(QPointF(6.5 * e, 4.5 * e), QPointF(13 * e, 4.5 * e));
        p.setPen(QPen(QColor(0x88, 0x8a, 0x85), 0.8 * e));
        p.drawLine(QPointF(6.5 * e, 7 * e), QPointF(15.5 * e, 7 * e));
        const qreal hoehen[] = {3, 6, 4.5, 7};
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x34, 0x65, 0xa4));
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF((6.5 + 2.3 * i) * e, (18 - hoehen[i]) * e, 1.6 * e, hoehen[i] * e));
        return bild;
    }
    if (name == QLatin1String("klassenbericht")) { // a landscape page with a table
        p.setPen(QPen(QColor(0x88, 0x8a, 0x85), e));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5 * e, 4.5 * e, 19 * e, 13 * e));
        p.setPen(QPen(QColor(0x2e, 0x34, 0x36), 1.4 * e));
        p.drawLine(QPointF(3.5 * e, 7 * e), QPointF(11 * e, 7 * e));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xba, 0xbd, 0xb6));
        p.drawRect(QRectF(3.5 * e, 9 * e, 15 * e, 1.6 * e));
        p.setPen(QPen(QColor(0x34, 0x65, 0xa4), 0.9 * e));
        for (int zeile = 0; zeile < 3; ++zeile)
            p.drawLine(QPointF(3.5 * e, (12 + 1.8 * zeile) * e), QPointF(18.5 * e, (12 + 1.8 * zeile) * e));
        return bild;
    }
    if (name == QLatin1String("help-contents")) { // a question mark in a blue ring
        p.setPen(QPen(QColor(0x34, 0x65, 0xa4), 1.6 * e));
        p.setBrush(QColor(0xdb, 0xe6, 0xf4));
        p.drawEllipse(QPointF(11 * e, 11 * e), 9 * e, 9 * e);
        QFont schrift;
        schrift.setBold(true);
        schrift.setPixelSize(int(14 * e));
        p.setFont(schrift);
        p.setPen(QColor(0x20, 0x4a, 0x87));
        p.drawText(QRectF(0, 0, 22 * e, 22 * e), Qt::AlignCenter, QStringLiteral("?"));
        return bild;
    }
    if (name == QLatin1String("document-print-preview")) {
        p.setPen(QPen(QColor(0x88, 0x8a, 0x85), e));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5 * e, 1.5 * e, 12 * e, 16 * e));
        p.setPen(QPen(QColor(0x88, 0x8a, 0x85), 0.8 * e));
        for (int zeile = 0; zeile < 5; ++zeile)
            p.drawLine(QPointF(5.5 * e, (4.5 + 2.5 * zeile) * e), QPointF(13.5 * e, (4.5 + 2.5 * zeile) * e));
        p.setPen(QPen(QColor(0x2e, 0x34, 0x36), 2.2 * e, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16 * e, 16 * e), QPointF(20.5 * e, 20.5 * e));
        p.setPen(QPen(QColor(0x34, 0x65, 0xa4), 1.6 * e));
        p.setBrush(QColor(0xdb, 0xe6, 0xf4, 200));
        p.drawEllipse(QPointF(13 * e, 13 * e), 4.2 * e, 4.2 * e);
        return bild;
    }
    QFont schrift;
    schrift.setBold(true);
    schrift.setPixelSize(int(15 * e));
    p.setFont(schrift);
    p.setPen(QColor(0x2e, 0x34, 0x36));
    p.drawText(QRectF(0, 2 * e, 14 * e, 18 * e), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(QPen(QColor(0x34, 0x65, 0xa4), 2.4 * e, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13 * e, 8 * e), QPointF(20 * e, 8 * e));
    if (name == QLatin1String("zoom-in"))
        p.drawLine(QPointF(16.5 * e, 4.5 * e), QPointF(16.5 * e, 11.5 * e));
    return bild;
}

QIcon nachschlagen(const QString& name)
{
    // One look into the theme (QIcon::hasThemeIcon would be a second), and
    // none where there is no desktop theme: "hicolor", every theme's last
    // resort, holds programs' own icons, not toolbar pictures, and a look
    // into its hundreds of folders costs a start some milliseconds.
    const QString thema = QIcon::themeName();
    if (!thema.isEmpty() && thema != QLatin1String("hicolor")) {
        if (QIcon imThema = QIcon::fromTheme(name); imThema.name() == name)
            return imThema;
    }
    QIcon eigenes;
    for (int groesse : {22, 32}) {
        const QString datei = QStringLiteral(":/symbole/%1-%2.png").arg(name).arg(groesse);
        if (QFile::exists(datei))
            eigenes.addFile(datei, QSize(groesse, groesse));
        else
            eigenes.addPixmap(gezeichnet(name, groesse));
    }
    return eigenes;
}

// The pictures looked up so far, for the theme and style they came from. A
// child of the application, so they go with it (no picture outlives it).
class Vorrat : public QObject
{
public:
    using QObject::QObject;
    QString thema;
    QPointer<QStyle> stil;
    QHash<QString, QIcon> symbole;
    QHash<int, QIcon> standard;
};

Vorrat& vorrat()
{
    static QPointer<Vorrat> v;
    if (!v)
        v = new Vorrat(QCoreApplication::instance());
    if (v->thema != QIcon::themeName() || v->stil != QApplication::style()) {
        v->thema = QIcon::themeName();
        v->stil = QApplication::style();
        v->symbole.clear();
        v->standard.clear();
    }
    return *v;
}

} // namespace

QIcon symbol(const QString& name)
{
    Vorrat& v = vorrat();
    auto gefunden = v.symbole.constFind(name);
    if (gefunden == v.symbole.constEnd())
        gefunden = v.symbole.insert(name, nachschlagen(name));
    return *gefunden;
}

QIcon standardsymbol(QStyle::StandardPixmap bild)
{
    Vorrat& v = vorrat();
    auto gefunden = v.standard.constFind(int(bild));
    if (gefunden == v.standard.constEnd())
        gefunden = v.standard.insert(int(bild), QApplication::style()->standardIcon(bild));
    return *gefunden;
}
