/*
 * Builds a dialog that turns statistics already in memory into three day charts and a page of
 * calendars, and writes the shown tab to a PNG. The controls on the left hold the whole choice:
 * ticks, period and style are read back from the widgets whenever they are needed. A change to one
 * of them runs neuZeichnen, which recomputes the series and refreshes hint, charts, tick list
 * icons and calendars. The picture takes the same series and the same chart settings, so it agrees
 * with the screen. List rows, period entries and tabs are addressed by index, so their order is
 * part of the logic.
 */
#include "fenster/diagramme/diagrammfenster.h"

#include "ausgabe/ausgabeschutz.h"
#include "register/namensregeln.h"
#include "fenster/diagramme/diagrammansicht.h"
#include "fenster/diagramme/diagrammbild.h"
#include "fenster/dialoge/dialoge.h"
#include "auswertung/diagrammdaten.h"
#include "fenster/diagramme/kalenderansicht.h"
#include "fenster/dialoge/speichern.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalBlocker>
#include <QPixmap>
#include <QScreen>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <set>

namespace {

// The limit is inclusive: 12 series still get a legend inside the chart, 13 do not.
constexpr int kLegendeHoechstens = 12;

Diagrammansicht* diagrammansicht(const QString& name, QWidget* eltern)
{
    auto* ansicht = new Diagrammansicht(eltern);
    ansicht->setObjectName(name);
    return ansicht;
}

} // namespace

// Takes its own copy of the statistics but only a reference to dialoge, which must outlive the
// window. The signals are connected last, so filling the widgets causes no redraw, and the one
// call of neuZeichnen at the end draws the first state.
Diagrammfenster::Diagrammfenster(const Statistiken& statistiken, const QStringList& gewaehlt, Dialoge& dialoge,
                                 QWidget* eltern)
    : QDialog(eltern)
    , m_statistiken(statistiken)
    , m_dialoge(dialoge)
{
    setObjectName(QStringLiteral("diagrammfenster"));
    setWindowTitle(QStringLiteral("Diagramm – Korvanta Supervisor"));
    // The window deletes itself when closed, so it has to be created with new, and a pointer to it
    // is dangling after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // As large as it is useful, never larger than the screen.
    QSize groesse(1100, 700);
    // At least 1100 x 700, or 85 % of the free screen area where that is more, then cut to that
    // area. With 1920 x 1080 free this gives 1632 x 918; with 1024 x 768 it gives 1024 x 700.
    // Without a screen the fixed size stays.
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen())
        groesse = groesse.expandedTo(bildschirm->availableGeometry().size() * 0.85)
                      .boundedTo(bildschirm->availableGeometry().size());
    resize(groesse);

    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Schüler:"), this));
    m_schueler = new QListWidget(this);
    m_schueler->setObjectName(QStringLiteral("schueler"));
    // Rows tall enough for the dots of Ä, Ö, Ü, whatever the font.
    const int zeilenhoehe = m_schueler->fontMetrics().height() + 8;
    for (const auto& [name, s] : m_statistiken) {
        // Shown as a name is shown; known by the name itself.
        auto* eintrag = new QListWidgetItem(namensanzeige(name), m_schueler);
        // gewaehlt and setGewaehlt go by this role, because the visible text may differ from the
        // key used in m_statistiken.
        eintrag->setData(Qt::UserRole, name);
        // Without ItemIsSelectable a row can be ticked but not selected.
        eintrag->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        eintrag->setCheckState(gewaehlt.contains(name) ? Qt::Checked : Qt::Unchecked);
        eintrag->setSizeHint(QSize(0, zeilenhoehe));
    }
    m_schueler->setMaximumWidth(220);
    m_hinweis = new QLabel(this);
    m_hinweis->setObjectName(QStringLiteral("hinweis"));
    m_hinweis->setWordWrap(true);
    m_hinweis->setMaximumWidth(220);
    links->addWidget(m_schueler, 1);
    links->addWidget(m_hinweis);
    links->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this));
    m_zeitraum = new QComboBox(this);
    m_zeitraum->setObjectName(QStringLiteral("zeitraum"));
    // The order must match the enum Zeitraum and the table in tage, which are both used with the
    // index of this box.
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

    // Tabs must be added in the order of the enum Reiter: bild passes the current index straight
    // to diagramm, and Kalender is recognised by its index.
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
    // The page needs its layout before the scroll area takes it over; neuZeichnen fills it later.
    m_kalenderLayout = new QVBoxLayout(m_kalender);
    rollen->setWidget(m_kalender);
    m_reiter->addTab(rollen, QStringLiteral("Kalender"));
    haupt->addWidget(m_reiter, 1);

    connect(m_schueler, &QListWidget::itemChanged, this, &Diagrammfenster::neuZeichnen);
    connect(m_zeitraum, &QComboBox::currentIndexChanged, this, &Diagrammfenster::neuZeichnen);
    connect(m_darstellung, &QComboBox::currentIndexChanged, this, &Diagrammfenster::neuZeichnen);
    connect(png, &QPushButton::clicked, this, &Diagrammfenster::alsPngSpeichern);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
    neuZeichnen();
}

