// The game-state machine: the road from the start through the title script
// to a new game, the script states, and what clicks and Ctrl ask of the
// system bar.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "screens/Screens.h"
#include "shell/Input.h"
#include "shell/StateBlock.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;
namespace h = plat::headless;

// The title script counts its runs in switch 1 (each run loads its own switches).
const char* const kTitle = "#SwAdd 1 1\n#End\n";

// Each state change is checked at its own tick: state 1 lasts until the title script is loaded,
// state 2 holds it loaded but not run, and a single further tick runs both #SwAdd and #End, which
// leads to state 3.
TEST(GameStates, TheStartLoadsTheTitleScriptRunsItAndOpensTheTitleMenu) {
  VmGame vm("#SwVar 9 1\n#End\n", kTitle);
  ASSERT_TRUE(vm.game().Started());
  EXPECT_EQ(g_gameState, 1);
  while (g_gameState == 1) vm.game().Step();
  EXPECT_EQ(g_gameState, 2);
  EXPECT_EQ(std::string(g_scenarioName), "title\\title");
  EXPECT_EQ(g_switches[1], 0) << "loaded, not run yet";
  vm.game().Step();
  EXPECT_EQ(g_switches[1], 1);
  EXPECT_EQ(g_gameState, 3) << "its #End opens the title menu";
  EXPECT_EQ(g_scriptActive, 0);
}

// #Wait 3 splits the story over several ticks, so the first tick can be seen to set switch 9 while
// the script is still active.
TEST(GameStates, ANewGameRunsTheStoryWhoseEndReturnsToTheTitleScript) {
  VmGame vm("#SwVar 9 1\n#Wait 3\n#End\n", kTitle);
  ASSERT_TRUE(vm.StartStory());
  EXPECT_EQ(std::string(g_scenarioName), "story");
  EXPECT_EQ(g_waitState, 0);
  EXPECT_EQ(g_msgShown, 0);
  vm.game().Step();
  EXPECT_EQ(g_switches[9], 1);
  EXPECT_EQ(g_scriptActive, 1);
  vm.RunStory();
  EXPECT_EQ(g_gameState, 1);
  EXPECT_EQ(g_scriptActive, 0);
  // One tick loads the title script (state 1 to 2) and the next runs it (2 to 3), so two are
  // enough here.
  vm.game().Run(2);
  EXPECT_EQ(g_gameState, 3);
  EXPECT_EQ(g_switches[1], 1) << "the title script ran again";
}

// In state 23, #End does not leave the script: the next tick goes on behind it. #SwAdd counts that
// second part, so 1 after three ticks means it ran once, and #Wait 1000 keeps the code from
// running off its end.
TEST(GameStates, AReplayThatEndsStaysInItsState) {
  VmGame vm("#SwVar 9 1\n#End\n#SwAdd 8 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  g_gameState = 23;
  vm.game().Run(3);
  EXPECT_EQ(g_switches[9], 1);
  EXPECT_EQ(g_switches[8], 1) << "#End only ended the tick";
  EXPECT_EQ(g_gameState, 23);
  EXPECT_EQ(g_scriptActive, 1);
  EXPECT_TRUE(h::Boxes().empty());
}

TEST(GameStates, StatesWithoutAHandlerDoNothing) {
  VmGame vm("#End\n");
  ASSERT_TRUE(vm.StartStory());
  for (int state : {6, 9, 10, 21, 24, 35, -1}) {
    g_gameState = state;
    vm.game().Run(2);
    EXPECT_EQ(g_gameState, state);
  }
}

// With no choice open, a click asks for both modes to end and Ctrl for skip alone. Wait states 2
// and 15 hold back both requests, while 11 lets the click through.
TEST(GameStates, ClicksAndCtrlAskTheBarToEndSkipAndAutoUnlessAChoiceWaits) {
  VmGame vm("#Wait 100000\n");
  ASSERT_TRUE(vm.StartStory());
  const struct {
    int waitState;
    bool click, ctrl;
    int skipOff, autoOff;
  } cases[] = {
      {0, true, false, 1, 1}, {0, false, true, 1, 0}, {0, false, false, 0, 0},
      {2, true, true, 0, 0},  {15, true, false, 0, 0}, {11, true, false, 1, 1},
  };
  for (const auto& c : cases) {
    g_skipMode = 1;
    g_autoMode = 1;
    // Cleared for each row, or the skip request of the Ctrl row could pass for one made by the
    // idle row after it.
    g_reqSkipOff = g_reqAutoOff = 0;
    g_waitState = c.waitState;
    g_mouseLReleased = c.click;
    g_keyCtrl = c.ctrl;
    GameStateStep();
    EXPECT_EQ(g_reqSkipOff, c.skipOff) << "wait " << c.waitState << " click " << c.click << " ctrl " << c.ctrl;
    EXPECT_EQ(g_reqAutoOff, c.autoOff) << "wait " << c.waitState << " click " << c.click << " ctrl " << c.ctrl;
  }
  // These are globals, so they are put back for the tests that run later in the same process.
  g_mouseLReleased = 0;
  g_keyCtrl = 0;
  g_skipMode = g_autoMode = 0;
}

}  // namespace
