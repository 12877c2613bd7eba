// The real timer: one thread per timer on absolute deadlines.
#include <map>
#include <memory>
#include <mutex>

#include "platform/timer.h"
#include "platform/timer_thread.h"

namespace plat {
namespace {
std::mutex g_mutex;
std::map<unsigned, std::unique_ptr<TimerThread>> g_timers;
unsigned g_nextId = 0;
}  // namespace

unsigned StartPeriodicTimer(int periodMs, TimerCallback callback, void* user) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const unsigned id = ++g_nextId;
  g_timers[id] = std::make_unique<TimerThread>(id, periodMs, callback, user);
  return id;
}

void StopPeriodicTimer(unsigned id) {
  std::unique_ptr<TimerThread> timer;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_timers.find(id);
    if (it == g_timers.end()) return;
    timer = std::move(it->second);
    g_timers.erase(it);
  }
  timer.reset();  // joins outside the lock
}

}  // namespace plat
