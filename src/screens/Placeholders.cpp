// Stand-ins for the screens that are not built yet.
#include "screens/Screens.h"

void EndConfirm_Open() {}
void Confirm_Open(int, const char*, int, int) {}
void WinMenu_Save() {}
void WinMenu_Load() {}
void WinMenu_Config() {}
void Extras_UnlockAll() {}
int g_replayMode;
