// The watch window: a small modeless dialog listing every watched switch
// with its current value, refilled whenever a notification posts a refresh.
#include <cstdio>

#include "devtools/Watch.h"
#include "platform/ui.h"
#include "scenario/store/ScenarioLoader.h"

namespace {

constexpr int kWatchLines = 1008, kRemoveButton = 1009, kRemoveAllButton = 1010;

const plat::ui::DialogTemplate& WatchWindowTemplate() {
  using plat::ui::ControlKind;
  static const plat::ui::DialogTemplate dialog{
      "IDD_DIALOG_MOD",
      "ﾀﾞｲｱﾛｸﾞ",
      151,
      189,
      true,
      {
          {kRemoveButton, ControlKind::kDefaultButton, "削除", 7, 168, 50, 14},
          {kRemoveAllButton, ControlKind::kButton, "全て削除", 94, 168, 50, 14},
          {kWatchLines, ControlKind::kListBox, "", 7, 7, 137, 157},
      }};
  return dialog;
}

// The listed switches in ascending switch order, as far as the switches
// have names: the n-th line of the window shows the n-th of them.
template <typename Visit>
void ForEachShownSwitch(Visit visit) {
  for (int sw = 0; sw < kSwitchCount && g_switchNames[sw][0] != '\0'; ++sw) {
    if (Watch_Contains(sw)) visit(sw);
  }
}

int ShownSwitchAt(int line) {
  int found = -1, index = 0;
  ForEachShownSwitch([&](int sw) {
    if (index++ == line) found = sw;
  });
  return found;
}

intptr_t WatchWndProc(plat::Window* window, uint32_t message, plat::WParam wparam, plat::LParam) {
  if (message == plat::ui::kMsgInitDialog) {
    WatchWnd_Fill(window);
    return 1;
  }
  if (message != plat::kMsgCommand) return 0;
  switch (static_cast<int>(wparam & 0xFFFF)) {
    case kRemoveButton: {
      const int line = plat::ui::ListGetSelection(window, kWatchLines);
      // A negative line means that nothing is selected; the list is then only refilled.
      if (line >= 0) {
        const int sw = ShownSwitchAt(line);
        if (sw >= 0) Watch_Remove(sw);
      }
      WatchWnd_Fill(window);
      return 1;
    }
    case kRemoveAllButton:
      // Watch_Reset is enough here, without the posted refresh of Watch_ResetNotify, because the
      // window refills itself on the next line.
      Watch_Reset();
      WatchWnd_Fill(window);
      return 1;
    case kWatchRefreshCommand:
      WatchWnd_Fill(window);
      return 1;
    case plat::kIdCancel:
      plat::DestroyWindow(window);
      // PostRefresh posts to any window that is not null, so the pointer must be cleared once the
      // window is destroyed.
      g_watchWnd = nullptr;
      return 1;
    default:
      return 0;
  }
}

}  // namespace

int WatchWnd_Fill(plat::Window* window) {
  plat::SetWindowTitle(window, "監視ウインドウ");
  plat::ui::ListReset(window, kWatchLines);
  int lines = 0;
  ForEachShownSwitch([&](int sw) {
    char line[96];
    std::snprintf(line, sizeof line, "%6d : %.*s", static_cast<int>(g_switches[sw]), kTableNameLength,
                  g_switchNames[sw]);
    plat::ui::ListInsert(window, kWatchLines, -1, line);
    ++lines;
  });
  plat::ui::ListSetSelection(window, kWatchLines, 0);
  return lines;
}

// g_watchWnd is set only after creation has succeeded; on failure it keeps its earlier value.
// WatchWnd_Fill takes the window as a parameter and so does not depend on it.
int WatchWnd_Open(plat::Window* owner) {
  plat::Window* window = plat::ui::CreateModelessDialog(owner, WatchWindowTemplate(), WatchWndProc, 0);
  if (window == nullptr) return 0;
  g_watchWnd = window;
  return 1;
}
