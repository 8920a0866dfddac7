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

// Runs arbeit on a thread of its own and asks weiterWarten() every few
// milliseconds on the calling thread whether to go on waiting for it: true
// when it finished, false when the caller stopped waiting (the thread is
// then left behind as above). The window uses it to stay answering while a
// share takes its time, with the user deciding how long to wait.
bool nebenher(std::function<void()> arbeit, const std::function<bool()>& weiterWarten);

// Threads left behind by mitFrist() or nebenher() and still blocked.
int zurueckgelasseneFaeden();

// Runs arbeit on a thread of its own and returns at once; the caller learns
// of its end through what arbeit does last (the window: a promise its
// watcher gets through the event loop). arbeit must own what it touches.
// Counted while it runs (laufendeFaeden()), so that a program that ends
// meanwhile ends without waiting for a storage that may never answer.
void nebenherStarten(std::function<void()> arbeit);
int laufendeFaeden();
