// The window procedure's messages, keys and commands, on the running game.
#include <gtest/gtest.h>

#include "platform/display_mode.h"
#include "platform/headless.h"
#include "shell/ConfigBlock.h"
#include "app/App.h"
#include "app/Frame.h"
#include "app/G_Display.h"
#include "app/WndProc.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;

class WndProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vm.game().Started());
    vm.game().Run(3);
    ASSERT_TRUE(g_frameShown);
  }
  intptr_t Send(uint32_t message, plat::WParam wparam = 0, plat::LParam lparam = 0) {
    return plat::SendMessage(g_hMainWnd, message, wparam, lparam);
  }
  // The next queued message, taken out; kMsgNull when none.
  static plat::Message Take() {
    plat::Message m;
    if (!plat::PeekMessage(&m, true)) m = plat::Message{};
    return m;
  }

  testing_support::VmGame vm{"#Wait 100000\n#End\n"};
};

TEST_F(WndProcTest, ButtonMessagesRecordTheButtonAndTheEvent) {
  struct Case {
    uint32_t message;
    unsigned char* seen;
    int* event;
  };
  const Case cases[] = {
      {plat::kMsgLButtonDown, &g_leftButtonSeen, &g_evLDown},  {plat::kMsgLButtonDblClk, &g_leftButtonSeen, &g_evLDown},
      {plat::kMsgLButtonUp, &g_leftButtonSeen, &g_evLUp},      {plat::kMsgRButtonDown, &g_rightButtonSeen, &g_evRDown},
      {plat::kMsgRButtonDblClk, &g_rightButtonSeen, &g_evRDown}, {plat::kMsgRButtonUp, &g_rightButtonSeen, &g_evRUp},
  };
  for (const Case& c : cases) {
    g_leftButtonSeen = g_rightButtonSeen = 0;
    g_evLDown = g_evLUp = g_evRDown = g_evRUp = 0;
    Send(c.message, 0, plat::MakeLParam(10, 10));
    EXPECT_EQ(*c.seen, 1) << c.message;
    EXPECT_EQ(*c.event, 1) << c.message;
    EXPECT_EQ(g_evLDown + g_evLUp + g_evRDown + g_evRUp, 1) << "only its own event, message " << c.message;
  }
}

TEST_F(WndProcTest, KeysSetTheirFlagOnEveryPressIncludingRepeats) {
  const struct {
    plat::WParam key;
    int* flag;
  } cases[] = {{plat::kKeyReturn, &g_keyReturn}, {plat::kKeySpace, &g_keySpace}, {plat::kKeyLeft, &g_keyLeft},
               {plat::kKeyRight, &g_keyRight}};
  for (const auto& c : cases) {
    g_keyReturn = g_keySpace = g_keyLeft = g_keyRight = 0;
    Send(plat::kMsgKeyDown, c.key);
    EXPECT_EQ(*c.flag, 1) << c.key;
    EXPECT_EQ(g_keyReturn + g_keySpace + g_keyLeft + g_keyRight, 1) << c.key;
    *c.flag = 0;  // a reader took it; the held key repeats
    Send(plat::kMsgKeyDown, c.key);
    EXPECT_EQ(*c.flag, 1) << c.key;
  }
  g_keyReturn = g_keySpace = g_keyLeft = g_keyRight = 0;
  Send(plat::kMsgKeyDown, plat::kKeyUp);
  EXPECT_EQ(g_keyReturn + g_keySpace + g_keyLeft + g_keyRight, 0) << "other keys set nothing";
}

TEST_F(WndProcTest, EscapeAndTheCloseButtonLeaveTheWindowOpen) {
  EXPECT_EQ(Send(plat::kMsgKeyDown, plat::kKeyEscape), 0);
  EXPECT_EQ(Send(plat::kMsgClose), 0);
  h::PostClose();
  h::PressKey(plat::kKeyEscape);
  vm.game().Run(10);
  EXPECT_FALSE(vm.game().Ended());
  EXPECT_TRUE(plat::IsWindowAlive(g_hMainWnd));
}

