#pragma once

#include "statistics/uhr.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// korvanta-report: prints the overview tables of the students registered in
// "Korvanta Supervisor.ini" in the folder. Returns the exit status: 0 all
// read, 1 a book missing or unreadable, 2 usage or registry error.
int berichtAusfuehren(const QStringList& argumente, const QString& ordner, QTextStream& aus, QTextStream& fehler,
                      const Uhr& uhr = korvanta::_jetzt);
