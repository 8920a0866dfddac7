#pragma once

#include "register/inidatei.h"

#include <QString>

// How the registry and the goals file store an entry's value: "<name>-#-<rest>",
// the rest a book's path or a weekly goal.

inline const QString kEintragstrenner = QStringLiteral("-#-");

// The raw value that stores a student: "%" written as "%%", and a path that
// ends in white space closed by a further "-#-" (whose empty piece the reader
// drops), so that the reader's trimming cannot shorten it.
QString registerwert(const QString& name, const QString& pfad);

// The display name of an entry's value (before the first "-#-").
QString anzeigename(const QString& rohwert);

// An entry's raw value with another display name, the rest as it stood;
// and with another path (what followed the path goes).
QString mitAnderemNamen(const QString& rohwert, const QString& name);
QString mitAnderemPfad(const QString& rohwert, const QString& pfad);

// Renumbers entries 0, 1, 2, ... in their present (file) order.
void neuNummerieren(IniAbschnitt& abschnitt);

// A file's bytes parsed as its reader does, the encoding they were read in
// kept in the document. On failure zeile is the line (0 for characters that
// are not valid in the file's encoding) and grund says why.
[[nodiscard]] bool iniAusBytes(const QByteArray& bytes, IniDokument& dokument, int& zeile, QString& grund);

// The document's bytes in the encoding it was read in; false with the
// reason (no severity) when that encoding cannot hold every character.
[[nodiscard]] bool iniKodieren(const IniDokument& dokument, QByteArray& bytes, QString& grund);
