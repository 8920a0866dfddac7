/*
 * Writes timing marks to standard error, measured from a start moment that the environment
 * supplies. zeitmarke() and zeitmarkenAn() both rest on startzeit(), where 0 or less means
 * switched off; a mark then returns before it reads the clock or the memory figures.
 */
#include "start/zeitmarken.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long startzeit()
{
    // Read from the environment once, at the first call; an unset variable or text without a
    // leading number gives 0.
    static const long long start = [] {
        const char* wert = std::getenv("KORVANTA_ZEITEN");
        return wert ? std::atoll(wert) : 0LL;
    }();
    return start;
}

// The resident memory now and at its peak so far, in MB, where the system
// tells them (Linux); nothing elsewhere.
void speicherSchreiben()
{
#ifdef __linux__
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char zeile[256];
        long jetzt = -1, spitze = -1;
        while (std::fgets(zeile, sizeof zeile, status)) {
            if (std::strncmp(zeile, "VmRSS:", 6) == 0)
                jetzt = std::atol(zeile + 6);
            else if (std::strncmp(zeile, "VmHWM:", 6) == 0)
                spitze = std::atol(zeile + 6);
        }
        std::fclose(status);
        // The kernel gives both values in kB, so 43008 prints as 42 MB; unless both lines were
        // found, nothing is written.
        if (jetzt >= 0 && spitze >= 0)
            std::fprintf(stderr, " (%ld MB, peak %ld MB)", jetzt / 1024, spitze / 1024);
    }
#endif
}

} // namespace

bool zeitmarkenAn()
{
    return startzeit() > 0;
}

void zeitmarke(const char* was)
{
    const long long start = startzeit();
    if (start <= 0)
        return;
    const long long jetzt =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::fprintf(stderr, "korvanta-zeit %.1f %s", double(jetzt - start) / 1e6, was);
    speicherSchreiben();
    std::fputc('\n', stderr);
}
