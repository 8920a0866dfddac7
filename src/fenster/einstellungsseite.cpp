/*
 * Builds two parts of the settings tab, the button row and the student table, and wires both to
 * callbacks handed in. A command left empty gets no button or menu entry. The row is returned
 * without a parent, while the table is added to the layout of the frame given.
 */
#include "fenster/einstellungsseite.h"

#include "auswertung/uebersichten.h"
#include "fenster/uebersichtsseiten.h"
#include "fenster/tabellen/tabellenansicht.h"

#include <QGridLayout>
#include <QPushButton>
#include <QStyle>

namespace {

QPushButton* knopf(QWidget* eltern, const QString& text, const QString& name, std::function<void()> befehl)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(name);
    // 15 characters wide
    k->setMinimumWidth(k->fontMetrics().averageCharWidth() * 15 + 2 * k->style()->pixelMetric(QStyle::PM_ButtonMargin));
    // The button's parent is the context of the connection, so the command cannot run once the row
    // is gone.
    QObject::connect(k, &QPushButton::clicked, eltern, [befehl = std::move(befehl)] { befehl(); });
    return k;
}

} // namespace

QWidget* knopfzeile(const Knoepfe& knoepfe)
{
    // Has no parent yet: the caller must put the row into a layout or delete it.
    auto* zeile = new QWidget;
    zeile->setObjectName(QStringLiteral("knopfzeile"));
    auto* raster = new QGridLayout(zeile);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(10);
    // The order here is the order on screen, from left to right.
    const QList<std::tuple<QString, QString, std::function<void()>>> alle{
        {QStringLiteral("Neuer Schüler"), QStringLiteral("neuerSchueler"), knoepfe.neuerSchueler},
        {QStringLiteral("Schüler löschen"), QStringLiteral("schuelerLoeschen"), knoepfe.schuelerLoeschen},
        {QStringLiteral("Mehrere Schüler anlegen …"), QStringLiteral("mehrereAnlegen"), knoepfe.mehrereAnlegen},
        {QStringLiteral("Umbenennen …"), QStringLiteral("umbenennen"), knoepfe.umbenennen},
        {QStringLiteral("Übungsbuch ändern …"), QStringLiteral("buchAendern"), knoepfe.buchAendern}};
    int spalte = 0;
    for (const auto& [text, name, befehl] : alle) {
        // spalte moves on only when a button is added, so a missing command leaves no gap: with
        // just neuerSchueler and umbenennen set, they stand in columns 0 and 1.
        if (befehl)
            raster->addWidget(knopf(zeile, text, name, befehl), 1, spalte++, Qt::AlignLeft);
    }
    // The empty column after the last button takes the spare width; without it the buttons would
    // be spread over the row.
    raster->setColumnStretch(spalte, 1);
    zeile->setContentsMargins(10, 20, 10, 20);
    return zeile;
}

TabellenAnsicht* schuelerlisteFuellen(QWidget* rahmen, const SchuelerVerzeichnis& schueler, int bildschirmbreite,
                                      Dialoge& dialoge, const std::function<void(const QStringList&)>& bericht,
                                      const std::function<void(const QString&)>& umbenennen,
                                      const std::function<void(const QString&)>& buchAendern)
{
    TabellenAnsicht::Optionen e;
    // On a screen 1920 pixels wide, breite is 1670 and the width set for column 1 is 1420.
    e.breite = bildschirmbreite - 250;
    e.maximaleZellbreite = 1500;
    e.spaltenbreiten = {{1, bildschirmbreite - 500}};
    e.sortierbar = true; // by name or by path
    e.leertext = ohneSchuelerLeertext();
    e.schuelerbericht = bericht;
    e.schuelerJeZeile = true;
    // The callback is copied into the entry, as the reference may not last until the menu is used.
    // It gets the first name alone, or an empty string when the list is empty.
    if (umbenennen)
        e.befehle.append({QStringLiteral("Umbenennen …"), QStringLiteral("umbenennen"), {},
                          [umbenennen](const QStringList& namen) { umbenennen(namen.value(0)); }, true});
    if (buchAendern)
        e.befehle.append({QStringLiteral("Übungsbuch ändern …"), QStringLiteral("buchAendern"), {},
                          [buchAendern](const QStringList& namen) { buchAendern(namen.value(0)); }, true});
    auto* ansicht = new TabellenAnsicht(schuelerTabelle(schueler), e, dialoge, einstellungenTitel(), rahmen);
    // rahmen must already have a layout; adding the view makes rahmen its parent, which then
    // deletes it.
    rahmen->layout()->addWidget(ansicht);
    return ansicht;
}
