#pragma once

#include "daten/statistik.h"
#include "auswertung/hilfe.h"

#include <QDate>
#include <QStringList>

class Dialoge;
class QWidget;

// "Schülerbericht …" for the named students (pages in this order): asks for
// the period, the remarks and where the pages go, then saves the PDF (or one
// per student), prints or shows the preview. The reports come from the
// statistics of the refresh; heute is its day. fenster is the main window,
// which takes no input while a file is written.
void schuelerberichtAnbieten(QWidget* fenster, Dialoge& dialoge, const Statistiken& statistiken,
                             const QStringList& namen, QDate heute, const Hilfeschwellen& schwellen,
                             const Wochenziele& ziele = {});

// "Klassenbericht …": asks for the period and where the pages go, then
// saves the PDF (beside the window's thread, under the output guard),
// prints or shows the preview; the report from the statistics of the
// refresh read at stand, the goals and marks as they are now.
void klassenberichtAnbieten(QWidget* fenster, Dialoge& dialoge, const Statistiken& statistiken, QDate heute,
                            const Hilfeschwellen& schwellen, const Wochenziele& ziele,
                            const Besprechungen& besprechungen, const QString& stand);
