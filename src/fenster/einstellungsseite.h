#pragma once

#include "register/schueler.h"

#include <QStringList>

#include <functional>

class Dialoge;
class QWidget;

// The button row of the settings tab: "Neuer Schüler" and "Schüler löschen",
// 15 characters wide each, with 10 pixels of horizontal and 20 of vertical
// padding around the row; then "Mehrere Schüler anlegen …", "Umbenennen …"
// and "Übungsbuch ändern …" (the last two for the student selected).
struct Knoepfe
{
    std::function<void()> neuerSchueler, schuelerLoeschen, mehrereAnlegen, umbenennen, buchAendern;
};
QWidget* knopfzeile(const Knoepfe& knoepfe);

// The student list with names and book paths, in registry order, its
// context menu offering to rename the student of the current row or give
// him another book; returns its view.
class TabellenAnsicht;
TabellenAnsicht* schuelerlisteFuellen(QWidget* rahmen, const SchuelerVerzeichnis& schueler, int bildschirmbreite,
                                      Dialoge& dialoge, const std::function<void(const QStringList&)>& bericht = {},
                                      const std::function<void(const QString&)>& umbenennen = {},
                                      const std::function<void(const QString&)>& buchAendern = {});
