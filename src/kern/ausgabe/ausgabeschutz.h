#pragma once

#include <QByteArray>
#include <QString>

// What the program writes (a PDF, a CSV, a picture) never lands on a file it
// must not change: the registry, the weekly goals, the marks of who was
// talked to, their lock and new files,
// a registered exercise book with its "-wal", "-shm" and "-journal" (also
// before they exist: a trainer writes them later), or any other SQLite
// database or registry.
//
// A target is judged when it is written, against the files as they are then:
// every registry this process has read is read afresh, its students' books
// looked up anew, and each is compared with the target as the real file
// (device and file number, every link followed) and, for a file that is not
// there yet, by its real path without regard to case or Unicode form (as a
// Windows or SMB share compares names). So another program's change of the
// registry, a goals or marks file written meanwhile, an empty book or a book not yet
// written are all known at the moment that counts.

// Adds the registry file to those whose files no output may replace (the
// window and the report tool call it for the registry they read, before
// they read it). Thread-safe.
void registrierungSchuetzen(const QString& registrydatei);

// What a reading found of a book: one that did not answer (a share that
// stopped answering) is compared by its path as written and not looked up
// for an output, until a reading finds it answering again.
void buchAntwortet(const QString& pfad, bool antwortet);

// Whether an output may be written to pfad: false, with the German reason
// ("\"…\" ist die Registrierungsdatei; sie wird nie überschrieben"), for the
// files above, anything that is no regular file (a folder, FIFO or device)
// and a link that leads nowhere.
[[nodiscard]] bool ausgabeErlaubt(const QString& pfad, QString& grund);

// ausgabeErlaubt, then dateiErsetzen: the way every output is written.
[[nodiscard]] bool ausgabeErsetzen(const QString& pfad, const QByteArray& bytes, QString& grund);
