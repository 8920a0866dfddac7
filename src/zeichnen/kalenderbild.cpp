/*
 * Lays out and paints a calendar of week columns. kalenderMalen() drives the rest: it draws the
 * labels that monatsfelder() lets through, then the weekday names, then a square for each day,
 * placed by kalenderfeld() and painted by stufenfeldMalen(). Sizes and colours come from the
 * Kalenderstil passed in; nothing is kept between calls.
 */
#include "zeichnen/kalenderbild.h"

#include <QFontMetricsF>
#include <QList>
#include <QPainter>

QRectF kalenderfeld(const Kalenderstil& stil, QPointF ursprung, QDate von, QDate tag)
{
    // Back to the Monday of von's week: a Wednesday (3) goes back two days. The Tuesday after it
    // is then day 8, so column 1, row 1. A tag before this Monday would give a negative place.
    const QDate montag = von.addDays(1 - von.dayOfWeek());
    const qint64 n = montag.daysTo(tag);
    return QRectF(ursprung.x() + qreal(n / 7) * stil.schritt(), ursprung.y() + qreal(n % 7) * stil.schritt(), stil.feld,
                  stil.feld);
}

// stufe indexes stufen unchecked, so it must lie between 0 and kKalenderstufen. The painter keeps
// the new pen and brush.
void stufenfeldMalen(QPainter& maler, const Kalenderstil& stil, const QRectF& feld, int stufe)
{
    maler.setPen(stil.rand);
    maler.setBrush(stil.stufen[std::size_t(stufe)]);
    if (stil.ecken > 0)
        maler.drawRoundedRect(feld, stil.ecken, stil.ecken);
    else
        maler.drawRect(feld);
}

QList<Monatsfeld> monatsfelder(const Kalenderstil& stil, QPointF ursprung, QDate von, QDate bis,
                               const QPaintDevice* geraet)
{
    // Two labels keep a gap between them (half a letter's width); of two
    // that would come closer, the one with less room goes (a month's first
    // days in the first column).
    const QPointF tage(ursprung.x() + stil.links, ursprung.y() + stil.monatszeile);
    const QFontMetricsF masse(stil.schrift, geraet);
    const qreal luecke = masse.averageCharWidth() / 2;
    QList<Monatsfeld> gezeigt;
    for (const Monatsbeschriftung& monat : monatsbeschriftungen(von, bis)) {
        // A label with less than two columns of room ends at its column.
        const qreal x = tage.x() + monat.spalte * stil.schritt();
        const qreal breite = masse.horizontalAdvance(monat.text);
        const QRectF feld = monat.platz >= 2
                                ? QRectF(x, ursprung.y(), monat.platz * stil.schritt(), stil.monatstext)
                                : QRectF(x + stil.feld - stil.kurzerMonat, ursprung.y(), stil.kurzerMonat, stil.monatstext);
        // A short label is set right: with a square of 12 and a text 20 wide it runs from x - 8 to
        // x + 12.
        const qreal links = monat.platz >= 2 ? x : x + stil.feld - std::min(breite, stil.kurzerMonat);
        const Monatsfeld neu{feld, links, links + breite, monat.platz, monat.text};
        if (!gezeigt.isEmpty() && neu.links < gezeigt.last().rechts + luecke) {
            // On equal room the earlier label stays.
            if (gezeigt.last().platz >= neu.platz)
                continue;
            gezeigt.removeLast();
            // With that label gone, the new one may still reach back to the one before it.
            if (!gezeigt.isEmpty() && neu.links < gezeigt.last().rechts + luecke)
                continue;
        }
        gezeigt << neu;
    }
    return gezeigt;
}

void kalenderMalen(QPainter& maler, const Kalenderstil& stil, QPointF ursprung, QDate von, QDate bis,
                   const std::function<int(QDate)>& stufe)
{
    maler.save();
    const QPointF tage(ursprung.x() + stil.links, ursprung.y() + stil.monatszeile);
    maler.setFont(stil.schrift);
    maler.setPen(stil.textfarbe);
    // Labels come before the squares, whose pen would replace the text colour.
    for (const Monatsfeld& b : monatsfelder(stil, ursprung, von, bis, maler.device()))
        maler.drawText(b.feld, (b.platz >= 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, b.text);
    static const char* const wochentage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // The step must be at least 1, or the loop would not end.
    for (int i = 0; i < 7; i += stil.wochentagsschritt) {
        // Centred on the day's square, a little taller so no letter is cut.
        const QRectF zeile(ursprung.x(), tage.y() + i * stil.schritt() - stil.abstand, stil.links - stil.textabstand,
                           stil.feld + 2 * stil.abstand);
        maler.drawText(zeile, Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(wochentage[i]));
    }
    for (QDate tag = von; tag <= bis; tag = tag.addDays(1))
        stufenfeldMalen(maler, stil, kalenderfeld(stil, tage, von, tag), stufe(tag));
    maler.restore();
}
