#pragma once

#include "auswertung/hilfe.h"
#include "auswertung/zeitraum.h"

#include <QString>
#include <QStringList>

#include <optional>

// The command line of korvanta-report: what it may say and what --help
// prints (the window's is startoptionen.h, beside it; kommandozeile.h holds
// what both share).

// The text of --help.
extern const char* const kAufrufhilfe;

struct Reportoptionen
{
    QString tabelle;
    QString format = QStringLiteral("text");
    QString ordner;
    bool benutzerordner = false;
    Hilfeschwellen schwellen;
    Zeitraum zeitraum;
    QStringList berichte;   // --bericht NAME, in the order given
    bool berichteAlle = false;
    bool klassenbericht = false; // --klassenbericht
    QString pdf;
    QString pdfOrdner;       // one file per student in this folder
    bool ueberschreiben = false;
    std::optional<QString> bemerkung;
    bool ohneZwischenspeicher = false; // every book read, none taken from the store
    bool aufrufhilfe = false; // --help
    bool version = false;
};

// Reads the arguments; false with the reason for a wrong call.
[[nodiscard]] bool optionenLesen(const QStringList& argumente, Reportoptionen& o, QString& grund);
