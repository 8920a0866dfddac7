#pragma once

#include "auswertung/klassenbericht.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

class QPagedPaintDevice;

// The class report as paper, A4 landscape: the title, the period against
// the one before, when the books were read and how many students there
// are; the class in a few sentences with their marks; what changed; and a
// table of the students (its header on every page), with "Seite x von y".
// Long names are set smaller, then wrapped; no text is smaller than 9 pt.
// Needs a QGuiApplication for its fonts; the offscreen platform will do.

// Draws the pages onto a PDF writer or a printer; false when the device
// cannot be painted on.
bool klassenberichtAusgeben(const Klassenbericht& bericht, QPagedPaintDevice& geraet, QDate erstellt);

// The pages as the bytes of a PDF file; none, with a German reason, when
// they cannot be drawn.
std::optional<QByteArray> klassenberichtAlsPdfBytes(const Klassenbericht& bericht, QDate erstellt, QString& grund);

// Writes the pages as a PDF file (checked, whole or not at all, never onto a
// file the program must not change). False with a German reason.
[[nodiscard]] bool klassenberichtAlsPdf(const Klassenbericht& bericht, const QString& datei, QDate erstellt,
                                        QString& grund);
