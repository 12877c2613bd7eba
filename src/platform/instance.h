// Single instance: one running copy per window class name.
#pragma once

namespace plat {

struct Window;

// When another copy holds the name, asks it to restore and raise its window
// and returns false. Otherwise claims the name for this process (released
// when it ends) and returns true.
bool ClaimSingleInstance(const char* name);
// The window the first copy raises when a second copy starts.
void SetInstanceWindow(Window* window);

}  // namespace plat
