// Debug mode: watched switches reported before the next command of the
// story, and #BreakSw's list.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "platform/headless.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;
namespace h = plat::headless;

// Only love is watched, so the change of trust must stay silent. Switch 3 shows that the story
// went on after the report, and #Wait keeps it from ending.
const char* const kWatchStory =
    ".switch 1 love\n"
    ".switch 2 trust\n"
    "#WatchSw love\n"
    "#SwVar love 5\n"
    "#SwVar trust 1\n"
    "#SwVar 3 1\n"
    "#Wait 1000\n";

TEST(VmDebug, AWatchedSwitchThatChangedIsReportedOnceBeforeTheNextCommand) {
  VmGame vm(kWatchStory);
  ASSERT_TRUE(vm.StartStory());
  g_debugMode = 1;
  vm.game().Run(3);
  // Switched off before the first ASSERT, which leaves the test when it fails and would otherwise
  // pass debug mode on to later tests.
  g_debugMode = 0;
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "WatchSw 変数の変化");
  EXPECT_EQ(h::Boxes()[0].text, "変数[ love ]   [ 0 ] --> [ 5 ]");
  // The mask keeps only the icon bits, so the kind of buttons does not matter here.
  EXPECT_EQ(h::Boxes()[0].flags & 0xF0, plat::kBoxIconError);
  EXPECT_EQ(g_switches[3], 1);
}

TEST(VmDebug, NoChangeBoxesOutsideTheStoryOrDebugMode) {
  {
    VmGame vm(kWatchStory);
    ASSERT_TRUE(vm.StartStory());
    vm.game().Run(3);
    EXPECT_TRUE(h::Boxes().empty()) << "not in debug mode";
  }
  {
    VmGame vm(kWatchStory);
    ASSERT_TRUE(vm.StartStory());
    g_debugMode = 1;
    // Set after StartStory, so the loaded story runs in the replay state; there even debug mode
    // reports no change.
    g_gameState = 23;  // an event replay
    vm.game().Run(3);
    g_debugMode = 0;
    EXPECT_TRUE(h::Boxes().empty());
    EXPECT_EQ(g_switches[3], 1);
  }
}

// Names and plain numbers may be mixed: the final 2 is the number of trust, so that switch is
// listed twice, both times by name.
TEST(VmDebug, BreakSwListsNamesAndValuesOnlyInDebugMode) {
  const std::string story =
      ".switch 1 love\n.switch 2 trust\n#SwVar love 5\n#SwVar trust -2\n#BreakSw love trust 4000 2\n#SwVar 3 1\n#End\n";
  {
    VmGame vm(story);
    ASSERT_TRUE(vm.StartStory());
    g_debugMode = 1;
    vm.RunStory();
    g_debugMode = 0;
    ASSERT_EQ(h::Boxes().size(), 1u);
    EXPECT_EQ(h::Boxes()[0].caption, "BreakSw スイッチリスト");
    EXPECT_EQ(h::Boxes()[0].text, "\nSW[love]=5\nSW[trust]=-2\nSW[trust]=-2") << "an unknown switch is left out";
    EXPECT_EQ(g_switches[3], 1);
  }
  {
    // Without debug mode no list is shown, but the operands must still be read past for #SwVar 3 1
    // to be found.
    VmGame vm(story);
    ASSERT_TRUE(vm.StartStory());
    vm.RunStory();
    EXPECT_TRUE(h::Boxes().empty());
    EXPECT_EQ(g_switches[3], 1) << "the operands were consumed";
  }
}

}  // namespace
