// The developer watch list and watch window.
#pragma once
#include "platform/window.h"
#include "scenario/vm/SwitchWatch.h"

inline constexpr int kWatchListSize = 80;
// The command id the notifications post to the watch window to refill it.
inline constexpr int kWatchRefreshCommand = 9999;

// Switch numbers in the order they were added; -1 marks the free entries,
// which always follow the used ones.
extern int g_watchList[kWatchListSize];

// Empties the list and clears every flag.
void Watch_Reset();
// Lists the switch in the first free entry (once; nothing when full).
void Watch_Add(int sw);
// Unlists the switch, moving the later entries down.
void Watch_Remove(int sw);
// 1 when the switch is listed.
int Watch_Contains(int sw);
void Watch_ResetNotify();
// Opens the watch window over owner and stores it in g_watchWnd; 0 when the
// dialog cannot be made.
int WatchWnd_Open(plat::Window* owner);
// Lists the watched switches in the window; returns the number of lines.
int WatchWnd_Fill(plat::Window* window);
extern plat::Window* g_watchWnd;
