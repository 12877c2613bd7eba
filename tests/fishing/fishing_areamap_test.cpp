// The fishing areas: key colours from the key picture at (40 x area, 0),
// the area map's pixel under a point or the cursor, and the order in which
// a trip loads the point's pictures.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fishing/FishingAreaMap.h"
#include "fishing/FishingData.h"
#include "fishing_fixture.h"
#include "scenario/store/DataFiles.h"

namespace {

using fishing_test::FishingFixture;
using fishing_test::Rgba;

// The key colour of area i.
Rgba Key(int i) { return Rgba{static_cast<uint8_t>(100 + i), 50, static_cast<uint8_t>(200 - i), 255}; }

class FishingAreas : public FishingFixture {
 protected:
  void SetUp() override {
    FishingFixture::SetUp();
    g_fishParts = new G_FishParts;
  }
  // A key picture of the given width with area i's colour at x = 40 i, and
  // (key[3] == key[7]) when the two areas share it.
  void PutPalette(int width, bool shareThreeAndSeven = false) {
    PutPicture("fish/fish_palette.tig", width, 2, [shareThreeAndSeven](int x, int) {
      if (x % 40 != 0) return Rgba{1, 1, 1, 255};
      const int i = x / 40;
      return Key(shareThreeAndSeven && i == 7 ? 3 : i);
    });
  }
  // An 800x600 map with area (x / 50) in every column; x 0-49 is area 0.
  void PutMap(const std::string& name) {
    PutPicture(name, 800, 600, [](int x, int) { return Key(x / 50); });
  }
  void UseMap(const std::string& name) { ASSERT_EQ(g_fishParts->areaMap->Load(name.c_str()), 1); }
};

TEST_F(FishingAreas, EachMapPixelIsTheAreaOfItsKeyColour) {
  PutPalette(640);
  PutMap("fish/map.tig");
  Fishing_LoadPalette();
  for (int i = 0; i < kFishAreaCount; ++i) {
    EXPECT_EQ(g_fishAreaColours[i].r, Key(i).r);
    EXPECT_EQ(g_fishAreaColours[i].b, Key(i).b);
  }
  UseMap("fish\\map.tig");
  for (int x = 0; x < 800; x += 25) EXPECT_EQ(Fishing_AreaAt(x, 300), x / 50) << "x " << x;
  // Outside the map nothing matches.
  for (const auto& [x, y] : {std::pair{-1, 0}, {800, 10}, {10, -1}, {10, 600}}) EXPECT_EQ(Fishing_AreaAt(x, y), -1);
}

TEST_F(FishingAreas, AColourOfNoAreaMatchesNothing) {
  PutPalette(640);
  PutPicture("fish/map.tig", 800, 600, [](int x, int) { return x < 400 ? Key(2) : Rgba{1, 1, 1, 255}; });
  Fishing_LoadPalette();
  UseMap("fish\\map.tig");
  EXPECT_EQ(Fishing_AreaAt(100, 100), 2);
  EXPECT_EQ(Fishing_AreaAt(500, 100), -1);
}

TEST_F(FishingAreas, TwoAreasOfOneColourGiveTheLowest) {
  PutPalette(640, true);
  PutMap("fish/map.tig");
  Fishing_LoadPalette();
  UseMap("fish\\map.tig");
  EXPECT_EQ(Fishing_AreaAt(3 * 50, 0), 3);
  EXPECT_EQ(Fishing_AreaAt(7 * 50, 0), -1);  // its colour is area 3's
}

TEST_F(FishingAreas, AreasPastANarrowKeyPictureNeverMatch) {
  struct Case {
    int width, firstUnkeyed;
  };
  for (const Case c : {Case{601, 16}, Case{600, 15}, Case{300, 8}, Case{1, 1}}) {
    SCOPED_TRACE("width " + std::to_string(c.width));
    PutPalette(c.width);
    PutMap("fish/map.tig");
    Fishing_LoadPalette();
    UseMap("fish\\map.tig");
    for (int i = 0; i < kFishAreaCount; ++i) {
      const bool keyed = i < c.firstUnkeyed;
      EXPECT_EQ(g_fishAreaColours[i].r, keyed ? Key(i).r : -1) << "area " << i;
      EXPECT_EQ(Fishing_AreaAt(i * 50 + 10, 200), keyed ? i : -1) << "area " << i;
    }
  }
}

TEST_F(FishingAreas, TheCursorIsStoredOnlyOverAnArea) {
  PutPalette(640);
  PutPicture("fish/map.tig", 800, 600, [](int x, int) { return x < 400 ? Key(5) : Rgba{1, 1, 1, 255}; });
  Fishing_LoadPalette();
  UseMap("fish\\map.tig");
  int x = -7, y = -8;
  g_mouseX = 500;
  g_mouseY = 20;
  EXPECT_EQ(Fishing_AreaAtMouse(&x, &y), -1);
  EXPECT_EQ(x, -7);
  EXPECT_EQ(y, -8);
  g_mouseX = 120;
  g_mouseY = 340;
  EXPECT_EQ(Fishing_AreaAtMouse(&x, &y), 5);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 340);
}

TEST_F(FishingAreas, ATripLoadsBackgroundKeysAndThenItsMap) {
  PutPalette(640);
  PutMap("fish/river_map.tig");
  PutPicture("fish/river_bg.tig", 800, 1000, [](int, int y) { return Rgba{9, static_cast<uint8_t>(y / 4), 9, 255}; });
  PutTable("fish/river.dat", fishingtools::PointKind(),
           "background = \"fish\\river_bg.tig\"\narea_map = \"fish\\river_map.tig\"\n");
  std::strcpy(g_fishPointName, "fish\\river.dat");
  ReadDataFile(g_fishPointName, &g_fishPoint, kPointFileSize);
  Fishing_LoadPointPictures();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(g_fishParts->background->Height(), 1000);
  // The area map replaced the key picture, and its areas are keyed.
  EXPECT_EQ(g_fishParts->areaMap->Width(), 800);
  EXPECT_EQ(g_fishParts->areaMap->Height(), 600);
  EXPECT_EQ(Fishing_AreaAt(760, 590), 15);
}

TEST_F(FishingAreas, AMissingKeyPictureKeysNoArea) {
  PutMap("fish/map.tig");
  Fishing_LoadPalette();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "FILE LOAD ERROR");
  UseMap("fish\\map.tig");
  for (int i = 0; i < kFishAreaCount; ++i) EXPECT_EQ(Fishing_AreaAt(i * 50, 0), -1);
}

}  // namespace
