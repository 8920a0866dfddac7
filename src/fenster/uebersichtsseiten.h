#pragma once

#include "daten/statistik.h"

#include <QDate>

#include <functional>

class Dialoge;
class Benutzereinstellungen;
class QWidget;

// Where to start while no student is registered.
QString ohneSchuelerLeertext();
// Puts that hint into a tab's content frame.
void ohneSchuelerZeigen(QWidget* rahmen);

// Fill the content frames of the two overview tabs with their table views
// and return them; without students the frame holds only that hint (and
// none is returned). The diary offers periods counted back from heute, the
// choice kept in benutzereinstellungen. bericht opens the student report of
// the named students.
using Berichtsaufruf = std::function<void(const QStringList& namen)>;
class TabellenAnsicht;
TabellenAnsicht* tagebuchFuellen(QWidget* rahmen, const Statistiken& statistiken, int bildschirmbreite, Dialoge& dialoge,
                     QDate heute = {}, Benutzereinstellungen* benutzereinstellungen = nullptr, const Berichtsaufruf& bericht = {});
TabellenAnsicht* kennzahlenFuellen(QWidget* rahmen, const Statistiken& statistiken, int bildschirmbreite, Dialoge& dialoge,
                       const Berichtsaufruf& bericht = {});
