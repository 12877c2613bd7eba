#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/end_signal.h"

extern char** environ;

namespace plat {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(10);
// How long the program is given to end after it is asked to.
constexpr auto kGrace = std::chrono::milliseconds(500);

// Collects the child's end: 1 when it has ended, 0 while it runs, -1 when
// there is no child to wait for.
int Reap(pid_t pid, int* status, bool block) {
  for (;;) {
    const pid_t got = ::waitpid(pid, status, block ? 0 : WNOHANG);
    if (got == pid) return 1;
    if (got == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

// Asks the program and whatever it started to end, then makes them end.
void EndGroup(pid_t pid, int* status) {
  ::kill(-pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kGrace;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Reap(pid, status, false) != 0) {
      ::kill(-pid, SIGKILL);  // what it left behind
      return;
    }
    std::this_thread::sleep_for(kPoll);
  }
  ::kill(-pid, SIGKILL);
  Reap(pid, status, true);
}

}  // namespace

int RunProcessAndWait(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // A process group of its own, so that an end signal can end the program
  // together with what it started.
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  ::posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  // posix_spawn, not posix_spawnp: the program is run from the given path
  // only, never looked up on PATH, and no shell sees the arguments.
  const int spawned = ::posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return -1;
  int status = 0;
  // Looked at every few milliseconds: the program is ended when the game is.
  for (;;) {
    const int reaped = Reap(pid, &status, false);
    if (reaped < 0) return -1;
    if (reaped > 0) break;
    if (EndSignalled()) {
      EndGroup(pid, &status);
      return -1;
    }
    std::this_thread::sleep_for(kPoll);
  }
  if (WIFEXITED(status)) {
    // The child could not run the program at all.
    return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
  }
  return -1;
}

}  // namespace plat
