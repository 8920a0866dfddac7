/*
 * Builds the row of command buttons and the student table of the settings tab. Neither part acts
 * by itself: clicks and the report command go to functions the caller hands in. The button row
 * comes back without a parent, so the caller must place it, while the table is put straight into
 * the layout of the frame it is given.
 */
#include "fenster/einstellungsseite.h"

#include "auswertung/uebersichten.h"
#include "fenster/uebersichtsseiten.h"
#include "fenster/tabellen/tabellenansicht.h"

#include <QGridLayout>
#include <QPushButton>
#include <QStyle>

namespace {

// eltern is both the parent and the context of the connection, so befehl is no longer called once
// the row is gone. befehl must hold a function, since calling an empty std::function throws.
QPushButton* knopf(QWidget* eltern, const QString& text, const QString& name, std::function<void()> befehl)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(name);
    // 15 characters wide
    k->setMinimumWidth(k->fontMetrics().averageCharWidth() * 15 + 2 * k->style()->pixelMetric(QStyle::PM_ButtonMargin));
    QObject::connect(k, &QPushButton::clicked, eltern, [befehl = std::move(befehl)] { befehl(); });
    return k;
}

} // namespace

QWidget* knopfzeile(std::function<void()> neuerSchueler, std::function<void()> schuelerLoeschen,
                    std::function<void()> mehrereAnlegen)
{
    auto* zeile = new QWidget;
    zeile->setObjectName(QStringLiteral("knopfzeile"));
    auto* raster = new QGridLayout(zeile);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(10);
    raster->addWidget(knopf(zeile, QStringLiteral("Neuer Schüler"), QStringLiteral("neuerSchueler"),
                            std::move(neuerSchueler)),
                      1, 0, Qt::AlignLeft);
    raster->addWidget(knopf(zeile, QStringLiteral("Schüler löschen"), QStringLiteral("schuelerLoeschen"),
                            std::move(schuelerLoeschen)),
                      1, 1, Qt::AlignLeft);
    raster->addWidget(knopf(zeile, QStringLiteral("Mehrere Schüler anlegen …"), QStringLiteral("mehrereAnlegen"),
                            std::move(mehrereAnlegen)),
                      1, 2, Qt::AlignLeft);
    // Column 3 holds no button and takes the spare width, which keeps the three buttons together
    // on the left.
    raster->setColumnStretch(3, 1);
    zeile->setContentsMargins(10, 20, 10, 20);
    return zeile;
}

TabellenAnsicht* schuelerlisteFuellen(QWidget* rahmen, const SchuelerVerzeichnis& schueler, int bildschirmbreite,
                                      Dialoge& dialoge, const std::function<void(const QStringList&)>& bericht)
{
    TabellenAnsicht::Optionen e;
    // With a screen 1920 pixels wide the table gets 1670 and the column entry below 1420.
    e.breite = bildschirmbreite - 250;
    e.maximaleZellbreite = 1500;
    e.spaltenbreiten = {{1, bildschirmbreite - 500}};
    e.sortierbar = true; // by name or by path
    e.leertext = ohneSchuelerLeertext();
    e.schuelerbericht = bericht;
    e.schuelerJeZeile = true;
    auto* ansicht = new TabellenAnsicht(schuelerTabelle(schueler), e, dialoge, einstellungenTitel(), rahmen);
    // rahmen must already have a layout, because it is used here unchecked.
    rahmen->layout()->addWidget(ansicht);
    return ansicht;
}
