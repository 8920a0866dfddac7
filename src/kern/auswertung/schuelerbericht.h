#pragma once

#include "daten/statistik.h"
#include "auswertung/hilfe.h"
#include "auswertung/zeitraum.h"

#include <QDate>
#include <QStringList>

#include <optional>

// The figures of one student's report for a period, from the day records as
// the diary shows them.
struct Berichtszahlen
{
    qint64 uebungstage = 0; // days with tasks
    qint64 aufgaben = 0;
    qint64 richtig = 0;
    qint64 sekunden = 0;     // the days' time
    qint64 fertigAmEnde = 0; // finished tasks of the card box at the period's last day
    qint64 fertigNeu = 0;    // of those, finished within the period
};

struct Schuelerbericht
{
    QString name;
    QString uebungsbuch;  // the book's label, as in the key figures
    QString lesegrund;    // why the book could not be read, at all or in part
    bool unlesbar = false;  // nothing could be read
    bool teilweise = false; // read only in part
    bool neuImZeitraum = false; // first practised within the period: nothing before to compare with
    QDate von, bis;       // the period
    QDate vorherVon, vorherBis; // the period of equal length just before
    Berichtszahlen zahlen, vorher;
    QList<Tagesergebnis> tage; // every day of the period, oldest first (days without a record: zero)
    QList<Tagesergebnis> kalender; // the last 12 weeks up to bis, oldest first, the same way
    // What the attention tab shows on the period's last day (or today, for
    // a period that ends later).
    QDate stichtag;
    Hilfeauswertung aufmerksamkeit;
    // The weekly goal and the day it was set (where known), and the whole
    // weeks of the period counted back from bis (seven days each) that lie
    // after that day and after the first practice day, with the tasks of
    // each; laufendeWoche: the tasks of the days since the last whole week
    // (or since the goal was set), up to bis.
    std::optional<qint64> wochenziel;
    std::optional<QDate> wochenzielSeit;
    QList<qint64> wochenaufgaben; // oldest first
    qint64 laufendeWoche = 0;
    QString bemerkung; // the tutor's remark, printed as given

    int zielwochenErreicht() const;
};

// A report covers at most 10 years (leap days included): its work and the
// page's day lists grow with the period's days.
constexpr qint64 kBerichtHoechstensTage = 3653;

// The report of one student over von..bis (both valid, at most
// kBerichtHoechstensTage days), with heute as the day the report is made.
Schuelerbericht schuelerberichtErstellen(const QString& name, const Schuelerstatistik& statistik, QDate von, QDate bis,
                                         QDate heute, const Hilfeschwellen& schwellen = {},
                                         std::optional<qint64> wochenziel = std::nullopt,
                                         std::optional<QDate> wochenzielSeit = std::nullopt);

// The reports of the named students in that order (a name without
// statistics is left out), each with its weekly goal (none while the goals
// cannot be read) and the remark given at its place in namen; positionen:
// the place in namen of each report made.
QList<Schuelerbericht> schuelerberichteErstellen(const Statistiken& statistiken, const QStringList& namen, QDate von,
                                                 QDate bis, QDate heute, const Hilfeschwellen& schwellen,
                                                 const Wochenziele& ziele, const QStringList& bemerkungen,
                                                 QList<qsizetype>* positionen = nullptr);

// A report's title ("Übungsbericht <Name>"): on its page and as the PDF's
// own title, which tells whose report a file is.
QString berichtstitel(const QString& name);

// The file of one report for sending to a family: "Übungsbericht <Name>
// <JJJJ-MM-TT>.pdf" with bis. Every character a file name cannot hold (on
// Linux or Windows) is "_", a name too long for a file name (255 bytes)
// is cut and ends in "…"; such a name, and names that would give the same
// file on a share (which compares without case or Unicode form), get a
// mark made from the whole name: "Übungsbericht Jörg (1a2b3c)
// 2026-12-13.pdf". So a student's file is named the same in every run,
// whoever else is in it: eingetragen are all the registered students,
// namen those the files are for.
QStringList berichtsdateinamen(const QStringList& namen, const QStringList& eingetragen, QDate bis);

// How much of a PDF is read to find its title: more than a report of this
// program ever is.
constexpr qint64 kBerichtstitelBytes = 16 * 1024 * 1024;

// The title a PDF gives itself (its "/Title"), if it has one.
std::optional<QString> pdfTitel(const QByteArray& pdf);

// Whose report a PDF is, when it is another's than name's: the name its
// title gives. None for a report of name, or a PDF that is no single
// student's report (several students', or not one of this program's).
std::optional<QString> berichtEinesAnderen(const QByteArray& pdf, const QString& name);
