// The title and extra menus and the quit confirmation, played headless on
// the minimal folder, whose menu panels put button n of a panel at
// (20, 20 + 40 n) from its corner, 120x30.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/scene/G_Button.h"
#include "harness/harness.h"
#include "platform/headless.h"
#include "records_datafolder.h"
#include "scenario/vm/GameState.h"
#include "screens/EndConfirm.h"
#include "screens/Menu.h"
#include "screens/Screens.h"
#include "screens/TitleScreen.h"
#include "support/temp_dir.h"

namespace {

namespace h = plat::headless;

class TitleMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(recordtools::WriteMinimalDataFolder(dir.path(), &error)) << error;
    StartGame();
  }
  void StartGame() {
    game.reset();
    g_gameState = 1;  // as at program start: each game here is a new run
    game = std::make_unique<harness::Game>(dir.path());
    ASSERT_TRUE(game->Started());
    game->beforeStep = [this](int) { seen.push_back(g_gameState); };
    for (int n = 0; n < 50 && g_gameState != 5; ++n) game->Step();
    ASSERT_EQ(g_gameState, 5) << "the title menu is up";
    ASSERT_EQ(g_titleMenuIsTitle, 1);
  }
  // Clicks button n of a panel whose corner is (px, py). Buttons reach the
  // latch two steps after they are posted.
  void Click(int n, int px = 0, int py = 0) {
    h::SetCursor(px + 30, py + 25 + 40 * n);
    game->Run(2);
    h::PressButton(true);
    game->Run(2);
    seen.clear();
    h::ReleaseButton(true);
    game->Run(2);
  }
  // Whether the state was entered since the last click; the screens behind
  // the menus move on by themselves.
  bool Reached(int state) const {
    return std::find(seen.begin(), seen.end(), state) != seen.end() || g_gameState == state;
  }

  testing_support::TempDir dir;
  std::vector<int> seen;  // before the game: its shutdown steps still record
  std::unique_ptr<harness::Game> game;
};

TEST_F(TitleMenuTest, TitleButtonsLeadToTheirStates) {
  struct Case {
    int button, state;
  };
  for (const Case c : {Case{0, 13}, Case{1, 7}, Case{3, 14}}) {
    SCOPED_TRACE(c.button);
    StartGame();
    g_saveLoadReturnState = g_menuReturnState = -1;
    Click(c.button);
    EXPECT_TRUE(Reached(c.state));
    if (c.button == 1) {
      EXPECT_EQ(g_saveLoadReturnState, 3) << "the load screen returns to the title";
    }
    if (c.button == 3) {
      EXPECT_EQ(g_menuReturnState, 3) << "the config screen returns to the title";
    }
  }
}

TEST_F(TitleMenuTest, ExtraMenuButtonsAndBack) {
  const int targets[] = {18, 20, 16, 29, 33};
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    StartGame();
    Click(2);
    ASSERT_EQ(g_gameState, 5);
    ASSERT_EQ(g_titleMenuIsTitle, 0) << "the extra menu is shown";
    Click(n);
    EXPECT_TRUE(Reached(targets[n]));
  }
  StartGame();
  Click(2);
  Click(5);
  EXPECT_EQ(g_gameState, 5);
  EXPECT_EQ(g_titleMenuIsTitle, 1) << "back shows the title menu again";
}

TEST_F(TitleMenuTest, QuitConfirmationNoReturnsAndASecondRequestIsIgnored) {
  Click(4);
  ASSERT_EQ(g_gameState, 25);
  ASSERT_NE(g_endPanel, nullptr);
  G_Button* panel = g_endPanel;
  EndConfirm_Open();  // Escape again while it is open
  EXPECT_EQ(g_endPanel, panel);
  EXPECT_EQ(g_endReturnState, 5);
  Click(1, 220, 200);
  EXPECT_EQ(g_gameState, 5);
  EXPECT_EQ(g_endPanel, nullptr);
  EXPECT_FALSE(game->Ended());
  Click(0);  // the title menu still answers: new game
  EXPECT_TRUE(Reached(13));
}

TEST_F(TitleMenuTest, QuitConfirmationYesEndsTheGame) {
  Click(4);
  ASSERT_EQ(g_gameState, 25);
  Click(0, 220, 200);
  game->Run(3);
  EXPECT_TRUE(game->Ended());
}

}  // namespace
