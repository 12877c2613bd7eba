// The periodic timer: a thread that calls back on absolute 10 ms deadlines.
#pragma once
#include <cstdint>

namespace plat {

using TimerCallback = void (*)(unsigned id, void* user);

// Starts a periodic timer; returns its id (never 0), or 0 on failure.
// The headless backend starts no thread: the test calls the callback.
unsigned StartPeriodicTimer(int periodMs, TimerCallback callback, void* user);
// Stops the timer and waits until its callback has returned for the last time.
void StopPeriodicTimer(unsigned id);
// The host's monotonic clock in milliseconds, in every backend (the headless
// NowMs is the tests' own clock): for limits on how long the game may work
// without answering.
uint64_t MonotonicMs();

}  // namespace plat
