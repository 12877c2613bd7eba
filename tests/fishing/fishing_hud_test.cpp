// The standing elements of the fishing screen: the band and the water
// frames of the point's list, the float split at the water line, and the
// HUD of each trip state with the bait left, the distance and the reel.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "fishing/FishingData.h"
#include "fishing/FishingHud.h"
#include "fishing/G_FishParts.h"
#include "fishing_fixture.h"

namespace {

using fishing_test::FishingFixture;
using fishing_test::PartSpec;
using fishing_test::Rgb;
using fishing_test::Rgba;

constexpr int kHud = 33;  // marker of the HUD picture

class FishingHud : public FishingFixture {
 protected:
  void SetUp() override {
    FishingFixture::SetUp();
    PutCoordinatePicture("fish/hud.tig", 256, 256, kHud);
    std::map<int, PartSpec> parts;
    for (int n = 1; n <= 66; ++n) parts[n] = {};
    parts[1].image = "fish\\hud.tig";
    // Labels and digits: one row of 8 x 8 cells each, side by side at y 10.
    for (const auto& [part, srcY, cols] : {Label{1, 100, 1},
                                           {2, 110, 1},
                                           {3, 120, 1},
                                           {4, 130, 1},
                                           {65, 140, 1},
                                           {9, 150, 2},
                                           {10, 160, 10},
                                           {11, 170, 10},
                                           {12, 180, 1},
                                           {13, 190, 10},
                                           {14, 200, 10},
                                           {15, 210, 9}}) {
      parts[part].srcY = srcY;
      parts[part].cols = cols;
      parts[part].destX = DestX(part);
      parts[part].destY = 10;
    }
    // The float: two frames of 20 x 30, one above the other.
    parts[5] = {.srcX = 100, .srcY = 0, .cellW = 20, .cellH = 30, .cols = 1, .rows = 2, .destX = 300, .destY = kFloatY};
    // The cover names another picture but is cut from the float's.
    PutCoordinatePicture("fish/other.tig", 64, 64, 44);
    parts[6] = {.image = "fish\\other.tig", .srcX = 200, .srcY = 5, .cellW = 4, .cellH = 4, .destX = 400, .destY = 10};
    parts[7].image = "fish\\hud.tig";
    LoadParts(parts);
    g_fishExMode = 0;
    g_fishDistance = 0;
    g_fishGivingLine = 0;
    g_fishPumpIndex = 0;
  }
  struct Label {
    int part, srcY, cols;
  };
  // The labels stand side by side in this order.
  static int DestX(int part) {
    constexpr int kOrder[] = {1, 2, 3, 4, 65, 9, 10, 11, 12, 13, 14, 15};
    int i = 0;
    while (kOrder[i] != part) ++i;
    return 10 + 30 * i;
  }
  // The frame of a one-row part drawn at its place, or -1.
  static int FrameAt(int part, int srcY) {
    const Rgb c = At(DestX(part), 10);
    return c.b == kHud && c.g == srcY ? c.r / 8 : -1;
  }
  static void Clear() { Page()->Fill(kPaper.r, kPaper.g, kPaper.b, 0, 0, 0, 0); }
  static constexpr int kFloatY = 150;
};

TEST_F(FishingHud, EachStateShowsItsLabel) {
  for (int state = 0; state <= 18; ++state) {
    SCOPED_TRACE("state " + std::to_string(state));
    g_fishParts->state = state;
    Clear();
    Fishing_DrawHud();
    EXPECT_EQ(FrameAt(65, 140), 0);
    const bool plain = state <= 3 || (state >= 8 && state <= 14) || state == 17;
    EXPECT_EQ(FrameAt(4, 130), plain ? 0 : -1);
    EXPECT_EQ(FrameAt(1, 100) == 0 || FrameAt(2, 110) == 0, state == 4);
    EXPECT_EQ(FrameAt(3, 120), state == 7 ? 0 : -1);
    EXPECT_EQ(FrameAt(15, 210) >= 0, state == 7);
    EXPECT_EQ(At(300, kFloatY + 25) != kPaper, state == 4);  // the float, at any offset
  }
}

TEST_F(FishingHud, TheBiteLabelsAlternateEveryTwoTicks) {
  g_fishParts->state = 4;
  std::string seen;
  for (int tick = 0; tick < 12; ++tick) {
    Clear();
    Fishing_DrawHud();
    const bool one = FrameAt(1, 100) == 0, two = FrameAt(2, 110) == 0;
    ASSERT_NE(one, two);
    seen += one ? '1' : '2';
  }
  // Two of one, two of the other ("11221122" in some phase), wherever the
  // counter stood.
  for (size_t i = 2; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 2]) << seen;
}

