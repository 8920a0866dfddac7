/*
 * Prints a table straight onto the printer's pages. Column widths are measured first, then capped
 * and split into groups that fit the page; the row count per page follows from the height left
 * under the heading. The total number of pages must be known before the first one is drawn,
 * because each page names it. Every group then runs through all blocks of rows before the next
 * group starts.
 */
#include "widgets/tabellendruck.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kPunkt = 9;   // text size of the cells, never scaled down
constexpr qreal kRand = 0.35; // cell padding, in character heights

// Blanks line the cells up; keep them all, also at the ends.
QString mitFestenLeerzeichen(const QString& text)
{
    return QString(text).replace(u' ', QChar::Nbsp);
}

} // namespace

QList<QList<int>> spaltengruppen(const QList<qreal>& breiten, qreal seitenbreite)
{
    QList<QList<int>> gruppen;
    if (breiten.isEmpty())
        return gruppen;
    QList<int> gruppe{0};
    qreal belegt = breiten[0];
    for (int s = 1; s < breiten.size(); ++s) {
        // A group takes at least one column besides column 0, however wide that is, so no page
        // shows column 0 alone because of a wide neighbour. Widths 100, 80, 90 and 200 on a page
        // of 250 give {0,1}, {0,2} and {0,3}: 180 + 90 and 190 + 200 are too much, and the last
        // group is kept although it needs 300.
        if (gruppe.size() > 1 && belegt + breiten[s] > seitenbreite) {
            gruppen << gruppe;
            gruppe = {0};
            belegt = breiten[0];
        }
        gruppe << s;
        belegt += breiten[s];
    }
    gruppen << gruppe;
    return gruppen;
}

// Painted directly rather than laid out as a text document: a wide table of
// thousands of cells would take minutes there, here it takes one pass.
void tabelleDrucken(const Datentabelle& t, const QString& titel, const QString& erlaeuterung, QPrinter& drucker)
{
    // The orientation has to be set before the painter begins, and the page size measured below
    // depends on it.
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
    // Metrics taken for the printer measure in its resolution, not the screen's, and so match the
    // page rectangle.
    const QFontMetricsF normal(schrift, &drucker);
    const QFontMetricsF kopf(fett, &drucker);
    const qreal rand = normal.height() * kRand;
    const qreal zeilenhoehe = normal.height() + 2 * rand;
    const QRectF seite(QPointF(0, 0), drucker.pageRect(QPrinter::DevicePixel).size());

    QList<qreal> breiten;
    for (qsizetype s = 0; s < t.spaltenzahl(); ++s) {
        qreal b = kopf.horizontalAdvance(mitFestenLeerzeichen(t.spalten[s]));
        for (qsizetype z = 0; z < t.zeilenzahl(); ++z)
            b = std::max(b, normal.horizontalAdvance(mitFestenLeerzeichen(t.zelltext(z, s))));
        breiten << b + 2 * rand;
    }
    // No column is wider than what a page leaves beside the first one.
    if (!breiten.isEmpty()) {
        // With column 0 at no more than half the page and each other column at no more than the
        // rest, any pair of them fits; longer texts are shortened when drawn.
        breiten[0] = std::min(breiten[0], seite.width() / 2);
        for (qsizetype s = 1; s < breiten.size(); ++s)
            breiten[s] = std::min(breiten[s], seite.width() - breiten[0]);
    }
    const QList<QList<int>> gruppen = spaltengruppen(breiten, seite.width());

    const qreal titelhoehe = QFontMetricsF(gross, &drucker).height();
    // Two lines below the title: the date line and a blank one, plus one for the explanation if
    // there is any.
    const qreal kopfbereich = titelhoehe + normal.height() * (erlaeuterung.isEmpty() ? 2 : 3);
    // One row height is set aside for the header row. A height of 1000, a heading of 100 and rows
    // of 20 leave 880 / 20 = 44 rows.
    const int zeilenJeSeite = std::max(1, int((seite.height() - kopfbereich - zeilenhoehe) / zeilenhoehe));
    // 100 rows at 44 per page make 3 blocks; a table without rows still gets one, which prints its
    // header.
    const int bloecke = std::max(1, int(std::ceil(double(t.zeilenzahl()) / zeilenJeSeite)));
    const int seiten = int(gruppen.size()) * bloecke;
    const QString stand = QStringLiteral("Stand: %1").arg(
        QLocale(QLocale::German).toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy HH:mm")));

    maler.setPen(QPen(Qt::black, 0));
    auto zeileMalen = [&](qreal y, const QList<int>& spalten, auto zelle, const QFont& f) {
        maler.setFont(f);
        const QFontMetricsF masse(f, &drucker);
        qreal x = 0;
        for (int s : spalten) {
            const QRectF feld(x, y, breiten[s], zeilenhoehe);
            maler.drawRect(feld);
            // The extra 0.5 keeps rounding from shortening the text that set the column's width.
            const QString text =
                masse.elidedText(mitFestenLeerzeichen(zelle(s)), Qt::ElideMiddle, breiten[s] - 2 * rand + 0.5);
            maler.drawText(feld.adjusted(rand, 0, -rand, 0),
                           Qt::AlignVCenter | (t.linksbuendig[s] ? Qt::AlignLeft : Qt::AlignRight), text);
            x += breiten[s];
        }
    };

    // Down the rows of one group of columns, then the next group.
    int seitenNr = 0;
    for (const QList<int>& gruppe : gruppen) {
        for (int block = 0; block < bloecke; ++block) {
            // The painter has already opened the first page, so a new one is needed only from the
            // second on.
            if (seitenNr++ > 0)
                drucker.newPage();
            maler.setFont(gross);
            maler.drawText(QRectF(0, 0, seite.width(), titelhoehe), Qt::AlignLeft | Qt::AlignVCenter, titel);
            qreal y = titelhoehe;
            maler.setFont(schrift);
            if (!erlaeuterung.isEmpty()) {
                maler.drawText(QRectF(0, y, seite.width(), normal.height()), Qt::AlignLeft | Qt::AlignVCenter,
                               erlaeuterung);
                y += normal.height();
            }
            maler.drawText(QRectF(0, y, seite.width(), normal.height()), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("%1 · Seite %2 von %3").arg(stand).arg(seitenNr).arg(seiten));
            y = kopfbereich;
            zeileMalen(y, gruppe, [&](int s) { return t.spalten[s]; }, fett);
            y += zeilenhoehe;
            // The last block ends with the table: of 100 rows at 44 per page, block 2 prints rows
            // 88 to 99.
            const qsizetype ende = std::min<qsizetype>(t.zeilenzahl(), qsizetype(block + 1) * zeilenJeSeite);
            for (qsizetype z = qsizetype(block) * zeilenJeSeite; z < ende; ++z) {
                zeileMalen(y, gruppe, [&](int s) { return t.zelltext(z, s); }, schrift);
                y += zeilenhoehe;
            }
        }
    }
    maler.end();
}
