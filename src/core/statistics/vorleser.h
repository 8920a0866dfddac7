#pragma once

#include "registry/schueler.h"
#include "statistics/uhr.h"

#include <atomic>
#include <memory>
#include <thread>

class Buchspeicher;

// Reads the registered books in the background into a Buchspeicher while
// the program starts (Qt, the window), so that the first refresh finds them
// read and reads only what is left. anhalten() stops it without waiting for
// it (a book on a share may take a while to give up): a book being read then
// is not kept, and the refresh reads it itself. It is waited for when it
// goes. What it keeps follows the Buchspeicher's rules, so a refresh later in
// the day or after a change reads anew as always.
class Vorleser
{
public:
    Vorleser(SchuelerVerzeichnis schueler, Uhr uhr);
    ~Vorleser();
    Vorleser(const Vorleser&) = delete;
    Vorleser& operator=(const Vorleser&) = delete;

    const std::shared_ptr<Buchspeicher>& speicher() const { return m_speicher; }
    void anhalten() { m_halt.store(true); }
    // Whether it has come to its end (every book read, or stopped).
    bool fertig() const { return m_fertig.load(); }

private:
    std::shared_ptr<Buchspeicher> m_speicher;
    std::atomic<bool> m_halt{false};
    std::atomic<bool> m_fertig{false};
    std::jthread m_faden;
};