TEST_F(FishingHud, BaitLeftAndDistanceDigits) {
  struct Case {
    int exMode, bait, distance;
    int label, baitTens, baitUnits, distTens, distUnits;
  };
  const Case cases[] = {
      {0, 7, 0, 1, -1, 7, -1, 0},
      {0, 23, 42, 1, 2, 3, 4, 2},
      {1, 10, 9, 0, 1, 0, -1, 9},
      {0, 0, 99, 1, -1, 0, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("bait " + std::to_string(c.bait) + " distance " + std::to_string(c.distance));
    Clear();
    g_fishExMode = c.exMode;
    g_fishParts->baitLeft = c.bait;
    g_fishParts->DrawBaitCount();
    g_fishDistance = c.distance;
    Fishing_DrawDistance();
    EXPECT_EQ(FrameAt(9, 150), c.label);
    EXPECT_EQ(FrameAt(10, 160), c.baitTens);
    EXPECT_EQ(FrameAt(11, 170), c.baitUnits);
    EXPECT_EQ(FrameAt(12, 180), 0);
    EXPECT_EQ(FrameAt(13, 190), c.distTens);
    EXPECT_EQ(FrameAt(14, 200), c.distUnits);
  }
}

TEST_F(FishingHud, TheReelTurnsWhileReelingAndStopsWhileGivingLine) {
  g_fishParts->state = 7;
  for (const auto& [giving, pump, frame] : {std::tuple{0, 0, 0}, {0, 5, 5}, {0, 7, 7}, {1, 5, 8}}) {
    Clear();
    g_fishGivingLine = giving;
    g_fishPumpIndex = pump;
    Fishing_DrawHud();
    EXPECT_EQ(FrameAt(15, 210), frame) << giving << " " << pump;
  }
}

// Frame 0 of the float lies above screen line 115, frame 1 below it.
TEST_F(FishingHud, TheFloatIsSplitAtTheWaterLine) {
  struct Case {
    int offset;
    int top;         // where the float's cell starts on the screen
    int frame0Rows;  // rows of frame 0 shown
  };
  // The float (part 5) stands at y 150: offsets lift it.
  const Case cases[] = {{-24, 174, 0}, {35, 115, 0}, {50, 100, 15}, {64, 86, 29}, {65, 85, 30}, {90, 60, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset));
    Clear();
    g_fishParts->DrawReelGauge(Page(), c.offset);
    EXPECT_EQ(At(300, c.top - 1), kPaper);
    EXPECT_EQ(At(300, c.top + 30), kPaper);
    for (int row = 0; row < 30; ++row) {
      const int srcY = row < c.frame0Rows ? row : 30 + row;
      ASSERT_EQ(At(300, c.top + row), Cell(100, srcY, kHud)) << "row " << row;
    }
    EXPECT_EQ(At(400, 10), Cell(200, 5, kHud));  // the cover
  }
}

