// Used by the backends' event pumps.
#pragma once

namespace plat {

// Restores and raises the instance window for each second copy that knocked.
void PollInstanceRequests();
// The listening socket, for a backend that waits on it; -1 when none.
int InstanceListenFd();

}  // namespace plat
