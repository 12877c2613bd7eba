// Waits and timers in ticks of the game: #Wait, #WaitTimer, the #MI/#MO
// level waits, #Skip after a wait, and the choice wait's return to the title.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "screens/Screens.h"
#include "shell/StateBlock.h"
#include "shell/Timer.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;
namespace h = plat::headless;

// Steps until switch sw is set (at most limit); the steps taken.
int StepsUntilSet(VmGame& vm, int sw, int limit = 100) {
  // The switch and the limit are looked at before each step, so a switch that is already set gives
  // 0, and one that is never set gives the limit. A step that reports the end of the game is not
  // counted.
  int steps = 0;
  while (g_switches[sw] == 0 && steps < limit && vm.game().Step()) ++steps;
  return steps;
}

TEST(VmWait, WaitHoldsTheGameForItsTicks) {
  VmGame vm("#SwVar 1 1\n#Wait 5\n#SwVar 2 1\n#Wait 0\n#SwVar 3 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  // The first tick runs the script as far as #Wait 5, so the count below starts with the wait
  // already in force.
  vm.game().Step();
  ASSERT_EQ(g_switches[1], 1);
  EXPECT_EQ(StepsUntilSet(vm, 2), 5);
  EXPECT_EQ(StepsUntilSet(vm, 3), 1) << "#Wait 0 still ends the tick";
}

TEST(VmWait, WaitTimerWaitsForTheScriptTimerWithoutPresenting) {
  VmGame vm("#ResetTimer 0\n#WaitTimer 10\n#SwVar 2 1\n#Wait 1\n#ResetTimer 50\n#WaitTimer 40\n#SwVar 3 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Step();
  // Taken after the tick that started the wait, so that only the ticks of the wait itself are
  // compared.
  const int presents = h::PresentCount();
  EXPECT_EQ(StepsUntilSet(vm, 2), 10);
  EXPECT_EQ(h::PresentCount(), presents + 1) << "only the tick that ended the wait presents";
  EXPECT_EQ(StepsUntilSet(vm, 3), 2) << "#Wait 1, then a target already passed ends the wait at its first frame";
  // The timer was set to 50 and has counted one tick since.
  EXPECT_EQ(g_scriptTimer.load(), 51);
}

TEST(VmWait, MiStepsItsLevelOnePauseAtATime) {
  // Level 5, 3, 1 with a 10-tick pause after each step; the script goes on
  // in the tick of the third step, and one more pause follows.
  VmGame vm("#MI 5 2 10 0 0 0\n#SwVar 2 1\n#SwVar 3 1\n#ResetTimer 0\n#WaitTimer 100000\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Step();
  EXPECT_EQ(g_waitState, 9);
  // The level steps fall on ticks 1, 11 and 21 of this count.
  EXPECT_EQ(StepsUntilSet(vm, 2), 21);
  // The script runs on through further commands in the same tick until it meets the next wait.
  EXPECT_EQ(g_switches[3], 1);
  EXPECT_EQ(g_levelWait.level, 1);
  EXPECT_EQ(g_waitCounter.load(), 10);
}

TEST(VmWait, LevelWaitsWithoutAStepReachTheirTargetAtOnce) {
  const char* const stories[] = {"#MI 5 0 3 0 0 0\n", "#MI 5 -2 3 0 0 0\n", "#MO 9 0 3 0 0 0\n"};
  for (const char* story : stories) {
    VmGame vm(std::string(story) + "#SwVar 2 1\n#Wait 1000\n");
    ASSERT_TRUE(vm.StartStory());
    vm.game().Step();
    // A step of 0 or -2 can never bring the level to its target, so following it would use up the
    // limit of 100. The expected 4 leaves room for just one pause of 3 ticks.
    EXPECT_EQ(StepsUntilSet(vm, 2), 4) << story;
  }
}

TEST(VmWait, MoForgetsTheSavedVoiceCharacter) {
  VmGame vm("#MO 4 1 0 0 0 0\n#SwVar 2 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  // Set once the story has started but before its first tick, so that it is the command that has
  // to clear it.
  g_savedVoiceChar = 3;
  vm.game().Step();
  EXPECT_EQ(g_savedVoiceChar, -1);
  EXPECT_EQ(g_levelWait.level, 2);
  EXPECT_EQ(g_levelWait.target, 4);
  EXPECT_EQ(StepsUntilSet(vm, 2), 3);
}

TEST(VmWait, SkipSeesAClickMadeDuringTheWaitBeforeIt) {
  VmGame vm("#ResetTimer 0\n#WaitTimer 20\n#Skip 1\n#Skip 2\n#SwVar 3 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  // The click is pressed and released early in the 20-tick wait, long before #Skip 1 runs, so it
  // must be remembered until then. The first #Skip uses it up, and the second finds none.
  vm.game().Run(3);
  h::SetCursor(100, 100);
  h::PressButton(true);
  vm.game().Run(2);
  h::ReleaseButton(true);
  StepsUntilSet(vm, 3);
  EXPECT_EQ(g_switches[1], 1) << "the click of the wait";
  EXPECT_EQ(g_switches[2], 0) << "seen once";
}

TEST(VmWait, AYesOnTheTitlePanelDuringAChoiceLeavesTheScript) {
  const struct {
    int state, kind, yes, expected;
  } cases[] = {{0, 0, 1, 3}, {23, 0, 1, 20}, {0, 0, 0, 0}, {0, 3, 1, 0}};
  // One game serves all four cases, since each sets every global that the step looks at.
  VmGame vm("#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  for (const auto& c : cases) {
    g_gameState = c.state;
    g_waitState = 2;
    g_confirmPending = 1;
    g_confirmKind = c.kind;
    g_confirmYes = c.yes;
    // Called directly, so that nothing else in a game tick can change the state between the setup
    // and the checks.
    ScriptWaitStep();
    EXPECT_EQ(g_gameState, c.expected) << "state " << c.state << " kind " << c.kind << " yes " << c.yes;
    // The answer is used up in each case, even when it is no or belongs to another kind of panel.
    EXPECT_EQ(g_confirmPending, 0);
  }
}

}  // namespace
