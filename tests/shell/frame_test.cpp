// The frame step's gates, run through the headless harness on an empty folder.
#include <gtest/gtest.h>

#include <cstring>

#include "app/App.h"
#include "app/Frame.h"
#include "app/WndProc.h"
#include "fishing/Fishing.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "harness/harness.h"
#include "platform/headless.h"
#include "records_datafolder.h"
#include "scenario/text/MessageWindow.h"
#include "shell/ErrorBox.h"
#include "shell/Input.h"
#include "shell/Timer.h"
#include "sound/G_Sound.h"
#include "sound/Sound.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "sound_wav_writer.h"
#include "support/temp_dir.h"

namespace {

namespace h = plat::headless;

// Runs the whole game on a minimal data folder. The tests set the globals that gate a frame, step
// the game, and compare the platform's counters with values taken just before, so the frames run
// here do not matter.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(recordtools::WriteMinimalDataFolder(dir.path(), &error)) << error;
    game = std::make_unique<harness::Game>(dir.path());
    ASSERT_TRUE(game->Started());
    game->Run(5);  // the window's first messages, then frames
    ASSERT_GT(h::PresentCount(), 0);
  }
  // Fills the display page with one colour (bottom-up BGRA).
  void PaintPage(uint8_t b, uint8_t g, uint8_t r) {
    G_Image* page = g_scene->GetDisplayImage();
    // One colour throughout makes the bottom-up row order irrelevant, so the tests can address the
    // window from the top.
    for (int i = 0; i < page->Width() * page->Height(); ++i) {
      uint8_t* p = page->Bits() + i * 4;
      p[0] = b, p[1] = g, p[2] = r, p[3] = 255;
    }
  }
  // Points at the four bytes of a window pixel, counted from the top left in rows of 800; byte 2
  // is red. Pixel (109, 54) starts at (54 * 800 + 109) * 4 = 173236.
  const uint8_t* Front(int x, int y) { return h::FrontImage().data() + (y * 800 + x) * 4; }

  testing_support::TempDir dir;
  std::unique_ptr<harness::Game> game;
};

TEST_F(FrameTest, EveryTickPresentsOnceAfterTheVerticalBlank) {
  const int presents = h::PresentCount(), waits = h::VerticalBlankWaits();
  game->Run(10);
  EXPECT_EQ(h::PresentCount() - presents, 10);
  EXPECT_EQ(h::VerticalBlankWaits() - waits, 10);
}

TEST_F(FrameTest, TicksMissedAreNotMadeUp) {
  const int presents = h::PresentCount();
  // A pending tick is a state and not a count, so several timer calls before a pass still give a
  // single frame.
  TimerProc(g_timerId, 0, 0, 0, 0);
  TimerProc(g_timerId, 0, 0, 0, 0);  // two timer calls before one pass
  game->Step();
  EXPECT_EQ(h::PresentCount() - presents, 1);
  int code = 0;
  // Called without the harness step, so no timer call comes before it.
  MessageLoopPass(&code);  // no tick pending: no frame
  EXPECT_EQ(h::PresentCount() - presents, 1);
}

TEST_F(FrameTest, AWaitCountingDownStopsTheGameAndThePresent) {
  const int presents = h::PresentCount();
  // The three ticks read 2, 1 and 0, and only the last of them gets as far as a present.
  g_waitCounter = 3;
  game->Run(3);  // each timer call steps the counter before the pass reads it
  EXPECT_EQ(h::PresentCount(), presents + 1) << "the counter reads 0 in the third tick";
  EXPECT_EQ(g_waitCounter, 0);
}

TEST_F(FrameTest, AWaitCountingDownStillLatchesTheInputAndAdvancesTheFades) {
  const auto tone = soundtools::ToneSamples(44100, 2, 44100, 440, 8000);
  soundtools::WriteBytes(dir.Make("se/loop.wav"), soundtools::MakeWav({}, soundtools::SampleBytes(tone)));
  g_appActive = 1;
  Sound_EnableChannel(2);
  Sound_Play(2, "se\\loop.wav", 1);
  ASSERT_EQ(Sound_IsPlaying(2), 1);
  const int volume = g_sound.GetVolume(2);
  Sound_SetFade(2, 3);
  // Far more than the six ticks run below: 46 are left after the first four and 44 at the end, so
  // the release is also latched during the wait.
  g_waitCounter = 50;
  h::SetCursor(123, 45);
  h::PressButton(true);
  game->Run(4);
  EXPECT_GT(g_waitCounter, 0) << "still waiting";
  EXPECT_EQ(g_mouseLHeld, 1) << "the press is latched during the wait";
  EXPECT_EQ(g_cursorRaw.x, 123);
  EXPECT_LT(g_sound.GetVolume(2), volume) << "the fade goes on during the wait";
  h::ReleaseButton(true);
  game->Run(2);
  EXPECT_EQ(g_mouseLHeld, 0);
}

TEST_F(FrameTest, TheScriptTimerWaitSkipsOnePresentPerTick) {
  const int presents = h::PresentCount();
  // The tick that finds this set clears it and skips its present, so the following one shows a
  // frame again.
  g_waitTimerBusy = 1;
  game->Step();
  EXPECT_EQ(h::PresentCount(), presents);
  EXPECT_EQ(g_waitTimerBusy, 0);
  game->Step();
  EXPECT_EQ(h::PresentCount(), presents + 1);
}

