// Dialogs of the UI facet on the headless backend: the controls' calls, the
// scripted answers and records, nesting, and a modeless dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/ui.h"

namespace {

namespace h = plat::headless;
namespace ui = plat::ui;

// Button ids 1 and 2 equal plat::kIdOk and plat::kIdCancel, so a press and the Escape of an
// unscripted run reach the procedure as the same commands.
const ui::DialogTemplate kSwitches{"IDD_DIALOG_SW",
                                   "ﾀﾞｲｱﾛｸﾞ",
                                   247,
                                   205,
                                   true,
                                   {{1, ui::ControlKind::kDefaultButton, "値変更", 129, 184, 50, 14},
                                    {2, ui::ControlKind::kButton, "閉じる", 190, 184, 50, 14},
                                    {1000, ui::ControlKind::kListBox, "", 7, 7, 233, 170}}};
const ui::DialogTemplate kValue{"IDD_DIALOG3",
                                "スイッチ設定ダイアログ",
                                159,
                                85,
                                true,
                                {{1, ui::ControlKind::kDefaultButton, "OK", 99, 33, 50, 14},
                                 {2, ui::ControlKind::kButton, "ｷｬﾝｾﾙ", 98, 57, 50, 14},
                                 {1003, ui::ControlKind::kEdit, "", 15, 55, 40, 14}}};

// What the procedures saw.
std::vector<std::string> g_log;
// The last number ValueProc read on OK. It outlives the dialog, so a test that checks for a
// refused text must reset it first.
int g_valueRead = 0;

// The creation parameter arrives as lparam of the init message and becomes the field's first text.
// The field is read only on OK, and a text that is no number is logged. The dialog ends on
// whatever command comes, with the command's id as its result.
intptr_t ValueProc(plat::Window* dialog, uint32_t message, plat::WParam wparam, plat::LParam lparam) {
  if (message == ui::kMsgInitDialog) ui::SetItemText(dialog, 1003, std::to_string(lparam).c_str());
  if (message == plat::kMsgCommand) {
    const int id = plat::LowWord(wparam);
    if (id == plat::kIdOk && !ui::GetItemInt(dialog, 1003, &g_valueRead)) g_log.push_back("not a number");
    ui::EndDialog(dialog, id);
  }
  return 0;
}

intptr_t SwitchProc(plat::Window* dialog, uint32_t message, plat::WParam wparam, plat::LParam) {
  if (message == ui::kMsgInitDialog) {
    plat::SetWindowTitle(dialog, "スイッチ変更・ダイアログ");
    for (int i = 0; i < 3; ++i) ui::ListInsert(dialog, 1000, i, ("line " + std::to_string(i)).c_str());
    ui::ListSetSelection(dialog, 1000, 1);
  } else if (message == plat::kMsgCommand) {
    const int id = plat::LowWord(wparam);
    g_log.push_back("command " + std::to_string(id) + " line " + std::to_string(ui::ListGetSelection(dialog, 1000)));
    // The value editor opens over this dialog.
    if (id == 1) g_log.push_back("value " + std::to_string(ui::DialogBox(dialog, kValue, ValueProc, 5)));
    // Reached for id 1 only after the nested DialogBox has returned, which is why the inner
    // dialog's record comes first.
    if (id == 1 || id == 2) ui::EndDialog(dialog, id);
  }
  return 0;
}

// Ignores every message and never calls EndDialog, so the backend has to give the dialog up
// itself.
intptr_t Stubborn(plat::Window*, uint32_t, plat::WParam, plat::LParam) { return 0; }

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::Reset();
    g_log.clear();
    plat::WindowDesc desc;
    owner = plat::CreateMainWindow(desc);
  }
  void TearDown() override { h::Reset(); }
  plat::Window* owner = nullptr;
};

TEST_F(DialogTest, TheScriptedPlayerWorksTheControlsAndNestedDialogs) {
  h::QueueDialogAnswer({h::DialogStep::Select(1000, 2), h::DialogStep::Press(1)});
  h::QueueDialogAnswer({h::DialogStep::SetText(1003, "-42"), h::DialogStep::Press(plat::kIdOk)});
  EXPECT_EQ(ui::DialogBox(owner, kSwitches, SwitchProc, 0), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"command 1 line 2", "value 1"}));
  EXPECT_EQ(g_valueRead, -42);
  ASSERT_EQ(h::Dialogs().size(), 2u);
  EXPECT_EQ(h::Dialogs()[0].name, "IDD_DIALOG3") << "the inner one ends first";
  EXPECT_EQ(h::Dialogs()[0].texts.at(1003), "-42");
  EXPECT_EQ(h::Dialogs()[1].name, "IDD_DIALOG_SW");
  EXPECT_EQ(h::Dialogs()[1].title, "スイッチ変更・ダイアログ");
  EXPECT_EQ(h::Dialogs()[1].endCode, 1);
}

TEST_F(DialogTest, AnUnscriptedDialogGetsEscapeAndOneThatStaysOpenIsGivenUp) {
  EXPECT_EQ(ui::DialogBox(owner, kSwitches, SwitchProc, 0), 2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"command 2 line 1"}));
  EXPECT_EQ(ui::DialogBox(owner, kValue, Stubborn, 0), -1);
  EXPECT_EQ(h::Dialogs().back().endCode, -1);
  EXPECT_EQ(ui::DialogBox(nullptr, kValue, ValueProc, 0), 2) << "a dialog without an owner runs too";
}

