#pragma once

#include "auswertung/hilfe.h"

#include <QDate>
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

// Fills the tab's content frame: the table of every student evaluated (in
// German, see hilfeAuswertungen), or the hint where to start while there is
// none; returns the table's view (none with the hint).
// zieleUnlesbar, zielfehler: the weekly goals could not be read, and why (the
// status bar says it); zielSetzen(names, text) sets the goal typed into its
// cell, or with no text asks for one for the students chosen ("Wochenziel …"
// in the context menu).
using Zielaenderung = std::function<bool(const QStringList& namen, const std::optional<QString>& text)>;
class TabellenAnsicht;
TabellenAnsicht* hilfeFuellen(QWidget* rahmen, const QList<Hilfeauswertung>& auswertungen, bool zieleUnlesbar,
                              const QString& zielfehler, Dialoge& dialoge,
                              const std::function<void(const QStringList&)>& bericht = {},
                              const Zielaenderung& zielSetzen = {});
