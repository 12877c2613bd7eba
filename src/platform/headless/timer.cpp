// Headless: no timer thread. The test or the harness calls the callback.
#include "platform/timer.h"

namespace plat {

unsigned StartPeriodicTimer(int, TimerCallback, void*) {
  static unsigned next = 0;
  return ++next;
}

void StopPeriodicTimer(unsigned) {}

}  // namespace plat
