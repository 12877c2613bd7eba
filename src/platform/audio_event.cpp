// Auto-reset events. They are few and rarely signalled, so one lock and one
// condition for all of them keeps a wait on several events simple.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/audio.h"

namespace plat::audio {
namespace {

struct EventState {
  std::mutex lock;
  std::condition_variable changed;
};

// Never destroyed, like the mixer: events may be used during exit processing.
EventState& State() {
  static EventState* state = new EventState();
  return *state;
}

}  // namespace

void Event::Set() {
  EventState& s = State();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    m_set = true;
  }
  s.changed.notify_all();
}

void Event::Wait() {
  Event* self = this;
  WaitAny(&self, 1);
}

bool Event::IsSet() const {
  std::lock_guard<std::mutex> guard(State().lock);
  return m_set;
}

int WaitAny(Event* const* events, int count) {
  EventState& s = State();
  std::unique_lock<std::mutex> guard(s.lock);
  for (int i = 0; i < count; ++i) ++events[i]->m_waiters;
  // A waiter that blocks is news for WaitUntilIdle.
  s.changed.notify_all();
  int found = -1;
  s.changed.wait(guard, [&] {
    for (int i = 0; i < count; ++i) {
      if (events[i]->m_set) {
        found = i;
        return true;
      }
    }
    return false;
  });
  events[found]->m_set = false;
  for (int i = 0; i < count; ++i) --events[i]->m_waiters;
  return found;
}

bool WaitUntilIdle(Event* const* events, int count, int timeoutMs) {
  EventState& s = State();
  std::unique_lock<std::mutex> guard(s.lock);
  return s.changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
    if (events[0]->m_waiters == 0) return false;
    for (int i = 0; i < count; ++i) {
      if (events[i]->m_set) return false;
    }
    return true;
  });
}

}  // namespace plat::audio
