/*
 * Builds charts of values per day, either as lines over a time axis or as bars over numbered days,
 * and can lay a percentage line over the bars. In the bar form all series share one sorted list of
 * days, and a bar's x position is its index in that list; the labels and the percentage line rely
 * on the same numbering. Both forms track the largest value, which sets the y axis when no upper
 * limit is given.
 */
#include "widgets/tagesreihe.h"

#include "widgets/diagrammfenster.h"

#include <QCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <set>

QList<int> beschrifteteTage(int tage, int hoechstens)
{
    // Rounds up so the limit holds: 30 days with at most 8 labels give 37 / 8 = 4. Starting at 29
    // % 4 = 1, the labels fall on 1, 5, 9 and so on to 29, which is exactly 8. Zero days give an
    // empty list; hoechstens must not be 0.
    const int schritt = std::max(1, (tage + hoechstens - 1) / hoechstens);
    QList<int> welche;
    for (int i = (tage - 1) % schritt; i < tage; i += schritt) // the newest day always
        welche << i;
    return welche;
}

QChart* tagesreihenDiagramm(const QList<Diagrammreihe>& reihen, const Tageswert& wert, bool linien, const QString& titel,
                            const QString& einheit, std::optional<double> hoechstwert)
{
    auto* chart = new QChart;
    chart->setTitle(titel);
    chart->legend()->setVisible(true);
    // Many students: one legend entry per line at the side, with the line's
    // own colour and style.
    chart->legend()->setAlignment(reihen.size() > 6 ? Qt::AlignRight : Qt::AlignBottom);
    chart->legend()->setMarkerShape(linien ? QLegend::MarkerShapeFromSeries : QLegend::MarkerShapeRectangle);
    if (reihen.size() > 20) {
        QFont klein = chart->legend()->font();
        klein.setPointSizeF(klein.pointSizeF() * 0.8);
        chart->legend()->setFont(klein);
    }
    auto* y = new QValueAxis;
    y->setTitleText(einheit);
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(y, Qt::AlignLeft);
    // Starting at 1 leaves the y axis some height even if all values are 0.
    double hoechster = 1;

    if (linien) {
        auto* x = new QDateTimeAxis;
        x->setFormat(QStringLiteral("dd.MM.yy"));
        chart->addAxis(x, Qt::AlignBottom);
        QDateTime von, bis;
        for (qsizetype i = 0; i < reihen.size(); ++i) {
            const Diagrammreihe& r = reihen[i];
            auto* serie = new QLineSeries;
            serie->setName(r.name);
            serie->setPen(QPen(diagrammfarbe(int(i)), 2, diagrammlinie(int(i))));
            serie->setPointsVisible(r.punkte.size() < 60);
            for (const auto& p : r.punkte) {
                // Noon puts the point in the middle of its day.
                const QDateTime zeit(p.datum, QTime(12, 0));
                // The range also takes in days for which wert gives nothing, so it covers the
                // dates of all series.
                if (!von.isValid() || zeit < von)
                    von = zeit;
                if (!bis.isValid() || zeit > bis)
                    bis = zeit;
                // A day without a value gets no point; the line then joins its neighbours directly
                // instead of dropping to 0.
                if (const auto w = wert(p)) {
                    serie->append(double(zeit.toMSecsSinceEpoch()), *w);
                    hoechster = std::max(hoechster, *w);
                }
            }
            // A series can be attached to an axis only after both belong to the chart.
            chart->addSeries(serie);
            serie->attachAxis(x);
            serie->attachAxis(y);
        }
        if (von.isValid())
            x->setRange(von.addDays(von == bis ? -1 : 0), bis.addDays(von == bis ? 1 : 0));
    } else {
        // The set holds each date once and in ascending order, which the walk through the points
        // below needs.
        std::set<QDate> daten;
        for (const auto& r : reihen) {
            for (const auto& p : r.punkte)
                daten.insert(p.datum);
        }
        const QList<QDate> tage(daten.begin(), daten.end());
        auto* serie = new QBarSeries;
        for (qsizetype i = 0; i < reihen.size(); ++i) {
            const Diagrammreihe& r = reihen[i];
            auto* satz = new QBarSet(r.name);
            satz->setBrush(QBrush(diagrammfarbe(int(i)), diagrammmuster(int(i))));
            satz->setPen(QPen(diagrammfarbe(int(i)).darker(120), 1));
            auto punkt = r.punkte.cbegin();
            for (const QDate& d : tage) {
                // The position only moves forward, so each series' points must be in ascending
                // date order. With days 1, 2 and 3 and points on 1 and 3, day 2 stops at the point
                // for 3, finds no match and gets 0; day 3 then matches it.
                while (punkt != r.punkte.cend() && punkt->datum < d)
                    ++punkt;
                const double w = punkt != r.punkte.cend() && punkt->datum == d ? wert(*punkt).value_or(0) : 0;
                // Bars are placed by index, so every set needs an entry for every day; leaving one
                // out would shift the later bars.
                satz->append(w);
                hoechster = std::max(hoechster, w);
            }
            serie->append(satz);
        }
        chart->addSeries(serie);
        // The bars stand at 0, 1, 2 ...; the axis names some of those days,
        // as many as fit, so the labels never collapse.
        auto* x = new QCategoryAxis;
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Half a step on either side leaves room for the outer bars: 3 days give -0.5 to 2.5, and
        // no days still give a valid range of -0.5 to 0.5.
        x->setRange(-0.5, std::max<double>(0.5, double(tage.size()) - 0.5));
        const QList<int> beschriftet = beschrifteteTage(int(tage.size()));
        for (int i : beschriftet)
            x->append(tage[i].toString(QStringLiteral("dd.MM.")), i);
        x->setGridLineVisible(false);
        chart->addAxis(x, Qt::AlignBottom);
        serie->attachAxis(x);
        serie->attachAxis(y);
    }
    if (hoechstwert) {
        y->setRange(0, *hoechstwert);
    } else {
        // A largest value of 40 asks for 42, which applyNiceNumbers then widens to round ticks.
        y->setRange(0, hoechster * 1.05);
        y->applyNiceNumbers();
    }
    return chart;
}

