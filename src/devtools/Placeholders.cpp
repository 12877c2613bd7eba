// Stand-ins for the developer tools that are not built yet.
#include "devtools/DebugDialogs.h"
#include "devtools/Watch.h"

void Watch_Reset() {}
void Watch_ResetNotify() {}
void Watch_RebuildFlags() {}
void WatchWnd_Open(plat::Window*) {}
int g_watchFlags[2048];
void Watch_AddNotify(int) {}
void NotifySwitchChanged(int) {}
plat::Window* g_watchWnd;
void ShowLabelJumpDialog() {}
void ShowSwitchDialog() {}
void ShowEventJumpDialog() {}
