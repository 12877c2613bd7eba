/*
 * Drives the game's time from a periodic timer. An accepted tick raises g_tickPending, steps the
 * countdown counters towards 0 and advances g_scriptTimer. StartTimer stores the id that TimerProc
 * checks, and StopTimer withdraws it. G_TIMER lends out slots of g_timerCounters, which run down
 * whether or not they are in use.
 */
#include "shell/Timer.h"

#include <functional>

#include "platform/timer.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"

std::atomic<unsigned> g_timerId{0};
SharedInt g_tickPending{0};
SharedInt g_scriptTimer{0};
SharedInt g_waitTimerBusy{0};
SharedInt g_transCounter{0};
SharedInt g_waitCounter{0};
SharedInt g_msgDelay{0};
SharedInt g_fishTick{0};
SharedInt g_animCounters[48];
SharedInt g_timerCounters[128];

void DecrementClamped(SharedInt* counter) {
  // A failed exchange reloads value: if 5 was read and 20 is stored meanwhile, the result is 19,
  // not 4.
  int32_t value = counter->load(std::memory_order_relaxed);
  // Retried when the main thread stores a new value in between, so that
  // value is stepped instead of being overwritten.
  while (!counter->compare_exchange_weak(value, value > 0 ? value - 1 : 0, std::memory_order_relaxed)) {
  }
}

void TimerProc(unsigned id, unsigned, uintptr_t, uintptr_t, uintptr_t) {
  // Drops a tick that arrives after StopTimer cleared the id, or before StartTimer has stored the
  // new one.
  if (id == 0 || id != g_timerId.load()) return;
  g_tickPending.store(1);
  DecrementClamped(&g_transCounter);
  DecrementClamped(&g_waitCounter);
  DecrementClamped(&g_msgDelay);
  DecrementClamped(&g_fishTick);
  for (SharedInt& c : g_animCounters) DecrementClamped(&c);
  for (SharedInt& c : g_timerCounters) DecrementClamped(&c);
  // Wraps in two's complement after about 248 days instead of overflowing.
  int32_t t = g_scriptTimer.load(std::memory_order_relaxed);
  while (!g_scriptTimer.compare_exchange_weak(
      t, static_cast<int32_t>(static_cast<uint32_t>(t) + 1u), std::memory_order_relaxed)) {
  }
}

static void TimerThunk(unsigned id, void*) { TimerProc(id, 0, 0, 0, 0); }

// Stop a running timer first: its id would be overwritten here, and StopTimer could no longer
// reach it.
void StartTimer() { g_timerId = plat::StartPeriodicTimer(10, TimerThunk, nullptr); }

void StopTimer() {
  // The exchange hands the id out once, so a second call finds 0 and stops nothing.
  const unsigned id = g_timerId.exchange(0);
  if (id != 0) plat::StopPeriodicTimer(id);
}

void RestartTimer() {
  StopTimer();
  StartTimer();
}

// The marks belong to this object but the counters are global, so two objects would lend out the
// same slots.
G_TIMER::G_TIMER() { Clear(); }
G_TIMER::~G_TIMER() = default;

void G_TIMER::Clear() {
  for (int& f : m_inUse) f = 0;
}

SharedInt* G_TIMER::SecureTimer() {
  for (int i = 0; i < 128; ++i) {
    if (m_inUse[i] == 0) {
      m_inUse[i] = 1;
      // The counter still holds its former value; the caller has to store its own start value.
      return &g_timerCounters[i];
    }
  }
  SjisCopy(g_errorText, sizeof g_errorText, "汎用タイマーに空きがありません");
  ShowError(g_errorText, "G_TIMER::SecureTimer");
  return nullptr;
}

int G_TIMER::DisposeTimer(SharedInt* counter) {
  // Compared with std::less: a pointer from outside the pool has no defined
  // difference with the pool's elements.
  const std::less<const SharedInt*> before;
  const SharedInt* first = &g_timerCounters[0];
  const SharedInt* end = first + 128;
  if (counter == nullptr || before(counter, first) || !before(counter, end)) {
    SjisCopy(g_errorText, sizeof g_errorText, "解放するタイマーポインターが不正です");
    ShowError(g_errorText, "G_TIMER::DisposeTimer");
    return 0;
  }
  // The pointer difference is the slot index, so &g_timerCounters[5] frees slot 5. The slot may be
  // lent again at once, so the caller must drop its pointer.
  m_inUse[counter - first] = 0;
  return 1;
}
