#pragma once

#include <QByteArray>
#include <QString>

// What the program writes (a PDF, a CSV, a picture) never lands on a file it
// must not change: the registry with its lock and new files, a registered
// exercise book with its "-wal" and "-shm", or any other SQLite database.
// The files are compared as the real file (device and file number, every
// link followed), not by the path's text, so "./buch.db", a link to it or a
// second name (hard link) are all refused.

// Remembers the file at pfad (if there is one) as one no output may replace.
// The readers call it for each book with its -wal and -shm, on their own
// threads; the registry calls it for itself. Thread-safe.
enum class Schutzart { Registrierung, Buch };
void geschuetzteDateiMerken(const QString& pfad, Schutzart art);
// Forgets the files of that kind: each reading of the books (and each load
// of the registry) remembers them anew, so a file number freed by a removed
// book and taken by a new file does not keep that file from being written.
void geschuetzteDateienVergessen(Schutzart art);

// Whether an output may be written to pfad: false, with the German reason
// ("\"…\" ist das Übungsbuch eines Schülers"), for a remembered file, a
// registry's new file, a SQLite database or its journal, and anything that
// is no regular file (a folder, FIFO or device). Only the target is looked
// at, never the books themselves.
bool ausgabeErlaubt(const QString& pfad, QString& grund);

// ausgabeErlaubt, then dateiErsetzen: the way every output is written.
bool ausgabeErsetzen(const QString& pfad, const QByteArray& bytes, QString& grund);
