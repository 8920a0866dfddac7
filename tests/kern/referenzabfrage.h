#pragma once

#include "daten/statistik.h"

// The plain day walk, one LIKE query and one card-box query per calendar day,
// written straight from the rules and without any of the reader's shortcuts.
// Slow; the tests check the real reader against it on many generated books.
// Warnung reads "abgebrochen" or "abgebrochen am <day>" when the walk broke
// off (an empty log is no break), "keine Tage" when the log has entries but
// no day was walked; compare with warnungKern().
Schuelerstatistik referenzabfrage(const QString& pfad, const QString& jetzt);

// The shape of a reader's warning that the reference can tell: whether the
// walk broke off, and on which day.
QString warnungKern(const QString& warnung);

// The reader's result with its warning cut to that shape, to compare whole.
Schuelerstatistik mitWarnungKern(Schuelerstatistik s);
