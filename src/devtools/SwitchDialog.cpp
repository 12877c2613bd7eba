// The switch dialog: every named switch with its value, a value editor and
// a button that puts the selected switch on the watch list.
#include <cstdio>

#include "devtools/DebugDialogs.h"
#include "devtools/JumpList.h"
#include "devtools/Watch.h"
#include "platform/ui.h"
#include "scenario/store/ScenarioLoader.h"
#include "shell/Handles.h"
#include "shell/Input.h"

namespace {

constexpr int kWatchButton = 1006, kNameText = 1002, kValueEdit = 1003;
int s_rememberedSel;

// The template is built on the first call and kept for the life of the program, so the reference
// stays valid each time ShowSwitchDialog reopens the list.
const plat::ui::DialogTemplate& SwitchListTemplate() {
  using plat::ui::ControlKind;
  static const plat::ui::DialogTemplate dialog = JumpListTemplate(
      "IDD_DIALOG_SW", {
                           {plat::kIdOk, ControlKind::kDefaultButton, "値変更", 129, 184, 50, 14},
                           {plat::kIdCancel, ControlKind::kButton, "閉じる", 190, 184, 50, 14},
                           {kWatchButton, ControlKind::kButton, "監視する", 7, 184, 50, 14},
                       });
  return dialog;
}

const plat::ui::DialogTemplate& SwitchValueTemplate() {
  using plat::ui::ControlKind;
  static const plat::ui::DialogTemplate dialog{
      "IDD_DIALOG3",
      "スイッチ設定ダイアログ",
      159,
      85,
      true,
      {
          {plat::kIdOk, ControlKind::kDefaultButton, "OK", 99, 33, 50, 14},
          {plat::kIdCancel, ControlKind::kButton, "ｷｬﾝｾﾙ", 98, 57, 50, 14},
          {kNameText, ControlKind::kStatic, "Static", 18, 36, 76, 8},
          {-1, ControlKind::kStatic, "変数名", 18, 19, 58, 8},
          {kValueEdit, ControlKind::kEdit, "", 15, 55, 40, 14},
      }};
  return dialog;
}

// The switch on the saved line; -1 when no line is selected, so that a
// remembered line past the end of a shorter list changes nothing.
int SelectedSwitch() {
  // Both bounds matter: the result is used directly as an index into g_switches and g_switchNames.
  return g_jumpListSel >= 0 && g_jumpListSel < kSwitchCount ? g_jumpListSel : -1;
}

// Works on the line saved in g_jumpListSel and looks the switch up again on each message.
// SwitchDlgProc must therefore save the selection and check that SelectedSwitch() is not negative
// before it opens this box, because the index is not checked again here.
intptr_t SwitchValueDlgProc(plat::Window* dialog, uint32_t message, plat::WParam wparam, plat::LParam) {
  const int sw = SelectedSwitch();
  if (message == plat::ui::kMsgInitDialog) {
    char value[16];
    std::snprintf(value, sizeof value, "%d", static_cast<int>(g_switches[sw]));
    char name[kTableNameLength + 1];
    // The precision stops the copy at kTableNameLength characters even if the name has no NUL
    // within them, and the extra byte of the buffer holds the terminator.
    std::snprintf(name, sizeof name, "%.*s", kTableNameLength, g_switchNames[sw]);
    plat::ui::SetItemText(dialog, kNameText, name);
    plat::ui::SetItemText(dialog, kValueEdit, value);
    return 1;
  }
  if (message != plat::kMsgCommand) return 0;
  const int id = static_cast<int>(wparam & 0xFFFF);
  if (id == plat::kIdOk) {
    int value = 0;
    // If the edit field yields no number, the switch keeps its value and nobody is notified, but
    // the box closes all the same.
    if (plat::ui::GetItemInt(dialog, kValueEdit, &value)) {
      g_switches[sw] = value;
      NotifySwitchChanged(sw);
    }
    plat::ui::EndDialog(dialog, 1);
    return 1;
  }
  if (id == plat::kIdCancel) {
    plat::ui::EndDialog(dialog, 2);
    return 1;
  }
  return 0;
}

// The result tells ShowSwitchDialog what to do next: 1 opens the list again, 2 leaves it.
intptr_t SwitchDlgProc(plat::Window* dialog, uint32_t message, plat::WParam wparam, plat::LParam) {
  if (message == plat::ui::kMsgInitDialog) {
    // An empty list ends with 2, since a result of 1 would make the loop reopen it forever.
    if (JumpList_Fill(dialog) == 0) plat::ui::EndDialog(dialog, 2);
    return 1;
  }
  if (message != plat::kMsgCommand) return 0;
  switch (static_cast<int>(wparam & 0xFFFF)) {
    case plat::kIdOk:
      JumpList_SaveSelection(dialog);
      if (SelectedSwitch() >= 0) plat::ui::DialogBox(dialog, SwitchValueTemplate(), SwitchValueDlgProc, 0);
      // Ends with 1 whether the value box was confirmed, cancelled or not opened at all. The list
      // then comes back freshly filled, so a changed value shows.
      plat::ui::EndDialog(dialog, 1);
      return 1;
    case plat::kIdCancel:
      plat::ui::EndDialog(dialog, 2);
      return 1;
    case kWatchButton:
      // The list stays open here, so several switches can be put on the watch list in a row.
      JumpList_SaveSelection(dialog);
      if (SelectedSwitch() >= 0) Watch_AddNotify(SelectedSwitch());
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void ShowSwitchDialog() {
  // Selection and mode must be set before the first DialogBox, because JumpList_Fill reads both
  // while the dialog initialises.
  g_jumpListSel = static_cast<int16_t>(s_rememberedSel);
  g_jumpListMode = kJumpListSwitches;
  g_modalOpen = 1;
  while (plat::ui::DialogBox(g_hMainWnd, SwitchListTemplate(), SwitchDlgProc, 0) == 1) {
  }
  g_modalOpen = 0;
  // Cancel does not save the selection, so the line remembered is the one last stored for the
  // value change or watch button.
  s_rememberedSel = g_jumpListSel;
}