// One sign and surrounding spaces are accepted, as is the whole 32-bit range; 2147483648 is one
// too many. A hex prefix, trailing letters and full-width digits are refused.
TEST_F(DialogTest, ItemNumbers) {
  const struct {
    const char* text;
    bool valid;
    int value;
  } cases[] = {{"12", true, 12},          {" -7 ", true, -7},       {"+5", true, 5},
               {"-2147483648", true, INT32_MIN}, {"2147483647", true, INT32_MAX}, {"2147483648", false, 0},
               {"", false, 0},            {"  ", false, 0},         {"1a", false, 0},
               {"-", false, 0},           {"0x10", false, 0},       {"１２", false, 0}};
  for (const auto& c : cases) {
    // Each run uses up one answer, so it is queued anew per case. SetText is needed for the empty
    // text too: the parameter 0 has put "0" in the field, which would count as valid.
    h::QueueDialogAnswer({h::DialogStep::SetText(1003, c.text), h::DialogStep::Press(plat::kIdOk)});
    g_log.clear();
    g_valueRead = 0;
    ui::DialogBox(owner, kValue, ValueProc, 0);
    EXPECT_EQ(g_log.empty(), c.valid) << c.text;
    EXPECT_EQ(g_valueRead, c.value) << c.text;
  }
}

// Runs all its checks inside the init message and ends the dialog there, so no scripted answer is
// needed. Index -1 is taken on the empty list and 99 beyond the end, which makes three lines
// before "c" goes in at 2. That moves the selection from 2 to 3, the last of four lines.
intptr_t ListProc(plat::Window* dialog, uint32_t message, plat::WParam, plat::LParam) {
  if (message != ui::kMsgInitDialog) return 0;
  ui::ListInsert(dialog, 1000, -1, "b");
  ui::ListInsert(dialog, 1000, 0, "a");
  ui::ListInsert(dialog, 1000, 99, "d");
  ui::ListSetSelection(dialog, 1000, 2);
  ui::ListInsert(dialog, 1000, 2, "c");  // before the selected line, which moves down
  g_log.push_back("count " + std::to_string(ui::ListCount(dialog, 1000)) + " sel " +
                  std::to_string(ui::ListGetSelection(dialog, 1000)));
  // Four lines have the indexes 0 to 3, so 4 is just past the end and leaves nothing selected.
  ui::ListSetSelection(dialog, 1000, 4);
  g_log.push_back("past the end " + std::to_string(ui::ListGetSelection(dialog, 1000)));
  // Selects a real line first; otherwise the selection would already be -1 and the reset would
  // prove nothing about it.
  ui::ListSetSelection(dialog, 1000, 1);
  ui::ListReset(dialog, 1000);
  g_log.push_back("reset " + std::to_string(ui::ListCount(dialog, 1000)) + " " +
                  std::to_string(ui::ListGetSelection(dialog, 1000)));
  ui::ListInsert(dialog, 1003, 0, "x");  // not a list: nothing
  g_log.push_back("edit " + ui::GetItemText(dialog, 1003) + "|" + ui::GetItemText(dialog, 7777) + "|");
  ui::EndDialog(dialog, 1);
  return 0;
}

TEST_F(DialogTest, ListLines) {
  const ui::DialogTemplate both{"T", "t", 10, 10, true,
                                {{1000, ui::ControlKind::kListBox, "", 0, 0, 1, 1},
                                 {1003, ui::ControlKind::kEdit, "e", 0, 0, 1, 1}}};
  EXPECT_EQ(ui::DialogBox(owner, both, ListProc, 0), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"count 4 sel 3", "past the end -1", "reset 0 -1", "edit e||"}));
}

// A modeless dialog is closed with DestroyWindow, not EndDialog. The destroy message comes back to
// this same procedure, which logs it.
intptr_t WatchProc(plat::Window* dialog, uint32_t message, plat::WParam wparam, plat::LParam) {
  if (message == plat::kMsgCommand) {
    g_log.push_back("command " + std::to_string(plat::LowWord(wparam)));
    if (plat::LowWord(wparam) == plat::kIdCancel) plat::DestroyWindow(dialog);
  }
  if (message == plat::kMsgDestroy) g_log.push_back("destroyed");
  return 0;
}

TEST_F(DialogTest, AModelessDialogTakesPostedCommandsUntilDestroyed) {
  const ui::DialogTemplate watch{"IDD_DIALOG_MOD", "ﾀﾞｲｱﾛｸﾞ", 151, 189, true, {}};
  plat::Window* w = ui::CreateModelessDialog(owner, watch, WatchProc, 0);
  ASSERT_NE(w, nullptr);
  // Posting only queues: the procedure sees nothing until the loop below dispatches. The cancel
  // destroys the window in between, so the second 9999 must leave no entry in the log.
  plat::PostMessage(w, plat::kMsgCommand, 9999, 0);
  plat::PostMessage(w, plat::kMsgCommand, plat::kIdCancel, 0);
  plat::PostMessage(w, plat::kMsgCommand, 9999, 0);  // gone by then
  plat::Message m;
  while (plat::PeekMessage(&m, true)) plat::DispatchMessage(m);
  EXPECT_EQ(g_log, (std::vector<std::string>{"command 9999", "command 2", "destroyed"}));
  EXPECT_FALSE(plat::IsWindowAlive(w));
  EXPECT_TRUE(h::Dialogs().empty()) << "modeless dialogs are not modal runs";
}

}  // namespace
