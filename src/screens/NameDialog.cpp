// The player-name dialog of #GetName: family and given name, both required,
// at most three full-width characters each and free of half-width symbols.
// It cannot be cancelled: Escape checks the names like OK. A replayed scene
// keeps the names the player gave in this run and does not ask again.
#include <cstring>
#include <string>

#include "platform/ui.h"
#include "platform/window.h"
#include "scenario/vm/GameState.h"
#include "screens/Screens.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/Input.h"

// Asks the player for a family and a given name in a modal dialog and leaves both in the two
// buffers here. NameDlg_Open runs the dialog, NameDlg_Proc copies the edit fields into the buffers
// on each OK or Cancel command, and CheckNames then judges those copies. A failed check puts its
// message in the hint line and the dialog stays open, so the buffers can hold rejected text until
// a later attempt passes.
char g_nameDlgFamily[64];
char g_nameDlgGiven[64];

namespace {

constexpr int kFamilyEdit = 1012, kGivenEdit = 1004, kMessageLine = 1013;
// Counted in bytes: three two-byte characters make 6, and a seventh byte fails the check.
constexpr size_t kMaxNameBytes = 6;
constexpr char kHint[] = "姓名共に全角３文字以内です";

const plat::ui::DialogTemplate& NameDialogTemplate() {
  using plat::ui::ControlKind;
  static const plat::ui::DialogTemplate dialog{
      "IDD_DIALOG_NAME",
      "名前入力",
      187,
      79,
      false,
      {
          {plat::kIdOk, ControlKind::kDefaultButton, "OK", 62, 57, 50, 14},
          {kFamilyEdit, ControlKind::kEdit, "", 15, 23, 71, 13},
          {kGivenEdit, ControlKind::kEdit, "", 91, 23, 71, 13},
          {-1, ControlKind::kStatic, "姓：", 17, 7, 65, 11},
          {-1, ControlKind::kStatic, "名：", 93, 7, 66, 10},
          {kMessageLine, ControlKind::kStatic, kHint, 16, 43, 144, 11},
      }};
  return dialog;
}

// The message of the first check the names fail; null when they pass.
const char* CheckNames() {
  const size_t family = std::strlen(g_nameDlgFamily);
  const size_t given = std::strlen(g_nameDlgGiven);
  if (family == 0) return "姓が未入力です";
  if (family > kMaxNameBytes) return "姓が全角３文字以上です";
  if (given == 0) return "名が未入力です";
  if (given > kMaxNameBytes) return "名が全角３文字以上です";
  if (NameDlg_HasHalfWidthSymbol(g_nameDlgFamily)) return "姓に半角記号が含まれています";
  if (NameDlg_HasHalfWidthSymbol(g_nameDlgGiven)) return "名に半角記号が含まれています";
  return nullptr;
}

}  // namespace

// Steps by whole characters, so that a trail byte such as 0x5C, which lies in the 91 to 96 range,
// is not taken for a symbol. A lead byte right before the terminator advances one byte only, which
// keeps the walk from jumping over the end.
int NameDlg_HasHalfWidthSymbol(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
    const int c = *p;
    if (c & 0x80) {
      const int low = c & 0x7F;
      // Half-width katakana take one byte; a lead byte takes its trail byte.
      p += (low >= 33 && low <= 95) || p[1] == 0 ? 1 : 2;
      continue;
    }
    if ((c >= 33 && c <= 46) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126)) return 1;
    ++p;
  }
  return 0;
}

intptr_t NameDlg_Proc(plat::Window* dialog, uint32_t message, plat::WParam wparam, plat::LParam) {
  if (message == plat::ui::kMsgInitDialog) {
    plat::ui::SetItemText(dialog, kMessageLine, kHint);
    plat::ui::CenterDialog(dialog);
    return 1;
  }
  if (message != plat::kMsgCommand) return 0;
  // The low 16 bits carry the control's identifier; commands from the edit fields are dropped by
  // the next test.
  const int id = static_cast<int>(wparam & 0xFFFF);
  if (id != plat::kIdOk && id != plat::kIdCancel) return 0;
  SjisCopy(g_nameDlgFamily, sizeof g_nameDlgFamily, plat::ui::GetItemText(dialog, kFamilyEdit).c_str());
  SjisCopy(g_nameDlgGiven, sizeof g_nameDlgGiven, plat::ui::GetItemText(dialog, kGivenEdit).c_str());
  if (const char* failure = CheckNames()) {
    plat::ui::SetItemText(dialog, kMessageLine, failure);
  } else {
    plat::ui::EndDialog(dialog, 1);
  }
  return 0;
}

int NameDlg_Open() {
  if (g_gameState == kStateReplay && g_nameDlgFamily[0] != 0 && g_nameDlgGiven[0] != 0) return 1;
  g_modalOpen = 1;
  RemoveSysKeyHook(g_hMainWnd);
  const intptr_t result = plat::ui::DialogBox(g_hMainWnd, NameDialogTemplate(), NameDlg_Proc, 0);
  InstallSysKeyHook(g_hMainWnd);
  g_modalOpen = 0;
  return result == 1 ? 1 : 0;
}
