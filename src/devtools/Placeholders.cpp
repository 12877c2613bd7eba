// Stand-ins for the developer tools that are not built yet.
#include "devtools/DebugDialogs.h"
#include "devtools/Watch.h"

void Watch_Reset() {}
void Watch_ResetNotify() {}
void WatchWnd_Open(plat::Window*) {}
plat::Window* g_watchWnd;
void ShowLabelJumpDialog() {}
void ShowSwitchDialog() {}
void ShowEventJumpDialog() {}
