#pragma once

#include "daten/statistik.h"
#include "daten/zeitstempel.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

// The log entries of one day, summed in log order up to the first that ends
// the day's walk there (a summary that is malformed or missing, a sum that
// would leave the 64-bit range): then fehler says why.
struct Tagessumme
{
    qint64 tag = 0; // day number
    qint64 aufgaben = 0, richtig = 0, minuten = 0, sekunden = 0;
    std::optional<QString> fehler;

    bool operator==(const Tagessumme&) const = default;
};

// How many finished tasks of the card box count from a date text on or
// before this one: the first ten characters of their Zeitpunkt, compared
// as UTF-8 bytes (the order of code points).
struct Fertigstufe
{
    std::string datum;
    qint64 bisHier = 0; // finished tasks whose date text is <= datum

    bool operator==(const Fertigstufe&) const = default;
};

// What an exercise book holds for its statistics, whatever the moment: the
// tasks, the first log entry, each day's sums and the card box's finished
// tasks by date. A student's statistics are this read at a moment "now"
// (auszugAuswerten()); the day walk depends on nothing else, so an extract
// of a book that did not change gives at any moment what reading the book
// then would give.
struct Buchauszug
{
    qint64 aufgaben = 0; // rows of Aufgaben

    // The first log entry (the one with the smallest Rowid_Log): its time and
    // text. None with vorDemWalk empty: the log is empty.
    std::optional<Zeitstempel> erster;
    QString ersterZeitpunkt;
    // Why the walk cannot begin (no Log, a first entry that is no time): the
    // warning, whatever the moment.
    std::optional<QString> vorDemWalk;

    // One entry per day with log entries whose Zeitpunkt begins with a date,
    // oldest first, from the day before the first entry's (where a walk ends
    // at the earliest) up to bisTag.
    std::vector<Tagessumme> tage;
    qint64 bisTag = 0;
    // Some entries lie after bisTag (a trainer whose clock ran ahead): a
    // walk from a later day needs them, which this does not hold.
    bool spaeterMehr = false;
    // Why the log's entries or the card box could not be read (then tage
    // and fertig are empty): what the walk's first day reports.
    std::optional<QString> tageFehler;
    std::vector<Fertigstufe> fertig; // by date, ascending

    // Holds nothing that depends on the moment it was read (a lock, a
    // storage that failed, a reading cut short): it may be kept.
    bool haltbar = false;

    bool operator==(const Buchauszug&) const = default;
};

// The warning of a walk that cannot begin, for the reason given.
QString abbruchVorDemWalk(const QString& grund);

// The statistics the book of the extract has at the moment jetzt
// ("YYYY-MM-DD HH:MM:SS"): everything but Filename, which comes from the
// book's path. false, with s untouched, when the extract cannot tell (a walk
// from after bisTag with entries there).
[[nodiscard]] bool auszugAuswerten(const Buchauszug& auszug, const QString& jetzt, Schuelerstatistik& s);

// Whether the extract tells the statistics at the moment jetzt.
bool auszugReicht(const Buchauszug& auszug, const QString& jetzt);
