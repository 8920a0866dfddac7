#include "lesen/leserei.h"

#include "dateien/mitfrist.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <time.h>
#endif

namespace {

constexpr int kLeserHoechstens = 32;

} // namespace

int prozessorkerne()
{
    // The cores this process may run on (Qt asks the system for the
    // process's share where it can set one: taskset, a container's cpuset),
    // not all the machine has, which std::thread::hardware_concurrency()
    // counts: readers beyond them only wait for each other.
    return std::max(1, QThread::idealThreadCount());
}

int leserAnzahl(int buecher)
{
    return std::max(1, std::min(buecher, std::clamp(2 * prozessorkerne(), 4, 16)));
}

int zusaetzlicheLeser(qint64 prozessorzeit, qint64 dauer, int kerne, int leser)
{
    // Less than half of the cores busy: the readers wait for their books.
    if (dauer <= 0 || 2 * prozessorzeit >= qint64(kerne) * dauer)
        return 0;
    return std::clamp(kLeserHoechstens - leser, 0, leser);
}

namespace {

// After a stop, how long readers inside a book have to come back with what
// they read so far (they stop at their next step, within milliseconds).
constexpr qint64 kNachlaufMs = 200;
constexpr auto kSchritt = std::chrono::milliseconds(20);

std::atomic<int> g_zurueckgelassen{0};

// The processor time of all the process's threads: how busy the readers
// kept the cores, which decides whether more readers help.
qint64 prozessorzeitNs()
{
#ifdef Q_OS_WIN
    FILETIME beginn, ende, kern, benutzer;
    if (!GetProcessTimes(GetCurrentProcess(), &beginn, &ende, &kern, &benutzer))
        return 0;
    const auto ns = [](const FILETIME& f) {
        return qint64((quint64(f.dwHighDateTime) << 32) | f.dwLowDateTime) * 100; // in 100 ns
    };
    return ns(kern) + ns(benutzer);
#else
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
#endif
}

qint64 msJetzt()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString antwortetNicht(qint64 ms)
{
    return kAntwortetNicht + QStringLiteral(" (%1 s ohne Antwort)").arg(ms / 1000);
}

} // namespace

Schuelerstatistik unlesbar(const QString& grund)
{
    Schuelerstatistik s;
    s.Fehler = grund;
    return s;
}

int zurueckgelasseneLeser()
{
    return g_zurueckgelassen.load() + zurueckgelasseneFaeden();
}

// What the caller and its readers share. A reader the caller no longer
// waits for (a book that does not answer, a stop) keeps it alive until it
// returns from the storage, if ever; what it finds then is dropped.
struct Leserei::Stand
{
    explicit Stand(int anzahl)
        : ergebnisse(size_t(anzahl))
        , erledigt(size_t(anzahl), false)
        , inArbeit(kLeserPlaetze)
        , lebenszeichen(kLeserPlaetze)
        , verlassen(kLeserPlaetze)
    {
        for (auto& a : inArbeit)
            a.store(-1);
        for (auto& v : verlassen)
            v.store(false);
    }
    static constexpr size_t kLeserPlaetze = 256;

    mutable std::mutex sperre;
    std::condition_variable fertigMeldung;
    std::vector<Schuelerstatistik> ergebnisse;
    std::vector<bool> erledigt;
    int fertig = 0;
    std::atomic<int> naechstes{0};
    std::atomic<bool> abgebrochen{false};
    std::vector<std::atomic<int>> inArbeit;        // the book each reader is at, -1 when none
    std::vector<std::atomic<qint64>> lebenszeichen; // when it last moved (ms)
    std::vector<std::atomic<bool>> verlassen;       // the caller stopped waiting for it

    // The first result for a book counts (the caller holds the lock).
    void eintragen(int buch, Schuelerstatistik s)
    {
        if (erledigt[size_t(buch)])
            return;
        ergebnisse[size_t(buch)] = std::move(s);
        erledigt[size_t(buch)] = true;
        ++fertig;
    }

    // Books not begun, marked as not read (the caller holds the lock).
    void restAbbrechen(int anzahl)
    {
        for (int i = naechstes.exchange(anzahl); i < anzahl; ++i)
            eintragen(i, unlesbar(QStringLiteral("Lesen abgebrochen")));
    }

    // One reader: takes the next book until none is left, the caller stops
    // or stops waiting for it.
    static void laufen(const std::shared_ptr<Stand>& stand, int nr, int anzahl, const Arbeit& arbeit,
                       Buchspeicher* speicher)
    {
        Stand& st = *stand;
        const size_t platz = size_t(nr);
        Auftrag auftrag;
        auftrag.lebenszeichen = [&st, platz] { st.lebenszeichen[platz].store(msJetzt()); };
        auftrag.weiter = [&st, platz] {
            st.lebenszeichen[platz].store(msJetzt());
            return !st.abgebrochen.load() && !st.verlassen[platz].load();
        };
        auftrag.speicher = [&st, platz, speicher](const std::function<void(Buchspeicher&)>& f) {
            const std::lock_guard<std::mutex> gesperrt(st.sperre);
            if (speicher && !st.verlassen[platz].load())
                f(*speicher);
        };
        for (int i = st.naechstes.fetch_add(1); i < anzahl; i = st.naechstes.fetch_add(1)) {
            st.lebenszeichen[platz].store(msJetzt());
            st.inArbeit[platz].store(i);
            auftrag.buch = i;
            Schuelerstatistik s =
                st.abgebrochen.load() ? unlesbar(QStringLiteral("Lesen abgebrochen")) : arbeit(auftrag);
            {
                const std::lock_guard<std::mutex> gesperrt(st.sperre);
                st.inArbeit[platz].store(-1);
                if (st.verlassen[platz].load())
                    break;
                st.eintragen(i, std::move(s));
            }
            st.fertigMeldung.notify_one();
        }
        if (st.verlassen[platz].load())
            g_zurueckgelassen.fetch_sub(1);
    }
};

