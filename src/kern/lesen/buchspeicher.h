#pragma once

#include "lesen/datenbankabfrage.h"
#include "daten/statistik.h"

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

// What identifies a book's content without reading it: size, modification
// and change time (nanoseconds) and file number of the book and of its
// write-ahead log ("-wal"; all -1 while there is none or it is empty). The trainer changes
// at least one of them with every write.
struct Dateikennung
{
    qint64 groesse = -1, geaendert = -1, status = -1, nummer = -1;
    qint64 walGroesse = -1, walGeaendert = -1, walStatus = -1, walNummer = -1;

    bool operator==(const Dateikennung&) const = default;
};

Dateikennung dateikennung(const QString& pfad);

// Each book's statistics, kept for the session so that a refresh reads
// again only the books that changed. A kept reading is given back only for
// the same content and while a fresh one would give the same: the walk
// depends on the date of "now" and on whether the time of day has reached
// that of the book's first entry, so a new day or crossing that time reads
// anew. Readings cut short (a lock, a stop, the step limit) and books that
// could not be read are never kept. Safe to use from several threads.
class Buchspeicher
{
public:
    std::optional<Schuelerstatistik> holen(const QString& pfad, const Dateikennung& kennung, const QString& jetzt);
    void ablegen(const QString& pfad, const Dateikennung& kennung, const QString& jetzt, const Schuelerstatistik& s,
                 const Leseauskunft& auskunft);

    // How many readings were given back so far (for tests and benchmarks).
    qint64 treffer() const;

private:
    struct Eintrag
    {
        Dateikennung kennung;
        qint64 tag = 0;
        bool erreicht = false; // the time of day had reached that of the first entry
        std::optional<qint64> ersteSekunde;
        Schuelerstatistik statistik;
    };

    mutable std::mutex m_sperre;
    QHash<QString, Eintrag> m_eintraege;
    qint64 m_treffer = 0;
};
