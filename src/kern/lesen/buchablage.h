#pragma once

#include "lesen/dateikennung.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The store on disk of what books held when they were last read (their
// extracts, see auszugformat.h), so that a start reads only the books that
// changed since. One SQLite database in the user's cache folder, shared by
// every program of the user: SQLite's locking lets two programs read and
// write it at once, and a record is written in one transaction, whole or
// not at all.
//
// A store that is missing, damaged, locked, full, of another form or on a
// disk that cannot be written is never an error anyone sees: what cannot be
// read gives no record (the books are then read), what cannot be written is
// not written, and a damaged or outdated store is made anew where it can be.
// A file in its place that is not this program's store (another program's
// database, a link) is never touched.
class Buchablage
{
public:
    // The store in ordner (made when missing).
    explicit Buchablage(QString ordner);

    // $XDG_CACHE_HOME/korvanta-supervisor (~/.cache/korvanta-supervisor),
    // on Windows %LOCALAPPDATA%\korvanta-supervisor: never beside the books
    // or the registry.
    static QString standardOrdner();

    QString datei() const { return m_datei; }

    struct Satz
    {
        Dateikennung kennung;
        qint64 benutzt = 0; // the day it was last used (days since 1970)
        QByteArray auszug;
    };
    // The records of the books by their keys, as far as the store has them.
    QHash<QString, Satz> laden(const QStringList& schluessel) const;

    struct Neu
    {
        QString schluessel;
        Dateikennung kennung;
        QByteArray auszug;
    };
    // In one transaction: the new records (each replaces the book's old
    // one), the records used today marked so, and those no one used for 90
    // days dropped. false when nothing could be written.
    bool schreiben(const std::vector<Neu>& neue, const QStringList& benutzt, qint64 heute) const;

    // The days a record stays unused before it goes.
    static constexpr qint64 kAufbewahrungTage = 90;

private:
    QString m_ordner;
    QString m_datei;
};

// Today as the store counts its days: days since 1970 by the system clock.
qint64 ablagetag(qint64 dateizeitNs);
