// The full-screen setting over a scripted display: the desktop switched to
// 800x600, the window laid over it, and the way back; the rebuild of the
// display after the switch; the focus changes while switched.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/Frame.h"
#include "app/G_Display.h"
#include "app/WndProc.h"
#include "platform/display_mode.h"
#include "platform/headless.h"
#include "shell/ConfigBlock.h"
#include "shell/ErrorBox.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;
using plat::display::Mode;

// Each test starts from a running game that has been through three ticks, so the main window and
// g_display exist before the setting is touched. The tests then compare what has to move together:
// the flag g_desktopModeSwitched, the mode the platform reports, and the window's place and
// topmost state.
class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vm.game().Started());
    vm.game().Run(3);
    m = plat::GetFrameMetrics();
  }
  void SetSetting(int value) {
    // ApplyScreenSetting takes no argument and works from the stored setting, so the store has to
    // come first.
    g_settings[4] = value;
    ApplyScreenSetting();
  }
  // True when the client area begins at the screen's origin and measures 804x604, which pushes the
  // border and caption off the top and left. With a frameX of 4 the window would start at -4 and
  // be 812 wide, ending at 808, past the right edge of an 800 pixel screen.
  bool Fitted() const {
    const plat::Rect r = plat::GetWindowRect(g_hMainWnd);
    return r.left == -m.frameX && r.top == -(m.frameY + m.caption) && r.right - r.left == 2 * m.frameX + 804 &&
           r.bottom - r.top == 2 * m.frameY + m.caption + 604;
  }
  static Mode Current() { return plat::display::CurrentMode(); }

  // The long wait keeps the script from reaching its end while a test steps frames.
  testing_support::VmGame vm{"#Wait 100000\n#End\n"};
  plat::FrameMetrics m;
};

TEST_F(FullScreenTest, OnlyTheValueOneSwitchesTheDesktop) {
  const struct {
    int setting;
    int switched;
  } cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}, {1, 1}, {0, 0}};
  // The cases share one game, so each starts from the state the previous one left. The second 1
  // comes after a switch back and shows that the desktop can be switched again.
  for (const auto& c : cases) {
    SetSetting(c.setting);
    EXPECT_EQ(g_desktopModeSwitched, c.switched) << c.setting;
    EXPECT_EQ(Current().width, c.switched ? 800 : 1920) << c.setting;
    EXPECT_EQ(h::IsTopmost(g_hMainWnd), c.switched == 1) << c.setting;
  }
}

TEST_F(FullScreenTest, TheWindowCoversTheScreenFromItsOriginAndStaysWhenTurnedOff) {
  SetSetting(1);
  EXPECT_EQ(Current().bitsPerPixel, 32) << "the desktop's depth, not the 16-bit mode";
  EXPECT_TRUE(Fitted());
  const plat::Rect client = g_display->bounds();
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.top, 0);
  EXPECT_EQ(client.right, 804);
  EXPECT_EQ(client.bottom, 604);
  const plat::Rect fitted = plat::GetWindowRect(g_hMainWnd);
  SetSetting(0);
  EXPECT_EQ(Current().width, 1920);
  EXPECT_FALSE(h::IsTopmost(g_hMainWnd));
  // Turning the setting off restores the mode and drops topmost, but the corner stays where the
  // fit put it.
  const plat::Rect after = plat::GetWindowRect(g_hMainWnd);
  EXPECT_EQ(after.left, fitted.left);
  EXPECT_EQ(after.top, fitted.top);
}

