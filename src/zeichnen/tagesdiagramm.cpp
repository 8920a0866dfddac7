/*
 * Lays out and paints a chart of values per day with QPainter, and words the tooltip of a day.
 * Points are first spread over an unbroken list of days, so that an index into the values is also
 * the day's column. The layout cuts the rectangle into title, legend, axis margins and plot and
 * turns days and values into coordinates; the painting builds such a layout for its own device and
 * draws from it. Both use the same helpers for title font, legend entries and axis labels, but
 * repeat the legend's mark width and gaps as numbers, which must stay equal.
 */
#include "zeichnen/tagesdiagramm.h"

#include "zeichnen/diagrammstil.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QString kAnteilTitel = QStringLiteral("Anteil richtig");
const QColor kGitter(0xdd, 0xdd, 0xdd);
const QColor kAchse(0x60, 0x60, 0x60);

// Measuring the title's strip and drawing the title both go through here, so the strip fits the
// text. The size is scaled in points, so the chart's font has to be one set in points, not pixels.
QFont titelschrift(const QFont& schrift)
{
    QFont f = schrift;
    f.setPointSizeF(schrift.pointSizeF() * 1.15);
    f.setBold(true);
    return f;
}

// Every day from the oldest to the newest point of any series.
QList<QDate> alleTage(const Tagesdiagramm& d)
{
    // Both stay invalid until the first point, which sets them both; std::min and std::max compare
    // only from the second point on.
    QDate von, bis;
    for (const Diagrammreihe& r : d.reihen) {
        for (const Diagrammpunkt& p : r.punkte) {
            von = von.isValid() ? std::min(von, p.datum) : p.datum;
            bis = bis.isValid() ? std::max(bis, p.datum) : p.datum;
        }
    }
    QList<QDate> tage;
    // Without any point von is invalid and the loop ends at once, leaving an empty list. Days
    // without a point are included: points on the 1st and the 4th give four days.
    for (QDate t = von; t.isValid() && t <= bis; t = t.addDays(1))
        tage << t;
    return tage;
}

// The values of a series on the given days (see tageswerte()).
QList<std::optional<double>> werteAn(const Tagesdiagramm& d, int reihe, const QList<QDate>& tage)
{
    // Holds pointers into the chart's own points, valid because the chart is const here and
    // outlives the call. Of two points on the same date the later one replaces the earlier.
    QHash<QDate, const Diagrammpunkt*> punkte;
    for (const Diagrammpunkt& p : d.reihen[reihe].punkte)
        punkte.insert(p.datum, &p);
    QList<std::optional<double>> werte;
    for (const QDate& tag : tage) {
        const Diagrammpunkt* p = punkte.value(tag);
        // No value comes from three cases: no point on that day, no value function set, or a
        // function that has nothing for the point. The list still gets an entry, so its indices
        // keep matching the days.
        werte << (p && d.wert ? d.wert(*p) : std::nullopt);
    }
    return werte;
}

// The share's entry comes last, at the index reihen.size(); the drawing of the legend recognises
// it by that.
QStringList legendeneintraege(const Tagesdiagramm& d)
{
    QStringList namen;
    for (const Diagrammreihe& r : d.reihen)
        namen << r.name;
    if (d.anteilLinie && !d.reihen.isEmpty())
        namen << kAnteilTitel;
    return namen;
}

QString zahl(double wert, int stellen)
{
    return QLocale(QLocale::German).toString(wert, 'f', stellen);
}

} // namespace

QString achsenzahl(double wert, const Diagrammachse& achse)
{
    return zahl(wert, achse.schritt >= 1 ? 0 : 1);
}

QStringList achsenbeschriftungen(const Diagrammachse& achse)
{
    QStringList texte;
    // Rounded, not cut off: 0.3 / 0.1 is slightly below 3 in floating point, and a plain int()
    // would lose the label at the axis' end.
    const int schritte = int(std::round(achse.ende / achse.schritt));
    // Multiplying by s instead of adding up steps keeps rounding errors from growing. The painting
    // relies on label s standing for s * schritt.
    for (int s = 0; s <= schritte; ++s)
        texte << achsenzahl(s * achse.schritt, achse);
    return texte;
}

