// The back-log: pushing past its 200 entries, paging back and forward, and
// drawing an older entry in the history colour.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "app/App.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/text/BackLog.h"
#include "shell/ConfigBlock.h"
#include "shell/StateBlock.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;

// HistoryPush only opens the entry, and the text is filled in afterwards at g_histCount - 1. That
// index stays right once the log is full, because the count then remains at 200 and the newest
// entry at 199.
void PushNamed(int n) {
  HistoryPush();
  std::snprintf(g_backLog.entries[g_histCount - 1].lines[0], 64, "page %d", n);
  std::snprintf(g_backLog.entries[g_histCount - 1].speaker, 32, "s%d", n);
  g_backLog.voiceChar[g_histCount - 1] = n % 12;
}

// Pages 0 to 199 fill the log, and page 200 pushes out page 0. Entries and voices must move
// together: slot 0 then holds page 1 and voice 1.
TEST(BackLog, The201stPushDropsTheOldestPage) {
  HistoryReset();
  for (int n = 0; n < 200; ++n) PushNamed(n);
  EXPECT_EQ(g_histFull, 1);
  EXPECT_EQ(g_histCursor, 199);
  PushNamed(200);
  EXPECT_EQ(g_histCount, 200);
  EXPECT_EQ(g_histCursor, 199);
  EXPECT_STREQ(g_backLog.entries[0].lines[0], "page 1");
  EXPECT_EQ(g_backLog.voiceChar[0], 1);
  EXPECT_STREQ(g_backLog.entries[199].lines[0], "page 200");
  EXPECT_STREQ(g_backLog.entries[198].lines[0], "page 199");
}

// Page 199 left voice 7 (199 % 12) in the last slot, so a shift that only moved the entries would
// keep it there with the old text.
TEST(BackLog, ShiftEmptiesTheNewestLinesAndVoice) {
  HistoryReset();
  for (int n = 0; n < 200; ++n) PushNamed(n);
  HistoryShift();
  EXPECT_STREQ(g_backLog.entries[199].lines[0], "");
  EXPECT_EQ(g_backLog.voiceChar[199], -1);
}

// HistoryBack returns 0 only for an empty log. On the oldest entry it returns 1 without moving, so
// HistoryCanBack is what tells whether an older page exists.
TEST(BackLog, BackAndForwardStopAtTheEnds) {
  HistoryReset();
  EXPECT_EQ(HistoryBack(), 0) << "empty";
  EXPECT_EQ(HistoryForward(), 0) << "empty";
  EXPECT_EQ(HistoryCurrent(), nullptr);
  PushNamed(0);
  PushNamed(1);
  EXPECT_EQ(HistoryForward(), 0) << "on the newest";
  EXPECT_EQ(HistoryBack(), 1);
  EXPECT_EQ(g_histCursor, 0);
  EXPECT_EQ(HistoryBack(), 1) << "on the oldest it still answers 1";
  EXPECT_EQ(g_histCursor, 0);
  EXPECT_EQ(HistoryCanBack(), 0);
  EXPECT_EQ(HistoryForward(), 1);
  EXPECT_EQ(g_histCursor, 1);
  PushNamed(2);
  EXPECT_EQ(g_histCursor, 2) << "a push moves the cursor to the new entry";
}

// The strongest red and blue of the first line's area after a draw of the
// entry at the cursor on a cleared window.
void DrawnLineColours(int* red, int* blue) {
  *red = *blue = 0;
  G_Image* page = g_scene->GetDrawImage();
  // Clearing first keeps the colours of an earlier draw out of the measurement, as the last test
  // draws twice in the same place.
  page->Fill(0, 0, 0, 0, 440, 800, 160);
  HistoryDraw();
  for (int y = 480; y < 504; ++y) {
    for (int x = 50; x < 110; ++x) {
      int r = 0, g = 0, b = 0;
      page->GetPixel(x, y, &r, &g, &b);
      // The maxima are kept separately and may come from different pixels; an average would be
      // swamped by the black around the glyphs.
      if (r > *red) *red = r;
      if (b > *blue) *blue = b;
    }
  }
}

TEST(BackLog, OlderEntriesAreDrawnInTheHistoryColour) {
  VmGame vm(
      "#TalkColor 255 0 0\n#HistoryColor 0 0 255\n"
      "#TalkStart \"\" \"AAAA\"\n#TalkEnd\n#TalkStart \"\" \"BBBB\"\n#TalkEnd\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  g_settings[0] = 9;
  g_settings[1] = 9;
  g_autoMode = 1;  // pass the first page without a click
  // The bound of 200 steps turns a story that never reaches its second page into a failed
  // assertion below and not an endless loop.
  for (int n = 0; n < 200 && g_histCount < 2; ++n) vm.game().Step();
  g_autoMode = 0;
  vm.game().Run(2);
  ASSERT_EQ(g_histCount, 2);
  EXPECT_STREQ(g_backLog.entries[1].lines[0], "BBBB");
  int red = 0, blue = 0;
  DrawnLineColours(&red, &blue);
  // The script's colours are pure red and pure blue, so the wide limits of 128 and 64 leave room
  // for blended glyph edges.
  EXPECT_GT(red, 128) << "the newest entry in the talk colour";
  EXPECT_LT(blue, 64);
  ASSERT_EQ(HistoryBack(), 1);
  DrawnLineColours(&red, &blue);
  EXPECT_GT(blue, 128) << "an older entry in the history colour";
  EXPECT_LT(red, 64);
}

}  // namespace
