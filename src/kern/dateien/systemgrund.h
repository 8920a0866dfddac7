#pragma once

#include <QString>

// Why the system refused, said in German where it is one of the common
// reasons (no space, no free file entries, read-only, no permission, a name
// too long, a quota, in use by another program), and as the system says it
// otherwise: a reason is never "unbekannt" where the system gave one.

// The reason for an error number of the system (errno; on Windows the
// number GetLastError() gives). ordner: where the file was to be made; it
// tells a disk without space from one without free file entries (both say
// ENOSPC).
QString systemgrund(int fehlernummer, const QString& ordner = {});

// A reason as the C library or Qt gave it as text (strerror(),
// QFile::errorString()): in German where it is one of the common ones.
QString aufDeutsch(const QString& systemtext, const QString& ordner = {});

// Why no file can be made in ordner, found by trying (a file made for it is
// removed again); empty when one can be made.
QString anlegenGrund(const QString& ordner);
