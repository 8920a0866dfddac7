#pragma once

#include "lesen/datenbankabfrage.h"

#include <QElapsedTimer>
#include <QString>

#include <sqlite3.h>

// How a book is opened and its SQLite connection kept in hand: read-only,
// one transaction, a lock waited for in steps, SQLite's steps counted against
// the book's allowance, and the reason when it cannot be read. The day walk
// (datenbankabfrage.cpp) reads through it.
namespace buchzugang {

struct Verbindung
{
    sqlite3* db = nullptr;
    ~Verbindung() { sqlite3_close_v2(db); }
};

struct Anweisung
{
    sqlite3_stmt* stmt = nullptr;
    ~Anweisung() { sqlite3_finalize(stmt); }
    bool vorbereiten(sqlite3* db, const char* sql)
    {
        return sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    }
};

// Waits for a lock held by another connection, up to 5 seconds for each
// lock, in small steps, telling the caller after each step; counts the steps
// SQLite takes and stops it past the book's allowance or when the caller
// asks to stop.
struct Warten
{
    explicit Warten(const Wartemeldung* m)
        : meldung(m)
    {
    }

    const Wartemeldung* meldung;
    QElapsedTimer seit;
    qint64 schritteErlaubt = 0;
    qint64 schritte = 0;
    QElapsedTimer letzteMeldung;
    bool abgebrochen = false;   // the caller asked to stop
    bool zuVieleSchritte = false;
    bool aufgegeben = false;    // a lock was waited for in vain

    bool melden()
    {
        letzteMeldung.start();
        if (*meldung && !(*meldung)())
            abgebrochen = true;
        return !abgebrochen;
    }
};

// The book's size with its -wal beside the real file.
qint64 dateigroesse(const QString& pfad);

// Opens the book read-only with the waiting and counting of warten, and
// begins the one transaction everything is read in.
bool oeffnen(const QString& pfad, Verbindung& v, Warten& warten);

// Why the book could not be read, as a short German sentence.
QString fehlergrund(sqlite3* db, const Warten& w);
// The same for the book at pfad, which may be an empty file.
QString buchFehlergrund(const QString& pfad, sqlite3* db, const Warten& w);

} // namespace buchzugang
