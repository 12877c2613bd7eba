// The fish dictionary: the share of fish caught, and in the real game on the
// minimal data folder its pages, cells, full-screen pages and music.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/App.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "platform/headless.h"
#include "records_fishscreens.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "screens/FishDictionary.h"
#include "sound/Sound.h"
#include "support/colour_checks.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;
using recordtools::Colour;
using testing_support::GreyOf;
using testing_support::NearColour;
using recordtools::FishDicButton;

// Clears the whole array first, so flags left by an earlier case cannot add to the share.
void CatchFirst(int caught) {
  std::memset(g_fishFlags, 0, sizeof g_fishFlags);
  for (int i = 0; i < caught; ++i) g_fishFlags[i] = 1;
}

TEST(FishDictionaryRate, CaughtShareOfTheFishCount) {
  // The share is cut, not rounded: 1 of 3 gives 33, and 44 of 45 is 97.7 and gives 97. So 100
  // appears only when every fish is caught.
  struct Case {
    int count, caught, rate;
  } cases[] = {{10, 0, 0}, {10, 3, 30}, {10, 10, 100}, {3, 1, 33}, {1, 0, 0}, {1, 1, 100}, {45, 44, 97}};
  for (const Case& c : cases) {
    g_systemData.fishKindCount = c.count;
    CatchFirst(c.caught);
    FishDic_CalcRate();
    EXPECT_EQ(g_dicRate, c.rate) << c.count << " " << c.caught;
  }
}

TEST(FishDictionaryRate, CountIsKeptToTheFishFlags) {
  // A count of 0 would divide by zero; above 60 the free-fishing bests in
  // the flags after the 60th would count as fish caught.
  CatchFirst(1);
  // The count is raised to 1, and with fish 0 caught that makes 100.
  g_systemData.fishKindCount = 0;
  FishDic_CalcRate();
  EXPECT_EQ(g_dicRate, 100);
  CatchFirst(30);
  // With the count kept to 60 the share is 30 of 60. Had these two entries been counted as well,
  // 32 of 62 would give 51.
  g_fishFlags[60] = 52;
  g_fishFlags[61] = 3;
  g_systemData.fishKindCount = 62;
  FishDic_CalcRate();
  EXPECT_EQ(g_dicRate, 50);
  EXPECT_EQ(FishDic_Count(), 60);
}

class FishDictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vm.StartStory());
    vm.RunStory(60);
    for (int i = 0; i < 100 && g_gameState != 5; ++i) vm.game().Step();
    ASSERT_EQ(g_gameState, 5);
    // Set after the start, so these values replace whatever the game loaded. Fish 0 and 2 are
    // caught with a locked one between them, and the page is reset because the dictionary keeps it
    // between visits.
    g_systemData.fishKindCount = 10;
    std::memset(g_fishFlags, 0, sizeof g_fishFlags);
    g_fishFlags[0] = g_fishFlags[2] = 1;
    g_dicPage = 0;
  }
  void Open() {
    g_gameState = 33;
    vm.game().Run(2);
    // Reported before the state is checked, so that a failed opening shows the game's own error
    // text.
    for (const h::BoxRecord& box : h::Boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    ASSERT_EQ(g_gameState, 34);
  }
  void ClickAt(int x, int y, bool left = true) { vm.game().Click(x, y, left); }
  void Click(int id) {
    const recordtools::ScreenRect r = FishDicButton(id);
    ClickAt(r.x + r.w / 2, r.y + r.h / 2);
  }
  // Moves the cursor without pressing a button and runs a few frames, so that the hover is noticed
  // and drawn before a pixel is read.
  void HoverOver(int id) {
    const recordtools::ScreenRect r = FishDicButton(id);
    h::SetCursor(r.x + r.w / 2, r.y + r.h / 2);
    vm.game().Run(3);
  }
  // Looks the button up by id, since its place in the panel need not follow from the id. The panel
  // must be open.
  int State(int id) {
    for (int n = 0; n < g_dicPanel->buttonCount(); ++n)
      if (g_dicPanel->button(n).id == id) return g_dicPanel->button(n).state;
    ADD_FAILURE() << "no button " << id;
    return -1;
  }
  // The middle of fish cell i of the page.
  static Colour CellPixel(int i) {
    // Cell ids start at 10006, so cell 12 is button 10018. The pixel is read from the drawn image,
    // which tests the result on the screen and not the flags behind it.
    const recordtools::ScreenRect r = FishDicButton(10006 + i);
    return testing_support::DrawImagePixel(r.x + r.w / 2, r.y + r.h / 2);
  }

  testing_support::VmGame vm{"#End\n"};
};

