#pragma once

#include "registry/schueler.h"
#include "statistics/statistik.h"
#include "statistics/uhr.h"

#include <functional>

// Reads the books of all registered students in code-point order of their
// display names, one clock reading for all. Callers leave out the students
// whose book is missing (fehlendeBuecher() names them beforehand); a book
// that disappears after that check is marked unreadable, its student kept.
// vorLesen(name) is told before each book is read, wartet(name) now and then
// while a book takes long (locked, large, slow); wartet returning false stops
// the reading of that book and of every one after it (each then marked
// "Lesen abgebrochen").
struct Lesebegleiter
{
    std::function<void(const QString& name)> vorLesen;
    std::function<bool(const QString& name)> wartet;
};

Statistiken alleSchuelerLesen(const SchuelerVerzeichnis& schueler, const Uhr& uhr,
                              const Lesebegleiter& begleiter = {});

// The registered names in code-point order.
QStringList namenSortiert(const SchuelerVerzeichnis& schueler);

// The names, in code-point order, whose registered book does not exist.
QStringList fehlendeBuecher(const SchuelerVerzeichnis& schueler);