void anteilAlsLinieHinzufuegen(QChart* chart, const Diagrammreihe& reihe, const QColor& farbe)
{
    QAbstractAxis* tage = nullptr;
    // Takes the last horizontal axis; without one, the series below are attached to the percentage
    // axis only.
    for (QAbstractAxis* achse : chart->axes(Qt::Horizontal))
        tage = achse;
    auto* prozent = new QValueAxis;
    prozent->setRange(0, 100);
    prozent->setTitleText(QStringLiteral("Anteil (%)"));
    prozent->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(prozent, Qt::AlignRight);
    // The line runs through the days with tasks; the points mark them, so a
    // single day shows too.
    auto* linie = new QLineSeries;
    linie->setName(QStringLiteral("Anteil richtig"));
    linie->setPen(QPen(farbe, 2.5, Qt::DashLine));
    auto* punkte = new QScatterSeries;
    punkte->setName(QString());
    punkte->setMarkerSize(7);
    punkte->setColor(farbe);
    punkte->setBorderColor(farbe);
    for (qsizetype i = 0; i < reihe.punkte.size(); ++i) {
        // x is the index within this series, so it meets the right bar only if the chart's days
        // are exactly this series' days in the same order. Days without a share are skipped but
        // still count in the index.
        if (const auto anteil = reihe.punkte[i].anteilRichtig) {
            linie->append(double(i), *anteil);
            punkte->append(double(i), *anteil);
        }
    }
    for (QAbstractSeries* serie : {static_cast<QAbstractSeries*>(linie), static_cast<QAbstractSeries*>(punkte)}) {
        chart->addSeries(serie);
        if (tage)
            serie->attachAxis(tage);
        serie->attachAxis(prozent);
    }
    // The line already has a legend entry, so the one for the points is hidden; its marker exists
    // only once the series is in the chart.
    chart->legend()->markers(punkte).first()->setVisible(false);
}
