#pragma once

#include <chrono>
#include <functional>

// Runs arbeit on a thread of its own and waits for it at most frist: true
// when it finished in time. A storage that stops answering (a share gone
// away) blocks a look at a file for good, and no caller may wait with it;
// the thread is then left behind, blocked where it is, and counted until it
// returns, if ever. arbeit must own what it touches (copies, shared
// pointers): it may outlive the caller.
bool mitFrist(std::function<void()> arbeit, std::chrono::milliseconds frist);

// Threads left behind by mitFrist() and still blocked.
int zurueckgelasseneFaeden();
