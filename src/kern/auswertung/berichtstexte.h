#pragma once

#include "auswertung/schuelerbericht.h"

#include <QString>
#include <QStringList>

// What the report page says, in German as parents read it: numbers with a
// decimal comma, dates as "15.12.2026", signals in whole sentences with their
// period and both figures.

// zaehler / nenner with one decimal comma, rounded half away from zero; a
// whole number without its ",0" ("36", "12,5").
QString deutscheZahl(__int128 zaehler, __int128 nenner);

// A row of the figures: this period, the one before, and a mark that
// compares what the two cells show: "▲", "▼", "=" for cells that read the
// same, "≈" for a change under 5 % of the earlier value (a share: under 2
// points), or nothing when either has no value or the student first
// practised within the period.
struct Berichtszeile
{
    QString titel, jetzt, vorher, zeichen;
};
QList<Berichtszeile> berichtszeilen(const Schuelerbericht& bericht);
// One such row from its two cells and the values they stand for (kaum: the
// change is too small to tell; by default under 5 % of the earlier value).
Berichtszeile berichtszeile(const QString& titel, const QString& jetzt, const QString& vorher, double wertJetzt,
                            double wertVorher, std::optional<bool> kaum = std::nullopt);
// The rows' cells: a share of right answers ("83,4 %", "-" without tasks),
// a time ("1 h 48 min"), and whether two shares differ by under 2 points.
QString anteilText(const Berichtszahlen& zahlen);
QString uebungszeitText(qint64 sekunden);
bool kaumVeraendertAnteil(const Berichtszahlen& jetzt, const Berichtszahlen& vorher);
// What the marks mean, said under the figures.
QString zeichenlegende();

// For parents: "Für diesen Zeitraum konnten keine Übungsdaten gelesen
// werden." for a book of which nothing could be read, "Das Übungsbuch konnte
// nur teilweise gelesen werden: <Grund>." for one read in part; empty for a
// book that was read whole.
QString lesesatz(const Schuelerbericht& bericht);

// For the tutor, in the page's small print: why nothing could be read
// ("Übungsbuch nicht lesbar: <Grund>", which may name a path); empty
// otherwise.
QString leserest(const Schuelerbericht& bericht);

// The signals of the attention tab on the report's key day, each as a
// sentence; the book's read error is said by lesesatz instead.
QStringList berichtshinweise(const Schuelerbericht& bericht);

// What went well: a share of right answers at least 10 points above the
// period before (with at least 10 tasks in both), the weekly goal met in
// every whole week, more practice days than before.
QStringList berichtsgutes(const Schuelerbericht& bericht);

// The line under "Hinweise" when there are none.
QString keineHinweise(const Schuelerbericht& bericht);
