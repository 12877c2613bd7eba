// The parts sheet: loading the part list with own and shared pictures, the
// cell grids, drawing frames at default or given places, the menu button's
// hit test and looks, ripples, text panels and the broken sheets.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "fishing/FishingHud.h"
#include "fishing/G_FishParts.h"
#include "fishing_fixture.h"

namespace {

using fishing_test::FishingFixture;
using fishing_test::PartSpec;
using fishing_test::Rgb;

constexpr int kA = 11, kB = 22;  // the markers of the two pictures

class FishParts : public FishingFixture {
 protected:
  void SetUp() override {
    FishingFixture::SetUp();
    PutCoordinatePicture("fish/a.tig", 256, 256, kA);
    PutCoordinatePicture("fish/b.tig", 256, 256, kB);
  }
  static bool Untouched(int x, int y) { return At(x, y) == kPaper; }
};

TEST_F(FishParts, PartsShareTheLastPictureNamedAndListEndsAtAnEmptyName) {
  std::map<int, PartSpec> parts;
  parts[1] = {.image = "fish\\a.tig", .id = 101, .srcX = 4, .srcY = 5, .destX = 10, .destY = 20};
  parts[2] = {.id = 102, .srcX = 40, .srcY = 50, .cellW = 9, .cellH = 7, .destX = 30, .destY = 20};
  parts[3] = {.image = "fish\\b.tig", .srcX = 1, .srcY = 2, .destX = 50, .destY = 20};
  parts[4] = {.srcX = 60, .srcY = 70, .destX = 70, .destY = 20};
  parts[5] = {.name = ""};
  parts[6] = {.image = "fish\\a.tig", .destX = 90, .destY = 20};
  LoadParts(parts, 1000, 2000);
  EXPECT_EQ(g_fishParts->HitCount(), 4);
  struct Expect {
    int part, sharedSlot;
    bool ownImage;
  };
  for (const Expect e : {Expect{1, -1, true}, {2, 0, false}, {3, -1, true}, {4, 2, false}}) {
    const PartHit& hit = g_fishParts->Hit(e.part);
    EXPECT_EQ(hit.inUse, 1) << e.part;
    EXPECT_EQ(hit.sharedSlot, e.sharedSlot) << e.part;
    EXPECT_EQ(g_fishParts->ImageOf(e.part - 1) != nullptr, e.ownImage) << e.part;
    // The origin moves only the hit rectangle.
    EXPECT_EQ(hit.x, parts[e.part].destX + 1000);
    EXPECT_EQ(hit.y, parts[e.part].destY + 2000);
    EXPECT_EQ(hit.w, parts[e.part].cellW);
    EXPECT_EQ(hit.h, parts[e.part].cellH);
    EXPECT_EQ(hit.id, parts[e.part].id);
    EXPECT_EQ(hit.state, 0);
    EXPECT_EQ(hit.lastDrawn, 5);
  }
  for (int part = 1; part <= 6; ++part) Fishing_DrawPartAt(part, 0);
  // A shared picture is drawn with the part's own cell and place.
  EXPECT_EQ(At(10, 20), Cell(4, 5, kA));
  EXPECT_EQ(At(30, 20), Cell(40, 50, kA));
  EXPECT_EQ(At(38, 26), Cell(48, 56, kA));
  EXPECT_TRUE(Untouched(39, 20));  // 9 wide
  EXPECT_EQ(At(50, 20), Cell(1, 2, kB));
  EXPECT_EQ(At(70, 20), Cell(60, 70, kB));
  // The sixth part comes after the end of the list.
  EXPECT_FALSE(g_fishParts->Hit(6).inUse);
  EXPECT_TRUE(Untouched(90, 20));
}

TEST_F(FishParts, APartBeforeAnyPictureDrawsNothing) {
  LoadParts({{1, {.destX = 10, .destY = 10}}, {2, {.image = "fish\\a.tig", .destX = 30, .destY = 10}}});
  EXPECT_EQ(g_fishParts->Hit(1).sharedSlot, -1);
  EXPECT_EQ(g_fishParts->ImageOf(0), nullptr);
  Fishing_DrawPartAt(1, 0);
  Fishing_DrawPartAt(2, 0);
  EXPECT_TRUE(Untouched(10, 10));
  EXPECT_EQ(At(30, 10), Cell(0, 0, kA));
}

TEST_F(FishParts, AtMost99PartsAreLoaded) {
  std::map<int, PartSpec> parts;
  for (int n = 0; n < kPartRecords; ++n) parts[n] = {.id = n};
  parts[1].image = "fish\\a.tig";
  LoadParts(parts);
  EXPECT_EQ(g_fishParts->HitCount(), 99);
  EXPECT_TRUE(g_fishParts->Hit(99).inUse);
  EXPECT_EQ(g_fishParts->Hit(99).id, 99);
  EXPECT_EQ(g_fishParts->Hit(99).sharedSlot, 0);
  // Numbers outside 1-99 are no part.
  EXPECT_FALSE(g_fishParts->Hit(0).inUse);
  EXPECT_FALSE(g_fishParts->Hit(100).inUse);
  EXPECT_EQ(g_fishParts->ButtonPart(100), -1);
}

TEST_F(FishParts, AMissingTableShowsItsErrorAndTheSheetStaysEmpty) {
  g_fishParts = new G_FishParts;
  EXPECT_FALSE(g_fishParts->Load("fish\\none.dat", 0, 0));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "CLass G_Button::G_Button_Load");
  EXPECT_EQ(Boxes()[0].text, "テーブルデータ[fish\\none.dat]読み込みエラー");
  EXPECT_EQ(g_quitRequest, 1);
  EXPECT_EQ(g_fishParts->HitCount(), 0);
  Fishing_DrawPartAt(1, 0);
  EXPECT_EQ(g_fishParts->ButtonPart(7), -1);
}

