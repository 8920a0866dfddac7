#pragma once

#include "register/anlageliste.h"
#include "register/schueler.h"

#include <QStringList>

// The rows of "Mehrere Schüler anlegen …" for the chosen books, each with its
// proposed name and chosen unless the file is no readable exercise book or
// is registered already (the same file after following links, under
// whatever path or name). Opens every book: call it off the window's thread.
QList<Anlagezeile> anlagezeilen(const QStringList& pfade, const SchuelerVerzeichnis& vorhanden = {});