TEST_F(FullScreenTest, WithoutAMatchingModeNothingChangesButTheFlagFollows) {
  const struct {
    std::vector<Mode> modes;
    bool refuse;
  } cases[] = {
      {{{1920, 1080, 32}, {800, 600, 16}, {1024, 768, 32}}, false},  // 800x600 only at another depth
      {{{1920, 1080, 32}, {800, 600, 32}}, true},                    // the change is refused
  };
  for (const auto& c : cases) {
    h::SetDisplayModes(c.modes, {1920, 1080, 32});
    h::RefuseModeChanges(c.refuse);
    const plat::Rect before = plat::GetWindowRect(g_hMainWnd);
    // Called directly, the switch returns 0 and has to leave both the mode and the window
    // untouched, since there is no 800x600 mode to lay the window over.
    EXPECT_EQ(SetDesktopMode(g_hMainWnd, 1), 0);
    EXPECT_EQ(Current().width, 1920);
    EXPECT_EQ(plat::GetWindowRect(g_hMainWnd).left, before.left);
    EXPECT_FALSE(h::IsTopmost(g_hMainWnd));
    // The setting's flag follows all the same, and the tick keeps the window
    // over the screen's origin.
    SetSetting(1);
    EXPECT_EQ(g_desktopModeSwitched, 1);
    KeepWindowFitted();
    EXPECT_TRUE(Fitted());
    // Switched off again so that the next case begins with the flag at 0.
    SetSetting(0);
  }
  h::RefuseModeChanges(false);
}

TEST_F(FullScreenTest, TheNextFrameRebuildsTheDisplayAndSkipsOnePresent) {
  SetSetting(1);
  // Counted after the switch, so a present made by the switch itself would not disturb the
  // comparison.
  const int presents = h::PresentCount();
  vm.game().Step();
  EXPECT_EQ(h::PresentCount(), presents) << "the frame after the switch rebuilds instead";
  ASSERT_NE(g_display, nullptr);
  ASSERT_NE(g_offscreenSurface, nullptr);
  // The game's picture stays 800 wide although the fitted client area is 804.
  EXPECT_EQ(g_offscreenSurface->width(), 800);
  EXPECT_TRUE(Fitted()) << "the rebuild lays the window over the screen again";
  EXPECT_TRUE(h::IsTopmost(g_hMainWnd));
  vm.game().Step();
  EXPECT_EQ(h::PresentCount(), presents + 1);
  EXPECT_FALSE(vm.game().Ended());
}

TEST_F(FullScreenTest, KeepWindowFittedPutsAMovedWindowBack) {
  SetSetting(1);
  // Both the corner and the size differ from the fitted ones, so the tick function has to correct
  // the two together.
  plat::MoveWindow(g_hMainWnd, 40, 30, 808, 631);
  KeepWindowFitted();
  EXPECT_TRUE(Fitted());
}

TEST_F(FullScreenTest, LeavingTheGameGivesTheDesktopBackAndComingBackSwitchesAgain) {
  SetSetting(1);
  h::SetActive(false);
  EXPECT_TRUE(plat::IsWindowMinimized(g_hMainWnd));
  EXPECT_EQ(Current().width, 1920);
  EXPECT_FALSE(h::IsTopmost(g_hMainWnd));
  EXPECT_EQ(g_desktopModeSwitched, 1) << "the setting stays on";
  // Losing the focus minimised the window, so it is restored before it becomes active again; the
  // flag that stayed at 1 is what calls for the second switch.
  plat::RestoreWindow(g_hMainWnd);
  h::SetActive(true);
  EXPECT_EQ(Current().width, 800);
  EXPECT_TRUE(Fitted());
  EXPECT_TRUE(h::IsTopmost(g_hMainWnd));
}

TEST_F(FullScreenTest, TheGamesOwnBoxesLeaveTheFullScreenAlone) {
  SetSetting(1);
  ShowError("x", "y");
  // ShowError asks the game to quit; the request is withdrawn because this test is about the
  // window alone.
  g_quitRequest = 0;
  EXPECT_FALSE(plat::IsWindowMinimized(g_hMainWnd));
  EXPECT_EQ(Current().width, 800);
  EXPECT_TRUE(h::IsTopmost(g_hMainWnd));
}

TEST_F(FullScreenTest, WhileAMarkedDialogHasTheFocusTheWindowStaysOnTop) {
  SetSetting(1);
  // The mark has to be up before the focus goes, because the window decides while it is being
  // deactivated whether to minimise.
  g_modalOpen = 1;
  h::SetActive(false);
  g_modalOpen = 0;
  EXPECT_TRUE(h::IsTopmost(g_hMainWnd));
  EXPECT_FALSE(plat::IsWindowMinimized(g_hMainWnd));
  h::SetActive(true);
}

}  // namespace
