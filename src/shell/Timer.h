// The 10 ms timer: tick flag, countdown counters, script timer and the
// G_TIMER pool. Values shared with the timer thread are atomics; a counter
// step is a compare-and-swap, so a value the main thread stores is never lost.
#pragma once
#include <atomic>
#include <cstdint>

using SharedInt = std::atomic<int32_t>;

extern std::atomic<unsigned> g_timerId;
extern SharedInt g_tickPending;
extern SharedInt g_scriptTimer;
extern SharedInt g_waitTimerBusy;
extern SharedInt g_transCounter;
extern SharedInt g_waitCounter;
extern SharedInt g_msgDelay;
extern SharedInt g_fishTick;
extern SharedInt g_animCounters[48];
extern SharedInt g_timerCounters[128];

void TimerProc(unsigned id, unsigned message, uintptr_t user, uintptr_t reserved1, uintptr_t reserved2);
// One counter step: above 0 it falls by one, anything else becomes 0.
void DecrementClamped(SharedInt* counter);
void StartTimer();
void StopTimer();
void RestartTimer();

class G_TIMER {
 public:
  G_TIMER();
  ~G_TIMER();
  void Clear();
  SharedInt* SecureTimer();
  int DisposeTimer(SharedInt* counter);

 private:
  int m_inUse[128];
};