// Works from the outside inwards: title, legend and axis margins are each taken off the remaining
// rectangle, and what is left is the plot. The order matters: the days are needed for the largest
// value, that for the axis, and the axis for the width of the left margin.
Diagrammaufteilung::Diagrammaufteilung(const Tagesdiagramm& d, const QRectF& flaeche, const QPaintDevice* geraet)
{
    const QFontMetricsF masse(d.schrift, geraet);
    const qreal zeile = masse.height();
    // Scales all fixed distances: 1 at 96 dpi, 12.5 on a printer with 1200 dpi, where the gap of 4
    // becomes 50 device units.
    m_punkt = geraet ? geraet->logicalDpiY() / 96.0 : 1.0;
    const qreal abstand = 4 * m_punkt;
    QRectF rest = flaeche.adjusted(abstand, abstand, -abstand, -abstand);
    if (!d.titel.isEmpty()) {
        const qreal hoehe = QFontMetricsF(titelschrift(d.schrift), geraet).height() * 1.5;
        m_titel = QRectF(rest.left(), rest.top(), rest.width(), hoehe);
        rest.setTop(rest.top() + hoehe);
    }
    m_tage = alleTage(d);
    // Starts at 0, and missing values count as 0, so negative values or an empty chart leave it at
    // 0. All series share the one axis.
    double groesster = 0;
    for (int r = 0; r < d.reihen.size(); ++r) {
        for (const auto& w : werteAn(d, r, m_tage))
            groesster = std::max(groesster, w.value_or(0));
    }
    // A fixed end is split into five steps: 100 gives steps of 20 and the labels 0 to 100. It must
    // be above 0, as heights and the number of labels are found by dividing by the end and the
    // step.
    m_achse = d.hoechstwert ? Diagrammachse{*d.hoechstwert, *d.hoechstwert / 5} : schoeneAchse(groesster);

    // The legend: a column at the right for many series, else rows beneath.
    const QStringList eintraege = legendeneintraege(d);
    const qreal marke = 22 * m_punkt;
    if (d.legende && !eintraege.isEmpty()) {
        // Counts the series, not the entries: six series with the share's line make seven entries
        // and still go beneath.
        m_legendeRechts = d.reihen.size() > 6;
        if (m_legendeRechts) {
            qreal breite = 0;
            for (const QString& e : eintraege)
                breite = std::max(breite, masse.horizontalAdvance(e));
            // Three gaps: before the mark, between mark and name, and after the name. At 96 dpi a
            // widest name of 80 gives 80 + 22 + 12 = 114.
            breite += marke + 3 * abstand;
            m_legende = QRectF(rest.right() - breite, rest.top(), breite, rest.height());
            rest.setRight(rest.right() - breite);
        } else {
            int zeilen = 1;
            qreal x = 0;
            for (const QString& e : eintraege) {
                // The entry width that the drawing uses as well: a name of 80 takes 22 + 4 + 80 +
                // 12 = 118 at 96 dpi. In a width of 300 two such entries fit, and the third (236 +
                // 118 = 354) starts a second row.
                const qreal breite = marke + abstand + masse.horizontalAdvance(e) + 3 * abstand;
                // The test for x > 0 keeps an entry wider than the whole row from leaving an empty
                // row before it.
                if (x > 0 && x + breite > rest.width()) {
                    ++zeilen;
                    x = 0;
                }
                x += breite;
            }
            const qreal hoehe = zeilen * zeile * 1.3 + abstand;
            m_legende = QRectF(rest.left(), rest.bottom() - hoehe, rest.width(), hoehe);
            rest.setBottom(rest.bottom() - hoehe);
        }
    }

    // The axes: the value labels and the unit at the left, the share's at
    // the right, the dates beneath.
    const QString datumsform = !m_tage.isEmpty() && m_tage.first().year() != m_tage.last().year()
                                   ? QStringLiteral("dd.MM.yy")
                                   : QStringLiteral("dd.MM.");
    // The width of the longer date form, even when the short one is written; the spacing of the
    // dates is reckoned from it.
    const qreal datumsbreite = masse.horizontalAdvance(QStringLiteral("00.00.00"));
    // The unit is turned along the axis, so it takes up one line height, not its text width. The
    // label of the axis' end stands for the width of all labels.
    const qreal links = (d.einheit.isEmpty() ? 0 : zeile + abstand)
                        + masse.horizontalAdvance(achsenzahl(m_achse.ende, m_achse)) + 2 * abstand;
    // Without the share's axis half a date is kept free, since the last date is centred under its
    // day and may reach past the plot.
    const qreal rechts = d.anteilLinie ? zeile + masse.horizontalAdvance(QStringLiteral("100")) + 3 * abstand
                                       : datumsbreite / 2;
    // The top label is centred on its grid line and needs half a line above the plot; the 0.6
    // leaves that. Below, 1.6 lines hold the gap and the row of dates.
    m_flaeche = rest.adjusted(links, zeile * 0.6, -rechts, -zeile * 1.6);
    // A rectangle too small for its margins would give a plot of zero or negative size; at least 1
    // by 1 keeps the division by the width in tagBei() valid.
    if (m_flaeche.width() < 1 || m_flaeche.height() < 1)
        m_flaeche = QRectF(m_flaeche.topLeft(), QSizeF(std::max<qreal>(1, m_flaeche.width()), std::max<qreal>(1, m_flaeche.height())));

    // As many dates as fit with room between them.
    const int hoechstens = std::max(1, int(m_flaeche.width() / (datumsbreite * 1.5)));
    // At a plot width of 600 and a date width of 50 at most 600 / 75 = 8 dates are asked for. x()
    // is used here already, so the plot and the days must be set before this loop.
    for (int i : beschrifteteTage(int(m_tage.size()), hoechstens)) {
        const QString text = m_tage[i].toString(datumsform);
        const qreal breite = masse.horizontalAdvance(text) + abstand;
        // Centred on the day's middle; the painting takes the tick's place from the centre of this
        // box.
        m_beschriftungen << Beschriftung{QRectF(x(i) - breite / 2, m_flaeche.bottom() + abstand, breite, zeile), text};
    }
}

