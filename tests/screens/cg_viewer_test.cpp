// The CG gallery in the real game: page buttons, locked and seen thumbnails,
// the full-screen viewer stepping through a CG's pictures, and back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/App.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "screens/CgGallery.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;
using graphicstools::BtnSpec;
using graphicstools::Rgba;

// Buttons 10000-10009 in a row at the top; thumbnail i at its sheet cell.
int ButtonX(int id) { return id >= 20000 ? (id - 20000) % 5 * 120 : 5 + (id - 10000) * 70; }
// Thumbnail 20007, for example, is in column 2 of row 1, so it is drawn at 240,200; button 10008
// is at 565,5.
int ButtonY(int id) { return id >= 20000 ? 100 + (id - 20000) / 5 * 100 : 5; }

// Puts a small gallery into the game's folder and brings the game to its title menu. A test then
// calls Open and works with clicks, reading the gallery's globals and the drawn picture.
class CgViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<BtnSpec> records{{"p", "sys\\cgback.tig", 0, 0, 0, 800, 600, 0, 0, 0, 0}};
    for (int id = 10000; id <= 10009; ++id)
      records.push_back({"b", "", id, 0, 0, 60, 40, 1, 1, ButtonX(id), ButtonY(id)});
    // Each cell of the sheet holds two pictures of 120 by 90, one above the other, so the rows are
    // 180 apart, and 5 columns by 3 rows fill the 600 by 540 sheet. Only the first record names
    // the sheet's file.
    for (int i = 0; i < 15; ++i) {
      const int id = 20000 + i;
      records.push_back({"t", i == 0 ? "sys\\cgsheet.tig" : "", id, i % 5 * 120, i / 5 * 180, 120, 90, 1, 2,
                         ButtonX(id), ButtonY(id)});
    }
    std::string error;
    const std::vector<uint8_t> table =
        graphicstools::MakeTable(graphicstools::BtnKind(), graphicstools::DescribeBtn(records), &error);
    ASSERT_FALSE(table.empty()) << error;
    Put("sys/cg.btn", table);
    Put("sys/cgback.tig", Picture(800, 600, {30, 40, 50, 255}));
    Put("sys/cgsheet.tig", Picture(600, 540, {0, 0, 0, 255}));
    Put("sys/ext_slot01.tig", Picture(120, 90, {9, 9, 9, 255}));
    Put("sys/no_data.tig", Picture(120, 90, {1, 2, 3, 255}));
    Put("cg/thumb/cg-001.tig", Picture(120, 90, {200, 0, 0, 255}));
    Put("cg/cg-001.tig", Picture(800, 600, {250, 0, 0, 255}));
    Put("cg/cg-001b.tig", Picture(800, 600, {0, 0, 250, 255}));
    ASSERT_TRUE(vm.StartStory());
    // The story ends at once; the gallery is opened from the title menu.
    vm.RunStory(60);
    // The way to the title menu takes a varying number of ticks, so this steps until state 5 is
    // seen and gives up after 100.
    for (int i = 0; i < 100 && g_gameState != 5; ++i) vm.game().Step();
    ASSERT_EQ(g_gameState, 5);
    // Cleared only now, so that flags set while the game started do not count; CG 0 is then the
    // only one seen.
    std::memset(g_cgFlags, 0, sizeof g_cgFlags);
    g_cgFlags[0] = 1;
    // The page outlives a visit to the gallery, so without this a test could begin on the page
    // where another one stopped.
    g_cgPage = 0;
  }
  static std::vector<uint8_t> Picture(int w, int hgt, Rgba colour) {
    return graphicstools::MakeTig(graphicstools::MakePicture(w, hgt, [colour](int, int) { return colour; }));
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    vm.dir().Make(name, std::string(bytes.begin(), bytes.end()));
  }
  void Steps(int n) { vm.game().Run(n); }
  // Setting state 18 makes the game open the gallery and go on to 19. Boxes are reported before
  // the state is checked, so a missing picture shows up with its own message.
  void Open() {
    g_gameState = 18;
    Steps(2);
    for (const h::BoxRecord& box : h::Boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    ASSERT_EQ(g_gameState, 19);
  }
  void ClickAt(int x, int y, bool left = true) { vm.game().Click(x, y, left); }
  // The point 30,20 is the middle of a 60 by 40 button and also lies inside a 120 by 90 thumbnail,
  // so one offset serves both.
  void Click(int id) { ClickAt(ButtonX(id) + 30, ButtonY(id) + 20); }
  // Looks the button up by id. It needs an open panel, so it can be used only between Open and
  // leaving the gallery.
  int State(int id) {
    for (int n = 0; n < g_cgPanel->buttonCount(); ++n)
      if (g_cgPanel->button(n).id == id) return g_cgPanel->button(n).state;
    ADD_FAILURE() << "no button " << id;
    return -1;
  }
  static uint32_t Pixel(int x, int y) {
    uint32_t p;
    std::memcpy(&p, g_scene->GetDrawImage()->Row(y) + x * 4, 4);
    // Drops the top byte, so that only the colour is compared.
    return p & 0xFFFFFF;
  }

  testing_support::VmGame vm{"#End\n"};
};

