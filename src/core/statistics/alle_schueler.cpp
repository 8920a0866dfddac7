#include "statistics/alle_schueler.h"

#include "dateien/ausgabeschutz.h"
#include "statistics/buchspeicher.h"
#include "statistics/datenbankabfrage.h"
#include "registry/codepunkt.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <memory>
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

namespace {

Schuelerstatistik unlesbar(const QString& grund)
{
    Schuelerstatistik s;
    s.Fehler = grund;
    s.Filename = QStringLiteral("FEHLER: ") + grund;
    return s;
}

constexpr int kLeserHoechstens = 32;
// After a stop, how long readers inside a book have to come back with what
// they read so far (they stop at their next step, within milliseconds).
constexpr qint64 kNachlaufMs = 200;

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

namespace {

const QString kFehlt = QStringLiteral("Übungsbuch existiert nicht mehr");

std::atomic<int> g_zurueckgelassen{0};

qint64 msJetzt()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One book's work on a reader thread. lebenszeichen() tells that it still
// moves (the reading calls it every few milliseconds); speicher(f) runs f
// with the store only while the caller still waits for this reader.
struct Auftrag
{
    int buch;
    std::function<void()> lebenszeichen;
    std::function<bool()> weiter;
    std::function<void(const std::function<void(Buchspeicher&)>&)> speicher;
};
using Arbeit = std::function<Schuelerstatistik(const Auftrag&)>;

// What the caller and its readers share. A reader the caller no longer
// waits for (a book that does not answer, a stop) keeps it alive until it
// returns from the storage, if ever; what it finds then is dropped.
struct Lesestand
{
    explicit Lesestand(int anzahl)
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