// Redraws through the box's signal, so setting the period already shown does nothing.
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
    // Without the block every changed tick would redraw all charts and calendars; this way there
    // is a single redraw at the end. Names that are not in the list are ignored.
    const QSignalBlocker sperre(m_schueler);
    for (int i = 0; i < m_schueler->count(); ++i)
        m_schueler->item(i)->setCheckState(namen.contains(m_schueler->item(i)->data(Qt::UserRole).toString())
                                               ? Qt::Checked
                                               : Qt::Unchecked);
    neuZeichnen();
}

// The names come in the order of the list, which is that of m_statistiken, not in the order they
// were ticked.
QStringList Diagrammfenster::gewaehlt() const
{
    QStringList namen;
    for (int i = 0; i < m_schueler->count(); ++i) {
        if (m_schueler->item(i)->checkState() == Qt::Checked)
            namen << m_schueler->item(i)->data(Qt::UserRole).toString();
    }
    return namen;
}

int Diagrammfenster::tage() const
{
    // Indexed by Zeitraum: Tage30 is 1 and gives 30. The 0 stands for Alles, a period without a
    // number of days.
    static const int tage[] = {7, 30, 90, 0};
    return tage[m_zeitraum->currentIndex()];
}

// With 3 of 5 ticked it reads "Gezeigt: 3 von 5 Schülern. …"; with all ticked, or with an empty
// list, it is empty and neuZeichnen hides the label.
QString Diagrammfenster::hinweis() const
{
    const qsizetype gezeigt = gewaehlt().size();
    if (gezeigt == m_schueler->count())
        return {};
    return QStringLiteral("Gezeigt: %1 von %2 Schülern. Weitere oben ankreuzen.").arg(gezeigt).arg(m_schueler->count());
}

