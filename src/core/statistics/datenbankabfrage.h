#pragma once

#include "statistics/statistik.h"

#include <QString>

#include <functional>

// Whether the path names an existing regular file, the condition for reading
// a registered exercise book at all.
bool uebungsbuchVorhanden(const QString& pfad);

// The short label of a book: the last path component up to its first ".",
// with the two long names of the German mixed-exercise books abbreviated.
QString uebungsbuchLabel(const QString& pfad);

// Called every few milliseconds while a locked book is waited for, so the
// caller can tell the user (and keep its window painted).
using Wartemeldung = std::function<void()>;

// Reads an existing exercise book at the moment jetzt ("YYYY-MM-DD HH:MM:SS")
// into the student statistics. The book is opened read-only, a lock is waited
// for up to 5 seconds, and the book is closed again before returning.
Schuelerstatistik Datenbankabfrage(const QString& pfad, const QString& jetzt, const Wartemeldung& warten = {});