TEST_F(WndProcTest, SizeMessagesTellWhetherTheWindowIsShown) {
  const struct {
    plat::WParam kind;
    int shown;
  } cases[] = {{plat::kSizeMinimized, 0}, {plat::kSizeRestored, 1}, {plat::kSizeMaxHide, 0},
               {plat::kSizeMaximized, 1}, {plat::kSizeMaxShow, 1}};
  for (const auto& c : cases) {
    Send(plat::kMsgSize, c.kind);
    EXPECT_EQ(g_windowShown, c.shown) << c.kind;
  }
}

TEST_F(WndProcTest, PaintRepaintsTheWholeFrame) {
  const int presents = h::FullPresentCount(), waits = h::VerticalBlankWaits();
  Send(plat::kMsgPaint);
  EXPECT_EQ(h::FullPresentCount(), presents + 1);
  EXPECT_EQ(h::VerticalBlankWaits(), waits + 1);
  g_moviePlaying = 1;
  Send(plat::kMsgPaint);
  g_moviePlaying = 0;
  EXPECT_EQ(h::FullPresentCount(), presents + 1) << "a movie paints the window itself";
}

TEST_F(WndProcTest, PaintWithoutADisplaySkipsTheVerticalBlankWait) {
  // As while the box about a failed frame is open: the display is gone.
  FreeDisplay();
  const int presents = h::FullPresentCount(), waits = h::VerticalBlankWaits();
  Send(plat::kMsgPaint);
  EXPECT_EQ(h::FullPresentCount(), presents + 1);
  EXPECT_EQ(h::VerticalBlankWaits(), waits);
  ASSERT_EQ(CreateDisplay(g_hMainWnd, 1), 0);
}

TEST_F(WndProcTest, MovingTheWindowMovesTheDisplayBounds) {
  const plat::Rect before = plat::GetWindowRect(g_hMainWnd);
  plat::MoveWindow(g_hMainWnd, 120, 80, before.right - before.left, before.bottom - before.top);
  const plat::FrameMetrics m = plat::GetFrameMetrics();
  const plat::Rect b = g_display->bounds();
  EXPECT_EQ(b.left, 120 + m.frameX);
  EXPECT_EQ(b.top, 80 + m.frameY + m.caption);
  EXPECT_EQ(b.right - b.left, 800);
  EXPECT_EQ(b.bottom - b.top, 600);
}

TEST_F(WndProcTest, ActivationStoresTheActiveWord) {
  Send(plat::kMsgActivateApp, 0);
  EXPECT_EQ(g_appActive, 0);
  Send(plat::kMsgNcActivate, 2);
  EXPECT_EQ(g_appActive, 2);
  Send(plat::kMsgActivateApp, 0x10001);
  EXPECT_EQ(g_appActive, 1) << "the low word only";
}

TEST_F(WndProcTest, CommandsWithoutMenuItems) {
  while (Take().message != plat::kMsgNull) {
  }
  EXPECT_EQ(Send(plat::kMsgCommand, 1001), 0);
  const plat::Message posted = Take();
  EXPECT_EQ(posted.message, plat::kMsgClose) << "1001 asks for the quit confirmation";
  EXPECT_EQ(posted.window, g_hMainWnd);
  EXPECT_EQ(Send(plat::kMsgCommand, 1002), 0);
  EXPECT_EQ(Take().message, plat::kMsgNull);
  // Every id of the menus reaches its screen or tool; none closes the window.
  for (int id = 40001; id <= 40015; ++id) Send(plat::kMsgCommand, static_cast<plat::WParam>(id));
  vm.game().Run(3);
  EXPECT_TRUE(plat::IsWindowAlive(g_hMainWnd));
}

TEST_F(WndProcTest, DestroyGivesTheDesktopItsModeBackAndEndsTheGame) {
  g_settings[4] = 1;
  ApplyScreenSetting();
  ASSERT_EQ(plat::display::CurrentMode().width, 800);
  plat::DestroyWindow(g_hMainWnd);
  EXPECT_EQ(g_display, nullptr);
  EXPECT_EQ(g_desktopModeSwitched, 0);
  EXPECT_EQ(plat::display::CurrentMode().width, 1920);
  vm.game().Run(5);
  EXPECT_TRUE(vm.game().Ended());
  EXPECT_EQ(vm.game().ExitCode(), 0);
}

}  // namespace
