#pragma once

#include "registry/schueler.h"
#include "records/statistik.h"
#include "reading/uhr.h"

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
// zwischendurch(fertig, gesamt, name) runs on the calling thread every few
// milliseconds while books are read, with the number done so far and the
// first book (in the result's order) still being read; returning false stops
// the reading at once: every book not done is marked "Lesen abgebrochen",
// and readers still inside a book are left behind.
struct Lesebegleiter
{
    std::function<bool(int fertig, int gesamt, const QString& name)> zwischendurch;
    // Readers side by side; 0 for the default (see leserAnzahl()), which
    // grows while the readers mostly wait (see zusaetzlicheLeser()).
    int leser = 0;
    // Where readings are kept between refreshes: a book whose content has
    // not changed is not read again. None: every book is read.
    Buchspeicher* speicher = nullptr;
    // How long a book may give no sign of life before it counts as not
    // answering.
    std::chrono::milliseconds antwortfrist{30000};
    // Books found not to answer just before (by fehlendeBuecher()), by
    // name: marked with that reason and not touched again.
    QHash<QString, QString> ohneAntwort;
};

// Readers left behind in a book that did not answer or after a stop (and
// threads left behind by mitFrist()), still blocked there. A program that ends while any are left ends without
// waiting for them (see programmEnde()).
int zurueckgelasseneLeser();

// What main() returns: the status, or, while readers are left behind, the
// process ends here with it (output flushed), since ending normally would
// wait for them.
int programmEnde(int status);

// The cores the machine offers (at least 1).
int prozessorkerne();

// How many books are read side by side by default: twice the cores, at
// least 4 and at most 16, and never more than there are books.
int leserAnzahl(int buecher);

// How many readers to add when over the last moment the process used
// prozessorzeit of `kerne` cores for `dauer` (both in the same unit) with
// `leser` readers at work and books still to begin: while they mostly wait
// (a share, a slow disk), as many again, up to 32 in all; else none.
int zusaetzlicheLeser(qint64 prozessorzeit, qint64 dauer, int kerne, int leser);

Statistiken alleSchuelerLesen(const SchuelerVerzeichnis& schueler, const Uhr& uhr,
                              const Lesebegleiter& begleiter = {});

// The registered names in code-point order.
QStringList namenSortiert(const SchuelerVerzeichnis& schueler);

// The names, in code-point order, whose registered book does not exist,
// looked at on reader threads like the reading; a book that does not answer
// (or a stop) does not count as missing.
// ohneAntwort (if given) learns those that did not answer, with the reason.
QStringList fehlendeBuecher(const SchuelerVerzeichnis& schueler, const Lesebegleiter& begleiter = {},
                            QHash<QString, QString>* ohneAntwort = nullptr);