TEST_F(FishParts, AMissingPictureShowsTheLoadErrorAndDrawsNothing) {
  LoadParts({{1, {.image = "fish\\gone.tig", .destX = 10, .destY = 10}}});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "FILE LOAD ERROR");
  EXPECT_EQ(g_fishParts->HitCount(), 1);
  Fishing_DrawPartAt(1, 0);
  EXPECT_TRUE(Untouched(10, 10));
}

TEST_F(FishParts, FramesAreCellsOfTheGridRowByRowOrColumnByColumn) {
  struct Case {
    int cols, rows, frame;
    int rowX, rowY, colX, colY;
  };
  // Cells of 10 x 7.
  const Case cases[] = {
      {3, 2, 0, 0, 0, 0, 0},     {3, 2, 1, 10, 0, 0, 7}, {3, 2, 4, 10, 7, 20, 0}, {3, 2, 5, 20, 7, 20, 7},
      {3, 2, 6, 0, 0, 0, 0},     {3, 2, 7, 0, 0, 0, 0},  {3, 2, -1, 0, 0, 0, 0},  {20, 10, 99, 190, 28, 90, 63},
      {20, 10, 100, 0, 0, 0, 0}, {0, 5, 1, 0, 0, 0, 0},  {5, -1, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows) + " frame " + std::to_string(c.frame));
    PartSpec grid{.image = "fish\\a.tig", .srcX = 3, .srcY = 4, .cellW = 10, .cellH = 7, .destX = 300, .destY = 200};
    grid.cols = c.cols;
    grid.rows = c.rows;
    LoadParts({{1, grid}});
    int x = -1, y = -1;
    g_fishParts->CellPos(1, c.frame, &x, &y);
    EXPECT_EQ(x, c.rowX);
    EXPECT_EQ(y, c.rowY);
    g_fishParts->CellPosCol(1, c.frame, &x, &y);
    EXPECT_EQ(x, c.colX);
    EXPECT_EQ(y, c.colY);
    // At the default place, and at a given x with the default y.
    EXPECT_EQ(g_fishParts->DrawPart(Page(), 1, c.frame, kPartDefaultPos, kPartDefaultPos), 1);
    EXPECT_EQ(At(300, 200), Cell(3 + c.rowX, 4 + c.rowY, kA));
    g_fishParts->DrawPartCol(Page(), 1, c.frame, 500, kPartDefaultPos);
    EXPECT_EQ(At(509, 206), Cell(3 + c.colX + 9, 4 + c.colY + 6, kA));
    EXPECT_TRUE(Untouched(510, 206));
  }
}

