/*
 * Shows the daily figures of the ticked students as three charts and a calendar page, with
 * controls for students, period and bar or line style. Each change of a control leads to
 * neuZeichnen(), which reads the controls afresh, fetches the series once through diagrammdaten()
 * and rebuilds the charts and calendars from scratch. The three charts share diagramm() and differ
 * in the function that picks a value from a day's point, besides their titles and units. The PNG
 * button saves the tab in front.
 */
#include "diagrammfenster.h"

#include "app/dialoge.h"
#include "diagrammdaten.h"
#include "kalenderansicht.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <functional>
#include <set>

namespace {

using Wert = std::function<std::optional<double>(const Diagrammpunkt&)>;

// Builds one chart with a series per student. wert may return no value for a day: the line style
// then leaves the point out, the bar style draws 0. The chart has no parent, so the caller must
// hand it to a view or delete it.
QChart* diagramm(const QList<Diagrammreihe>& reihen, const Wert& wert, bool linien, const QString& titel,
                 const QString& einheit)
{
    auto* chart = new QChart;
    chart->setTitle(titel);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* y = new QValueAxis;
    y->setTitleText(einheit);
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(y, Qt::AlignLeft);
    // Starts at 1 so that the value axis keeps a height when there are no points or every value is
    // 0.
    double hoechster = 1;

    if (linien) {
        auto* x = new QDateTimeAxis;
        x->setFormat(QStringLiteral("dd.MM.yy"));
        chart->addAxis(x, Qt::AlignBottom);
        QDateTime von, bis;
        for (const auto& r : reihen) {
            auto* serie = new QLineSeries;
            serie->setName(r.name);
            // From 60 points on, the line is drawn without its markers.
            serie->setPointsVisible(r.punkte.size() < 60);
            for (const auto& p : r.punkte) {
                // Noon sets the point in the middle of its day. The range below takes in days
                // without a value too, so it can reach beyond the drawn line.
                const QDateTime zeit(p.datum, QTime(12, 0));
                if (!von.isValid() || zeit < von)
                    von = zeit;
                if (!bis.isValid() || zeit > bis)
                    bis = zeit;
                if (const auto w = wert(p)) {
                    serie->append(double(zeit.toMSecsSinceEpoch()), *w);
                    hoechster = std::max(hoechster, *w);
                }
            }
            chart->addSeries(serie);
            serie->attachAxis(x);
            serie->attachAxis(y);
        }
        // A single day would give a range of no width, so it gets a day on either side: 10 March
        // alone runs from 9 to 11 March. Without points the range is left alone.
        if (von.isValid())
            x->setRange(von.addDays(von == bis ? -1 : 0), bis.addDays(von == bis ? 1 : 0));
    } else {
        // The union of all students' days, sorted and without duplicates. Bars are matched to
        // categories by position, so every student needs one value for each of these days.
        std::set<QDate> daten;
        for (const auto& r : reihen) {
            for (const auto& p : r.punkte)
                daten.insert(p.datum);
        }
        QStringList kategorien;
        for (const QDate& d : daten)
            kategorien << d.toString(QStringLiteral("dd.MM."));
        auto* serie = new QBarSeries;
        for (const auto& r : reihen) {
            auto* satz = new QBarSet(r.name);
            auto punkt = r.punkte.cbegin();
            for (const QDate& d : daten) {
                // Walks the points alongside the sorted days and never goes back, which requires
                // r.punkte to ascend by date. With days 1, 2 and 3 and points on 1 and 3, the set
                // becomes value, 0, value.
                while (punkt != r.punkte.cend() && punkt->datum < d)
                    ++punkt;
                const double w = punkt != r.punkte.cend() && punkt->datum == d ? wert(*punkt).value_or(0) : 0;
                satz->append(w);
                hoechster = std::max(hoechster, w);
            }
            serie->append(satz);
        }
        chart->addSeries(serie);
        auto* x = new QBarCategoryAxis;
        x->append(kategorien);
        x->setLabelsAngle(kategorien.size() > 14 ? -90 : 0);
        chart->addAxis(x, Qt::AlignBottom);
        serie->attachAxis(x);
        serie->attachAxis(y);
    }
    // Leaves 5 % of room above the highest value before the axis is rounded to even steps: a
    // maximum of 40 asks for 0 to 42.
    y->setRange(0, hoechster * 1.05);
    y->applyNiceNumbers();
    return chart;
}

QChartView* diagrammansicht(const QString& name, QWidget* eltern)
{
    auto* ansicht = new QChartView(eltern);
    ansicht->setObjectName(name);
    ansicht->setRenderHint(QPainter::Antialiasing);
    ansicht->setMinimumSize(600, 360);
    return ansicht;
}

} // namespace

