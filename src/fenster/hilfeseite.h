#pragma once

#include "auswertung/hilfe.h"

#include <QDate>
#include <QKeySequence>
#include <QWidget>

#include <functional>
#include <optional>

class Dialoge;
class Benutzereinstellungen;
class QSpinBox;

// The thresholds of "Wer braucht Hilfe?" as the tutor set them, kept in the
// user's own settings (never in the registry, which other programs read).
Hilfeschwellen hilfeschwellenLaden(const Benutzereinstellungen& einstellungen);
void hilfeschwellenSpeichern(Benutzereinstellungen& einstellungen, const Hilfeschwellen& schwellen);

// The head row of the tab: a field for each threshold. Changing one keeps it
// for the user and calls geaendert.
class Hilfeschwellenzeile : public QWidget
{
    Q_OBJECT

public:
    Hilfeschwellenzeile(Benutzereinstellungen& einstellungen, std::function<void()> geaendert, QWidget* eltern = nullptr);
    Hilfeschwellen schwellen() const { return m_schwellen; }

private:
    QSpinBox* feld(const QString& name, const QString& vorher, const QString& nachher, Schwellenbereich bereich, int wert,
                   int Hilfeschwellen::*schwelle);

    Benutzereinstellungen& m_benutzereinstellungen;
    std::function<void()> m_geaendert;
    Hilfeschwellen m_schwellen;
};

// What the tab's commands do: zielSetzen(names, text) sets the goal typed
// into its cell, or with no text asks for one for the students chosen
// ("Wochenziel …" in the context menu); notizSetzen(name, text) the note
// typed into its cell; markieren(names, yes) marks them as talked to today
// or takes the mark away; umbenennen and buchAendern the student of the
// current row; bericht the student report.
using Zielaenderung = std::function<bool(const QStringList& namen, const std::optional<QString>& text)>;
struct Hilfebefehle
{
    Zielaenderung zielSetzen;
    std::function<bool(const QString& name, const QString& text)> notizSetzen;
    std::function<void(const QStringList& namen, bool besprochen)> markieren;
    std::function<void(const QString& name)> umbenennen;
    std::function<void(const QString& name)> buchAendern;
    std::function<void(const QStringList&)> bericht;
    std::function<void()> klassenbericht;
};

// The keys of "Als besprochen markieren" and "Markierung entfernen".
QKeySequence besprochenTaste();
QKeySequence unbesprochenTaste();

// Fills the tab's content frame: the table of every student evaluated (in
// German, see hilfeAuswertungen), or the hint where to start while there is
// none; returns the table's view (none with the hint). zieleUnlesbar,
// zielfehler, besprechungenUnlesbar, besprechungsfehler: the weekly goals or
// the marks could not be read, and why (the status bar says it, after how
// many students have new signals).
class TabellenAnsicht;
TabellenAnsicht* hilfeFuellen(QWidget* rahmen, const QList<Hilfeauswertung>& auswertungen, bool zieleUnlesbar,
                              const QString& zielfehler, bool besprechungenUnlesbar, const QString& besprechungsfehler,
                              Dialoge& dialoge, const Hilfebefehle& befehle = {});
