/*
 * Calls back from a dedicated thread at absolute steady-clock deadlines until the destructor sets
 * the stop flag and joins, so destruction can wait out the current sleep.
 */
#include "platform/timer_thread.h"

#include <chrono>

namespace plat {

uint64_t MonotonicMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

TimerThread::TimerThread(unsigned id, int periodMs, TimerCallback callback, void* user)
    : m_id(id), m_periodMs(periodMs), m_callback(callback), m_user(user), m_thread([this] { Run(); }) {}

TimerThread::~TimerThread() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
}

void TimerThread::Run() {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::milliseconds(m_periodMs);
  auto deadline = Clock::now() + period;
  while (!m_stop) {
    std::this_thread::sleep_until(deadline);
    if (m_stop) break;
    m_callback(m_id, m_user);
    deadline += period;
    // After a long stall (a suspended machine) start afresh instead of
    // firing a burst of calls.
    const auto now = Clock::now();
    // With a 10 ms period, a lag up to 100 ms is caught up by back-to-back calls; beyond that the
    // missed calls are dropped.
    if (now - deadline > period * 10) deadline = now + period;
  }
}

}  // namespace plat
