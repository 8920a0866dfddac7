#include "start/zeitmarken.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

long long startzeit()
{
    static const long long start = [] {
        const char* wert = std::getenv("KORVANTA_ZEITEN");
        return wert ? std::atoll(wert) : 0LL;
    }();
    return start;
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
    std::fprintf(stderr, "korvanta-zeit %.1f %s\n", double(jetzt - start) / 1e6, was);
}
