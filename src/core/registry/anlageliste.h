#pragma once

#include "registry/schueler.h"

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
    bool anlegen = true;
};

// The rows for the chosen books, each named as the diary labels its book and
// chosen unless the file is no readable exercise book.
QList<Anlagezeile> anlagezeilen(const QStringList& pfade);

// For each row the reason it cannot be registered as it stands, or an empty
// string: a book that cannot be read, and for the rows to be registered an
// empty name, a name already registered or given twice, a name that would not
// read back as itself.
QStringList anlagehinweise(const SchuelerVerzeichnis& vorhanden, const QList<Anlagezeile>& zeilen);

// The (name, path) pairs of the rows to be registered, in their order.
QList<QPair<QString, QString>> anzulegen(const QList<Anlagezeile>& zeilen);
