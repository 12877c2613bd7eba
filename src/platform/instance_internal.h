// Used by the backends' event pumps.
#pragma once
#include <string>

namespace plat {

// Restores and raises the instance window for each second copy that knocked.
void PollInstanceRequests();
// Added to the instance name: the real backend scopes it to the display its
// windows go to; the headless one to its process, so that test programs run
// side by side.
std::string InstanceScope();

}  // namespace plat
