#include "platform/end_signal.h"

#include <signal.h>

#include <initializer_list>

namespace plat {
namespace {

volatile sig_atomic_t g_endSignal = 0;

void OnEndSignal(int) { g_endSignal = 1; }

}  // namespace

void InstallEndSignals() {
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  // Calls the signal interrupts go on (a file being written is written
  // whole); the next signal gets the default action.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (const int number : {SIGTERM, SIGINT}) {
    struct sigaction current = {};
    if (sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) sigaction(number, &action, nullptr);
  }
}

bool EndSignalled() { return g_endSignal != 0; }

}  // namespace plat
