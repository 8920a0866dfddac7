#pragma once

#include "register/schueler.h"

#include <QList>
#include <QString>
#include <QStringList>

// One row of "Mehrere Schüler anlegen …": a chosen book, the name it is to
// be registered under and whether it is to be registered at all.
struct Anlagezeile
{
    QString name;
    QString pfad;
    QString buchfehler; // why the file is no readable exercise book; empty when it is
    QString schonEingetragenAls; // the student already registered with this very file, if any
    bool anlegen = true;
};

// The name proposed for a book: its diary label read as a name, a leading
// number with its separator dropped ("01_") and underscores between words
// as blanks, hyphens kept ("01_Anna-Lena_Hoffmann.db" -> "Anna-Lena
// Hoffmann").
QString namensvorschlag(const QString& pfad);

// The rows for the chosen books are made by anlagezeilen()
// (lesen/anlagepruefung.h), which looks at the books.

// For each row the reason it cannot be registered as it stands, or an empty
// string: a book that cannot be read, and for the rows to be registered an
// empty name, a name already registered or given twice, a name that would not
// read back as itself.
QStringList anlagehinweise(const SchuelerVerzeichnis& vorhanden, const QList<Anlagezeile>& zeilen);

// What each row's Hinweis says: the reason of anlagehinweise, and that the
// book is registered already ("Übungsbuch ist schon eingetragen (als
// Anna)"), which stays on a row ticked anyway but does not keep it back.
QStringList anlagehinweistexte(const SchuelerVerzeichnis& vorhanden, const QList<Anlagezeile>& zeilen);

// The (name, path) pairs of the rows to be registered, in their order.
QList<QPair<QString, QString>> anzulegen(const QList<Anlagezeile>& zeilen);
