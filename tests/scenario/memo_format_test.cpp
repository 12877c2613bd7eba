// The memo texts built by #Memo from their templates, and the memo overlay
// that holds the script until the click after its opening frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/Script.h"
#include "shell/StateBlock.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;
namespace h = plat::headless;

TEST(MemoFormat, FillsTheClockAndLineBreaks) {
  struct Case {
    int minutes;
    std::string templ, expected;
  };
  const Case cases[] = {
      {1565, "Day %D %H:%M", "Day 1 2:5"},
      {1565, "%d/%h/%m", "1/2/5"},
      {0, "a\\nb", "a\nb"},
      {0, "a%Xb", "ab"},
      {0, "ab%", "ab"},
      {0, "\\x", "\\x"},
      {0, "\x82\xA0%M", "\x82\xA0" "0"},
      {0, "a\x82", "a"},  // a lead byte without its trail byte ends the text
  };
  for (const Case& c : cases) {
    g_memoMinutes = c.minutes;
    MemoFormat(1, c.templ.c_str());
    EXPECT_EQ(std::string(g_memoText[1]), c.expected) << c.templ;
  }
}

TEST(MemoFormat, KeepsAtMost259Bytes) {
  g_memoMinutes = 99999999;
  MemoFormat(2, std::string(300, 'x').c_str());
  EXPECT_EQ(std::string(g_memoText[2]), std::string(259, 'x'));
  // Numbers longer than the room left are cut at the end of the memo.
  std::string templ;
  for (int k = 0; k < 80; ++k) templ += "%D";  // 80 steps of five digits
  MemoFormat(0, templ.c_str());
  EXPECT_EQ(std::string(g_memoText[0]).size(), 259u);
}

TEST(MemoCommands, MemoAndMemoTimeBuildTheMemoInTheScript) {
  VmGame vm("#MemoTime 61\n#Memo 2 \"%H:%M\"\n#SwVar 1 1\n#Memo 3 \"x\"\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Step();
  EXPECT_EQ(g_switches[1], 1);
  EXPECT_STREQ(g_memoText[2], "1:1");
  ASSERT_FALSE(h::Boxes().empty()) << "memo 3 does not exist";
  EXPECT_EQ(h::Boxes().back().caption, kScriptErrorCaption);
  vm.game().Run(3);
  EXPECT_TRUE(vm.game().Ended());
}

TEST(MemoOverlay, ClosesOnTheClickAfterItsOpeningFrame) {
  VmGame vm("#Wait 2\n#SwVar 1 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Step();
  MemoOpen(1);
  EXPECT_EQ(g_waitState, 15);
  EXPECT_EQ(g_memoSavedWait, 0);
  EXPECT_EQ(g_msgShown, 0);
  vm.game().Run(20);
  EXPECT_EQ(g_switches[1], 0) << "the script waits while the overlay is open";
  h::PressButton(false);
  vm.game().Run(2);
  h::ReleaseButton(false);
  vm.game().Run(4);
  EXPECT_EQ(g_msgShown, 1);
  EXPECT_NE(g_waitState, 15);
  vm.game().Run(5);
  EXPECT_EQ(g_switches[1], 1);
}

TEST(MemoOverlay, OpenedAgainWhileOpenStillReturnsToTheMessage) {
  VmGame vm("#TalkStart \"\" \"a\"\n#TalkEnd\n#SwVar 1 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Run(3);
  ASSERT_EQ(g_waitState, 1);
  MemoOpen(1);
  vm.game().Run(2);
  MemoOpen(1);  // the command again, on a later frame
  EXPECT_EQ(g_memoSavedWait, 1);
  vm.game().Click(400, 300);
  EXPECT_EQ(g_waitState, 1) << "back to the message";
  vm.game().Click(400, 300);
  vm.game().Run(3);
  EXPECT_EQ(g_switches[1], 1);
}

}  // namespace
