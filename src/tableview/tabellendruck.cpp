#include "tabellendruck.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

constexpr qreal kPunkt = 9;   // text size before fitting the page's width
constexpr qreal kRand = 0.35; // cell padding, in character heights

// Blanks line the cells up; keep them all, also at the ends.
QString mitFestenLeerzeichen(const QString& text)
{
    return QString(text).replace(u' ', QChar::Nbsp);
}

} // namespace

// Painted directly rather than laid out as a text document: a wide table of
// thousands of cells would take minutes there, here it takes one pass.
void tabelleDrucken(const Datentabelle& t, const QString& titel, QPrinter& drucker)
{
    if (t.spaltenzahl() > 4)
        drucker.setPageOrientation(QPageLayout::Landscape);
    QPainter maler;
    if (!maler.begin(&drucker))
        return;

    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    schrift.setPointSizeF(kPunkt);
    QFont fett = schrift;
    fett.setBold(true);
    QFont gross = fett;
    gross.setPointSizeF(kPunkt + 5);
    const QFontMetricsF normal(schrift, &drucker);
    const QFontMetricsF kopf(fett, &drucker);
    const qreal rand = normal.height() * kRand;
    const qreal zeilenhoehe = normal.height() + 2 * rand;

    QList<qreal> breiten;
    for (qsizetype s = 0; s < t.spaltenzahl(); ++s) {
        qreal b = kopf.horizontalAdvance(mitFestenLeerzeichen(t.spalten[s]));
        for (qsizetype z = 0; z < t.zeilenzahl(); ++z)
            b = std::max(b, normal.horizontalAdvance(mitFestenLeerzeichen(t.zelltext(z, s))));
        breiten << b + 2 * rand;
    }
    qreal gesamtbreite = 0;
    for (qreal b : breiten)
        gesamtbreite += b;

    // Wide tables are scaled down to the page's width.
    const QRectF seite(QPointF(0, 0), drucker.pageRect(QPrinter::DevicePixel).size());
    const qreal massstab = gesamtbreite > seite.width() ? seite.width() / gesamtbreite : 1.0;
    maler.scale(massstab, massstab);
    const qreal seitenhoehe = seite.height() / massstab;
    const QString stand = QStringLiteral("Stand: %1").arg(
        QLocale(QLocale::German).toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy HH:mm")));

    maler.setPen(QPen(Qt::black, 0));
    auto zeileMalen = [&](qreal y, const QStringList& zellen, const QFont& f) {
        maler.setFont(f);
        qreal x = 0;
        for (qsizetype s = 0; s < zellen.size(); ++s) {
            const QRectF feld(x, y, breiten[s], zeilenhoehe);
            maler.drawRect(feld);
            maler.drawText(feld.adjusted(rand, 0, -rand, 0),
                           Qt::AlignVCenter | (t.linksbuendig[s] ? Qt::AlignLeft : Qt::AlignRight),
                           mitFestenLeerzeichen(zellen[s]));
            x += breiten[s];
        }
    };
    int seitenNr = 0;
    // Each page: the title, the date and the page number, then the header row.
    auto seitenkopf = [&]() -> qreal {
        ++seitenNr;
        maler.setFont(gross);
        const qreal titelhoehe = QFontMetricsF(gross, &drucker).height();
        maler.drawText(QRectF(0, 0, gesamtbreite, titelhoehe), Qt::AlignLeft | Qt::AlignVCenter, titel);
        maler.setFont(schrift);
        maler.drawText(QRectF(0, titelhoehe, gesamtbreite, normal.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("%1 · Seite %2").arg(stand).arg(seitenNr));
        const qreal y = titelhoehe + normal.height() * 2;
        zeileMalen(y, t.spalten, fett);
        return y + zeilenhoehe;
    };

    qreal y = seitenkopf();
    for (qsizetype z = 0; z < t.zeilenzahl(); ++z) {
        if (y + zeilenhoehe > seitenhoehe) {
            drucker.newPage();
            y = seitenkopf();
        }
        QStringList zellen;
        for (qsizetype s = 0; s < t.spaltenzahl(); ++s)
            zellen << t.zelltext(z, s);
        zeileMalen(y, zellen, schrift);
        y += zeilenhoehe;
    }
    maler.end();
}
