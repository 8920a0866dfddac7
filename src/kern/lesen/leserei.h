#pragma once

#include "daten/statistik.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

class Buchspeicher;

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

// The cores this process may run on (at least 1).
int prozessorkerne();

// How many books are read side by side by default: twice the cores, at
// least 4 and at most 16, and never more than there are books.
int leserAnzahl(int buecher);

// How many readers to add when over the last moment the process used
// prozessorzeit of `kerne` cores for `dauer` (both in the same unit) with
// `leser` readers at work and books still to begin: while they mostly wait
// (a share, a slow disk), as many again, up to 32 in all; else none.
int zusaetzlicheLeser(qint64 prozessorzeit, qint64 dauer, int kerne, int leser);

// One book's work on a reader thread. lebenszeichen() tells that it still
// moves (the reading calls it every few milliseconds); weiter() also asks
// whether to go on; speicher(f) runs f with the store only while the caller
// still waits for this reader.
struct Auftrag
{
    int buch;
    std::function<void()> lebenszeichen;
    std::function<bool()> weiter;
    std::function<void(const std::function<void(Buchspeicher&)>&)> speicher;
};
using Arbeit = std::function<Schuelerstatistik(const Auftrag&)>;

// A book's result without its figures: only why it was not read.
Schuelerstatistik unlesbar(const QString& grund);

// The reason of a book that gave no sign of life ("Übungsbuch antwortet
// nicht (31 s ohne Antwort)") begins with this.
inline const QString kAntwortetNicht = QStringLiteral("Übungsbuch antwortet nicht");

// The books 0 … anzahl-1 read side by side on reader threads, for a caller
// that never touches the storage itself: started by the constructor, waited
// for step by step with weiter() (which also tells how far it is), stopped
// with abbrechen(), taken with ergebnisse(). A book that gives no sign of
// life for the answer deadline is marked as not answering and its reader left
// behind (another takes over the remaining books); after a stop, readers
// inside a book have a moment to come back, then they are left behind too.
// While the readers mostly wait, more are started (see zusaetzlicheLeser()).
class Leserei
{
public:
    Leserei(int anzahl, const Lesebegleiter& begleiter, Arbeit arbeit);
    ~Leserei(); // waits for the readers still waited for: they are between books or done
    Leserei(const Leserei&) = delete;
    Leserei& operator=(const Leserei&) = delete;

    // Waits a short step for books to finish and looks after the readers;
    // false once every book has its result.
    bool weiter();
    // The books done and the first book a reader is at (anzahl when none),
    // both at one moment.
    std::pair<int, int> fortschritt() const;
    // Books not begun are marked at once; readers between two books see the
    // stop before they touch the next one, readers inside a book stop at
    // their next step with what they have read.
    void abbrechen();
    bool abgebrochen() const;
    // Every book's result, by position (call once weiter() said false).
    std::vector<Schuelerstatistik> ergebnisse();

private:
    struct Stand;
    void starten(int dazu);
    void zuruecklassen(size_t nr);

    int m_anzahl;
    Lesebegleiter m_begleiter;
    Arbeit m_arbeit;
    std::shared_ptr<Stand> m_stand; // shared with the readers, who may outlive this
    std::vector<std::thread> m_faeden; // by place; a place is never used twice
    int m_aktiv = 0;                   // readers started and not left behind
    bool m_wachsend;
    qint64 m_gestoppt = -1; // when the caller asked to stop (ms)
    std::chrono::steady_clock::time_point m_seit;
    qint64 m_zeitSeit = 0;  // the process's processor time then (ns)
};
