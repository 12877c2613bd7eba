// Used by the backends' event pumps.
#pragma once
#include <string>

namespace plat {

// Restores and raises the instance window for each second copy that knocked.
void PollInstanceRequests();
// Added to the instance name: empty for the real backend; the headless one
// scopes the name to its process so that test programs run side by side.
std::string InstanceScope();

}  // namespace plat
