#pragma once

#include "lesen/buchauszug.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// A book's extract as bytes for the store on disk, and back. The bytes end
// in a check sum; what does not read back whole and in order (a damaged
// record, one of another format) gives nothing, never a part.
QByteArray auszugVerpacken(const Buchauszug& auszug);
std::optional<Buchauszug> auszugEntpacken(QByteArrayView daten);

// The bytes with their check sum after them, as auszugVerpacken() ends
// them (for a fuzzer that makes records of any content).
QByteArray mitPruefsumme(QByteArray inhalt);
