#include "platform/instance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/instance_internal.h"
#include "platform/window.h"

namespace plat {
namespace {

int g_listenFd = -1;
Window* g_instanceWindow = nullptr;

// An abstract socket: it has no file and vanishes with the process that holds it.
socklen_t MakeAddress(const char* name, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  const std::string full = std::string("mirefall-instance-") + name + "-" + std::to_string(::getuid()) + InstanceScope();
  const size_t n = std::min(full.size(), sizeof addr->sun_path - 1);
  std::memcpy(addr->sun_path + 1, full.data(), n);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

}  // namespace

bool ClaimSingleInstance(const char* name) {
  if (g_listenFd >= 0) return true;  // this process holds it already
  sockaddr_un addr;
  const socklen_t len = MakeAddress(name, &addr);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return true;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(fd, 4) == 0) {
    g_listenFd = fd;
    return true;
  }
  ::close(fd);
  // Another copy holds the name: ask it to come forward.
  // Non-blocking: a copy that is stuck and not answering must not stall this one.
  const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (client >= 0) {
    if (::connect(client, reinterpret_cast<sockaddr*>(&addr), len) == 0) {
      const char request = 'R';
      (void)!::write(client, &request, 1);
    }
    ::close(client);
  }
  return false;
}

void SetInstanceWindow(Window* window) { g_instanceWindow = window; }

void PollInstanceRequests() {
  if (g_listenFd < 0) return;
  for (;;) {
    const int client = ::accept4(g_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    ::close(client);
    if (g_instanceWindow != nullptr && IsWindowAlive(g_instanceWindow)) {
      if (IsWindowMinimized(g_instanceWindow)) RestoreWindow(g_instanceWindow);
      RaiseWindow(g_instanceWindow);
    }
  }
}

}  // namespace plat
