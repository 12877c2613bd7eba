// The window procedure's messages, keys and commands, on the running game.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "app/Frame.h"
#include "app/G_Display.h"
#include "app/WndProc.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "graphics_fixtures.h"
#include "platform/display_mode.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "shell/ConfigBlock.h"
#include "sound/Sound.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "sound_wav_writer.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;

// Starts a waiting game for each test and runs three steps, so that a frame is on screen before
// any message is sent. Most tests then call the window procedure directly through Send; those that
// need the message loop run more steps.
class WndProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vm.game().Started());
    vm.game().Run(3);
    ASSERT_TRUE(g_frameShown);
  }
  // Handled before it returns, so the globals can be checked on the next line without running a
  // step.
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
  // A double click replaces the second button-down message, so it has to count as a press too;
  // otherwise every other click of a fast series would be lost.
  const Case cases[] = {
      {plat::kMsgLButtonDown, &g_leftButtonSeen, &g_evLDown},  {plat::kMsgLButtonDblClk, &g_leftButtonSeen, &g_evLDown},
      {plat::kMsgLButtonUp, &g_leftButtonSeen, &g_evLUp},      {plat::kMsgRButtonDown, &g_rightButtonSeen, &g_evRDown},
      {plat::kMsgRButtonDblClk, &g_rightButtonSeen, &g_evRDown}, {plat::kMsgRButtonUp, &g_rightButtonSeen, &g_evRUp},
  };
  for (const Case& c : cases) {
    // All flags are cleared for each row, so a sum of 1 afterwards shows that exactly one event
    // was set and not merely the expected one.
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
  // The same two inputs again, this time through the message queue and the game's own loop instead
  // of a direct call.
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
  // Both counters run on from the start of the game, so the test compares against the values read
  // here.
  const int presents = h::FullPresentCount(), waits = h::VerticalBlankWaits();
  Send(plat::kMsgPaint);
  EXPECT_EQ(h::FullPresentCount(), presents + 1);
  EXPECT_EQ(h::VerticalBlankWaits(), waits + 1);
  // Set just around this one message: the present count must stay at the value the first paint
  // left.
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
  // Puts the display back, so that the rest of the test's game, including its shutdown, finds one
  // again.
  ASSERT_EQ(CreateDisplay(g_hMainWnd, 1), 0);
}

TEST_F(WndProcTest, MovingTheWindowMovesTheDisplayBounds) {
  const plat::Rect before = plat::GetWindowRect(g_hMainWnd);
  // MoveWindow takes the outer size, which is kept, so only the position changes. The bounds
  // describe the inner area, hence the frame and caption are added to 120 and 80 below.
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
  // The value is stored as it comes, not reduced to 0 or 1.
  Send(plat::kMsgNcActivate, 2);
  EXPECT_EQ(g_appActive, 2);
  // Both words hold 1 here; storing the whole parameter would give 65537.
  Send(plat::kMsgActivateApp, 0x10001);
  EXPECT_EQ(g_appActive, 1) << "the low word only";
}

TEST_F(WndProcTest, CommandsWithoutMenuItems) {
  // Empties the queue, so that the message taken after the command is the one the command posted.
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
  // Some commands may only queue a message, so the loop runs before the window is checked.
  vm.game().Run(3);
  EXPECT_TRUE(plat::IsWindowAlive(g_hMainWnd));
}

// The script opens a talk, so the story is in state 0 with a message window when the command
// arrives, and answering no has somewhere to return to.
TEST(WndProcPanels, WindowMenuReturnCommandsAskWithTheirPanelAtTheirPlace) {
  testing_support::VmGame vm("#TalkStart \"\" \"a\"\n#TalkEnd\n#Wait 100000\n#End\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Run(2);
  struct Case {
    int id;
    const char* picture;
  };
  for (const Case c : {Case{40007, "sys/menu_ok.tig"}, Case{40012, "sys/ev_ok.tig"}}) {
    // Each panel in a colour of its own, so that the one shown tells itself.
    const uint8_t blue = c.id == 40007 ? 111 : 222;
    // The picture is written before the command that loads it. At 360 by 200 and placed at (220,
    // 200), it covers x 220 to 579 and y 200 to 399, which the four pixel checks below test from
    // inside and outside.
    const auto bytes = graphicstools::MakeTig(
        graphicstools::MakePicture(360, 200, [blue](int, int) { return graphicstools::Rgba{0, 0, blue, 255}; }));
    vm.dir().Make(c.picture, std::string(bytes.begin(), bytes.end()));
    plat::SendMessage(g_hMainWnd, plat::kMsgCommand, static_cast<plat::WParam>(c.id), 0);
    EXPECT_EQ(g_gameState, 26) << c.id;
    const auto blueAt = [](int x, int y) {
      int r = 0, g = 0, b = 0;
      g_scene->GetDrawImage()->GetPixel(x, y, &r, &g, &b);
      return b;
    };
    EXPECT_EQ(blueAt(220, 200), blue) << c.id << ": the panel's top-left corner";
    EXPECT_EQ(blueAt(579, 399), blue) << c.id << ": its bottom-right corner";
    EXPECT_NE(blueAt(219, 200), blue) << c.id;
    EXPECT_NE(blueAt(580, 399), blue) << c.id;
    // The click lands at (300, 275), given as the panel's corner plus an offset inside the panel.
    vm.game().Click(220 + 80, 200 + 75);  // no (button 10001)
    EXPECT_EQ(g_gameState, 0) << c.id << ": back to the story";
  }
  EXPECT_TRUE(h::Boxes().empty());
}

// Sound effect 1 plays on channel 3, since effects start at channel 2. The command must both
// silence it and mark it, because the mark is what tells a paused sound from one that had ended.
TEST(WndProcSound, TheGiftMenusReturnPausesTheSounds) {
  testing_support::VmGame vm("#SeStartLoop 1 \"se\\loop.wav\" 0\n#Wait 100000\n#End\n");
  const auto tone = soundtools::ToneSamples(44100, 2, 44100, 440, 8000);
  // The file has to be in the game's folder before the story starts, as the script's first line
  // plays it.
  soundtools::WriteBytes(vm.dir().Make("se/loop.wav"), soundtools::MakeWav({}, soundtools::SampleBytes(tone)));
  ASSERT_TRUE(vm.StartStory());
  // Other tests write this global, so the value is set here and not taken from whatever ran
  // before.
  g_appActive = 1;
  vm.game().Run(3);
  ASSERT_EQ(Sound_IsPlaying(3), 1);
  plat::SendMessage(g_hMainWnd, plat::kMsgCommand, 40013, 0);
  EXPECT_EQ(Sound_IsPlaying(3), 0);
  EXPECT_EQ(g_channelWasPlaying[3], 1) << "marked to be resumed";
}

TEST_F(WndProcTest, DestroyGivesTheDesktopItsModeBackAndEndsTheGame) {
  // Applying this setting switches the desktop to a mode 800 wide, which gives the destruction
  // something to undo.
  g_settings[4] = 1;
  ApplyScreenSetting();
  ASSERT_EQ(plat::display::CurrentMode().width, 800);
  plat::DestroyWindow(g_hMainWnd);
  EXPECT_EQ(g_display, nullptr);
  EXPECT_EQ(g_desktopModeSwitched, 0);
  EXPECT_EQ(plat::display::CurrentMode().width, 1920);
  // The display and the desktop mode are restored within DestroyWindow, but the game notices its
  // end only when the loop runs again.
  vm.game().Run(5);
  EXPECT_TRUE(vm.game().Ended());
  EXPECT_EQ(vm.game().ExitCode(), 0);
}

}  // namespace