TEST_F(FishingHud, EachFloatKindStepsThroughItsTable) {
  g_fishParts->state = 4;
  const std::vector<int> tables[3] = {
      {0, -1, -2, -1, 0, 0, -1, -2, -3, -4, -5, -4, -3, -2, -1, 0},
      {0, -9, -6, -3, 0, -20, -16, -12, -8, -4, 0, 0, -16, -12, -8, -4},
      {-24, -20, -18, -16, -24, -20, -18, -16, -24, -20, -18, -16, -24, -20, -18, -16},
  };
  for (int kind = 0; kind < 3; ++kind) {
    Fishing_SetReelAnim(kind);
    EXPECT_EQ(Fishing_FloatKind(), kind);
    // The HUD steps first: the value at index 0 comes after a full round.
    for (int tick = 1; tick <= 16; ++tick) {
      Clear();
      Fishing_DrawHud();
      const int y = kFloatY - tables[kind][tick % 16];
      ASSERT_EQ(At(300, y), Cell(100, 30, kHud)) << "kind " << kind << " tick " << tick;
      ASSERT_EQ(At(300, y - 1), kPaper) << "kind " << kind << " tick " << tick;
    }
  }
  Fishing_SetReelAnim(3);
  EXPECT_EQ(Fishing_FloatKind(), 2);
}

class Water : public FishingFixture {
 protected:
  // A background whose row y has red y / 8 and green y % 8: the band of
  // 240 rows, then four water frames of 360.
  void SetUp() override {
    FishingFixture::SetUp();
    PutPicture("fish/bg.tig", 800, 240 + 4 * 360, [](int x, int y) {
      return Rgba{static_cast<uint8_t>(y / 8), static_cast<uint8_t>(y % 8), static_cast<uint8_t>(x / 4), 255};
    });
    g_fishParts = new G_FishParts;
    ASSERT_EQ(g_fishParts->LoadBase("fish\\bg.tig"), 1);
    g_fishPoint = PointData{};
    g_fishPoint.waterTop = 240;
  }
  // The background row shown on screen row y, or -1 for the paper.
  static int RowAt(int y) {
    const Rgb c = At(0, y);
    return c == kPaper ? -1 : c.r * 8 + c.g;
  }
};

TEST_F(Water, TheBandAndAWaterFrame) {
  g_fishParts->DrawBase(2, true);
  EXPECT_EQ(RowAt(0), 0);
  EXPECT_EQ(RowAt(239), 239);
  EXPECT_EQ(RowAt(240), 240 + 2 * 360);
  EXPECT_EQ(RowAt(599), 240 + 2 * 360 + 359);
  EXPECT_EQ(At(799, 599).b, 799 / 4);
  Page()->Fill(kPaper.r, kPaper.g, kPaper.b, 0, 0, 0, 0);
  g_fishParts->DrawBase(1, false);
  EXPECT_EQ(RowAt(239), -1);
  EXPECT_EQ(RowAt(240), 240 + 360);
}

TEST_F(Water, WithoutABandTheFrameFillsTheScreen) {
  g_fishPoint.waterTop = 0;
  g_fishParts->DrawBase(1, true);
  EXPECT_EQ(RowAt(0), 600);
  EXPECT_EQ(RowAt(599), 1199);
}

TEST_F(Water, TheFrameListRestartsAtItsEndOrAfterEight) {
  struct Case {
    std::vector<int> list;
    std::vector<int> frames;  // shown at indices 0, 1, 2, ... (0-based frames)
  };
  const Case cases[] = {
      {{3, 1, 2, 0, 4}, {2, 0, 1, 2, 0, 1, 2}},
      {{1, 2, 3, 4, 1, 2, 3, 2}, {0, 1, 2, 3, 0, 1, 2, 1, 0, 1}},
      {{4}, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < kWaterFrameSlots; ++i)
      g_fishPoint.waterFrames[i] = i < static_cast<int>(c.list.size()) ? c.list[i] : 0;
    g_fishWaterIndex = 0;
    for (size_t tick = 0; tick < c.frames.size(); ++tick) {
      EXPECT_EQ(Fishing_DrawWater(), -1);
      EXPECT_EQ(RowAt(0), 0);
      EXPECT_EQ(RowAt(240), 240 + c.frames[tick] * 360) << "tick " << tick;
      ++g_fishWaterIndex;  // the trip's step
    }
  }
}

}  // namespace
