// The developer watch list: up to 80 switches whose values the debug tools
// show and whose changes the story reports.
#include "devtools/Watch.h"

int g_watchList[kWatchListSize];
int g_watchFlags[2048];
plat::Window* g_watchWnd;

namespace {

// The watch window refills itself on this command, posted so that a change
// made under a modal box shows once the message loop reaches the window.
void PostRefresh() {
  if (g_watchWnd != nullptr) plat::PostMessage(g_watchWnd, plat::kMsgCommand, kWatchRefreshCommand, 0);
}

}  // namespace

void Watch_Reset() {
  for (int& flag : g_watchFlags) flag = 0;
  for (int& entry : g_watchList) entry = -1;
}

void Watch_Add(int sw) {
  if (Watch_Contains(sw)) return;
  for (int& entry : g_watchList) {
    if (entry == -1) {
      entry = sw;
      if (sw >= 0 && sw < 2048) g_watchFlags[sw] = 1;
      return;
    }
  }
}

void Watch_Remove(int sw) {
  for (int i = 0; i < kWatchListSize; ++i) {
    if (g_watchList[i] != sw) continue;
    if (sw >= 0 && sw < 2048) g_watchFlags[sw] = 0;
    for (int j = i; j + 1 < kWatchListSize; ++j) g_watchList[j] = g_watchList[j + 1];
    g_watchList[kWatchListSize - 1] = -1;
    return;
  }
}

int Watch_Contains(int sw) {
  for (int entry : g_watchList) {
    if (entry == sw && entry != -1) return 1;
  }
  return 0;
}

void Watch_RebuildFlags() {
  for (int& flag : g_watchFlags) flag = 0;
  for (int entry : g_watchList) {
    if (entry >= 0 && entry < 2048) g_watchFlags[entry] = 1;
  }
}

void Watch_AddNotify(int sw) {
  Watch_Add(sw);
  PostRefresh();
}

void Watch_ResetNotify() {
  Watch_Reset();
  PostRefresh();
}

void NotifySwitchChanged(int sw) {
  if (Watch_Contains(sw)) PostRefresh();
}
