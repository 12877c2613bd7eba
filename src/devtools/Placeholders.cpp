// Stand-ins for the developer tools that are not built yet.
#include "devtools/DebugDialogs.h"
#include "devtools/Watch.h"

void WatchWnd_Open(plat::Window*) {}
void ShowLabelJumpDialog() {}
void ShowSwitchDialog() {}
void ShowEventJumpDialog() {}
