#pragma once

#include "statistics/statistik.h"

class Dialoge;
class QWidget;

// Fill the content frames of the two overview tabs with their table views;
// without students the frame stays empty.
void tagebuchFuellen(QWidget* rahmen, const Statistiken& statistiken, int bildschirmbreite, Dialoge& dialoge);
void kennzahlenFuellen(QWidget* rahmen, const Statistiken& statistiken, int bildschirmbreite, Dialoge& dialoge);
