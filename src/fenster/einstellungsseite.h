#pragma once

#include "register/schueler.h"

#include <QStringList>

#include <functional>

class Dialoge;
class QWidget;

// The button row of the settings tab: "Neuer Schüler" and "Schüler löschen",
// 15 characters wide each, with 10 pixels of horizontal and 20 of vertical
// padding around the row.
QWidget* knopfzeile(std::function<void()> neuerSchueler, std::function<void()> schuelerLoeschen,
                    std::function<void()> mehrereAnlegen);

// The student list with names and book paths, in registry order; returns
// its view.
class TabellenAnsicht;
TabellenAnsicht* schuelerlisteFuellen(QWidget* rahmen, const SchuelerVerzeichnis& schueler, int bildschirmbreite,
                          Dialoge& dialoge, const std::function<void(const QStringList&)>& bericht = {});
