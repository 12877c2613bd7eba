// Stand-ins for the parts of the shell that are not built yet.
#include "shell/Movie.h"

int MoviePoll(int) { return 1; }

#include "shell/WndProc.h"

void ShowContextMenu(plat::Window*, plat::LParam) {}
int SetDesktopMode(plat::Window*, int) { return 0; }
void FitWindowToScreen(plat::Window*) {}
void ApplyScreenSetting() {}
