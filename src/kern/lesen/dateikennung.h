#pragma once

#include <QString>

// What identifies a book's content without reading it: size, modification
// and change time (nanoseconds since 1970) and file number and device of the
// book and of its write-ahead log ("-wal"; all -1 while there is none or it is
// empty), and the change counter SQLite keeps in the book's header (every
// write outside a write-ahead log moves it on; -1 when the file has no
// SQLite header). The trainer changes at least one of them with every write.
struct Dateikennung
{
    qint64 groesse = -1, geaendert = -1, status = -1, nummer = -1, geraet = -1;
    qint64 walGroesse = -1, walGeaendert = -1, walStatus = -1, walNummer = -1, walGeraet = -1;
    qint64 zaehler = -1;

    bool operator==(const Dateikennung&) const = default;

    // The latest time one of the files was changed (ns since 1970).
    qint64 zuletztGeaendert() const;
};

Dateikennung dateikennung(const QString& pfad);

// The system clock as the file system writes its times: ns since 1970.
qint64 dateizeitJetzt();
