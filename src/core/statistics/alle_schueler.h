#pragma once

#include "registry/schueler.h"
#include "statistics/statistik.h"
#include "statistics/uhr.h"

#include <functional>

// Reads the books of all registered students in code-point order of their
// display names, one clock reading for all; a student whose book is missing
// is left out (fehlendeBuecher() names them beforehand). vorLesen(name) is
// told before each book is read, wartet(name) now and then while a locked
// book is waited for.
struct Lesebegleiter
{
    std::function<void(const QString& name)> vorLesen;
    std::function<void(const QString& name)> wartet;
};

Statistiken alleSchuelerLesen(const SchuelerVerzeichnis& schueler, const Uhr& uhr,
                              const Lesebegleiter& begleiter = {});

// The registered names in code-point order.
QStringList namenSortiert(const SchuelerVerzeichnis& schueler);

// The names, in code-point order, whose registered book does not exist.
QStringList fehlendeBuecher(const SchuelerVerzeichnis& schueler);