qreal Diagrammaufteilung::x(int tag) const
{
    const qsizetype n = std::max<qsizetype>(1, m_tage.size());
    // Half a column in: five days over a width of 500 have their middles at 50, 150, 250, 350 and
    // 450 from the left edge. With no days n is 1, which avoids dividing by zero.
    return m_flaeche.left() + (tag + 0.5) * m_flaeche.width() / qreal(n);
}

std::optional<QDate> Diagrammaufteilung::tagBei(const QPointF& punkt) const
{
    if (m_tage.isEmpty() || !m_flaeche.contains(punkt))
        return std::nullopt;
    // The reverse of x(), by whole columns: with five days over 500, a point 230 from the left
    // gives 2.3 and so day 2.
    const int i = int((punkt.x() - m_flaeche.left()) * qreal(m_tage.size()) / m_flaeche.width());
    // contains() accepts the right edge too, where the index comes out as the number of days; the
    // clamp turns it into the last day.
    return m_tage[std::clamp<int>(i, 0, int(m_tage.size()) - 1)];
}

qreal Diagrammaufteilung::y(double wert) const
{
    // Values above a fixed end stop at the plot's top and negative ones at its bottom. With an end
    // of 20 and a height of 200, a value of 5 lies 50 above the bottom.
    const double anteil = std::clamp(wert / m_achse.ende, 0.0, 1.0);
    return m_flaeche.bottom() - anteil * m_flaeche.height();
}

QList<std::optional<double>> tageswerte(const Tagesdiagramm& d, int reihe)
{
    return werteAn(d, reihe, alleTage(d));
}

