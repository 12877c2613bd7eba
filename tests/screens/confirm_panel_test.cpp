// The yes/no panel: modal by state, it gives back the state it interrupted
// and leaves its answer for the opener.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "platform/headless.h"
#include "records_datafolder.h"
#include "scenario/vm/GameState.h"
#include "screens/ConfirmPanel.h"
#include "screens/Screens.h"
#include "support/temp_dir.h"

namespace {

namespace h = plat::headless;

class ConfirmPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(recordtools::WriteMinimalDataFolder(dir.path(), &error)) << error;
    g_gameState = 1;  // as at program start: each game here is a new run
    game = std::make_unique<harness::Game>(dir.path());
    ASSERT_TRUE(game->Started());
    for (int n = 0; n < 50 && g_gameState != 5; ++n) game->Step();
    ASSERT_EQ(g_gameState, 5);
  }
  // Clicks button n of a minimal-folder panel opened at 220,200.
  void Click(int n) { game->Click(250, 225 + 40 * n, true, 2); }

  testing_support::TempDir dir;
  std::unique_ptr<harness::Game> game;
};

TEST_F(ConfirmPanelTest, AnswersAreLeftForTheOpener) {
  struct Case {
    int button, yes;
  };
  for (const Case c : {Case{1, 0}, Case{0, 1}, Case{1, 0}}) {
    SCOPED_TRACE(c.button);
    g_confirmPending = 0;
    Confirm_Open(2, "sys\\save_ok.btn", 220, 200);
    ASSERT_EQ(g_gameState, 26);
    EXPECT_EQ(g_confirmKind, 2);
    EXPECT_EQ(g_confirmReturnState, 5);
    Click(c.button);
    EXPECT_EQ(g_gameState, 5) << "the interrupted state comes back";
    EXPECT_EQ(g_confirmPanel, nullptr);
    EXPECT_EQ(g_confirmYes, c.yes);
    EXPECT_EQ(g_confirmPending, 1) << "until the opener reads it";
  }
}

TEST_F(ConfirmPanelTest, OnlyYesAndNoCloseItAndOnlyOneOpens) {
  // The extra menu's panel stands for a file with more buttons than two.
  Confirm_Open(1, "sys\\extra.btn", 220, 200);
  ASSERT_EQ(g_gameState, 26);
  G_Button* panel = g_confirmPanel;
  Confirm_Open(0, "sys\\menu_ok.btn", 220, 200);
  EXPECT_EQ(g_confirmPanel, panel) << "a second panel does not replace the open one";
  EXPECT_EQ(g_confirmKind, 1);
  EXPECT_EQ(g_confirmReturnState, 5) << "else closing it would return into state 26";
  g_confirmYes = 1;
  Click(3);
  EXPECT_EQ(g_gameState, 26) << "a third button answers nothing";
  EXPECT_EQ(g_confirmYes, 1);
  Click(1);
  EXPECT_EQ(g_gameState, 5);
  EXPECT_EQ(g_confirmYes, 0);
}

TEST_F(ConfirmPanelTest, QuitConfirmationOverThePanelReturnsToIt) {
  Confirm_Open(0, "sys\\menu_ok.btn", 220, 200);
  EndConfirm_Open();
  ASSERT_EQ(g_gameState, 25);
  Click(1);  // no: back to the yes/no panel
  EXPECT_EQ(g_gameState, 26);
  Click(0);
  EXPECT_EQ(g_gameState, 5);
  EXPECT_EQ(g_confirmYes, 1);
}

}  // namespace
