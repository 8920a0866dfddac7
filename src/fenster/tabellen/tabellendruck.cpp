/*
 * Prints a table over as many pages as it needs. tabelleDrucken() builds a copy with display
 * titles, measures every column in printer pixels, has spaltengruppen() split the columns by page
 * width and tabelleAnordnen() place each group's rows, and only then draws. The order matters: the
 * page count in each page's heading must be known before the first page is painted. Layout works
 * on plain numbers without a painter, and the drawing loop follows the pieces in the order they
 * were placed, starting a new page whenever their page number changes.
 */
#include "fenster/tabellen/tabellendruck.h"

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
        // A group holding only column 0 always accepts one more column, however wide, so no group
        // is just the repeated first column while others follow, and every column gets placed.
        // With widths 50, 30, 30, 40 and a page of 100, column 2 would make 110, so the groups
        // become {0, 1}, {0, 2} and {0, 3}.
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

QList<Tabellenstueck> tabelleAnordnen(qsizetype zeilen, int gruppen, qreal oben, qreal unten, qreal zeilenhoehe)
{
    QList<Tabellenstueck> stuecke;
    const qreal abstand = zeilenhoehe;                                 // between two groups on a page
    int seite = 0;
    qreal y = oben;
    bool leer = true; // nothing on the page yet
    for (int gruppe = 0; gruppe < gruppen; ++gruppe) {
        qsizetype von = 0;
        // The body runs at least once, so a table without rows still gets one piece per group, its
        // header row with von and bis both 0.
        do {
            if (!leer) {
                // A group goes below the one before when it fits there
                // whole, or, if it is longer than a page anyway, when its
                // header and three rows do.
                const bool passtAufEineSeite = oben + zeilenhoehe * (1 + zeilen - von) <= unten + 0.01;
                const qsizetype mindestens = passtAufEineSeite ? zeilen - von : std::min<qsizetype>(zeilen - von, 3);
                const qreal start = y + abstand;
                // The 1 is the header row, and 0.01 absorbs rounding, so that rows which fill the
                // page exactly still count as fitting.
                if (start + zeilenhoehe * (1 + mindestens) <= unten + 0.01) {
                    y = start;
                } else {
                    ++seite;
                    y = oben;
                }
            }
            // Rows that fit under the header: with y = 0, unten = 100 and rows of 10, ten fit and
            // one goes to the header, which leaves 9. The minimum of 1 keeps the loop moving
            // forward even when the area is too low for a row.
            const qsizetype passt = std::max<qsizetype>(1, qsizetype((unten - y) / zeilenhoehe + 0.01) - 1);
            const qsizetype bis = std::min(zeilen, von + passt);
            stuecke << Tabellenstueck{seite, y, gruppe, von, bis};
            y += zeilenhoehe * (1 + (bis - von));
            leer = false;
            // The next pass then starts at the top of a fresh page, and leer = true skips the gap
            // and the fitting test there.
            if (bis < zeilen) { // the rest of this group on the next page
                ++seite;
                y = oben;
                leer = true;
            }
            von = bis;
        } while (von < zeilen);
    }
    return stuecke;
}

// Painted directly rather than laid out as a text document: a wide table of
// thousands of cells would take minutes there, here it takes one pass.
namespace {

const QString kHinweismarke = QStringLiteral(" *");
const QString kHinweisAnfang = QStringLiteral("Hinweise: ");

} // namespace

QStringList hinweiszeilen(const Datentabelle& tabelle)
{
    QStringList zeilen;
    for (qsizetype s = 0; s < tabelle.spaltenzahl(); ++s) {
        QString hinweis = tabelle.spaltenhinweise.value(s);
        if (hinweis.isEmpty())
            continue;
        // The list has its own heading, so the same word at the start of a single hint would only
        // repeat it.
        if (hinweis.startsWith(kHinweisAnfang))
            hinweis = hinweis.mid(kHinweisAnfang.size());
        zeilen << tabelle.titelAnzeige(s) + QStringLiteral(": ") + hinweis;
    }
    if (!zeilen.isEmpty())
        zeilen.prepend(QStringLiteral("Hinweise (") + kHinweismarke.trimmed() + QStringLiteral("):"));
    return zeilen;
}

