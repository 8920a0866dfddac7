#pragma once

#include "daten/buchlabel.h"
#include "daten/statistik.h"
#include "lesen/buchauszug.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Whether the path names an existing regular file, the condition for reading
// a registered exercise book at all.
bool uebungsbuchVorhanden(const QString& pfad);

// Whether the file can be read as an exercise book, opened the way the
// reading opens it (read-only, a database with the table Aufgaben); false
// with the reason when it cannot.
[[nodiscard]] bool uebungsbuchLesbar(const QString& pfad, QString& grund);

// Called every few milliseconds while a book is read for long (a locked book
// waited for, a large or slow one), so the caller can tell the user and keep
// its window painted. Returning false stops the reading: the book then counts
// as unreadable ("Lesen abgebrochen: …").
using Wartemeldung = std::function<bool()>;

// Reading one book never takes more SQLite steps than this plus
// kLeseschritteJeByte for each byte of the book and its write-ahead log: a
// book whose tables are views without end is stopped there and counts as
// unreadable. A real book needs a few steps per byte.
constexpr qint64 kLeseschritteGrund = 50'000'000;
constexpr qint64 kLeseschritteJeByte = 100;
// The limit for a book of that many bytes, its write-ahead log included.
constexpr qint64 leseschritteFuer(qint64 bytes)
{
    return kLeseschritteGrund + kLeseschritteJeByte * bytes;
}

// What a reading tells beyond the figures, for keeping them: what the
// book holds at any moment, set only when that is all the book holds and
// depends on nothing but its content (no lock, no stop, no step limit, no
// failing storage, the tables read are plain tables).
struct Leseauskunft
{
    std::shared_ptr<const Buchauszug> auszug;
};

// Reads an existing exercise book at the moment jetzt ("YYYY-MM-DD HH:MM:SS")
// into the student statistics. The book is opened read-only, a lock is waited
// for up to 5 seconds, and the book is closed again before returning.
Schuelerstatistik Datenbankabfrage(const QString& pfad, const QString& jetzt, const Wartemeldung& warten = {},
                                   qint64 leseschritte = -1, Leseauskunft* auskunft = nullptr);
