#include "statistics/alle_schueler.h"

#include "statistics/buchspeicher.h"
#include "statistics/datenbankabfrage.h"
#include "registry/codepunkt.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <time.h>

QStringList namenSortiert(const SchuelerVerzeichnis& schueler)
{
    QStringList namen = schueler.namen();
    std::stable_sort(namen.begin(), namen.end(), codepunktKleiner);
    return namen;
}

QStringList fehlendeBuecher(const SchuelerVerzeichnis& schueler)
{
    QStringList fehlend;
    for (const QString& name : namenSortiert(schueler)) {
        if (!uebungsbuchVorhanden(schueler.pfad(name)))
            fehlend << name;
    }
    return fehlend;
}

namespace {

Schuelerstatistik unlesbar(const QString& grund)
{
    Schuelerstatistik s;
    s.Fehler = grund;
    s.Filename = QStringLiteral("FEHLER: ") + grund;
    return s;
}

// A kept reading of the book as it is now, else a fresh one (then kept).
// The book is identified before it is read, so a write meanwhile makes the
// next refresh read it again.
Schuelerstatistik buchLesen(const QString& pfad, const QString& jetzt, const Wartemeldung& weiter,
                            Buchspeicher* speicher)
{
    if (!speicher)
        return Datenbankabfrage(pfad, jetzt, weiter);
    const Dateikennung kennung = dateikennung(pfad);
    if (auto alt = speicher->holen(pfad, kennung, jetzt))
        return *std::move(alt);
    Leseauskunft auskunft;
    // The sizes just taken give the step limit: no need to look again.
    const qint64 bytes = std::max<qint64>(0, kennung.groesse) + std::max<qint64>(0, kennung.walGroesse);
    Schuelerstatistik s = Datenbankabfrage(pfad, jetzt, weiter, leseschritteFuer(bytes), &auskunft);
    speicher->ablegen(pfad, kennung, jetzt, s, auskunft);
    return s;
}

constexpr int kLeserHoechstens = 32;

int kerne()
{
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

qint64 prozessorzeitNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

int leserAnzahl(int buecher)
{
    return std::max(1, std::min(buecher, std::clamp(2 * kerne(), 4, 16)));
}

int zusaetzlicheLeser(qint64 prozessorzeit, qint64 dauer, int kerne, int leser)
{
    // Less than half of the cores busy: the readers wait for their books.
    if (dauer <= 0 || 2 * prozessorzeit >= qint64(kerne) * dauer)
        return 0;
    return std::clamp(kLeserHoechstens - leser, 0, leser);
}

Statistiken alleSchuelerLesen(const SchuelerVerzeichnis& schueler, const Uhr& uhr, const Lesebegleiter& begleiter)
{
    const QStringList namen = namenSortiert(schueler);
    const int anzahl = int(namen.size());
    const QString jetzt = uhr ? uhr() : korvanta::_jetzt();
    // Read by every reader at once: const, so no access can detach it.
    const QStringList pfade = [&] {
        QStringList p;
        for (const QString& name : namen)
            p << schueler.pfad(name);
        return p;
    }();

    // Each book has its own slot: readers write only their own, the caller
    // reads them all once every reader has ended.
    std::vector<Schuelerstatistik> ergebnisse(static_cast<size_t>(anzahl));
    std::atomic<bool> abgebrochen{false};
    std::atomic<int> naechstes{0};
    const bool wachsend = begleiter.leser <= 0;
    const int leser = wachsend ? leserAnzahl(anzahl) : std::min(begleiter.leser, std::max(1, anzahl));
    // The book each reader is at, -1 when none; room for every reader there
    // may be.
    std::vector<std::atomic<int>> inArbeit(static_cast<size_t>(std::max(leser, kLeserHoechstens)));
    for (auto& a : inArbeit)
        a.store(-1);
    std::mutex sperre;
    std::condition_variable fertigMeldung;
    int fertig = 0;

    const auto lesen = [&](int nr) {
        const Wartemeldung weiter = [&] { return !abgebrochen.load(); };
        for (int i = naechstes.fetch_add(1); i < anzahl; i = naechstes.fetch_add(1)) {
            inArbeit[size_t(nr)].store(i);
            Schuelerstatistik s;
            if (abgebrochen.load())
                s = unlesbar(QStringLiteral("Lesen abgebrochen"));
            else if (!uebungsbuchVorhanden(pfade[i]))
                s = unlesbar(QStringLiteral("Übungsbuch existiert nicht mehr"));
            else
                s = buchLesen(pfade[i], jetzt, weiter, begleiter.speicher);
            ergebnisse[size_t(i)] = std::move(s);
            inArbeit[size_t(nr)].store(-1);
            {
                const std::lock_guard<std::mutex> gesperrt(sperre);
                ++fertig;
            }
            fertigMeldung.notify_one();
        }
    };
    {
        std::vector<std::jthread> leserfaeden;
        leserfaeden.reserve(inArbeit.size());
        for (int nr = 0; nr < leser; ++nr)
            leserfaeden.emplace_back(lesen, nr);
        // While the readers mostly wait, more of them overlap the waiting.
        auto seit = std::chrono::steady_clock::now();
        qint64 zeitSeit = prozessorzeitNs();
        const auto mehrLeser = [&] {
            const auto jetzt = std::chrono::steady_clock::now();
            const qint64 dauer = std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt - seit).count();
            if (dauer < 20'000'000)
                return;
            const qint64 zeit = prozessorzeitNs();
            const int vorhanden = int(leserfaeden.size());
            if (naechstes.load() < anzahl) {
                const int dazu = std::min(zusaetzlicheLeser(zeit - zeitSeit, dauer, kerne(), vorhanden),
                                          anzahl - naechstes.load());
                for (int nr = vorhanden; nr < vorhanden + dazu; ++nr)
                    leserfaeden.emplace_back(lesen, nr);
            }
            seit = jetzt;
            zeitSeit = zeit;
        };

        std::unique_lock<std::mutex> gesperrt(sperre);
        while (fertig < anzahl) {
            fertigMeldung.wait_for(gesperrt, std::chrono::milliseconds(20));
            if (wachsend && !abgebrochen.load())
                mehrLeser();
            if (!begleiter.zwischendurch || abgebrochen.load())
                continue;
            const int bisher = fertig;
            gesperrt.unlock();
            int erstes = anzahl;
            for (const auto& a : inArbeit) {
                const int i = a.load();
                if (i >= 0)
                    erstes = std::min(erstes, i);
            }
            if (!begleiter.zwischendurch(bisher, anzahl, erstes < anzahl ? namen[erstes] : QString()))
                abgebrochen.store(true);
            gesperrt.lock();
        }
    } // the readers end here

    Statistiken statistiken;
    statistiken.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i)
        statistiken.append({namen[i], std::move(ergebnisse[size_t(i)])});
    return statistiken;
}