TEST_F(FishDictionaryTest, PageTabsAndStepButtons) {
  Open();
  EXPECT_STREQ(g_channelFile[0], "bgm\\tm18.voi");
  EXPECT_EQ(State(10000), kBtnSelected);
  EXPECT_EQ(State(10003), kBtnDisabled);
  EXPECT_EQ(State(10004), kBtnNormal);
  G_Button* panel = g_dicPanel;
  // The emptied name serves as a marker: starting any music on this channel would fill it again,
  // so finding it still empty after the page change shows that the music was left alone.
  g_channelFile[0][0] = '\0';
  Click(10000);  // the page shown: nothing
  Click(10003);  // disabled
  EXPECT_EQ(g_dicPage, 0);
  Click(10004);
  EXPECT_EQ(g_dicPage, 1);
  EXPECT_EQ(g_gameState, 34);
  EXPECT_EQ(g_dicPanel, panel) << "a page change keeps the panel";
  EXPECT_STREQ(g_channelFile[0], "") << "and the music";
  EXPECT_EQ(State(10001), kBtnSelected);
  EXPECT_EQ(State(10003), kBtnNormal);
  Click(10002);
  EXPECT_EQ(g_dicPage, 2);
  EXPECT_EQ(State(10004), kBtnDisabled);
  // Page 2 is the last one, so its next button is disabled and the click must not move past it.
  Click(10004);
  EXPECT_EQ(g_dicPage, 2);
  Click(10003);
  EXPECT_EQ(g_dicPage, 1);
  Click(10005);
  EXPECT_EQ(g_gameState, 5);
  EXPECT_EQ(g_titleMenuIsTitle, 0) << "back to the extra menu";
  EXPECT_STREQ(g_channelFile[0], "bgm\\tm07.voi");
  EXPECT_EQ(g_dicPanel, nullptr);
  // Opening again must not reset the page, which was 1 when the dictionary was left.
  Open();
  EXPECT_EQ(g_dicPage, 1) << "the page is kept for the next visit";
  EXPECT_EQ(State(10001), kBtnSelected);
}

TEST_F(FishDictionaryTest, CellsShowCaughtLockedAndMissingFish) {
  // With ten fish, cells 0 to 9 are caught or locked, and cells 10 to 14 have no fish at all.
  Open();
  EXPECT_TRUE(NearColour(CellPixel(0), GreyOf(recordtools::FishThumbColour(0)))) << "caught: grey";
  EXPECT_TRUE(NearColour(CellPixel(1), recordtools::LockedColour()));
  EXPECT_TRUE(NearColour(CellPixel(2), GreyOf(recordtools::FishThumbColour(2))));
  EXPECT_TRUE(NearColour(CellPixel(9), recordtools::LockedColour()));
  EXPECT_TRUE(NearColour(CellPixel(10), recordtools::NoDataColour())) << "past the fish count";
  HoverOver(10006);
  EXPECT_TRUE(NearColour(CellPixel(0), recordtools::FishThumbColour(0))) << "in colour under the mouse";
  // Moving on to a locked cell must turn cell 0 grey again and must not reveal anything in cell 1.
  HoverOver(10007);
  EXPECT_TRUE(NearColour(CellPixel(0), GreyOf(recordtools::FishThumbColour(0))));
  EXPECT_TRUE(NearColour(CellPixel(1), recordtools::LockedColour()));
  // The second page begins at fish 15, beyond the count of ten, so none of its cells has a fish.
  Click(10004);
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(NearColour(CellPixel(i), recordtools::NoDataColour())) << i;
}

TEST_F(FishDictionaryTest, CaughtFishOpensItsPageUntilAClick) {
  g_fishFlags[12] = 1;  // past the fish count: no page to show
  Open();
  Click(10007);
  // Cell 12 has its flag set, so it is the fish count alone that keeps this click from opening a
  // page.
  Click(10018);
  EXPECT_EQ(g_dicViewer, 0) << "a locked or missing fish opens nothing";
  Click(10006);
  ASSERT_EQ(g_dicViewer, 1);
  EXPECT_TRUE(NearColour(testing_support::DrawImagePixel(400, 300), recordtools::FishPageColour(0)));
  // A point near the corner is checked as well as the middle, because a page drawn only over the
  // centre would pass the first check.
  EXPECT_TRUE(NearColour(testing_support::DrawImagePixel(20, 580), recordtools::FishPageColour(0))) << "the whole screen";
  ClickAt(400, 300);
  EXPECT_EQ(g_dicViewer, 0);
  EXPECT_FALSE(NearColour(testing_support::DrawImagePixel(400, 300), recordtools::FishPageColour(0))) << "the dictionary is drawn again";
  // A second fish shows that the viewer picks the page of the clicked cell and does not keep the
  // first one.
  Click(10008);
  ASSERT_EQ(g_dicViewer, 1);
  EXPECT_TRUE(NearColour(testing_support::DrawImagePixel(400, 300), recordtools::FishPageColour(2)));
  ClickAt(400, 300, false);
  EXPECT_EQ(g_dicViewer, 0) << "a right click closes it too";
  EXPECT_EQ(g_gameState, 34);
  EXPECT_TRUE(h::Boxes().empty());
}

}  // namespace
