/*
 * Draws practice reports on A4 pages, one page per student, for any paged device. berichteAusgeben
 * sets the page up and works out the scale from millimetres to device pixels; seiteMalen then
 * stacks the blocks from top to bottom, with the block functions taking the current y and
 * returning the y below what they drew. berichteAlsPdf runs the same drawing into a buffer in
 * memory and writes the bytes to the file afterwards. The painter's pen, brush and font are shared
 * by the blocks, so a block has to set what it needs and must not leave a fill behind.
 */
#include "widgets/berichtsseite.h"

#include "dateien/ausgabeschutz.h"
#include "tables/diagrammdaten.h"
#include "widgets/tagesreihe.h"
#include "version.h"

#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QLocale>

#include <cmath>

namespace {

// On A4, 210 mm wide, this leaves 180 mm to draw on; the fixed column positions and the calendar's
// legend are laid out for that width.
constexpr qreal kRandMm = 15;
const QColor kDunkel(0x08, 0x30, 0x6b); // the bars: dark in grey as in colour
const QColor kAnteil(0xd5, 0x5e, 0x00);  // the share line, dashed
// Indexed by the calendar's shade, 0 for a day without tasks up to 4 for the busiest; squares and
// legend both read it, so they cannot drift apart.
const QColor kStufen[] = {QColor(0xff, 0xff, 0xff), QColor(0xc6, 0xdb, 0xef), QColor(0x6b, 0xae, 0xd6),
                          QColor(0x21, 0x71, 0xb5), QColor(0x08, 0x30, 0x6b)};

QString datum(QDate d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString zeitraum(QDate von, QDate bis)
{
    return datum(von) + QStringLiteral(" – ") + datum(bis);
}

QFont schrift(qreal punkte, bool fett = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

// Millimetres on the page in device pixels.
struct Masse
{
    qreal jeMm;
    qreal operator()(qreal mm) const { return mm * jeMm; }
};

// Draws a single line without wrapping and returns the y just below it. The metrics are taken for
// the painter's device, so the height is right for a printer as well as for a PDF.
qreal textzeile(QPainter& m, const Masse& mm, qreal y, qreal breite, const QString& text, const QFont& f,
                Qt::Alignment ausrichtung = Qt::AlignLeft)
{
    m.setFont(f);
    const QFontMetricsF masse(f, m.device());
    const QRectF feld(0, y, breite, masse.height());
    m.drawText(feld, ausrichtung | Qt::AlignVCenter, text);
    Q_UNUSED(mm);
    return y + masse.height();
}

// The figures beside those of the period before, with a mark for up, down or
// the same.
qreal zahlenblock(QPainter& m, const Masse& mm, qreal y, qreal breite, const Schuelerbericht& b)
{
    const Berichtszahlen& j = b.zahlen;
    const Berichtszahlen& v = b.vorher;
    // The texts are what is printed; a and b are the same figures as numbers, used only for the
    // comparison mark. Either may be missing, and then the row has no mark.
    struct Zeile
    {
        QString titel, jetzt, vorher;
        std::optional<double> a, b;
    };
    // No tasks means no share rather than a share of 0, which would show up as a change for the
    // worse. The figure per practice day below is guarded in the same way.
    const auto anteil = [](const Berichtszahlen& z) {
        return z.aufgaben > 0 ? std::optional<double>(double(z.richtig) / double(z.aufgaben)) : std::nullopt;
    };
    const auto jeTag = [](const Berichtszahlen& z) {
        return z.uebungstage > 0 ? std::optional<double>(double(z.aufgaben) / double(z.uebungstage)) : std::nullopt;
    };
    // For the finished tasks the mark compares the totals at the end of each period; the "+"
    // numbers are only shown.
    const QList<Zeile> zeilen{
        {QStringLiteral("Übungstage"), QString::number(j.uebungstage), QString::number(v.uebungstage),
         double(j.uebungstage), double(v.uebungstage)},
        {QStringLiteral("Aufgaben"), QString::number(j.aufgaben), QString::number(v.aufgaben), double(j.aufgaben),
         double(v.aufgaben)},
        {QStringLiteral("Anteil richtig"), j.anteilText(), v.anteilText(), anteil(j), anteil(v)},
        {QStringLiteral("Übungszeit"), j.zeitText(), v.zeitText(), double(j.sekunden), double(v.sekunden)},
        {QStringLiteral("Aufgaben je Übungstag"), j.jeUebungstagText(), v.jeUebungstagText(), jeTag(j), jeTag(v)},
        {QStringLiteral("Fertige Aufgaben"),
         QStringLiteral("%1 (+%2 im Zeitraum)").arg(j.fertigAmEnde).arg(j.fertigNeu),
         QStringLiteral("%1 (+%2)").arg(v.fertigAmEnde).arg(v.fertigNeu), double(j.fertigAmEnde),
         double(v.fertigAmEnde)},
    };
    const QFont normal = schrift(10);
    const QFont fett = schrift(10, true);
    const QFontMetricsF masse(normal, m.device());
    const qreal hoehe = masse.height() * 1.5;
    // Left edges of the columns. A cell reaches to the next edge, the last one to the full width,
    // less 1.5 mm on either side: at 180 mm the mark's column runs from 172 to 180.
    const qreal spalten[] = {0, mm(62), mm(122), breite - mm(8)}; // title | period | before | mark
    const auto zelle = [&](int spalte, qreal zeilenY, const QString& text, const QFont& f, Qt::Alignment a) {
        m.setFont(f);
        const qreal rechts = spalte + 1 < 4 ? spalten[spalte + 1] : breite;
        m.drawText(QRectF(spalten[spalte] + mm(1.5), zeilenY, rechts - spalten[spalte] - mm(3), hoehe),
                   a | Qt::AlignVCenter, text);
    };
    zelle(0, y, QStringLiteral("Kennzahl"), fett, Qt::AlignLeft);
    zelle(1, y, QStringLiteral("Zeitraum"), fett, Qt::AlignRight);
    zelle(2, y, QStringLiteral("davor"), fett, Qt::AlignRight);
    m.setPen(QPen(Qt::black, mm(0.3)));
    m.drawLine(QPointF(0, y + hoehe), QPointF(breite, y + hoehe));
    y += hoehe;
    m.setPen(QPen(Qt::black, 0));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const Zeile& z = zeilen[i];
        // The grey band is filled before the row's texts, which it would otherwise cover.
        if (i % 2 == 1)
            m.fillRect(QRectF(0, y, breite, hoehe), QColor(0xee, 0xee, 0xee));
        zelle(0, y, z.titel, normal, Qt::AlignLeft);
        zelle(1, y, z.jetzt, fett, Qt::AlignRight);
        zelle(2, y, z.vorher, normal, Qt::AlignRight);
        if (z.a && z.b)
            zelle(3, y, vergleichszeichen(*z.a, *z.b), fett, Qt::AlignCenter);
        y += hoehe;
    }
    m.setPen(QPen(Qt::black, mm(0.3)));
    m.drawLine(QPointF(0, y), QPointF(breite, y));
    m.setPen(QPen(Qt::black, 0));
    return y;
}

// Tasks per day as bars with the share of right answers as a line, drawn by
// the chart window's own code and rendered onto the page.
qreal diagramm(QPainter& m, const Masse& mm, qreal y, qreal breite, const Schuelerbericht& b)
{
    Diagrammreihe reihe;
    reihe.name = QStringLiteral("Aufgaben");
    for (const Tagesergebnis& t : b.tage) {
        // A day without tasks keeps its bar value of 0 but gets no share; 6 right out of 8 gives
        // 75.
        reihe.punkte << Diagrammpunkt{t.Datum, t.AZAufg,
                                      t.AZAufg > 0 ? std::optional<double>(100.0 * double(t.AZrichtig) / double(t.AZAufg))
                                                   : std::nullopt,
                                      t.zeitInMinuten()};
    }
    QChart* chart = tagesreihenDiagramm({reihe}, [](const Diagrammpunkt& p) { return std::optional<double>(double(p.aufgaben)); },
                                        false, QStringLiteral("Aufgaben pro Tag und Anteil richtig"),
                                        QStringLiteral("Aufgaben"));
    anteilAlsLinieHinzufuegen(chart, reihe, kAnteil);
    // Dark bars, so they stand apart from the line in black and white too.
    chart->setBackgroundVisible(false);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Drawn at 720 pixels of 0.75 pt and printed 180 mm (510 pt) wide: 10 pt
    // in the chart are 9.4 pt on paper.
    const QSizeF groesse(720, 330);
    const QFont achsen = schrift(10);
    chart->setTitleFont(schrift(11.5, true));
    chart->legend()->setFont(achsen);
    for (QAbstractAxis* achse : chart->axes()) {
        achse->setLabelsFont(achsen);
        achse->setTitleFont(achsen);
    }
    QGraphicsScene szene;
    // The scene takes ownership of the chart and deletes it when the function ends, so nothing may
    // keep the pointer beyond that.
    szene.addItem(chart);
    chart->resize(groesse);
    // The cast skips the share line, which keeps its own colour; only bar sets are repainted.
    for (QAbstractSeries* serie : chart->series()) {
        if (auto* balken = qobject_cast<QAbstractBarSeries*>(serie)) {
            for (QBarSet* satz : balken->barSets()) {
                satz->setBrush(kDunkel);
                satz->setPen(QPen(kDunkel, 1));
            }
        }
    }
    // Keeps the proportions of the chart: 180 mm wide gives 180 * 330 / 720 = 82.5 mm high.
    const qreal hoehe = breite * groesse.height() / groesse.width();
    szene.render(&m, QRectF(0, y, breite, hoehe), QRectF(QPointF(0, 0), groesse));
    Q_UNUSED(mm);
    return y + hoehe;
}

// The last 12 weeks, a column per week from Monday down, shaded by the tasks
// of the day; the legend says what the shades stand for.
qreal kalender(QPainter& m, const Masse& mm, qreal y, const Schuelerbericht& b)
{
    // The busiest day in the calendar sets the scale, so the shades are relative to this student
    // and not comparable between reports.
    qint64 meiste = 0;
    for (const Tagesergebnis& t : b.kalender)
        meiste = std::max(meiste, t.AZAufg);
    // Divides the range up to the busiest day into quarters, rounding up so that a single task
    // already shows. With a maximum of 20, 1 task gives shade 1, 11 give ceil(2.2) = 3 and 20 give
    // 4; 0 tasks or an empty calendar give 0.
    const auto stufe = [&](qint64 aufgaben) {
        if (aufgaben <= 0 || meiste <= 0)
            return 0;
        return std::clamp(int(std::ceil(4.0 * double(aufgaben) / double(meiste))), 1, 4);
    };
    y = textzeile(m, mm, y, mm(180), QStringLiteral("Die letzten 12 Wochen"), schrift(11, true));
    // Twelve weeks that begin midweek touch 13 calendar weeks. The legend therefore starts after
    // 13 columns, at 10 + 13 * 5.2 + 4 = 81.6 mm.
    const qreal feld = mm(5.2);
    const qreal links = mm(10);
    const QFont klein = schrift(9);
    // Without calendar days the end of the period stands in, which gives the Monday below a date
    // to start from.
    const QDate erster = b.kalender.isEmpty() ? b.bis : b.kalender.first().Datum;
    // Goes back to the Monday of the first day's week: a Wednesday (3) moves by -2 days. Counting
    // from a Monday makes every seven days exactly one column.
    const QDate montag = erster.addDays(1 - erster.dayOfWeek());
    const qreal oben = y + mm(5);
    static const char* const wochentage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    m.setFont(klein);
    // Names every other row only: Mo, Mi, Fr and So.
    for (int w = 0; w < 7; w += 2)
        m.drawText(QRectF(0, oben + w * feld, links - mm(1), feld), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromLatin1(wochentage[w]));
    int letzterMonat = 0;
    // Far enough to the left that the first month passes the distance test below: 0 - (-10) is 10,
    // not less than 3.
    int letzteBeschriftung = -10;
    for (const Tagesergebnis& t : b.kalender) {
        const int spalte = int(montag.daysTo(t.Datum) / 7);
        const int zeile = t.Datum.dayOfWeek() - 1;
        const QRectF q(links + spalte * feld, oben + zeile * feld, feld - mm(0.6), feld - mm(0.6));
        m.setPen(QPen(QColor(0x70, 0x70, 0x70), mm(0.15)));
        m.setBrush(kStufen[stufe(t.AZAufg)]);
        m.drawRect(q);
        if (t.Datum.month() != letzterMonat) {
            // Remembered before the distance test, so a month that was skipped is not tried again
            // on its next day and named in the middle.
            letzterMonat = t.Datum.month();
            // A month that begins right after the first column's is left
            // unnamed rather than written over it.
            if (spalte - letzteBeschriftung < 3)
                continue;
            letzteBeschriftung = spalte;
            m.setPen(Qt::black);
            m.drawText(QRectF(links + spalte * feld, y, feld * 4, mm(4.5)), Qt::AlignLeft | Qt::AlignVCenter,
                       QLocale(QLocale::German).monthName(t.Datum.month(), QLocale::ShortFormat));
        }
    }
    // Undoes the fill of the last square; the brush would otherwise stay set for whatever is drawn
    // next.
    m.setBrush(Qt::NoBrush);
    m.setPen(Qt::black);
    // The legend beside it: fewer … more tasks, with the numbers.
    qreal x = links + 13 * feld + mm(4);
    qreal ly = oben;
    m.drawText(QRectF(x, ly, mm(80), feld), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Aufgaben am Tag:"));
    ly += feld * 1.3;
    // The loop runs through the same five shades as the squares. If the calendar holds no tasks,
    // shades 1 to 4 are drawn without a text.
    for (int s = 0; s <= 4; ++s) {
        m.setPen(QPen(QColor(0x70, 0x70, 0x70), mm(0.15)));
        m.setBrush(kStufen[s]);
        m.drawRect(QRectF(x, ly, feld - mm(0.6), feld - mm(0.6)));
        m.setBrush(Qt::NoBrush);
        m.setPen(Qt::black);
        QString text;
        if (s == 0)
            text = QStringLiteral("keine (weniger)");
        else if (meiste > 0)
            text = QStringLiteral("bis %1%2").arg(qint64(std::ceil(double(meiste) * s / 4.0))).arg(s == 4 ? QStringLiteral(" (mehr)") : QString());
        m.drawText(QRectF(x + feld + mm(1.5), ly, mm(60), feld), Qt::AlignLeft | Qt::AlignVCenter, text);
        ly += feld;
    }
    // The grid is 7 squares high and the legend 6.3 (1.3 for its title, 5 for the shades), so the
    // grid sets the height as things stand; a longer legend would push the next block down.
    return std::max(oben + 7 * feld, ly) + mm(2);
}

// Puts one report on the current page. The blocks are placed one below the other without a check
// against the page's height; only the hints adapt, taking what is left above the footer.
void seiteMalen(QPainter& m, const QRectF& flaeche, const Masse& mm, const Schuelerbericht& b, QDate erstellt)
{
    // Paired with restore() at the end, so the shift and the last pen and font do not carry over
    // to the next page.
    m.save();
    m.translate(flaeche.topLeft());
    const qreal breite = flaeche.width();
    qreal y = 0;
    y = textzeile(m, mm, y, breite, berichtstitel(b.name), schrift(18, true));
    y += mm(1);
    QString unterzeile = QStringLiteral("Zeitraum: ") + zeitraum(b.von, b.bis);
    if (!b.uebungsbuch.isEmpty())
        unterzeile += QStringLiteral("   ·   Übungsbuch: ") + b.uebungsbuch;
    y = textzeile(m, mm, y, breite, unterzeile, schrift(11));
    y = textzeile(m, mm, y, breite,
                  QStringLiteral("verglichen mit den Tagen davor: ") + zeitraum(b.vorherVon, b.vorherBis), schrift(10));
    y += mm(5);
    // Only a text with this prefix is printed; any other content of fehler stays off the page.
    if (b.fehler.startsWith(QLatin1String("FEHLER: "))) {
        y = textzeile(m, mm, y, breite, b.fehler, schrift(11, true));
        y += mm(3);
    }
    y = zahlenblock(m, mm, y, breite, b);
    y += mm(6);
    y = diagramm(m, mm, y, breite, b);
    y += mm(4);
    y = kalender(m, mm, y, b);
    y += mm(4);
    m.setFont(schrift(11, true));
    y = textzeile(m, mm, y, breite, QStringLiteral("Hinweise"), schrift(11, true));
    m.setFont(schrift(10));
    const QString hinweise = b.hinweise.isEmpty() ? QStringLiteral("Keine: regelmäßig geübt, keine auffälligen Änderungen.")
                                                   : b.hinweise.join(QStringLiteral("\n"));
    // Ends 10 mm above the bottom, clear of the footer, which takes the lowest 6 mm. The height
    // shrinks with each block added above.
    const QRectF hinweisfeld(0, y, breite, flaeche.height() - y - mm(10));
    m.drawText(hinweisfeld, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, hinweise);

    const QString fuss = QStringLiteral("Erstellt am %1 mit Korvanta Supervisor %2").arg(datum(erstellt), QStringLiteral(KORVANTA_VERSION));
    m.setFont(schrift(9));
    m.drawText(QRectF(0, flaeche.height() - mm(6), breite, mm(6)), Qt::AlignLeft | Qt::AlignBottom, fuss);
    m.restore();
}

} // namespace

QString berichtstitel(const QString& name)
{
    return QStringLiteral("Übungsbericht ") + name;
}

void berichteAusgeben(const QList<Schuelerbericht>& berichte, QPagedPaintDevice& geraet, QDate erstellt)
{
    // Has to come before begin(), so that the first page already has this size and these margins.
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(kRandMm, kRandMm, kRandMm, kRandMm),
                                     QPageLayout::Millimeter));
    QPainter maler;
    if (!maler.begin(&geraet))
        return;
    maler.setRenderHint(QPainter::Antialiasing);
    // Pixels per millimetre: 300 dots per inch make 300 / 25.4, about 11.8.
    const Masse mm{geraet.logicalDpiX() / 25.4};
    // Only the size is taken from the printable area; the painter's origin already lies at the
    // inner corner of the margins, and adding the offset would apply them twice.
    const QRectF flaeche(QPointF(0, 0), geraet.pageLayout().paintRectPixels(geraet.logicalDpiX()).size());
    for (qsizetype i = 0; i < berichte.size(); ++i) {
        // begin() has opened the first page, so a new one is needed only between reports; asking
        // for it after each would leave a blank page at the end.
        if (i > 0)
            geraet.newPage();
        seiteMalen(maler, flaeche, mm, berichte[i], erstellt);
    }
    maler.end();
}

bool berichteAlsPdf(const QList<Schuelerbericht>& berichte, const QString& datei, QDate erstellt, QString& grund)
{
    // Drawn in memory, then written like every file the program writes:
    // checked, and whole or not at all.
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        // The block ends the writer's life before the buffer is read below. The PDF itself is
        // complete once berichteAusgeben has ended its painter.
        QPdfWriter pdf(&puffer);
        // Set before drawing, because berichteAusgeben derives its scale and page area from the
        // device's resolution.
        pdf.setResolution(300);
        pdf.setTitle(berichte.size() == 1 ? berichtstitel(berichte.first().name) : QStringLiteral("Übungsberichte"));
        pdf.setCreator(QStringLiteral("Korvanta Supervisor %1").arg(QStringLiteral(KORVANTA_VERSION)));
        berichteAusgeben(berichte, pdf, erstellt);
    }
    return ausgabeErsetzen(datei, puffer.data(), grund);
}
