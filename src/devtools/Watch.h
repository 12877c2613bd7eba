// The developer watch list and watch window.
#pragma once
#include "platform/window.h"

void Watch_Reset();
void Watch_ResetNotify();
void WatchWnd_Open(plat::Window* owner);
extern plat::Window* g_watchWnd;
