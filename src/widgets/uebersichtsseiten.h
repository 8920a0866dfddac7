#pragma once

#include "statistics/statistik.h"

class Dialoge;
class QWidget;

// Where to start while no student is registered.
QString ohneSchuelerHinweis();
// Puts that hint into a tab's content frame.
void ohneSchuelerZeigen(QWidget* rahmen);

// Fill the content frames of the two overview tabs with their table views;
// without students the frame holds only that hint.
void tagebuchFuellen(QWidget* rahmen, const Statistiken& statistiken, int bildschirmbreite, Dialoge& dialoge);
void kennzahlenFuellen(QWidget* rahmen, const Statistiken& statistiken, int bildschirmbreite, Dialoge& dialoge);