TEST_F(FrameTest, AFishingTickThatDrawsNothingPresentsNothing) {
  const int presents = h::PresentCount();
  g_fishFrameActive = 1;  // as the fishing step sets it during the tick
  g_fishFrameDrawn = 0;
  g_tickPending = 0;
  DisplayFrame(0);
  EXPECT_EQ(h::PresentCount(), presents);
  DisplayFrame(1);  // a repaint still shows the whole page
  EXPECT_EQ(h::PresentCount(), presents + 1);
  // Holds because the presents up to here were full ones too, so both counters have the same
  // value.
  EXPECT_EQ(h::FullPresentCount(), presents + 1);
}

TEST_F(FrameTest, AGlyphTickCopiesOnlyTheDirtyAreasWithoutWaiting) {
  game->Step();
  PaintPage(1, 2, 3);
  DisplayFrame(1);  // the window shows red 3 everywhere
  // The window still shows red 3 while the page now has red 30, so the red of a window pixel tells
  // whether the next call copied it.
  PaintPage(10, 20, 30);
  std::memset(g_charDirtyRects, 0, sizeof g_charDirtyRects);
  // A set flag, then x, y, width and height: the area covers x 100 to 109 and y 50 to 54, so x 110
  // must keep the old colour.
  g_charDirtyRects[2][1] = CharDirtyRect{1, 100, 50, 10, 5};
  // 790 + 2147483647 does not fit an int, so the size has to be limited before the right edge is
  // computed. What remains is 10x5 pixels, down to (799, 599).
  g_charDirtyRects[9][0] = CharDirtyRect{1, 790, 595, 2147483647, 2147483647};  // clipped, not overflowing
  g_glyphPresentPending = 1;
  // The glyph cell is copied as well, 24x24 from this corner: x 300 to 323 and y 400 to 423, with
  // 324 already outside.
  g_glyphCellX = 300;
  g_glyphCellY = 400;
  const int waits = h::VerticalBlankWaits(), full = h::FullPresentCount();
  DisplayFrame(0);
  EXPECT_EQ(h::VerticalBlankWaits(), waits);
  EXPECT_EQ(h::FullPresentCount(), full);
  EXPECT_EQ(g_glyphPresentPending, 0);
  EXPECT_EQ(Front(100, 50)[2], 30);
  EXPECT_EQ(Front(109, 54)[2], 30);
  EXPECT_EQ(Front(110, 54)[2], 3) << "outside the rectangle";
  EXPECT_EQ(Front(799, 599)[2], 30);
  EXPECT_EQ(Front(323, 423)[2], 30);
  EXPECT_EQ(Front(324, 423)[2], 3);
  EXPECT_EQ(Front(0, 0)[2], 3);
  DisplayFrame(0);  // nothing pending: a full present with the wait
  EXPECT_EQ(h::VerticalBlankWaits(), waits + 1);
  EXPECT_EQ(Front(0, 0)[2], 30);
}

TEST_F(FrameTest, AQuitRequestDestroysTheWindowInTheSameTick) {
  const int presents = h::PresentCount();
  g_quitRequest = 1;
  game->Run(10);
  EXPECT_TRUE(game->Ended());
  EXPECT_EQ(game->ExitCode(), 0);
  // The request is handled before the frame is shown, so even the tick that ends the game presents
  // nothing.
  EXPECT_EQ(h::PresentCount(), presents);
  EXPECT_FALSE(plat::IsWindowAlive(g_hMainWnd));
  EXPECT_EQ(g_scene, nullptr) << "the shutdown deleted the game objects";
}

TEST_F(FrameTest, AMinimisedWindowRunsNoFrames) {
  plat::MinimizeWindow(g_hMainWnd);
  const int presents = h::PresentCount();
  game->Run(5);
  EXPECT_EQ(h::PresentCount(), presents);
  // No pass takes the tick while the window is minimised, so it stays pending instead of piling
  // up.
  EXPECT_EQ(g_tickPending, 1) << "the timer keeps running";
  plat::RestoreWindow(g_hMainWnd);
  game->Run(3);
  EXPECT_GT(h::PresentCount(), presents);
}

TEST(StartUp, ABaseDirectoryTooLongForItsBufferStops) {
  // The path is 305 characters long. The start has to refuse it with a single error box instead of
  // cutting it to another folder's name.
  harness::Game game("/tmp/" + std::string(300, 'x'));
  EXPECT_FALSE(game.Started());
  ASSERT_EQ(h::Boxes().size(), 1u);
  // The mask keeps the icon bits of the flags, so the choice of buttons does not matter here.
  EXPECT_EQ(h::Boxes()[0].flags & 0xF0, plat::kBoxIconError);
}

TEST(StartUp, TheWindowIsTitledAndSizedForTheGameArea) {
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(recordtools::WriteMinimalDataFolder(dir.path(), &error)) << error;
  harness::Game game(dir.path());
  ASSERT_TRUE(game.Started());
  const plat::Rect r = plat::GetWindowRect(g_hMainWnd);
  const plat::FrameMetrics m = plat::GetFrameMetrics();
  EXPECT_EQ(r.right - r.left, 800 + 2 * m.frameX);
  EXPECT_EQ(r.bottom - r.top, 600 + 2 * m.frameY + m.caption);
  const plat::Rect desktop = plat::GetDesktopRect();
  // Centred across the desktop: a window 808 wide on a desktop of 1920 would start at (1920 - 808)
  // / 2 = 556.
  EXPECT_EQ(r.left, (desktop.right - (r.right - r.left)) / 2);
}

}  // namespace
