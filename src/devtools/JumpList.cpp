// The list shared by the switch, label jump and event jump dialogs: line n
// is switch, label or event n, up to the first one without a name.
#include "devtools/JumpList.h"

#include <algorithm>
#include <utility>

#include <cstdio>

#include "platform/ui.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"

// Fills a dialog's list from the table that this mode selects and carries the selection in and
// out. The mode and g_jumpListSel must be set before the dialog opens, because JumpList_Fill reads
// both. Each line is formatted into the shared g_debugLine, which the next format call overwrites.
int g_jumpListMode;
int16_t g_jumpListSel;
char g_debugLine[256];

void Watch_FormatSwitch(int sw) {
  // The precision bounds the read, so a name that fills its field without a closing zero is not
  // overrun.
  std::snprintf(g_debugLine, sizeof g_debugLine, "%6d : %.*s", static_cast<int>(g_switches[sw]),
                kTableNameLength, g_switchNames[sw]);
}

void Watch_FormatLabel(int label) {
  std::snprintf(g_debugLine, sizeof g_debugLine, "%4d : %-32.*s : %.*s", label, kTableNameLength,
                g_labelNameCol2[label], kTableNameLength, g_labelNameCol1[label]);
}

void Watch_FormatEvent(int event) {
  const ScenarioEventRecord& record = g_scenarioEvTable[event];
  std::snprintf(g_debugLine, sizeof g_debugLine, "%.*s", static_cast<int>(sizeof record.label), record.label);
}

int JumpList_Fill(plat::Window* dialog) {
  plat::ui::ListReset(dialog, kJumpListControl);
  int lines = 0;
  // The number is also the insert position, so lines must be added in order from 0.
  const auto add = [&](auto format, int n) {
    format(n);
    plat::ui::ListInsert(dialog, kJumpListControl, n, g_debugLine);
    ++lines;
  };
  switch (g_jumpListMode) {
    case kJumpListSwitches:
      plat::SetWindowTitle(dialog, "スイッチ変更・ダイアログ");
      // The first empty name ends the list even if more follow: with names at 0, 1 and 3, two
      // lines appear.
      for (int sw = 0; sw < kSwitchCount && g_switchNames[sw][0] != '\0'; ++sw) add(Watch_FormatSwitch, sw);
      break;
    case kJumpListLabels:
      plat::SetWindowTitle(dialog, "ラベルジャンプ・ダイアログ");
      for (int label = 0; label < kLabelCount && g_labelNameCol1[label][0] != '\0'; ++label) {
        add(Watch_FormatLabel, label);
      }
      break;
    default:
      plat::SetWindowTitle(dialog, "イベント・ジャンプ・ダイアログ");
      for (int event = 0; event < kScenarioEventCount && g_scenarioEvTable[event].label[0] != '\0'; ++event) {
        add(Watch_FormatEvent, event);
      }
      break;
  }
  // Set after the lines are in, since the reset at the start emptied the list.
  plat::ui::ListSetSelection(dialog, kJumpListControl, g_jumpListSel);
  return lines;
}

void JumpList_SaveSelection(plat::Window* dialog) {
  g_jumpListSel = static_cast<int16_t>(plat::ui::ListGetSelection(dialog, kJumpListControl));
}

plat::ui::DialogTemplate JumpListTemplate(const char* name, std::vector<plat::ui::ControlTemplate> buttons) {
  plat::ui::DialogTemplate dialog{name, "ﾀﾞｲｱﾛｸﾞ", 247, 205, true, std::move(buttons)};
  const plat::ui::ControlTemplate list{kJumpListControl, plat::ui::ControlKind::kListBox, "", 7, 7, 233, 170};
  // The list goes in as the third control, or last when there are fewer than two buttons: five
  // buttons put it at index 2, with three after it.
  dialog.controls.insert(dialog.controls.begin() + std::min<size_t>(2, dialog.controls.size()), list);
  return dialog;
}