TEST_F(CgViewerTest, PageButtonsFollowThePage) {
  Open();
  EXPECT_EQ(State(10000), kBtnSelected);
  // Page 0 has nothing before it, so the back button is off; on page 6, the last, it is the
  // forward button.
  EXPECT_EQ(State(10007), kBtnDisabled);
  EXPECT_EQ(State(10008), kBtnNormal);
  G_Button* panel = g_cgPanel;
  Click(10000);  // the current page's tab does nothing
  EXPECT_EQ(g_cgPage, 0);
  Click(10008);
  EXPECT_EQ(g_cgPage, 1);
  EXPECT_EQ(g_gameState, 19);
  EXPECT_EQ(g_cgPanel, panel) << "a page change keeps the panel";
  EXPECT_EQ(State(10001), kBtnSelected);
  EXPECT_EQ(State(10007), kBtnNormal);
  Click(10006);
  EXPECT_EQ(g_cgPage, 6);
  EXPECT_EQ(State(10008), kBtnDisabled);
  Click(10009);
  EXPECT_EQ(g_gameState, 5);
  EXPECT_EQ(g_titleMenuIsTitle, 0) << "back to the extra menu";
  EXPECT_EQ(g_cgPanel, nullptr);
  EXPECT_EQ(g_cgPage, 6) << "the page is kept for the next visit";
}

TEST_F(CgViewerTest, CellsShowSeenCgsGreyAboveAndInColourBelowOthersLockedOrNoData) {
  // With three CGs, cell 0 is seen, 1 and 2 are locked, and cells from 3 on have no CG and show
  // the no-data picture.
  g_systemData.cgCount = 3;
  Open();
  G_Image* sheet = g_cgPanel->imageOf(20000);
  ASSERT_NE(sheet, nullptr);
  // Reads the middle of a picture, 60 across and 45 down; the lower one starts 90 rows further on.
  // Cell 14 is in column 4 of row 2, so its upper sample is at 540,405.
  const auto at = [sheet](int cell, bool lower) {
    uint32_t p;
    std::memcpy(&p, sheet->Row(cell / 5 * 180 + (lower ? 90 : 0) + 45) + (cell % 5 * 120 + 60) * 4, 4);
    return p & 0xFFFFFF;
  };
  // Bytes blue, green, red: 0xRRGGBB.
  const struct {
    int cell;
    uint32_t above, below;
  } cases[] = {{0, 0x3B3B3B, 0xC80000}, {1, 0x090909, 0x090909}, {2, 0x090909, 0x090909},
               {3, 0x010203, 0x010203}, {14, 0x010203, 0x010203}};
  for (const auto& c : cases) {
    // The thumbnail of cell 0 is pure red 200, which is 0xC8 in the lower picture and becomes the
    // grey 59, or 0x3B, in the upper one.
    EXPECT_EQ(at(c.cell, false), c.above) << "cell " << c.cell << " above";
    EXPECT_EQ(at(c.cell, true), c.below) << "cell " << c.cell << " below";
  }
}

TEST_F(CgViewerTest, ViewerStepsThroughTheVariantsUntilARightClick) {
  Open();
  Click(20001);  // locked
  EXPECT_EQ(g_cgViewer, 0);
  Click(20000);
  ASSERT_EQ(g_cgViewer, 1);
  // The point lies below the three rows of thumbnails, so the same spot serves for the viewer's
  // clicks and for telling the pictures apart.
  const uint32_t plain = Pixel(400, 550);
  ClickAt(400, 550);
  const uint32_t variantB = Pixel(400, 550);
  EXPECT_NE(plain, variantB);
  // CG 1 has two pictures, a red and a blue one, so the second click comes round to the first
  // again.
  ClickAt(400, 550);
  EXPECT_EQ(Pixel(400, 550), plain);
  ClickAt(400, 550, false);
  EXPECT_EQ(g_cgViewer, 0);
  EXPECT_NE(Pixel(400, 550), plain) << "the gallery is drawn again";
  EXPECT_EQ(g_gameState, 19);
}

}  // namespace
