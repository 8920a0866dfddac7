/*
 * Runs work on separate threads so that a blocked call cannot hold up the caller, and counts the
 * threads nobody joins. In nebenher() one lock settles which came first, the work's end or the
 * caller giving up. mitFrist() is the same wait with a deadline.
 */
#include "dateien/mitfrist.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

std::atomic<int> g_zurueckgelassen{0};
std::atomic<int> g_laufend{0};

// Shared by both sides, as either may be the last to use it.
struct Stand
{
    std::mutex sperre;
    std::condition_variable fertigGemeldet;
    bool fertig = false;
    bool verlassen = false;
};

} // namespace

bool nebenher(std::function<void()> arbeit, const std::function<bool()>& weiterWarten)
{
    auto stand = std::make_shared<Stand>();
    std::thread faden([stand, arbeit = std::move(arbeit)] {
        arbeit();
        const std::lock_guard<std::mutex> gesperrt(stand->sperre);
        stand->fertig = true;
        if (stand->verlassen)
            g_zurueckgelassen.fetch_sub(1);
        stand->fertigGemeldet.notify_all();
    });
    constexpr auto kSchritt = std::chrono::milliseconds(10);
    for (;;) {
        {
            // Released before weiterWarten() runs, so the thread can report its end meanwhile.
            std::unique_lock<std::mutex> gesperrt(stand->sperre);
            if (stand->fertigGemeldet.wait_for(gesperrt, kSchritt, [&] { return stand->fertig; }))
                break;
        }
        if (weiterWarten())
            continue;
        const std::lock_guard<std::mutex> gesperrt(stand->sperre);
        // The work may have ended during weiterWarten(); that still counts as finished.
        if (stand->fertig)
            break;
        stand->verlassen = true;
        g_zurueckgelassen.fetch_add(1);
        faden.detach();
        return false;
    }
    faden.join();
    return true;
}

bool mitFrist(std::function<void()> arbeit, std::chrono::milliseconds frist)
{
    // Checked only after a 10 ms wait, so quick work can succeed even with a frist of zero.
    const auto bis = std::chrono::steady_clock::now() + frist;
    return nebenher(std::move(arbeit), [bis] { return std::chrono::steady_clock::now() < bis; });
}

int zurueckgelasseneFaeden()
{
    return g_zurueckgelassen.load();
}

void nebenherStarten(std::function<void()> arbeit)
{
    // Counted before the thread exists, so its decrement cannot come first.
    g_laufend.fetch_add(1);
    std::thread([arbeit = std::move(arbeit)] {
        arbeit();
        g_laufend.fetch_sub(1);
    }).detach();
}

int laufendeFaeden()
{
    return g_laufend.load();
}
