// A thread that calls a function on absolute deadlines of a fixed period, so
// that a late call does not push the later ones back.
#pragma once
#include <atomic>
#include <thread>

#include "platform/timer.h"

namespace plat {

class TimerThread {
 public:
  TimerThread(unsigned id, int periodMs, TimerCallback callback, void* user);
  ~TimerThread();  // stops and joins
  unsigned Id() const { return m_id; }

 private:
  void Run();
  unsigned m_id;
  int m_periodMs;
  TimerCallback m_callback;
  void* m_user;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace plat