Leserei::Leserei(int anzahl, const Lesebegleiter& begleiter, Arbeit arbeit)
    : m_anzahl(anzahl)
    , m_begleiter(begleiter)
    , m_arbeit(std::move(arbeit))
    , m_stand(std::make_shared<Stand>(anzahl))
    , m_wachsend(begleiter.leser <= 0)
{
    const int leser = m_wachsend ? leserAnzahl(anzahl) : std::min(begleiter.leser, std::max(1, anzahl));
    const std::lock_guard<std::mutex> gesperrt(m_stand->sperre);
    starten(leser);
    m_seit = std::chrono::steady_clock::now();
    m_zeitSeit = prozessorzeitNs();
}

Leserei::~Leserei()
{
    // Every reader still waited for is between books or done: it ends at
    // once (one left behind may never end, and is not waited for).
    for (std::thread& faden : m_faeden) {
        if (faden.joinable())
            faden.join();
    }
}

void Leserei::starten(int dazu)
{
    for (int k = 0; k < dazu && m_faeden.size() < Stand::kLeserPlaetze; ++k, ++m_aktiv) {
        const int nr = int(m_faeden.size());
        m_faeden.emplace_back(Stand::laufen, m_stand, nr, m_anzahl, m_arbeit, m_begleiter.speicher);
    }
}

void Leserei::zuruecklassen(size_t nr)
{
    m_stand->verlassen[nr].store(true);
    g_zurueckgelassen.fetch_add(1);
    m_faeden[nr].detach();
    --m_aktiv;
}

bool Leserei::weiter()
{
    Stand& st = *m_stand;
    std::unique_lock<std::mutex> gesperrt(st.sperre);
    if (st.fertig >= m_anzahl)
        return false;
    st.fertigMeldung.wait_for(gesperrt, kSchritt);
    if (st.fertig >= m_anzahl)
        return false;
    const qint64 jetzt = msJetzt();
    if (m_gestoppt >= 0 && jetzt - m_gestoppt >= kNachlaufMs) {
        // A reader not back by now is blocked in the storage: not waited for.
        for (size_t nr = 0; nr < m_faeden.size(); ++nr) {
            const int i = st.inArbeit[nr].load();
            if (i < 0 || st.verlassen[nr].load())
                continue;
            st.eintragen(i, unlesbar(QStringLiteral("Lesen abgebrochen")));
            zuruecklassen(nr);
        }
    }
    // A reader that does not move has a book that does not answer.
    const qint64 frist = m_begleiter.antwortfrist.count();
    for (size_t nr = 0; nr < m_faeden.size(); ++nr) {
        const int i = st.inArbeit[nr].load();
        if (i < 0 || st.verlassen[nr].load() || jetzt - st.lebenszeichen[nr].load() < frist)
            continue;
        st.eintragen(i, unlesbar(antwortetNicht(jetzt - st.lebenszeichen[nr].load())));
        zuruecklassen(nr);
        if (st.naechstes.load() < m_anzahl)
            starten(1);
    }
    // Every place taken by readers left behind: no book is begun.
    if (m_aktiv == 0)
        st.restAbbrechen(m_anzahl);
    // While the readers mostly wait, more of them overlap the waiting.
    if (m_wachsend && !st.abgebrochen.load() && st.naechstes.load() < m_anzahl) {
        const auto nun = std::chrono::steady_clock::now();
        const qint64 dauer = std::chrono::duration_cast<std::chrono::nanoseconds>(nun - m_seit).count();
        if (dauer >= 20'000'000) {
            const qint64 zeit = prozessorzeitNs();
            starten(std::min(zusaetzlicheLeser(zeit - m_zeitSeit, dauer, prozessorkerne(), m_aktiv),
                             m_anzahl - st.naechstes.load()));
            m_seit = nun;
            m_zeitSeit = zeit;
        }
    }
    return st.fertig < m_anzahl;
}

std::pair<int, int> Leserei::fortschritt() const
{
    // Under the lock a reader holds while it leaves a book and enters its
    // result: a book counted as done is never also named as read.
    const std::lock_guard<std::mutex> gesperrt(m_stand->sperre);
    int erstes = m_anzahl;
    for (const auto& a : m_stand->inArbeit) {
        const int i = a.load();
        if (i >= 0)
            erstes = std::min(erstes, i);
    }
    return {m_stand->fertig, erstes};
}

void Leserei::abbrechen()
{
    const std::lock_guard<std::mutex> gesperrt(m_stand->sperre);
    m_stand->abgebrochen.store(true);
    m_gestoppt = msJetzt();
    m_stand->restAbbrechen(m_anzahl);
}

bool Leserei::abgebrochen() const
{
    return m_stand->abgebrochen.load();
}

std::vector<Schuelerstatistik> Leserei::ergebnisse()
{
    const std::lock_guard<std::mutex> gesperrt(m_stand->sperre);
    std::vector<Schuelerstatistik> ergebnisse = std::move(m_stand->ergebnisse);
    m_stand->ergebnisse.assign(size_t(m_anzahl), {});
    return ergebnisse;
}
