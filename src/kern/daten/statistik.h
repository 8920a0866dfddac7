#pragma once

#include "formate/zeitformat.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// One calendar day of a student's diary. The figures are kept as numbers;
// Zeit() makes the day's time text for display and export.
struct Tagesergebnis
{
    QDate Datum;
    qint64 AZAufg = 0;    // tasks worked
    qint64 AZrichtig = 0; // right answers
    qint64 Minuten = 0;   // the day's time: minutes (whole minutes of the seconds carried over)
    qint64 Sekunden = 0;  // and the seconds left, 0 to 59
    qint64 Fertig = 0;    // finished tasks of the card box up to that day

    // "YYYY-MM-DD"
    QString Tagdatum() const { return Datum.toString(Qt::ISODate); }
    // " 7:45": minutes at least two wide, seconds with two digits.
    QString Zeit() const { return tageszeitText(Minuten, Sekunden); }
    double zeitInMinuten() const { return double(Minuten) + double(Sekunden) / 60.0; }

    bool operator==(const Tagesergebnis&) const = default;
};

// What one exercise book tells about its student. The totals and 7-day
// fields are set together after the whole day walk, or not at all.
struct Schuelerstatistik
{
    QString Filename;
    qint64 Vorhandene_Aufgaben = 0;
    QList<Tagesergebnis> Ergebnisse_alle_list; // newest first
    qint64 Ergebnisse_alle_Aufgaben_Gesamt = 0;
    qint64 Ergebnisse_alle_Aufgaben_richtig_Gesamt = 0;
    // The times in seconds; none until the day walk has summed them (shown
    // as "-", see dauerText).
    std::optional<qint64> Ergebnisse_alle_Zeit_Gesamt;
    qint64 Ergebnisse_alle_Aufgaben_7d = 0;
    qint64 Ergebnisse_alle_Aufgaben_richtig_7d = 0;
    qint64 Ergebnisse_alle_Aufgaben_7d_av = 0;
    std::optional<qint64> Ergebnisse_alle_Zeit_7d_av;

    // Set when the book could not be read at all (not a database, no table
    // "Aufgaben", locked): a short German reason. Every figure then keeps
    // its default, Filename too (the tables say the reason: uebungsbuchText).
    QString Fehler;

    // Set when the day walk broke off part-way or did not start although the
    // log has entries: the day and the reason, as a German phrase. The
    // figures are what the walk leaves; this only makes the break visible.
    QString Warnung;

    bool operator==(const Schuelerstatistik&) const = default;

    // Nothing could be read of the book: it could not be opened, or its
    // walk broke off before the first day (no Log table, a first entry
    // that is no time): no day, no figure to tell of.
    bool nichtsGelesen() const { return !Fehler.isEmpty() || (!Warnung.isEmpty() && Ergebnisse_alle_list.isEmpty()); }
};

// The statistics of one refresh: display name -> student statistics.
using Statistiken = QList<QPair<QString, Schuelerstatistik>>;