Diagrammfenster::Diagrammfenster(const Statistiken& statistiken, const QStringList& gewaehlt, Dialoge& dialoge,
                                 QWidget* eltern)
    : QDialog(eltern)
    , m_statistiken(statistiken)
    , m_dialoge(dialoge)
{
    setObjectName(QStringLiteral("diagrammfenster"));
    setWindowTitle(QStringLiteral("Diagramm – Korvanta Supervisor"));
    // The dialog deletes itself when closed, so it must be created with new and not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 700);

    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Schüler:"), this));
    m_schueler = new QListWidget(this);
    m_schueler->setObjectName(QStringLiteral("schueler"));
    for (const auto& [name, s] : m_statistiken) {
        auto* eintrag = new QListWidgetItem(name, m_schueler);
        eintrag->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        eintrag->setCheckState(gewaehlt.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    m_schueler->setMaximumWidth(220);
    links->addWidget(m_schueler, 1);
    links->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this));
    m_zeitraum = new QComboBox(this);
    m_zeitraum->setObjectName(QStringLiteral("zeitraum"));
    m_zeitraum->addItems({QStringLiteral("Letzte 7 Tage"), QStringLiteral("Letzte 30 Tage"),
                          QStringLiteral("Letzte 90 Tage"), QStringLiteral("Alles")});
    m_zeitraum->setCurrentIndex(Tage30);
    links->addWidget(m_zeitraum);
    links->addWidget(new QLabel(QStringLiteral("Darstellung:"), this));
    m_darstellung = new QComboBox(this);
    m_darstellung->setObjectName(QStringLiteral("darstellung"));
    m_darstellung->addItems({QStringLiteral("Balken"), QStringLiteral("Linien")});
    links->addWidget(m_darstellung);
    auto* png = new QPushButton(QStringLiteral("Als PNG speichern …"), this);
    png->setObjectName(QStringLiteral("png"));
    links->addWidget(png);
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    links->addWidget(schliessen);
    haupt->addLayout(links);

    m_reiter = new QTabWidget(this);
    m_aufgaben = diagrammansicht(QStringLiteral("aufgabenDiagramm"), m_reiter);
    m_anteil = diagrammansicht(QStringLiteral("anteilDiagramm"), m_reiter);
    m_zeit = diagrammansicht(QStringLiteral("zeitDiagramm"), m_reiter);
    m_reiter->addTab(m_aufgaben, QStringLiteral("Aufgaben pro Tag"));
    m_reiter->addTab(m_anteil, QStringLiteral("Anteil richtig"));
    m_reiter->addTab(m_zeit, QStringLiteral("Zeit pro Tag"));
    auto* rollen = new QScrollArea(m_reiter);
    rollen->setWidgetResizable(true);
    m_kalender = new QWidget(rollen);
    m_kalender->setObjectName(QStringLiteral("kalenderSeite"));
    m_kalenderLayout = new QVBoxLayout(m_kalender);
    rollen->setWidget(m_kalender);
    m_reiter->addTab(rollen, QStringLiteral("Kalender"));
    haupt->addWidget(m_reiter, 1);

    // Connected only after the list and boxes are filled; the entries and presets above thus cause
    // no redraw, and the single call below draws the first state.
    connect(m_schueler, &QListWidget::itemChanged, this, &Diagrammfenster::neuZeichnen);
    connect(m_zeitraum, &QComboBox::currentIndexChanged, this, &Diagrammfenster::neuZeichnen);
    connect(m_darstellung, &QComboBox::currentIndexChanged, this, &Diagrammfenster::neuZeichnen);
    connect(png, &QPushButton::clicked, this, &Diagrammfenster::alsPngSpeichern);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
    neuZeichnen();
}

// The enum value is used as the index, so its order must match the entries of the box. The redraw
// comes from the box's signal, and only if the index changes.
void Diagrammfenster::setZeitraum(Zeitraum z)
{
    m_zeitraum->setCurrentIndex(z);
}

