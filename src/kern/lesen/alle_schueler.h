#pragma once

#include "register/schueler.h"
#include "daten/statistik.h"
#include "lesen/leserei.h"
#include "lesen/uhr.h"

#include <chrono>
#include <QHash>

#include <functional>

class Buchspeicher;

// Reads the books of all registered students, one clock reading for all,
// and gives them in code-point order of their display names. Callers leave
// out the students whose book is missing (fehlendeBuecher() names them
// beforehand); a book that disappears after that check is marked
// unreadable, its student kept.
//
// The books are read side by side on several threads, each with its own
// connection: reading a book mostly waits for the storage (a share, a
// locked book), so more readers than cores pay. A book that fails, fails
// alone; the result does not depend on which book is done first.
//
// The calling thread never touches the storage: every look at a book (its
// existence, its size, opening it) happens on a reader. A book that gives
// no sign of life for the answer period (a share that stopped answering) is
// marked "Übungsbuch antwortet nicht (N s ohne Antwort)" and its reader is
// left behind, blocked where it is; the others go on.
//
// How the reading is accompanied: see Lesebegleiter (lesen/leserei.h).

// Readers left behind in a book that did not answer or after a stop (and
// threads left behind by mitFrist()), still blocked there. A program that ends while any are left ends without
// waiting for them (see programmEnde()).
int zurueckgelasseneLeser();

// What main() returns: the status, or, while readers are left behind, the
// process ends here with it (output flushed), since ending normally would
// wait for them.
int programmEnde(int status);

Statistiken alleSchuelerLesen(const SchuelerVerzeichnis& schueler, const Uhr& uhr,
                              const Lesebegleiter& begleiter = {});

// Gives the memory the readers have freed back to the system, where the C
// library can (glibc keeps it in each reader's pool otherwise), so that the
// views built next do not stack on it: on 500 books of five years each the
// window's peak is some 10 MB lower. A millisecond's work.
void leseresteFreigeben();

// The registered names in code-point order.
QStringList namenSortiert(const SchuelerVerzeichnis& schueler);

// The names, in code-point order, whose registered book does not exist,
// looked at on reader threads like the reading; a book that does not answer
// (or a stop) does not count as missing.
// ohneAntwort (if given) learns those that did not answer, with the reason.
QStringList fehlendeBuecher(const SchuelerVerzeichnis& schueler, const Lesebegleiter& begleiter = {},
                            QHash<QString, QString>* ohneAntwort = nullptr);