// Rebuilds everything from the current state of the widgets, so it can be called at any time once
// the constructor has created them.
void Diagrammfenster::neuZeichnen()
{
    m_hinweis->setText(hinweis());
    m_hinweis->setVisible(!m_hinweis->text().isEmpty());
    const QList<Diagrammreihe> reihen = diagrammdaten(m_statistiken, gewaehlt(), tage());
    m_aufgaben->setDiagramm(diagramm(Aufgaben, reihen));
    m_anteil->setDiagramm(diagramm(Anteil, reihen));
    m_zeit->setDiagramm(diagramm(Zeit, reihen));
    // The tick list shows each student's colour and line; with many
    // students it is the legend, which the charts would have to cut. (A new
    // icon is no new tick: the list keeps quiet meanwhile.)
    const QSignalBlocker still(m_schueler);
    // The position of a student's series picks the pattern, as it does for the legend in bild. It
    // counts ticked students only, so unticking one can change the pattern of those after it. Rows
    // without a series lose their icon.
    for (int zeile = 0; zeile < m_schueler->count(); ++zeile) {
        QListWidgetItem* eintrag = m_schueler->item(zeile);
        qsizetype nr = -1;
        for (qsizetype i = 0; i < reihen.size(); ++i) {
            if (reihen[i].name == eintrag->text())
                nr = i;
        }
        eintrag->setIcon(nr < 0 ? QIcon() : QIcon(linienmuster(int(nr))));
    }

    // A layout item does not own its widget, so both are deleted here, the widget first because it
    // is reached through the item. The stretch from the last run has no widget, and deleting null
    // does nothing.
    while (QLayoutItem* alt = m_kalenderLayout->takeAt(0)) {
        delete alt->widget();
        delete alt;
    }
    // One end date for all calendars keeps their columns comparable between students.
    const QDate bis = kalenderBis();
    for (const QString& name : gewaehlt()) {
        for (const auto& [n, s] : m_statistiken) {
            if (n == name) {
                m_kalenderLayout->addWidget(new Kalenderansicht(namensanzeige(name), s, bis, m_kalender));
                break;
            }
        }
    }
    m_kalenderLayout->addStretch(1);
}

// Sets up the chart for one tab without touching a widget, so neuZeichnen and bild can share it.
// The caller may change the result, as bild does with title and legend.
Tagesdiagramm Diagrammfenster::diagramm(int reiter, const QList<Diagrammreihe>& reihen) const
{
    Tagesdiagramm d;
    d.reihen = reihen;
    d.linien = m_darstellung->currentIndex() == 1;
    // Beyond twelve students the tick list is the legend, which the chart
    // would have to cut.
    d.legende = reihen.size() <= kLegendeHoechstens;
    switch (reiter) {
    case Aufgaben:
        // A count is always a value, so a day without tasks yields 0 and not an empty optional.
        d.wert = [](const Diagrammpunkt& p) { return std::optional<double>(double(p.aufgaben)); };
        d.titel = QStringLiteral("Bearbeitete Aufgaben pro Tag");
        d.einheit = QStringLiteral("Aufgaben");
        break;
    case Anteil:
        // A share runs from 0 to 100 %, whatever the days hold.
        d.wert = [](const Diagrammpunkt& p) { return p.anteilRichtig; };
        d.titel = QStringLiteral("Anteil richtiger Versuche pro Tag");
        d.einheit = QStringLiteral("%");
        d.hoechstwert = 100.0;
        break;
    // Stands for Zeit; Kalender has no day chart and must not be passed here.
    default:
        d.wert = [](const Diagrammpunkt& p) { return std::optional<double>(p.minuten); };
        d.titel = QStringLiteral("Zeit pro Tag");
        d.einheit = QStringLiteral("Minuten");
        break;
    }
    return d;
}

// Looks at all students, ticked or not, so that ticking never shifts the calendars. Only the first
// entry of each list is read, which relies on the newest result standing first. An invalid date
// sorts before every valid one, so max can start from it; without any results today is used.
QDate Diagrammfenster::kalenderBis() const
{
    QDate bis;
    for (const auto& [name, s] : m_statistiken) {
        if (!s.Ergebnisse_alle_list.isEmpty())
            bis = std::max(bis, s.Ergebnisse_alle_list.first().Datum);
    }
    return bis.isValid() ? bis : QDate::currentDate();
}

Bildkopf Diagrammfenster::bildkopf() const
{
    return bildkopf(diagrammdaten(m_statistiken, gewaehlt(), tage()));
}