void Diagrammfenster::setLinien(bool linien)
{
    m_darstellung->setCurrentIndex(linien ? 1 : 0);
}

void Diagrammfenster::setGewaehlt(const QStringList& namen)
{
    // Without the blocker each changed tick would redraw everything; this way one redraw follows
    // when all ticks are set.
    const QSignalBlocker sperre(m_schueler);
    for (int i = 0; i < m_schueler->count(); ++i)
        m_schueler->item(i)->setCheckState(namen.contains(m_schueler->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    neuZeichnen();
}

QStringList Diagrammfenster::gewaehlt() const
{
    QStringList namen;
    for (int i = 0; i < m_schueler->count(); ++i) {
        if (m_schueler->item(i)->checkState() == Qt::Checked)
            namen << m_schueler->item(i)->text();
    }
    return namen;
}

int Diagrammfenster::tage() const
{
    // Parallel to the entries of the period box; 0 belongs to "Alles". A new entry needs its
    // number at the same position.
    static const int tage[] = {7, 30, 90, 0};
    return tage[m_zeitraum->currentIndex()];
}

void Diagrammfenster::neuZeichnen()
{
    const QList<Diagrammreihe> reihen = diagrammdaten(m_statistiken, gewaehlt(), tage());
    const bool linien = m_darstellung->currentIndex() == 1;
    // setChart() gives the new chart to the view and releases the old one to the caller, so the
    // old one is deleted here, after the exchange.
    auto ersetzen = [](QChartView* ansicht, QChart* neu) {
        QChart* alt = ansicht->chart();
        ansicht->setChart(neu);
        delete alt;
    };
    ersetzen(m_aufgaben, diagramm(reihen, [](const Diagrammpunkt& p) { return std::optional<double>(double(p.aufgaben)); },
                                  linien, QStringLiteral("Bearbeitete Aufgaben pro Tag"), QStringLiteral("Aufgaben")));
    ersetzen(m_anteil, diagramm(reihen, [](const Diagrammpunkt& p) { return p.anteilRichtig; }, linien,
                                QStringLiteral("Anteil richtiger Versuche pro Tag"), QStringLiteral("%")));
    ersetzen(m_zeit, diagramm(reihen, [](const Diagrammpunkt& p) { return std::optional<double>(p.minuten); }, linien,
                              QStringLiteral("Zeit pro Tag"), QStringLiteral("Minuten")));

    // A layout item does not own its widget, so both are deleted. The stretch at the end has no
    // widget, and deleting null does nothing.
    while (QLayoutItem* alt = m_kalenderLayout->takeAt(0)) {
        delete alt->widget();
        delete alt;
    }
    // One end date for all calendars, taken from all students and not just the ticked ones, so it
    // stays put when the selection changes. The first entry of each list is taken as its newest.
    // The chosen period plays no part here.
    QDate bis;
    for (const auto& [name, s] : m_statistiken) {
        if (!s.Ergebnisse_alle_list.isEmpty())
            bis = std::max(bis, QDate::fromString(s.Ergebnisse_alle_list.first().Tagdatum, Qt::ISODate));
    }
    if (!bis.isValid())
        bis = QDate::currentDate();
    for (const QString& name : gewaehlt()) {
        for (const auto& [n, s] : m_statistiken) {
            if (n == name) {
                m_kalenderLayout->addWidget(new Kalenderansicht(name, s, bis, m_kalender));
                break;
            }
        }
    }
    m_kalenderLayout->addStretch(1);
}

void Diagrammfenster::alsPngSpeichern()
{
    const QString titel = QStringLiteral("Diagramm als PNG speichern");
    QString pfad = m_dialoge.dateiSpeichern(titel, QStringLiteral("Diagramm.png"), QStringLiteral("PNG (*.png)"), nullptr);
    if (pfad.isEmpty())
        return;
    // "Woche" becomes "Woche.png", while "Woche.PNG" stays as it is.
    if (!pfad.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        pfad += QStringLiteral(".png");
    // Saves the tab's page as it appears on screen, at its present size; for the calendar that is
    // the part scrolled into view.
    if (!m_reiter->currentWidget()->grab().save(pfad, "PNG"))
        m_dialoge.information(titel, QStringLiteral("FEHLER: Die Datei \"%1\" kann nicht geschrieben werden.").arg(pfad));
}
