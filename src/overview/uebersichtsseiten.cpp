/*
 * Builds the diary and key figure tables from the statistics and puts each into its frame through
 * one shared helper.
 */
#include "uebersichtsseiten.h"

#include "tableview/tabellenansicht.h"
#include "uebersichten.h"

#include <QLayout>
#include <QWidget>

namespace {

// The frame must already have a layout. The view is added to what is there, so a second call would
// show a second table.
void fuellen(QWidget* rahmen, const Datentabelle& tabelle, const QString& titel, int bildschirmbreite,
             Dialoge& dialoge, bool hoeheNachInhalt)
{
    if (tabelle.spaltenzahl() == 0)
        return;
    TabellenAnsicht::Einstellungen e;
    // Leaves 250 pixels of the screen's width free: 1920 gives a table width of 1670.
    e.breite = bildschirmbreite - 250;
    e.hoeheNachInhalt = hoeheNachInhalt;
    auto* ansicht = new TabellenAnsicht(tabelle, e, dialoge, titel, rahmen);
    rahmen->layout()->addWidget(ansicht);
}

} // namespace

void tagebuchFuellen(QWidget* rahmen, const Statistiken& statistiken, int bildschirmbreite, Dialoge& dialoge)
{
    fuellen(rahmen, tagebuchTabelle(statistiken), tagebuchTitel(), bildschirmbreite, dialoge, false);
}

void kennzahlenFuellen(QWidget* rahmen, const Statistiken& statistiken, int bildschirmbreite, Dialoge& dialoge)
{
    // Its frame only stretches sideways: the view shows all ten rows.
    fuellen(rahmen, kennzahlenTabelle(statistiken), kennzahlenTitel(), bildschirmbreite, dialoge, true);
}
