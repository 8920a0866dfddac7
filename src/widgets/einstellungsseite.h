#pragma once

#include "registry/schueler.h"

#include <functional>

class Dialoge;
class QWidget;

// The button row of the settings tab, "Neuer Schüler" and "Schüler löschen",
// at grid row 1 of the tab.
void knopfzeileAnlegen(QWidget* tab3, std::function<void()> neuerSchueler, std::function<void()> schuelerLoeschen);

// The student list with names and book paths, in registry order.
void schuelerlisteFuellen(QWidget* rahmen, const SchuelerVerzeichnis& schueler, int bildschirmbreite,
                          Dialoge& dialoge);