    std::mutex sperre;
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
};

void leserLaufen(const std::shared_ptr<Lesestand>& stand, int nr, int anzahl, const Arbeit& arbeit,
                 Buchspeicher* speicher)
{
    Lesestand& st = *stand;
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
        Schuelerstatistik s = st.abgebrochen.load() ? unlesbar(QStringLiteral("Lesen abgebrochen")) : arbeit(auftrag);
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

const QString kAntwortetNicht = QStringLiteral("Übungsbuch antwortet nicht");

QString antwortetNicht(qint64 ms)
{
    return kAntwortetNicht + QStringLiteral(" (%1 s ohne Antwort)").arg(ms / 1000);
}

// Runs arbeit for books 0 … anzahl-1 on reader threads, and waits for them
// without ever touching the storage itself: a book that gives no sign of
// life for begleiter.antwortfrist is marked as not answering and its reader
// left behind (another takes over the remaining books); a stop marks every
// book not done at once.
std::vector<Schuelerstatistik> nebeneinander(const QStringList& namen, const Lesebegleiter& begleiter,
                                             const Arbeit& arbeit)
{
    const int anzahl = int(namen.size());
    auto stand = std::make_shared<Lesestand>(anzahl);
    Lesestand& st = *stand;
    const bool wachsend = begleiter.leser <= 0;
    const int leser = wachsend ? leserAnzahl(anzahl) : std::min(begleiter.leser, std::max(1, anzahl));
    const qint64 frist = begleiter.antwortfrist.count();

    // Reader threads by place; a place is never used twice.
    std::vector<std::thread> faeden;
    int aktiv = 0; // readers started and not left behind
    const auto starten = [&](int dazu) {
        for (int k = 0; k < dazu && faeden.size() < Lesestand::kLeserPlaetze; ++k, ++aktiv) {
            const int nr = int(faeden.size());
            faeden.emplace_back(leserLaufen, stand, nr, anzahl, arbeit, begleiter.speicher);
        }
    };
    const auto zuruecklassen = [&](size_t nr) {
        st.verlassen[nr].store(true);
        g_zurueckgelassen.fetch_add(1);
        faeden[nr].detach();
        --aktiv;
    };

    qint64 gestoppt = -1; // when the caller asked to stop
    std::unique_lock<std::mutex> gesperrt(st.sperre);
    starten(leser);
    // While the readers mostly wait, more of them overlap the waiting.
    auto seit = std::chrono::steady_clock::now();
    qint64 zeitSeit = prozessorzeitNs();
    while (st.fertig < anzahl) {
        st.fertigMeldung.wait_for(gesperrt, std::chrono::milliseconds(20));
        if (st.fertig >= anzahl)
            break;
        const qint64 jetzt = msJetzt();
        if (gestoppt >= 0 && jetzt - gestoppt >= kNachlaufMs) {
            // A reader not back by now is blocked in the storage: not waited for.
            for (size_t nr = 0; nr < faeden.size(); ++nr) {
                const int i = st.inArbeit[nr].load();
                if (i < 0 || st.verlassen[nr].load())
                    continue;
                st.eintragen(i, unlesbar(QStringLiteral("Lesen abgebrochen")));
                zuruecklassen(nr);
            }
        }
        // A reader that does not move has a book that does not answer.
        for (size_t nr = 0; nr < faeden.size(); ++nr) {
            const int i = st.inArbeit[nr].load();
            if (i < 0 || st.verlassen[nr].load() || jetzt - st.lebenszeichen[nr].load() < frist)
                continue;
            st.eintragen(i, unlesbar(antwortetNicht(jetzt - st.lebenszeichen[nr].load())));
            zuruecklassen(nr);
            if (st.naechstes.load() < anzahl)
                starten(1);
        }
        if (aktiv == 0) {
            // Every place taken by readers left behind: no book is begun.
            for (int i = st.naechstes.exchange(anzahl); i < anzahl; ++i)
                st.eintragen(i, unlesbar(QStringLiteral("Lesen abgebrochen")));
        }
        if (wachsend && !st.abgebrochen.load() && st.naechstes.load() < anzahl) {
            const auto nun = std::chrono::steady_clock::now();
            const qint64 dauer = std::chrono::duration_cast<std::chrono::nanoseconds>(nun - seit).count();
            if (dauer >= 20'000'000) {
                const qint64 zeit = prozessorzeitNs();
                starten(std::min(zusaetzlicheLeser(zeit - zeitSeit, dauer, kerne(), aktiv),
                                 anzahl - st.naechstes.load()));
                seit = nun;
                zeitSeit = zeit;
            }
        }
        if (!begleiter.zwischendurch || st.abgebrochen.load() || st.fertig >= anzahl)
            continue;
        const int bisher = st.fertig;
        int erstes = anzahl;
        for (const auto& a : st.inArbeit) {
            const int i = a.load();
            if (i >= 0)
                erstes = std::min(erstes, i);
        }
        gesperrt.unlock();
        const bool weiter = begleiter.zwischendurch(bisher, anzahl, erstes < anzahl ? namen[erstes] : QString());
        gesperrt.lock();
        if (weiter)
            continue;
        // Stopped: books not begun are marked at once; readers between two
        // books see the stop before they touch the next one, and readers
        // inside a book stop at their next step with what they have read.
        st.abgebrochen.store(true);
        gestoppt = jetzt;
        for (int i = st.naechstes.exchange(anzahl); i < anzahl; ++i)
            st.eintragen(i, unlesbar(QStringLiteral("Lesen abgebrochen")));
    }
    std::vector<Schuelerstatistik> ergebnisse = std::move(st.ergebnisse);
    st.ergebnisse.assign(size_t(anzahl), {});
    gesperrt.unlock();
    // Every reader still waited for is between books or done: it ends at
    // once (one left behind may never end, and is not waited for).
    for (size_t nr = 0; nr < faeden.size(); ++nr) {
        if (faeden[nr].joinable())
            faeden[nr].join();
    }
    return ergebnisse;
}

QStringList pfadeVon(const SchuelerVerzeichnis& schueler, const QStringList& namen)
{
    QStringList p;
    for (const QString& name : namen)
        p << schueler.pfad(name);
    return p;
}

// A kept reading of the book as it is now, else a fresh one (then kept).
// The book is identified before it is read, so a write meanwhile makes the
// next refresh read it again.
Schuelerstatistik buchLesen(const QString& pfad, const QString& jetzt, const Auftrag& auftrag)
{
    if (!uebungsbuchVorhanden(pfad))
        return unlesbar(kFehlt);
    // No output may be written onto the book or its journal.
    for (const QString& datei : {pfad, pfad + QStringLiteral("-wal"), pfad + QStringLiteral("-shm")})
        geschuetzteDateiMerken(datei, Schutzart::Buch);
    const Dateikennung kennung = dateikennung(pfad);
    auftrag.lebenszeichen();
    std::optional<Schuelerstatistik> alt;
    auftrag.speicher([&](Buchspeicher& sp) { alt = sp.holen(pfad, kennung, jetzt); });
    if (alt)
        return *std::move(alt);
    Leseauskunft auskunft;
    // The sizes just taken give the step limit: no need to look again.
    const qint64 bytes = std::max<qint64>(0, kennung.groesse) + std::max<qint64>(0, kennung.walGroesse);
    Schuelerstatistik s = Datenbankabfrage(pfad, jetzt, auftrag.weiter, leseschritteFuer(bytes), &auskunft);
    auftrag.speicher([&](Buchspeicher& sp) { sp.ablegen(pfad, kennung, jetzt, s, auskunft); });
    return s;
}

} // namespace

int zurueckgelasseneLeser()
{
    return g_zurueckgelassen.load();
}

int programmEnde(int status)
{
    if (zurueckgelasseneLeser() == 0)
        return status;
    std::fflush(nullptr);
    std::_Exit(status);
}

QStringList fehlendeBuecher(const SchuelerVerzeichnis& schueler, const Lesebegleiter& begleiter,
                            QHash<QString, QString>* ohneAntwort)
{
    const QStringList namen = namenSortiert(schueler);
    const QStringList pfade = pfadeVon(schueler, namen);
    // Copies: a reader left behind may outlive this call.
    const auto geprueft = nebeneinander(namen, begleiter, [pfade](const Auftrag& a) {
        return uebungsbuchVorhanden(pfade[a.buch]) ? Schuelerstatistik{} : unlesbar(kFehlt);
    });
    QStringList fehlend;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        // A book that does not answer, or a stop, is no missing book.
        const QString& grund = geprueft[size_t(i)].Fehler;
        if (grund == kFehlt)
            fehlend << namen[i];
        else if (ohneAntwort && grund.startsWith(kAntwortetNicht))
            ohneAntwort->insert(namen[i], grund);
    }
    return fehlend;
}

Statistiken alleSchuelerLesen(const SchuelerVerzeichnis& schueler, const Uhr& uhr, const Lesebegleiter& begleiter)
{
    const QStringList namen = namenSortiert(schueler);
    const QString jetzt = uhr ? uhr() : korvanta::_jetzt();
    const QStringList pfade = pfadeVon(schueler, namen);
    geschuetzteDateienVergessen(Schutzart::Buch);
    QStringList vorab; // the reason a book is not touched again, by position
    for (const QString& name : namen)
        vorab << begleiter.ohneAntwort.value(name);
    // Copies: a reader left behind may outlive this call.
    auto ergebnisse = nebeneinander(namen, begleiter, [pfade, jetzt, vorab](const Auftrag& a) {
        return vorab[a.buch].isEmpty() ? buchLesen(pfade[a.buch], jetzt, a) : unlesbar(vorab[a.buch]);
    });
    Statistiken statistiken;
    statistiken.reserve(namen.size());
    for (qsizetype i = 0; i < namen.size(); ++i)
        statistiken.append({namen[i], std::move(ergebnisse[size_t(i)])});
    return statistiken;
}