void tagesdiagrammMalen(QPainter& m, const QRectF& flaeche, const Tagesdiagramm& d)
{
    // Laid out for the painter's own device, so that fonts are measured as they will be drawn, on
    // screen as on paper.
    const Diagrammaufteilung a(d, flaeche, m.device());
    const qreal px = a.m_punkt;
    const QRectF plot = a.zeichenflaeche();
    const QFontMetricsF masse(d.schrift, m.device());
    // Paired with the restore() at the end: the caller gets back its pen, brush, font and clip.
    m.save();
    m.setRenderHint(QPainter::Antialiasing);
    m.setFont(d.schrift);
    if (!d.titel.isEmpty()) {
        m.setFont(titelschrift(d.schrift));
        m.setPen(Qt::black);
        m.drawText(a.m_titel, Qt::AlignCenter, d.titel);
        m.setFont(d.schrift);
    }

    // The value axis: grid lines, labels, the unit turned along it.
    const Diagrammachse achse = a.achse();
    const QStringList zahlen = achsenbeschriftungen(achse);
    for (int s = 0; s < zahlen.size(); ++s) {
        const qreal y = a.y(s * achse.schritt);
        m.setPen(QPen(s == 0 ? kAchse : kGitter, px));
        m.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        m.setPen(Qt::black);
        m.drawText(QRectF(flaeche.left(), y - masse.height() / 2, plot.left() - flaeche.left() - 4 * px, masse.height()),
                   Qt::AlignRight | Qt::AlignVCenter, zahlen[s]);
    }
    if (!d.einheit.isEmpty()) {
        m.save();
        // Moves the origin to the middle of the unit's strip and turns it, so the text reads
        // upwards. The box is then given in turned coordinates: its width runs along the plot's
        // height.
        m.translate(flaeche.left() + 4 * px + masse.height() / 2, plot.center().y());
        m.rotate(-90);
        m.drawText(QRectF(-plot.height() / 2, -masse.height() / 2, plot.height(), masse.height()), Qt::AlignCenter,
                   d.einheit);
        m.restore();
    }
    m.setPen(QPen(kAchse, px));
    m.drawLine(plot.bottomLeft(), plot.topLeft());
    for (const auto& b : a.beschriftungen()) {
        m.drawLine(QPointF(b.feld.center().x(), plot.bottom()), QPointF(b.feld.center().x(), plot.bottom() + 3 * px));
        m.drawText(b.feld, Qt::AlignHCenter | Qt::AlignTop, b.text);
    }

    // The series.
    const qsizetype tage = a.tage().size();
    const qreal spalte = plot.width() / qreal(std::max<qsizetype>(1, tage));
    // The margin of 2 px keeps lines at 0 or at the axis' end from losing half their thickness.
    m.setClipRect(plot.adjusted(-2 * px, -2 * px, 2 * px, 2 * px));
    for (int r = 0; r < d.reihen.size(); ++r) {
        const QList<std::optional<double>> werte = werteAn(d, r, a.tage());
        // The common bar colour has no effect on lines; these keep their series' colours.
        const QColor farbe = d.balkenfarbe && !d.linien ? *d.balkenfarbe : diagrammfarbe(r);
        if (d.linien) {
            QPolygonF linie;
            for (qsizetype i = 0; i < werte.size(); ++i) {
                // Days without a value are skipped, so the line runs straight across them, unlike
                // the share's line further down.
                if (werte[i])
                    linie << QPointF(a.x(int(i)), a.y(*werte[i]));
            }
            m.setPen(QPen(farbe, 2 * px, diagrammlinie(r), Qt::RoundCap, Qt::RoundJoin));
            m.drawPolyline(linie);
            // A single value makes no line and shows by its dot alone. From 60 points on the dots
            // are left out.
            if (linie.size() < 60) {
                m.setBrush(farbe);
                m.setPen(Qt::NoPen);
                for (const QPointF& p : linie)
                    m.drawEllipse(p, 2.5 * px, 2.5 * px);
                m.setBrush(Qt::NoBrush);
            }
        } else {
            // Bars of a day fill 80 % of its column, centred. In a column of 100 four series get
            // 20 each: the first starts 40 left of the day's middle, the last 20 right of it.
            const qreal gruppe = spalte * 0.8;
            const qreal breite = gruppe / qreal(d.reihen.size());
            // Narrow bars get no outline, which would otherwise cover much of their fill.
            m.setPen(breite > 3 * px ? QPen(farbe.darker(120), px) : QPen(Qt::NoPen));
            m.setBrush(QBrush(farbe, d.balkenfarbe ? Qt::SolidPattern : diagrammmuster(r)));
            for (qsizetype i = 0; i < werte.size(); ++i) {
                const double w = werte[i].value_or(0);
                // Without this a missing value or a 0 would still draw its outline, as a line on
                // the axis.
                if (w <= 0)
                    continue;
                const qreal links = a.x(int(i)) - gruppe / 2 + r * breite;
                m.drawRect(QRectF(QPointF(links, a.y(w)), QPointF(links + breite, plot.bottom())));
            }
            m.setBrush(Qt::NoBrush);
        }
    }
    // The share's labels and the legend lie outside the plot and would be cut away with the clip
    // still on.
    m.setClipping(false);

    // The first series' share of right answers on its own axis, 0-100 %.
    if (d.anteilLinie && !d.reihen.isEmpty()) {
        const QColor farbe = *d.anteilLinie;
        // Takes percent, not a fraction: 75 on a plot 200 high lies 150 above the bottom. Unlike
        // y() it does not clamp.
        const auto yAnteil = [&](double prozent) { return plot.bottom() - prozent / 100.0 * plot.height(); };
        m.setPen(Qt::black);
        for (int s = 0; s <= 4; ++s) {
            const qreal y = yAnteil(25.0 * s);
            m.drawText(QRectF(plot.right() + 4 * px, y - masse.height() / 2, 100 * px, masse.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::number(25 * s));
        }
        m.save();
        m.translate(flaeche.right() - 4 * px - masse.height() / 2, plot.center().y());
        m.rotate(90);
        m.drawText(QRectF(-plot.height() / 2, -masse.height() / 2, plot.height(), masse.height()), Qt::AlignCenter,
                   QStringLiteral("Anteil (%)"));
        m.restore();
        // Only days with a share get in, so contains() below tells a day without tasks from one
        // with a share of 0.
        QMap<QDate, double> anteile;
        for (const Diagrammpunkt& p : d.reihen.first().punkte) {
            if (p.anteilRichtig)
                anteile.insert(p.datum, *p.anteilRichtig);
        }
        // A day without tasks has no share: the line breaks there instead
        // of running across the days without practice.
        QList<QPolygonF> stuecke{QPolygonF()};
        // The list starts with one empty piece, so last() is always there. A gap opens a new piece
        // only if the last has points, however long it is: shares on days 0, 1 and 4 give the
        // pieces 0-1 and 4.
        for (qsizetype i = 0; i < tage; ++i) {
            if (anteile.contains(a.tage()[i]))
                stuecke.last() << QPointF(a.x(int(i)), yAnteil(anteile.value(a.tage()[i])));
            else if (!stuecke.last().isEmpty())
                stuecke << QPolygonF();
        }
        m.setPen(QPen(farbe, 2.5 * px, Qt::DashLine));
        for (const QPolygonF& stueck : stuecke)
            m.drawPolyline(stueck);
        m.setPen(Qt::NoPen);
        m.setBrush(farbe);
        // Dots are needed for pieces of a single day, which draw no line.
        for (const QPolygonF& stueck : stuecke) {
            for (const QPointF& p : stueck)
                m.drawEllipse(p, 3 * px, 3 * px);
        }
        m.setBrush(Qt::NoBrush);
    }

    // The legend: a mark of each series' look and its name.
    if (!a.m_legende.isEmpty()) {
        const QStringList eintraege = legendeneintraege(d);
        const qreal marke = 22 * px;
        const qreal abstand = 4 * px;
        const qreal zeile = masse.height() * 1.3;
        qreal x = a.m_legende.left() + abstand;
        qreal y = a.m_legende.top() + abstand;
        // Rows beneath are centred as a whole: measured first.
        if (!a.m_legendeRechts) {
            // If all entries fit side by side, the row is centred; otherwise x stays at the left
            // edge and the loop below wraps.
            qreal breite = 0;
            for (const QString& e : eintraege)
                breite += marke + abstand + masse.horizontalAdvance(e) + 3 * abstand;
            if (breite < a.m_legende.width())
                x = a.m_legende.center().x() - breite / 2;
        }
        const qreal anfang = x;
        for (int i = 0; i < eintraege.size(); ++i) {
            const qreal breite = marke + abstand + masse.horizontalAdvance(eintraege[i]) + 3 * abstand;
            // Wrapped rows begin at the same x as the first. An entry at the start of a row is
            // never wrapped, even when too wide.
            if (!a.m_legendeRechts && x > anfang && x + breite > a.m_legende.right()) {
                x = anfang;
                y += zeile;
            }
            const QRectF markenfeld(x, y + zeile / 2 - 5 * px, marke, 10 * px);
            if (i >= d.reihen.size()) { // the share
                m.setPen(QPen(*d.anteilLinie, 2.5 * px, Qt::DashLine));
                m.drawLine(QPointF(markenfeld.left(), markenfeld.center().y()),
                           QPointF(markenfeld.right(), markenfeld.center().y()));
                m.setPen(Qt::NoPen);
                m.setBrush(*d.anteilLinie);
                m.drawEllipse(markenfeld.center(), 3 * px, 3 * px);
                m.setBrush(Qt::NoBrush);
            } else if (d.linien) {
                m.setPen(QPen(diagrammfarbe(i), 3 * px, diagrammlinie(i)));
                m.drawLine(QPointF(markenfeld.left(), markenfeld.center().y()),
                           QPointF(markenfeld.right(), markenfeld.center().y()));
            } else {
                const QColor farbe = d.balkenfarbe ? *d.balkenfarbe : diagrammfarbe(i);
                m.setPen(QPen(farbe.darker(120), px));
                m.setBrush(QBrush(farbe, d.balkenfarbe ? Qt::SolidPattern : diagrammmuster(i)));
                // Trimmed by 5 px at both sides, a bar's sample is 12 by 10 px, while lines use
                // the full 22.
                m.drawRect(markenfeld.adjusted(5 * px, 0, -5 * px, 0));
                m.setBrush(Qt::NoBrush);
            }
            m.setPen(Qt::black);
            m.drawText(QRectF(x + marke + abstand, y, breite, zeile), Qt::AlignLeft | Qt::AlignVCenter, eintraege[i]);
            if (a.m_legendeRechts)
                y += zeile;
            else
                x += breite;
        }
    }
    m.restore();
}

QString tagesdiagrammTooltip(const Tagesdiagramm& d, QDate tag)
{
    QStringList zeilen{QLocale(QLocale::German).toString(tag, QStringLiteral("dddd, d. MMMM yyyy"))};
    const QString einheit = d.einheit == QLatin1String("%") ? QStringLiteral(" %") : u' ' + d.einheit;
    for (const Diagrammreihe& r : d.reihen) {
        std::optional<double> wert;
        for (const Diagrammpunkt& p : r.punkte) {
            // As in werteAn(), the last point of a date wins, so the tooltip agrees with the
            // drawing.
            if (p.datum == tag && d.wert)
                wert = d.wert(p);
        }
        // Whole values are written without decimals, others with one: 12 as "12", 12.5 as "12,5".
        // A series without a value still gets its line, with a dash and no unit.
        zeilen << r.name + QStringLiteral(": ")
                      + (wert ? zahl(*wert, std::floor(*wert) == *wert ? 0 : 1) + einheit : QStringLiteral("-"));
    }
    return zeilen.join(u'\n');
}