// Takes the series from the caller so that bild need not compute them twice. The calendar tab
// ignores them, since its span depends on kalenderBis and not on the chosen period.
Bildkopf Diagrammfenster::bildkopf(const QList<Diagrammreihe>& reihen) const
{
    Bildkopf kopf;
    // A line of the picture breaks between names, never inside one.
    QStringList namen = gewaehlt();
    for (QString& name : namen)
        name = namensanzeige(name).replace(u' ', QChar(0x00a0));
    kopf.schueler = QStringLiteral("Schüler: ") + namen.join(QStringLiteral(", "));
    if (m_reiter->currentIndex() == Kalender) {
        const QDate bis = kalenderBis();
        const QDate von = Kalenderansicht::ersterTag(bis);
        kopf.titel = QStringLiteral("Übungskalender");
        kopf.zeitraum = QStringLiteral("Zeitraum: %1 bis %2").arg(von.toString(Qt::ISODate), bis.toString(Qt::ISODate));
        return kopf;
    }
    // The cast holds only for the chart tabs; the calendar tab, whose page is a scroll area, has
    // returned above.
    kopf.titel = qobject_cast<Diagrammansicht*>(m_reiter->currentWidget())->diagramm().titel;
    QDate von;
    QDate bis;
    for (const auto& reihe : reihen) {
        if (reihe.punkte.isEmpty())
            continue;
        // An invalid date is smaller than any valid one, so min would never leave it: the first
        // date found is taken as it is. For bis, max needs no such case. The points of a series
        // are taken to run from oldest to newest.
        von = von.isValid() ? std::min(von, reihe.punkte.first().datum) : reihe.punkte.first().datum;
        bis = std::max(bis, reihe.punkte.last().datum);
    }
    kopf.zeitraum = QStringLiteral("Zeitraum: ") + m_zeitraum->currentText();
    // With no points at all, only the name of the period remains.
    if (von.isValid())
        kopf.zeitraum += QStringLiteral(" (%1 bis %2)").arg(von.toString(Qt::ISODate), bis.toString(Qt::ISODate));
    return kopf;
}

QImage Diagrammfenster::bild() const
{
    const qreal verhaeltnis = devicePixelRatioF();
    const QList<Diagrammreihe> reihen = diagrammdaten(m_statistiken, gewaehlt(), tage());
    const Bildkopf kopf = bildkopf(reihen);
    if (m_reiter->currentIndex() == Kalender)
        return diagrammbild(kopf, m_kalender, {}, verhaeltnis);
    // The chart drawn anew at the size it has on screen, its title and
    // legend given by the picture, which names every student.
    Tagesdiagramm d = diagramm(m_reiter->currentIndex(), reihen);
    d.titel.clear();
    d.legende = false;
    Diagrammansicht ansicht;
    // This view has no parent to inherit a font from, so it is given the font of the one on
    // screen.
    ansicht.setFont(m_reiter->currentWidget()->font());
    ansicht.setDiagramm(d);
    // A small window still gives a readable picture: 500 x 400 becomes 600 x 400.
    ansicht.resize(m_reiter->currentWidget()->size().expandedTo(QSize(600, 360)));
    QList<Legendeneintrag> legende;
    for (qsizetype i = 0; i < reihen.size(); ++i)
        legende.append({reihen[i].name, linienmuster(int(i), verhaeltnis)});
    return diagrammbild(kopf, &ansicht, legende, verhaeltnis);
}

void Diagrammfenster::alsPngSpeichern()
{
    const QString titel = QStringLiteral("Diagramm als PNG speichern");
    const QString pfad = speicherzielWaehlen(m_dialoge, titel, QStringLiteral("Diagramm.png"),
                                             QStringLiteral("PNG (*.png)"), QStringLiteral(".png"));
    if (pfad.isEmpty())
        return;
    // The picture is encoded in memory first, so if that fails the error is reported before
    // anything has been handed over for writing to the chosen path.
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (!bild().save(&puffer, "PNG")) {
        schreibfehlerMelden(m_dialoge, titel, pfad);
        return;
    }
    ausgabeSpeichern(this, this, m_dialoge, titel, pfad, bytes);
}