TEST_F(FishParts, CellOfTheFirstRow) {
  LoadParts({{1, {.image = "fish\\a.tig", .srcX = 3, .srcY = 4, .cellW = 10, .destX = 40, .destY = 50}}});
  g_fishParts->DrawPartCell(1, 6);
  EXPECT_EQ(At(40, 50), Cell(63, 4, kA));
}

class MenuButton : public FishParts {
 protected:
  void SetUp() override {
    FishParts::SetUp();
    std::map<int, PartSpec> parts;
    for (int n = 1; n <= 7; ++n) parts[n] = {};
    parts[1].image = "fish\\b.tig";
    // Rows of the normal, hover and pressed looks from (0, 30).
    parts[7] = {.image = "fish\\a.tig", .id = 10005, .srcY = 30, .cellW = 40, .cellH = 20, .destX = 100, .destY = 200};
    LoadParts(parts, kOriginX, 0);
  }
  // One frame of the latch: cursor, left button level and release edge.
  int Frame(int x, int y, bool held, bool released) {
    g_mouseX = x;
    g_mouseY = y;
    g_mouseLHeld = held;
    g_mouseLReleased = released;
    return g_fishParts->ButtonPart(7);
  }
  // The look drawn (0 normal, 1 hover, 2 pressed), from the row at (100, 200).
  int Look() const {
    const Rgb c = At(100, 200);
    return c.b == kA ? (c.g - 30) / 20 : -1;
  }
  static constexpr int kOriginX = 5;  // the hit rectangle is x 105-144, y 200-219
};

TEST_F(MenuButton, HoverPressAndReleaseInside) {
  g_mouseLReleasedAcc = 1;
  g_mouseLHeldAcc = 1;
  EXPECT_EQ(Frame(50, 50, false, false), -1);
  EXPECT_EQ(Look(), 0);
  // Over it the sticky clicks are cleared, so the trip does not see them.
  EXPECT_EQ(g_mouseLReleasedAcc, 1);
  EXPECT_EQ(Frame(105, 219, false, false), -1);
  EXPECT_EQ(g_fishParts->Hit(7).state, 1);
  EXPECT_EQ(Look(), 1);
  EXPECT_EQ(g_mouseLReleasedAcc, 0);
  EXPECT_EQ(g_mouseLHeldAcc, 0);
  EXPECT_EQ(Frame(144, 200, true, false), -1);
  EXPECT_EQ(Look(), 2);
  EXPECT_EQ(Frame(144, 200, false, true), 10005);
  EXPECT_EQ(Look(), 1);
  EXPECT_EQ(Frame(144, 200, false, false), -1);
}

TEST_F(MenuButton, ReleaseOutsideIsNoClick) {
  EXPECT_EQ(Frame(120, 210, true, false), -1);
  EXPECT_EQ(Look(), 2);
  EXPECT_EQ(Frame(145, 210, true, false), -1);  // just right of it
  EXPECT_EQ(Look(), 0);
  EXPECT_EQ(Frame(145, 210, false, true), -1);
  EXPECT_EQ(g_fishParts->Hit(7).state, 0);
  // The hit rectangle is moved by the origin, the drawing is not.
  EXPECT_EQ(Frame(100, 210, false, true), -1);
}

