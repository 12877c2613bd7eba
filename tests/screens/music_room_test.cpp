// The music room's hover and selection on the track list.
#include <gtest/gtest.h>

#include <cstring>

#include "scenario/store/DataFiles.h"
#include "screens/MusicRoom.h"
#include "shell/Input.h"

namespace {

TEST(MusicRoomHitTest, HoverAndSelection) {
  std::memset(g_bgmTable, 0, sizeof g_bgmTable);
  for (int i = 0; i < kBgmTracks; ++i) {
    g_bgmTable[i] = BgmEntry{{}, {}, 50, 50 + i * 30, 300, 30, 350, 80 + i * 30};
  }
  g_systemData.musicTrackCount = 20;
  g_bgmSelected = 0;
  g_mouseLReleased = 0;
  struct Case {
    int x, y, hover;
  } cases[] = {
      {60, 95, 1},    // inside entry 1
      {349, 50, 0},   // last column of the hit area
      {350, 50, -1},  // right edge is outside
      {49, 50, -1},
      {60, 80, 1},  // bottom of entry 0 is the top of entry 1
      {60, 50 + 19 * 30, 19},
  };
  for (const Case& c : cases) {
    g_mouseX = c.x;
    g_mouseY = c.y;
    BgmRoom_HitTest();
    EXPECT_EQ(g_bgmHover, c.hover) << c.x << "," << c.y;
    // The selected entry (entry 0 before anything is played) keeps its
    // highlight, also under the mouse.
    EXPECT_EQ(g_bgmEntryState[0], 2);
    for (int i = 1; i < kBgmTracks; ++i) EXPECT_EQ(g_bgmEntryState[i], i == c.hover ? 1 : 0) << i;
  }
}

TEST(MusicRoomHitTest, OnlyTheListedTracksAreHit) {
  for (int i = 0; i < kBgmTracks; ++i) g_bgmTable[i] = BgmEntry{{}, {}, 0, 0, 10, 10, 100, 100};
  g_bgmTable[0].right = 0;
  g_mouseLReleased = 0;
  g_mouseX = g_mouseY = 5;
  g_systemData.musicTrackCount = 1;
  BgmRoom_HitTest();
  EXPECT_EQ(g_bgmHover, -1);
  // A count above the table is kept to it.
  g_systemData.musicTrackCount = 99;
  EXPECT_EQ(BgmRoom_Listed(), kBgmTracks);
  BgmRoom_HitTest();
  EXPECT_EQ(g_bgmHover, 1);
}

}  // namespace
