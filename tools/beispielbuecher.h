#pragma once

#include <QDateTime>
#include <QString>

// Practice habits of sample students.
enum class Gewohnheit {
    Taeglich,       // every day
    Unregelmaessig, // now and then
    Aufgehoert,     // daily, but stopped two weeks ago
    Neu,            // just started a few days ago
};

struct Buchprofil
{
    Gewohnheit gewohnheit = Gewohnheit::Taeglich;
    int tage = 120;              // days of history before now
    int eintraegeMin = 2;        // log entries on a practice day
    int eintraegeMax = 5;
    int aufgaben = 600;          // tasks in the book
};

// Writes a realistic exercise book at pfad whose history ends at jetzt (a
// local wall-clock time). The same seed gives the same book.
void beispielbuchSchreiben(const QString& pfad, const Buchprofil& profil, const QDateTime& jetzt, quint32 seed);

// Fills ordner with books of the given number of students (varied habits,
// `jahre` years of history for the daily ones; 0 means a few months) and
// registers them in the folder's registry file. False with a message on a
// failure.
bool beispielordnerAnlegen(const QString& ordner, int schueler, double jahre, quint32 seed, const QDateTime& jetzt,
                           QString& fehler);
