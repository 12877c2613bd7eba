// The switch dialog: the value editor, the remembered line and the watch
// button, worked through scripted dialog answers.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/App.h"
#include "app/WndProc.h"
#include "devtools/DebugDialogs.h"
#include "devtools/Watch.h"
#include "platform/headless.h"
#include "scenario/store/ScenarioLoader.h"

namespace {

namespace h = plat::headless;
using Step = h::DialogStep;

class SwitchDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::Reset();
    Watch_Reset();
    g_watchWnd = nullptr;
    for (auto& name : g_switchNames) name[0] = '\0';
    for (int sw = 0; sw < 5; ++sw) {
      std::snprintf(g_switchNames[sw], kTableNameLength, "sw%d", sw);
      g_switches[sw] = sw * 10;
    }
    plat::WindowDesc desc;
    g_hMainWnd = plat::CreateMainWindow(desc);
  }
  void TearDown() override {
    h::Reset();
    g_hMainWnd = nullptr;
    Watch_Reset();
  }
};

TEST_F(SwitchDialogTest, ValueChangeReopensTheListAndTheLineIsRemembered) {
  h::QueueDialogAnswer({Step::Select(1000, 2), Step::Press(1)});
  h::QueueDialogAnswer({Step::SetText(1003, "-77"), Step::Press(1)});
  h::QueueDialogAnswer({Step::Press(1)});  // the reopened list: change again...
  h::QueueDialogAnswer({Step::SetText(1003, "abc"), Step::Press(1)});  // ...to a non-number
  h::QueueDialogAnswer({Step::Press(2)});
  ShowSwitchDialog();
  EXPECT_EQ(g_switches[2], -77);
  EXPECT_EQ(g_modalOpen, 0);
  // Dialogs are recorded as they close: the value editor before its list.
  const auto& dialogs = h::Dialogs();
  ASSERT_EQ(dialogs.size(), 5u);
  EXPECT_EQ(dialogs[0].name, "IDD_DIALOG3");
  EXPECT_EQ(dialogs[0].texts.at(1002), "sw2");
  EXPECT_EQ(dialogs[1].name, "IDD_DIALOG_SW");
  EXPECT_EQ(dialogs[1].title, "スイッチ変更・ダイアログ");
  EXPECT_EQ(dialogs[2].texts.at(1002), "sw2") << "the reopened list keeps the line";
  EXPECT_EQ(dialogs[2].texts.at(1003), "abc");
  EXPECT_EQ(dialogs[4].endCode, 2);

  // A second opening starts on the same line: watch it without selecting.
  h::QueueDialogAnswer({Step::Press(1006), Step::Press(2)});
  ShowSwitchDialog();
  EXPECT_EQ(Watch_Contains(2), 1);
  EXPECT_EQ(Watch_Contains(0), 0);
}

TEST_F(SwitchDialogTest, NoNamedSwitchClosesAtOnce) {
  g_switchNames[0][0] = '\0';
  h::QueueDialogAnswer({Step::Press(1006)});
  ShowSwitchDialog();
  ASSERT_EQ(h::Dialogs().size(), 1u);
  EXPECT_EQ(h::Dialogs()[0].endCode, 2);
  EXPECT_EQ(Watch_Contains(0), 0);
}

}  // namespace
