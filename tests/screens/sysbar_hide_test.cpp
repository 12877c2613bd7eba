// Hiding the message window and the bar with a right click, and showing
// them again with the next click, in a running story.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "screens/Menu.h"
#include "screens/Screens.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;

// The front image's rows through the bar (it lies at 0,320).
std::vector<uint8_t> BarRows() {
  const auto& front = h::FrontImage();
  return std::vector<uint8_t>(front.begin() + 330 * 800 * 4, front.begin() + 340 * 800 * 4);
}

TEST(SysBarHide, RightClickHidesAndTheNextClickShowsAgain) {
  testing_support::VmGame vm("#TalkStart \"\" \"abcd\"\n#TalkEnd\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  auto& game = vm.game();
  for (int n = 0; n < 100 && !(g_waitState == 1 && g_msgWindowShown); ++n) game.Step();
  ASSERT_EQ(g_waitState, 1) << "the message waits";
  game.Run(20);
  const std::vector<uint8_t> shown = BarRows();

  h::PressButton(false);
  game.Run(2);
  h::ReleaseButton(false);
  game.Run(3);
  EXPECT_EQ(g_msgWindowShown, 0);
  EXPECT_NE(BarRows(), shown) << "window and bar are off the screen";
  EXPECT_EQ(g_waitState, 1) << "the message still waits";

  h::SetCursor(5, 5);
  h::PressButton(true);
  game.Run(2);
  h::ReleaseButton(true);
  game.Run(3);
  EXPECT_EQ(g_msgWindowShown, 1);
  EXPECT_EQ(BarRows(), shown) << "drawn again as they were";
  EXPECT_EQ(g_waitState, 1) << "the click that shows them does not advance the message";
}

TEST(SysBarHide, AMenuEnteredDuringAMessageTakesTheBarAlongAndGivesItBack) {
  testing_support::VmGame vm("#TalkStart \"\" \"abcd\"\n#TalkEnd\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  auto& game = vm.game();
  for (int n = 0; n < 100 && g_waitState != 1; ++n) game.Step();
  game.Run(20);
  const std::vector<uint8_t> shown = BarRows();

  Menu_Enter();
  EXPECT_EQ(g_menuReturnState, 0);
  EXPECT_EQ(Menu_WasInGame(), 1);
  g_gameState = 21;  // a state that draws nothing stands for the menu
  game.Run(2);
  EXPECT_NE(BarRows(), shown) << "the menu opens over the picture without window and bar";
  Menu_Leave();
  EXPECT_EQ(g_gameState, 0);
  game.Run(2);
  EXPECT_EQ(BarRows(), shown) << "back in the story, the message window is drawn again";
}

}  // namespace
