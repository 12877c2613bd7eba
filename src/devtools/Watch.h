// The developer watch list and watch window.
#pragma once
#include "platform/window.h"

void Watch_Reset();
void Watch_ResetNotify();
// Sets the watch flag of exactly the listed switches.
void Watch_RebuildFlags();
void WatchWnd_Open(plat::Window* owner);
// 1 for each watched switch (also set by #WatchSw when the list is full).
extern int g_watchFlags[2048];
// Lists the switch and refreshes the watch window.
void Watch_AddNotify(int sw);
// A switch was stored into: refreshes the watch window when it lists it.
void NotifySwitchChanged(int sw);
extern plat::Window* g_watchWnd;