TEST_F(FishParts, RipplesStandOnTheirBottomCentre) {
  std::map<int, PartSpec> parts;
  for (int n = 1; n <= 63; ++n) parts[n] = {};
  parts[1].image = "fish\\a.tig";
  parts[62] = {.srcX = 0, .srcY = 100, .cellW = 20, .cellH = 10, .cols = 10, .rows = 1};
  LoadParts(parts);
  // Kind 2 is part 62; countdown 7 is frame 3.
  Fishing_QueueSplash(400, 300, 2, 7);
  EXPECT_EQ(At(390, 290), Cell(60, 100, kA));
  EXPECT_EQ(At(409, 299), Cell(79, 109, kA));
  EXPECT_TRUE(Untouched(389, 290));
  EXPECT_TRUE(Untouched(400, 300));
  Page()->Fill(kPaper.r, kPaper.g, kPaper.b, 0, 0, 0, 0);
  Fishing_QueueSplash(400, 300, 0, 7);
  EXPECT_TRUE(Untouched(390, 290));
}

TEST_F(FishParts, ASheetEndingBeforeTheCoverDrawsOnlyTheFloat) {
  std::map<int, PartSpec> parts;
  for (int n = 1; n <= 5; ++n) parts[n] = {};
  parts[1].image = "fish\\a.tig";
  parts[5] = {.srcX = 10, .srcY = 20, .cellW = 20, .cellH = 30, .cols = 1, .rows = 2, .destX = 300, .destY = 200};
  LoadParts(parts);
  g_fishParts->DrawReelGauge(Page(), 0);
  EXPECT_EQ(At(300, 200), Cell(10, 50, kA));
  // Record 6 is all zeros: as a cell it would be the whole picture at (0, 0).
  EXPECT_TRUE(Untouched(0, 0));
}

TEST_F(FishParts, TextIsDrawnOnItsPanelInTheStyleOfAPart) {
  std::map<int, PartSpec> parts;
  for (int n = 1; n <= 17; ++n) parts[n] = {};
  parts[1].image = "fish\\a.tig";
  parts[16] = {.srcX = 0, .srcY = 0, .cellW = 200, .cellH = 40, .destX = 200, .destY = 400};
  // Style: size 24 in the colour (250, 0, 0) at (210, 405).
  parts[17] = {.srcX = 24, .srcY = 250, .cellW = 0, .cellH = 0, .destX = 210, .destY = 405};
  LoadParts(parts);
  // A text field may fill its bytes without a NUL: only its length is drawn.
  g_fishParts->DrawPartText(16, 17, std::string_view("ABCDEF", 3));
  EXPECT_EQ(At(399, 439), Cell(199, 39, kA));
  // The glyphs lie in three cells of 12 x 24 from (210, 405), in the style's red.
  int red = 0;
  for (int y = 400; y < 440; ++y) {
    for (int x = 200; x < 400; ++x) {
      const Rgb c = At(x, y);
      if (c == Cell(x - 200, y - 400, kA)) continue;
      EXPECT_TRUE(x >= 210 && x < 246 && y >= 405 && y < 429) << x << "," << y;
      if (c.r > 200 && c.g < 60) ++red;
    }
  }
  EXPECT_GT(red, 30);
}

TEST_F(FishParts, ReleaseDeletesEveryPicture) {
  LoadParts({{1, {.image = "fish\\a.tig", .destX = 10, .destY = 10}}});
  ASSERT_NE(g_fishParts->ImageOf(0), nullptr);
  g_fishParts->Release();
  EXPECT_EQ(g_fishParts->ImageOf(0), nullptr);
  EXPECT_EQ(g_fishParts->background, nullptr);
  EXPECT_EQ(g_fishParts->areaMap, nullptr);
  Fishing_DrawPartAt(1, 0);
  g_fishParts->DrawBase(0, true);
  EXPECT_EQ(g_fishParts->LoadBase("fish\\a.tig"), 0);
  EXPECT_TRUE(Untouched(10, 10));
}

}  // namespace
