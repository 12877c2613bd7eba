// The list dialog shared by the label jump and the event jump.
#include "devtools/JumpDialog.h"

#include "devtools/JumpList.h"
#include "platform/ui.h"
#include "shell/Handles.h"
#include "shell/Input.h"

namespace {

// Runs a modal list dialog and turns its end into a line number. RunJumpDialog passes the mode and
// the remembered line to the list code through g_jumpListMode and g_jumpListSel, and reads the
// chosen line back from the latter. JumpDlgProc ends the dialog with 1 for a jump and 2 for a
// cancel.
const plat::ui::DialogTemplate& JumpTemplate() {
  using plat::ui::ControlKind;
  static const plat::ui::DialogTemplate dialog = JumpListTemplate(
      "IDD_DIALOG2", {
                         {plat::kIdOk, ControlKind::kDefaultButton, "JUMP", 121, 184, 50, 14},
                         {plat::kIdCancel, ControlKind::kButton, "ｷｬﾝｾﾙ", 190, 184, 50, 14},
                     });
  return dialog;
}

intptr_t JumpDlgProc(plat::Window* dialog, uint32_t message, plat::WParam wparam, plat::LParam) {
  if (message == plat::ui::kMsgInitDialog) {
    // An empty list closes the dialog at once as a cancel, so the caller gets -1.
    if (JumpList_Fill(dialog) == 0) plat::ui::EndDialog(dialog, 2);
    return 1;
  }
  if (message != plat::kMsgCommand) return 0;
  switch (static_cast<int>(wparam & 0xFFFF)) {
    case plat::kIdOk:
      // The list must be read before the dialog ends; a cancel skips this and keeps the remembered
      // line.
      JumpList_SaveSelection(dialog);
      plat::ui::EndDialog(dialog, 1);
      return 1;
    case plat::kIdCancel:
      plat::ui::EndDialog(dialog, 2);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

int RunJumpDialog(int mode, int* rememberedSel) {
  g_jumpListSel = static_cast<int16_t>(*rememberedSel);
  g_jumpListMode = mode;
  g_modalOpen = 1;
  const intptr_t result = plat::ui::DialogBox(g_hMainWnd, JumpTemplate(), JumpDlgProc, 0);
  g_modalOpen = 0;
  *rememberedSel = g_jumpListSel;
  return result == 1 ? g_jumpListSel : -1;
}
