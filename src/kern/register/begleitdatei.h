#pragma once

#include "register/inidatei.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// The files the program keeps beside the registry's real file, one entry
// per student each (the weekly goals, the marks of who was talked to): the
// registry's format and rules, read afresh by every operation, changed only
// under the registry's lock and never written while they cannot be read.

// Where a change of such a file stopped (Fertig: it is on the disk, or
// nothing had to change): reading it, forming its text, reading the new text
// back as intended, or writing it.
enum class Begleitschritt { Fertig, Lesen, Kodieren, Zuruecklesen, Schreiben };

// Reads such a file: a missing one is an empty document holding the empty
// section abschnitt. False with the reason (what names the file in it, "Die
// Datei der Wochenziele") when it cannot be read or breaks the format.
// bytes: the file as it is (empty when there is none); geaendert: the day
// it was last changed.
[[nodiscard]] bool begleitdateiLesen(const QString& pfad, const QString& was, const QString& abschnitt,
                                     IniDokument& dokument, QString& grund, QByteArray* bytes = nullptr,
                                     QDate* geaendert = nullptr);
