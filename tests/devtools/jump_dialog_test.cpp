// The label jump dialog: the chosen label continues the script, a cancel or
// an empty list changes nothing.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/App.h"
#include "app/WndProc.h"
#include "devtools/DebugDialogs.h"
#include "platform/headless.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/Script.h"

namespace {

namespace h = plat::headless;
using Step = h::DialogStep;

// Starts each test in a waiting script (wait state 3) at the start of its code, with labels L0, L1
// and L2 at offsets 10, 20 and 30, so that a jump shows in both g_waitState and g_scriptPc.
class LabelJumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::Reset();
    for (auto& name : g_labelNameCol1) name[0] = '\0';
    for (int label = 0; label < 3; ++label) {
      std::snprintf(g_labelNameCol1[label], kTableNameLength, "L%d", label);
      g_labelOffsets[label] = 10 * (label + 1);
    }
    g_labelCount = 3;
    g_scriptCodeSize = 100;
    g_scriptPc = g_scriptCode;
    g_waitState = 3;
    plat::WindowDesc desc;
    g_hMainWnd = plat::CreateMainWindow(desc);
  }
  void TearDown() override {
    h::Reset();
    g_hMainWnd = nullptr;
  }
};

TEST_F(LabelJumpTest, JumpEndsTheWaitAndMovesToTheLabel) {
  h::QueueDialogAnswer({Step::Select(1000, 1), Step::Press(1)});
  EXPECT_EQ(ShowLabelJumpDialog(), 1);
  EXPECT_EQ(g_waitState, 0);
  EXPECT_EQ(g_scriptPc, g_scriptCode + 20);
  EXPECT_EQ(g_modalOpen, 0);
  ASSERT_EQ(h::Dialogs().size(), 1u);
  EXPECT_EQ(h::Dialogs()[0].name, "IDD_DIALOG2");
  EXPECT_EQ(h::Dialogs()[0].title, "ラベルジャンプ・ダイアログ");
}

TEST_F(LabelJumpTest, CancelOrEmptyListDoesNotJump) {
  h::QueueDialogAnswer({Step::Select(1000, 2), Step::Press(2)});
  EXPECT_EQ(ShowLabelJumpDialog(), 0);
  // Blanking the first name alone is enough to empty the list: L1 and L2 keep their names, yet
  // pressing the jump button returns 0.
  g_labelNameCol1[0][0] = '\0';
  h::QueueDialogAnswer({Step::Press(1)});
  EXPECT_EQ(ShowLabelJumpDialog(), 0);
  // Checked once after both attempts, since neither may touch the script.
  EXPECT_EQ(g_waitState, 3);
  EXPECT_EQ(g_scriptPc, g_scriptCode);
}

}  // namespace
