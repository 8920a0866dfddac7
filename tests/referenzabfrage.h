#pragma once

#include "statistics/statistik.h"

// The plain day walk, one LIKE query and one card-box query per calendar day,
// written straight from the rules and without any of the reader's shortcuts.
// Slow; the tests check the real reader against it on many generated books.
Schuelerstatistik referenzabfrage(const QString& pfad, const QString& jetzt);