void tabelleDrucken(const Datentabelle& gegeben, const QString& titel, const QString& erlaeuterung, QPrinter& drucker)
{
    // Names as the window shows them; flagged students' titles carry the
    // mark, as in the window.
    Datentabelle t = gegeben;
    for (qsizetype s = 0; s < t.spaltenzahl(); ++s) {
        t.spalten[s] = t.titelAnzeige(s);
        if (!t.spaltenhinweise.value(s).isEmpty())
            t.spalten[s] += kHinweismarke;
    }
    // Cleared only after the loop, because titelAnzeige() is called on this same copy there; from
    // here on t.spalten holds its results.
    t.titelSindNamen = false;
    // Taken from the table as given, not from t, whose titles already carry the mark.
    const QStringList liste = hinweiszeilen(gegeben);
    // Must come before begin(), so that the first page and the sizes read from pageRect() below
    // are already in landscape.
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
    // Metrics made for the printer give widths in its own resolution, the same unit as the page
    // rectangle below; screen metrics would not match it.
    const QFontMetricsF normal(schrift, &drucker);
    const QFontMetricsF kopf(fett, &drucker);
    const qreal rand = normal.height() * kRand;
    const qreal zeilenhoehe = normal.height() + 2 * rand;
    const QRectF seite(QPointF(0, 0), drucker.pageRect(QPrinter::DevicePixel).size());

    QList<qreal> breiten;
    for (qsizetype s = 0; s < t.spaltenzahl(); ++s) {
        qreal b = kopf.horizontalAdvance(mitFestenLeerzeichen(t.spalten[s]));
        for (qsizetype z = 0; z < t.zeilenzahl(); ++z)
            b = std::max(b, normal.horizontalAdvance(mitFestenLeerzeichen(t.zellanzeige(z, s))));
        breiten << b + 2 * rand;
    }
    // No column is wider than what a page leaves beside the first one.
    if (!breiten.isEmpty()) {
        // The first column gets at most half the page and the others the rest, so column 0 and any
        // one other column fit side by side. On a page 1000 wide, a first column of 700 shrinks to
        // 500 and no other may exceed 500; longer texts are shortened when drawn.
        breiten[0] = std::min(breiten[0], seite.width() / 2);
        for (qsizetype s = 1; s < breiten.size(); ++s)
            breiten[s] = std::min(breiten[s], seite.width() - breiten[0]);
    }
    const QList<QList<int>> gruppen = spaltengruppen(breiten, seite.width());

    const qreal titelhoehe = QFontMetricsF(gross, &drucker).height();
    // Room for the title, the optional explanation, the line with date and page number, and one
    // blank line. It has to agree with what seitenkopf draws.
    const qreal kopfbereich = titelhoehe + normal.height() * (erlaeuterung.isEmpty() ? 2 : 3);
    const QList<Tabellenstueck> stuecke =
        tabelleAnordnen(t.zeilenzahl(), int(gruppen.size()), kopfbereich, seite.height(), zeilenhoehe);
    // The list of signals after the table: below it where it fits, else on
    // a page of its own (going on over further pages when it is long).
    const qreal tabellenende =
        stuecke.isEmpty() ? kopfbereich : stuecke.last().y + (stuecke.last().bis - stuecke.last().von + 1) * zeilenhoehe;
    // One row's height is left free between the table and the list.
    const qreal listenanfang = liste.isEmpty() ? 0 : tabellenende + zeilenhoehe;
    const bool listeDarunter = listenanfang + liste.size() * normal.height() <= seite.height();
    const int zeilenJeSeite = std::max(1, int((seite.height() - kopfbereich) / normal.height()));
    const int tabellenseiten = stuecke.isEmpty() ? 1 : stuecke.last().seite + 1;
    // The division rounds up: 45 lines at 20 per page give (45 + 19) / 20 = 3 further pages.
    const int seiten = liste.isEmpty() || listeDarunter
                         ? tabellenseiten
                         : tabellenseiten + int((liste.size() + zeilenJeSeite - 1) / zeilenJeSeite);
    const QString stand = QStringLiteral("Stand: %1").arg(
        QLocale(QLocale::German).toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy HH:mm")));

    // Width 0 is a cosmetic pen, one device pixel whatever the resolution.
    maler.setPen(QPen(Qt::black, 0));
    qsizetype notizzeile = -1; // the row being drawn, for its notes
    const auto zeileNotiz = [&](int s) {
        // Gives the position in the cell's text where its note begins, or -1 for other columns,
        // for the header row and for rows without an entry.
        return s == t.notizspalte && notizzeile >= 0 ? t.notizanfaenge.value(notizzeile, -1) : qsizetype(-1);
    };
    auto zeileMalen = [&](qreal y, const QList<int>& spalten, auto zelle, const QFont& f) {
        maler.setFont(f);
        const QFontMetricsF masse(f, &drucker);
        qreal x = 0;
        for (int s : spalten) {
            const QRectF feld(x, y, breiten[s], zeilenhoehe);
            maler.drawRect(feld);
            const QString ganz = mitFestenLeerzeichen(zelle(s));
            // The half pixel of slack keeps the cell that set the column's width from being
            // shortened through rounding.
            const QString text = masse.elidedText(ganz, Qt::ElideMiddle, breiten[s] - 2 * rand + 0.5);
            const QRectF innen = feld.adjusted(rand, 0, -rand, 0);
            // Notes after the signals, whole: quieter, in grey.
            const qsizetype notiz = zeileNotiz(s);
            // The note's position counts in the full text, so a shortened text is drawn in one
            // piece. Replacing blanks keeps the length, which leaves the position valid.
            if (notiz >= 0 && text == ganz && t.linksbuendig[s]) {
                maler.drawText(innen, Qt::AlignVCenter | Qt::AlignLeft, text.left(notiz));
                maler.setPen(QPen(Qt::darkGray, 0));
                maler.drawText(innen.adjusted(masse.horizontalAdvance(text.left(notiz)), 0, 0, 0),
                               Qt::AlignVCenter | Qt::AlignLeft, text.mid(notiz));
                maler.setPen(QPen(Qt::black, 0));
            } else {
                maler.drawText(innen, Qt::AlignVCenter | (t.linksbuendig[s] ? Qt::AlignLeft : Qt::AlignRight), text);
            }
            x += breiten[s];
        }
    };
    auto seitenkopf = [&](int seitenNr) {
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
                       QStringLiteral("%1 · Seite %2 von %3").arg(stand).arg(seitenNr + 1).arg(seiten));
    };

    // Starts at -1 so that the first piece draws the page heading without asking for a new page,
    // since begin() has already opened one.
    int seitenNr = -1;
    for (const Tabellenstueck& stueck : stuecke) {
        if (stueck.seite != seitenNr) {
            if (seitenNr >= 0)
                drucker.newPage();
            seitenNr = stueck.seite;
            seitenkopf(seitenNr);
        }
        const QList<int>& gruppe = gruppen[stueck.gruppe];
        qreal y = stueck.y;
        // The header row goes through the same drawing function and must not pick up a row's note.
        notizzeile = -1;
        zeileMalen(y, gruppe, [&](int s) { return t.spalten[s]; }, fett);
        y += zeilenhoehe;
        for (qsizetype z = stueck.von; z < stueck.bis; ++z) {
            notizzeile = z;
            zeileMalen(y, gruppe, [&](int s) { return t.zellanzeige(z, s); }, schrift);
            y += zeilenhoehe;
        }
        notizzeile = -1;
    }
    qreal y = listenanfang;
    // The heading counts on from the table's last page, in step with the total worked out above.
    if (!liste.isEmpty() && !listeDarunter) {
        drucker.newPage();
        seitenkopf(++seitenNr);
        y = kopfbereich;
    }
    for (qsizetype i = 0; i < liste.size(); ++i) {
        // Each line is checked before it is drawn, so a list longer than a page continues under a
        // new heading.
        if (y + normal.height() > seite.height()) {
            drucker.newPage();
            seitenkopf(++seitenNr);
            y = kopfbereich;
        }
        maler.setFont(i == 0 ? fett : schrift);
        maler.drawText(QRectF(0, y, seite.width(), normal.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(maler.font(), &drucker).elidedText(liste[i], Qt::ElideRight, seite.width()));
        y += normal.height();
    }
    maler.end();
}
