#pragma once

#include "formate/zahlformat.h"
#include "auswertung/datentabelle.h"
#include "daten/besprechung.h"
#include "daten/statistik.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <optional>

// "Wer braucht Hilfe?": one row per student with the figures of the last
// seven days (today and the six before) against the 28 days before them, and
// the signals that call for the tutor. Computed from the day records, as the
// diary shows them.

// When a signal is given; the tutor can change these.
struct Hilfeschwellen
{
    int tageOhneUebung = 4; // "seit N Tagen nicht geübt" from this many days
    int anteilPunkte = 10;  // "Anteil richtig −X Punkte" from a fall this large
    int zeitProzent = 50;   // "Übungszeit −Y %" when the week's time is at most this share of a week before
    int abnahmeProzent = 40; // "Aufgaben je Woche −X %" when the last 4 weeks fell this much below the 8 before

    bool operator==(const Hilfeschwellen&) const = default;
};

// The values a threshold may take, wherever it is set (the window's fields,
// the user's settings, the report tool's options): days from 1 to ten
// years, points and percentages from 0 to 100.
struct Schwellenbereich
{
    int von;
    int bis;
};
constexpr Schwellenbereich kSchwelleTage{1, 3650};
constexpr Schwellenbereich kSchwelleProzent{0, 100};

// The share signal needs this many tasks in both periods; the time signal
// this much time per week before.
constexpr qint64 kHilfeMindestAufgaben = 10;
constexpr qint64 kHilfeMindestSekundenJeWoche = 30 * 60;
// The slow decline needs this many tasks a week in the 8 weeks before (and
// holds only when the last 7 days are as far below them as the 4 weeks).
constexpr qint64 kHilfeMindestAufgabenJeWoche = 20;
// The usual pause is taken from the practice days of this many days up to
// today, and needs at least this many gaps between them.
constexpr qint64 kHilfePausenTage = 84;
constexpr int kHilfeMindestLuecken = 3;
// Since when a signal stands is looked for this many days back at most.
constexpr qint64 kHilfeSeitTage = 84;

// The students' weekly goals (tasks a week) by name; unlesbar when the
// goals file could not be read: each goal then shows "?" and none counts.
struct Wochenziele
{
    QHash<QString, qint64> ziele;
    // The day each goal was set: a week before it is not counted against it.
    QHash<QString, QDate> seit;
    bool unlesbar = false;
};

// The marks of who was talked to and the tutor's notes by name; unlesbar
// when their file could not be read: each shows "?" and no mark counts.
struct Besprechungen
{
    QHash<QString, Besprechung> eintraege;
    bool unlesbar = false;
};

QString hilfeTitel();

// The kinds of signal, in the order they are given.
enum class Hilfesignal { NieGeuebt, OhneUebung, Abnahme, Anteil, Zeit, Wochenziel, Buch };

// One student's figures on a day: the last seven days (that day and the six
// before), the 28 before them, the last 4 weeks and the 8 before, and the
// signals they give.
struct Hilfeauswertung
{
    QString name;
    QString fehler; // the book's column warning, if any
    bool unlesbar = false; // the book could not be read at all: no figures
    std::optional<QDate> letzteUebung;
    qint64 tageOhneUebung = 0;
    __int128 aufgaben7 = 0, richtig7 = 0, sekunden7 = 0;
    __int128 aufgaben28 = 0, richtig28 = 0, sekunden28 = 0;
    __int128 aufgaben4Wochen = 0, aufgaben8WochenDavor = 0;
    // The days the periods before count, from the first practice day on
    // (a week at least): 28 and 56 for a student who practised before them.
    qint64 tage28Davor = 28, tage8WochenDavor = 56;
    // Whether the student had begun before those periods ended: a newcomer
    // has no figures for the time before he began ("-", not 0).
    bool begonnen28Davor = false, begonnen8WochenDavor = false;
    std::optional<qint64> pause; // the usual pause in days
    std::optional<qint64> wochenziel;
    std::optional<QDate> wochenzielSeit; // the day it was set, where known
    std::optional<QDate> ersterUebungstag;
    QStringList hinweise;          // the signals' texts, as the table shows them
    QList<Hilfesignal> signale;    // their kinds, in the same order
    // The first day of each signal's unbroken run (at most kHilfeSeitTage
    // back), each day judged by what was known then; and whether it is new,
    // that is, began after the day the student was marked as talked to.
    QList<QDate> seit;
    QList<bool> neu;
    std::optional<Besprechung> besprechung; // the mark and note, where there is one
    bool neueHinweise() const;              // one of the signals is new
    QStringList neueHinweisTexte() const;
    // The student's story, told after the signals but no signal itself (it
    // neither orders the rows nor marks a column): back after a long break,
    // or new.
    std::optional<QDate> wiederDaSeit; // the first practice day after the break
    qint64 pauseVorher = 0;            // the days of that break without practice
    std::optional<QDate> neuSeit;      // the first practice day of all
    QStringList notizen;               // their texts, as the table shows them
};

