// The developer watch list as the script machine sees it: a flag per
// watched switch, and the notifications of #WatchSw and of every store into
// a switch. The watch window (devtools/) defines these.
#pragma once

// 1 for each watched switch (also set by #WatchSw when the list is full).
extern int g_watchFlags[2048];
// Lists the switch and refreshes the watch window.
void Watch_AddNotify(int sw);
// A switch was stored into: refreshes the watch window when it lists it.
void NotifySwitchChanged(int sw);
// Sets the watch flag of exactly the listed switches.
void Watch_RebuildFlags();
