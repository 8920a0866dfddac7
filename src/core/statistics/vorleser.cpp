/*
 * Runs alleSchuelerLesen on a thread of its own, which fills the shared store and polls m_halt
 * through a callback.
 */
#include "statistics/vorleser.h"

#include "statistics/alle_schueler.h"
#include "statistics/buchspeicher.h"

Vorleser::Vorleser(SchuelerVerzeichnis schueler, Uhr uhr)
    : m_speicher(std::make_shared<Buchspeicher>())
{
    m_faden = std::jthread([this, schueler = std::move(schueler), uhr = std::move(uhr)] {
        Lesebegleiter begleiter;
        begleiter.speicher = m_speicher.get();
        // Returning false requests the stop, so anhalten() takes effect at the next call.
        begleiter.zwischendurch = [this](int, int, const QString&) { return !m_halt.load(); };
        alleSchuelerLesen(schueler, uhr, begleiter);
        // Set after a stop as well, once the reading has returned.
        m_fertig.store(true);
    });
}

Vorleser::~Vorleser()
{
    anhalten(); // the thread ends with m_faden, before the rest goes
}