// A student who practised in the last 7 days after at least this many days
// without practice is "wieder da" for this many days from the first day back;
// one whose first practice day lies as many days back is "neu".
constexpr qint64 kHilfeLangePauseTage = 14;
constexpr qint64 kHilfeGeschichteTage = 28;

// The figures and signals of one student with heute as "today"; the
// signals' numbers with komma as their decimal mark (German by default).
Hilfeauswertung hilfeAuswerten(const QString& name, const Schuelerstatistik& s, QDate heute,
                               const Hilfeschwellen& schwellen, const Wochenziele& ziele = {}, QChar komma = u',',
                               const Besprechungen& besprechungen = {}, qint64 seitTage = kHilfeSeitTage);

// Every student evaluated once, in the table's order: those with a signal
// not yet talked about first, then most signals, then most days without
// practice (never practised counts as most), then by name in code-point
// order. The table and the column marks of one refresh
// are made from the same list.
// seitTage: how far back since when each signal stands is looked for (0:
// not at all, every signal counting from today; to measure what it costs).
QList<Hilfeauswertung> hilfeAuswertungen(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                                         const Wochenziele& ziele = {}, QChar komma = u',',
                                         const Besprechungen& besprechungen = {}, qint64 seitTage = kHilfeSeitTage);

// The new signals of each student (those not talked about), by display
// name (none: not in the hash).
QHash<QString, QStringList> hilfeHinweise(const QList<Hilfeauswertung>& auswertungen);
QHash<QString, QStringList> hilfeHinweise(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                                          const Wochenziele& ziele = {});

// How many students have new signals, and the status bar's sentence of it
// ("3 Schüler mit neuen Hinweisen").
qsizetype mitNeuenHinweisen(const QList<Hilfeauswertung>& auswertungen);
QString neueHinweiseText(qsizetype anzahl);

// Marks the students' columns of an overview with their signals (as far as
// they are more than the column's warning), for the column title.
void hinweiseSetzen(Datentabelle& tabelle, const QHash<QString, QStringList>& hinweise);

// What sets the story apart from the signals in the cell "Hinweise"
// ("seit 5 Tagen nicht geübt — neu seit 03.12.2026").
inline const QString kNotiztrenner = QStringLiteral(" — ");

// The table: "Schüler", "Hinweise" (each signal that names no day of its
// own ends in "(seit 09.12.2026)"), "Besprochen am" (the day of the mark,
// "-" without one), "Notiz" (both "?" when their file cannot be read),
// "Letzte Übung", "Tage ohne Übung",
// "Übliche Pause (Tage)", "Aufgaben 7 Tage", "Wochenziel (Aufgaben)" ("-"
// without one, "?" when the goals cannot be read), "Aufgaben je Woche davor",
// "Aufgaben je Woche (4 Wochen)", "Aufgaben je Woche (8 Wochen davor)",
// "Anteil richtig 7 Tage (%)", "Anteil richtig davor (%)", "Änderung Anteil
// (Punkte)", "Zeit 7 Tage (Minuten)", "Zeit je Woche davor (Minuten)".
// Numbers with one decimal are rounded half away from zero. With
// dezimalkomma the table is German (a decimal comma in the figures and the
// signals, "11.12.2026" as the last practice day), else machine style (a
// point, "2026-12-11"). Rows as hilfeAuswertungen orders them. Empty (no
// columns) without students.
Datentabelle hilfeTabelle(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                          bool dezimalkomma = false, const Wochenziele& ziele = {}, const Besprechungen& besprechungen = {});
// The same from evaluations made with the matching decimal mark;
// zieleUnlesbar, besprechungenUnlesbar: the goals file, the marks' file could
// not be read (their cells show "?").
Datentabelle hilfeTabelle(const QList<Hilfeauswertung>& auswertungen, bool dezimalkomma, bool zieleUnlesbar,
                          bool besprechungenUnlesbar = false);


// What each column of the table counts, for its tooltip.
QString hilfeSpaltenerklaerung(const QString& spalte);
