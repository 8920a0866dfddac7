#pragma once

#include "auswertung/zeitraum.h"

#include <QStringList>

// What the tutor chose for student reports: the period, where they go (one
// PDF file, a PDF file per student in a folder, the printer, a preview) and
// a remark per student.
struct Berichtswahl
{
    enum class Ausgabe { Pdf, PdfJeSchueler, Drucker, Vorschau };
    Zeitraum zeitraum;
    Ausgabe ausgabe = Ausgabe::Pdf;
    QStringList bemerkungen; // in the students' order; missing or empty: none
};
