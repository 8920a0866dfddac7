#pragma once

#include "statistics/uhr.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// korvanta-report: prints the overview tables of the students registered in
// "Korvanta Supervisor.ini" in the folder (with --ordner: that one, which
// becomes the working folder). Returns the exit status: 0 all read, 1 a book
// missing, unreadable or read in part, 2 usage or registry error.
int berichtAusfuehren(const QStringList& argumente, const QString& startordner, QTextStream& aus, QTextStream& fehler,
                      const Uhr& uhr = korvanta::_jetzt);
