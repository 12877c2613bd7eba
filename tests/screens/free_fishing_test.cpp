// Free fishing's set-up in the real game on the minimal data folder: the
// partners' hit areas and drawing, the point names, the music, and the trip
// started through the default scenario until its #Back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/App.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "records_fishscreens.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "screens/EventGallery.h"
#include "screens/FishDictionary.h"
#include "screens/FreeFishing.h"
#include "screens/Screens.h"
#include "shell/ErrorBox.h"
#include "shell/Input.h"
#include "sound/Sound.h"
#include "support/colour_checks.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;
using graphicstools::BtnSpec;
using graphicstools::Rgba;
using recordtools::Colour;
using testing_support::GreyOf;
using testing_support::NearColour;
using recordtools::ScreenRect;

// The first commands copy what the set-up handed over; free fishing waits a
// little with the right-click menu allowed, then goes back.
constexpr char kStory[] =
    ".event 0 \"ev_a\" scene_a\n"
    "#SwVar 20 $2\n"
    "#SwVar 21 $3\n"
    "#SwVar 22 $4\n"
    "#If $2 != 1\n"
    "#Goto free\n"
    "#End\n"
    "#Label scene_a\n"
    "#EventEnd\n"
    "#Label free\n"
    "#ConTextOn\n"
    "#Wait 20\n"
    "#Back\n";

class FreeFishingTest : public ::testing::Test {
 protected:
  // The choices and the music flag are globals that outlive a test, so they are put back after the
  // game has reached its menu.
  void SetUp() override {
    ASSERT_TRUE(vm.StartStory());
    vm.RunStory(60);
    for (int i = 0; i < 100 && g_gameState != 5; ++i) vm.game().Step();
    ASSERT_EQ(g_gameState, 5);
    g_partnerSelected = 0;
    g_pointSelected = 0;
    g_freeFishMusic = 0;
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    vm.dir().Make(name, std::string(bytes.begin(), bytes.end()));
  }
  // Opens a screen by its open state and runs to its update state.
  void OpenState(int state) {
    // Each open state moves on to the update state one above it: 29 to 30 for the partners, 31 to
    // 32 for the points. Any error box is reported first, so that its text explains a state that
    // was not reached.
    g_gameState = state;
    vm.game().Run(2);
    for (const h::BoxRecord& box : h::Boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    ASSERT_EQ(g_gameState, state + 1);
  }
  void ClickIn(const ScreenRect& r) { vm.game().Click(r.x + r.w / 2, r.y + r.h / 2); }
  // Runs a few frames after moving the cursor, so that the new hover is both found and drawn
  // before the pixels are read.
  void Hover(int x, int y) {
    h::SetCursor(x, y);
    vm.game().Run(3);
  }
  // The middle of partner i's figure.
  static Colour PartnerPixel(int i) {
    const PartnerArea& a = kPartnerAreas[i];
    // Measured from the top of the hit area, not of the picture: partner 4, whose area starts at y
    // 260, is sampled at y 380.
    return testing_support::DrawImagePixel(a.x + a.w / 2, a.y + 120);
  }
  // Checks every partner, not just the listed ones, so a partner that stays lit by mistake fails
  // too.
  static void ExpectLit(std::initializer_list<int> lit, const std::string& when) {
    for (int i = 0; i < kPartnerCount; ++i) {
      const bool on = std::find(lit.begin(), lit.end(), i) != lit.end();
      EXPECT_TRUE(NearColour(PartnerPixel(i), on ? recordtools::PartnerLitColour(i) : recordtools::PartnerDimColour()))
          << "partner " << i << " " << when;
    }
  }

  testing_support::VmGame vm{kStory};
};

TEST_F(FreeFishingTest, PartnerAreasAndTheirBorders) {
  OpenState(29);
  // The left and top edges belong to an area and the right and bottom edges do not. Partner 0
  // covers x 320 to 479 and y 160 to 551, so x 480 already belongs to partner 2, but only from y
  // 200 down.
  struct Case {
    int x, y, partner;
  } cases[] = {
      {320, 551, 0},  {320, 552, -1}, {479, 160, 0}, {320, 159, -1},  // partner 0 and the common bottom
      {160, 259, -1}, {160, 260, 4},  {319, 551, 4},                  // partner 4 starts at y 260
      {480, 199, -1}, {480, 200, 2},  {639, 400, 2},                  // partner 2 at y 200
      {0, 160, 1},    {159, 551, 1},  {640, 160, 3}, {799, 551, 3}, {800, 300, -1}, {400, 100, -1},
  };
  for (const Case& c : cases) {
    // Sets the mouse globals and calls the hover test directly, without a frame between, so that
    // the input code cannot replace the position. With the release flag set, the clicked partner
    // must equal the hovered one, including -1 outside all areas.
    g_mouseX = c.x;
    g_mouseY = c.y;
    g_mouseLReleased = 1;
    FishChar_Hover();
    EXPECT_EQ(g_partnerHover, c.partner) << c.x << "," << c.y;
    EXPECT_EQ(g_partnerClicked, c.partner) << c.x << "," << c.y;
  }
  g_mouseLReleased = 0;
  FishChar_Hover();
  EXPECT_EQ(g_partnerClicked, -1) << "no click, nothing clicked";
}

TEST_F(FreeFishingTest, HoverAndSelectionAreDrawn) {
  OpenState(29);
  EXPECT_STREQ(g_channelFile[0], "bgm\\tm09.voi");
  EXPECT_EQ(g_freeFishMusic, 1);
  // This point lies above every area, so only the selected partner is lit.
  Hover(400, 100);
  ExpectLit({0}, "at the start");
  Hover(700, 300);
  ExpectLit({0, 3}, "with partner 3 under the mouse");
  vm.game().Click(700, 300);
  EXPECT_EQ(g_partnerSelected, 3);
  // The mouse leaves partner 3 first; otherwise the hover alone would light it and the selection
  // would not be tested.
  Hover(400, 100);
  ExpectLit({3}, "after partner 3 was chosen");
  EXPECT_EQ(g_gameState, 30);
}

TEST_F(FreeFishingTest, TheSelectedPartnerUnderTheMouseIsDrawnOnce) {
  // A half-transparent picture drawn twice would come out lighter.
  Put("ext/partner0.tig", graphicstools::MakeTig(graphicstools::MakePicture(176, 440, [](int, int) {
        // At alpha 128 each drawing moves a pixel about half the way to white: over black the
        // first gives about 128 and a second about 192, far enough apart to tell one drawing from
        // two.
        return Rgba{255, 255, 255, 128};
      })));
  OpenState(29);
  Hover(400, 100);
  // Taken with the mouse away, so partner 0 is lit by its selection only. The next reading adds
  // the hover to the same partner and must not change the pixel.
  const Colour alone = PartnerPixel(0);
  Hover(400, 300);
  ASSERT_EQ(g_partnerHover, 0);
  EXPECT_TRUE(NearColour(PartnerPixel(0), alone));
}

TEST_F(FreeFishingTest, AClickOnAButtonOverAPartnerDoesNotChooseThePartner) {
  // Back lies inside partner 1's area.
  std::vector<BtnSpec> records{{"p", "ext\\fishChar.tig", 0, 0, 0, 800, 600, 0, 0, 0, 0},
                               {"b", "ext\\button.tig", 10000, 0, 0, 120, 30, 1, 4, 660, 562},
                               {"b", "", 10001, 0, 0, 120, 30, 1, 4, 20, 300}};
  // The partners keep their usual places in this table, so only the two buttons differ from the
  // normal screen.
  for (int i = 0; i < kPartnerCount; ++i) {
    const PartnerArea& a = kPartnerAreas[i];
    records.push_back({"c", "ext\\partner" + std::to_string(i) + ".tig", 10002 + i, 0, 0, a.w, a.h, 1, 1, a.drawX,
                       a.drawY});
  }
  std::string error;
  const std::vector<uint8_t> table =
      graphicstools::MakeTable(graphicstools::BtnKind(), graphicstools::DescribeBtn(records), &error);
  ASSERT_FALSE(table.empty()) << error;
  Put("ext/fishChar.btn", table);
  OpenState(29);
  // This point is inside the button, which covers (20, 300) to (139, 329), and also inside partner
  // 1's area. The button must win, and the selection stays at 0.
  vm.game().Click(80, 315);
  EXPECT_EQ(g_partnerSelected, 0);
  EXPECT_EQ(g_gameState, 5) << "back to the extra menu";
  EXPECT_EQ(g_freeFishMusic, 0);
  EXPECT_STREQ(g_channelFile[0], "bgm\\tm07.voi");
  EXPECT_EQ(g_partnerPanel, nullptr);
  OpenState(29);
  // A point in the same area but below the button does choose partner 1, which shows that the
  // first click was held back by the button and not by the area.
  vm.game().Click(80, 400);
  EXPECT_EQ(g_partnerSelected, 1);
}

TEST_F(FreeFishingTest, OkAndBackBetweenTheTwoScreensKeepTheMusic) {
  OpenState(29);
  // Emptied as a marker: if either screen started its music again, the name would be filled in.
  g_channelFile[0][0] = '\0';
  ClickIn(recordtools::FishCharButton(10000));
  EXPECT_EQ(g_gameState, 32);
  EXPECT_EQ(g_partnerPanel, nullptr);
  ClickIn(recordtools::FishPointButton(10002 + 4));
  EXPECT_EQ(g_pointSelected, 4);
  // Gives the panel a frame to carry the new selection over to its button states.
  vm.game().Run(1);
  for (int i = 0; i < kPointCount; ++i) {
    int state = -1;
    for (int n = 0; n < g_pointPanel->buttonCount(); ++n)
      if (g_pointPanel->button(n).id == 10002 + i) state = g_pointPanel->button(n).state;
    EXPECT_EQ(state == kBtnSelected, i == 4) << i;
  }
  ClickIn(recordtools::FishPointButton(10001));
  // Going back ends in the same update state as a first opening, but by a way that must not
  // restart the music.
  EXPECT_EQ(g_gameState, 30) << "back to the partners";
  EXPECT_EQ(g_pointPanel, nullptr);
  EXPECT_STREQ(g_channelFile[0], "") << "the music went on";
  ClickIn(recordtools::FishCharButton(10000));
  EXPECT_EQ(g_pointSelected, 4) << "the point is kept";
}

TEST_F(FreeFishingTest, StartRunsTheScenarioWithTheChoiceUntilItsBack) {
  OpenState(29);
  vm.game().Click(700, 300);
  ClickIn(recordtools::FishCharButton(10000));
  ClickIn(recordtools::FishPointButton(10002 + 6));
  ASSERT_EQ(g_gameState, 32);
  // None of the expected values is -1, so each switch must have been written by the story's first
  // commands.
  g_switches[20] = g_switches[21] = g_switches[22] = -1;
  g_channelFile[0][0] = '\0';
  ClickIn(recordtools::FishPointButton(10000));
  EXPECT_EQ(g_pointPanel, nullptr);
  // The return goes to the open state, not the update state, because the panel was deleted at the
  // start and has to be built again.
  EXPECT_EQ(g_backState, 29);
  // The cleared flag makes the partner screen start its own music when the trip is over, which the
  // check after the return relies on.
  EXPECT_EQ(g_freeFishMusic, 0);
  EXPECT_EQ(g_switches[20], 1) << "free fishing";
  EXPECT_EQ(g_switches[21], 3) << "the partner";
  EXPECT_EQ(g_switches[22], 6) << "the point";
  // The bound leaves room for the story's wait of 20 and still ends the loop if #Back never takes
  // effect.
  for (int i = 0; i < 60 && g_gameState != 30; ++i) vm.game().Step();
  ASSERT_EQ(g_gameState, 30) << "#Back opened the partners again";
  EXPECT_EQ(g_partnerSelected, 3);
  EXPECT_STREQ(g_channelFile[0], "bgm\\tm09.voi") << "with their music";
  Hover(400, 100);
  ExpectLit({3}, "after the trip");
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(FreeFishingTest, AfterAReplayFreeFishingShowsTheStoryMenu) {
  // The event gallery's panel alone, so that the replay can come back to it.
  std::vector<BtnSpec> records{{"p", "ext\\fishDic.tig", 0, 0, 0, 800, 600, 0, 0, 0, 0}};
  std::string error;
  const std::vector<uint8_t> table =
      graphicstools::MakeTable(graphicstools::BtnKind(), graphicstools::DescribeBtn(records), &error);
  ASSERT_FALSE(table.empty()) << error;
  Put("sys/ev.btn", table);
  // Started directly, without opening the gallery first. The replay mode it sets is what could
  // leak into the trip that follows and change its menu.
  EvRoom_StartReplay(0);
  EXPECT_EQ(g_replayMode, 2);
  for (int i = 0; i < 20 && g_gameState != 22; ++i) vm.game().Step();
  ASSERT_EQ(g_gameState, 22) << "the replay came back to the gallery";
  OpenState(29);
  ClickIn(recordtools::FishCharButton(10000));
  ClickIn(recordtools::FishPointButton(10000));
  ASSERT_EQ(g_gameState, 23);
  // Counted beforehand, so the check below accepts only a menu opened by this message.
  const size_t before = h::Menus().size();
  // The message goes straight to the main window, with the position packed into its parameter as a
  // real right click would send it.
  plat::SendMessage(g_hMainWnd, plat::kMsgContextMenu, 0, plat::MakeLParam(300, 200));
  ASSERT_EQ(h::Menus().size(), before + 1);
  EXPECT_EQ(h::Menus().back().items[3].id, 40007) << "the return to the title, not to the gallery";
}

TEST_F(FreeFishingTest, MissingPointNamesEndTheGame) {
  std::remove((vm.dir().path() + "/ext/point_name.dat").c_str());
  // OpenState is not used here, because it would report the expected error box as a failure.
  g_gameState = 31;
  vm.game().Run(5);
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "FILE LOAD ERROR");
  EXPECT_TRUE(vm.game().Ended());
  EXPECT_EQ(g_pointPanel, nullptr);
}

TEST(FreeFishingPointNames, ReadAndCentredInFortyColumns) {
  testing_support::TempDir dir;
  // No game runs in this test, so the base folder is pointed at the temporary one by hand.
  std::snprintf(g_baseDir, sizeof g_baseDir, "%s/", dir.path().c_str());
  // A record is 41 bytes, 40 columns and an end. This file holds two records only, so the other
  // names must come out empty instead of failing the load.
  std::string file(sizeof(PointName) * 2, '\0');
  file.replace(0, 10, "北の入り江");                   // 10 bytes
  file.replace(41, 41, std::string(39, 'a') + "沼");  // 41 bytes, no end, a character across the 40th
  dir.Make("ext/point_name.dat", file);
  ASSERT_TRUE(FishPoint_LoadNames());
  // Ten bytes in 40 columns leave 30, half of them in front.
  EXPECT_EQ(std::string(g_pointNames[0].text), std::string(15, ' ') + "北の入り江");
  // The two-byte character would take bytes 40 and 41, so it is dropped whole. The one column left
  // over is halved to 0, so no space is added in front.
  EXPECT_EQ(std::string(g_pointNames[1].text), std::string(39, 'a')) << "cut on a whole character";
  for (int i = 2; i < kPointCount; ++i)
    EXPECT_EQ(std::string(g_pointNames[i].text), std::string(20, ' ')) << "past the end of the file: empty, centred";

  std::string full(sizeof(PointName) * kPointCount, '\0');
  // Fills the record to its last byte with no end, so the name must be cut to 40. The next record
  // is exactly 40 long and must stay whole.
  full.replace(0, 41, std::string(41, 'b'));
  full.replace(41, 40, std::string(40, 'c'));
  full.replace(82, 1, "d");
  dir.Make("ext/point_name.dat", full);
  ASSERT_TRUE(FishPoint_LoadNames());
  EXPECT_EQ(std::string(g_pointNames[0].text), std::string(40, 'b'));
  EXPECT_EQ(std::string(g_pointNames[1].text), std::string(40, 'c'));
  // The odd remainder is cut: 39 / 2 gives 19 spaces.
  EXPECT_EQ(std::string(g_pointNames[2].text), std::string(19, ' ') + "d");

}

TEST(FishScreensShutdown, DeletesTheOpenPanel) {
  struct Case {
    int openState;
    // The table holds the addresses of the panel pointers, so the same entry can be read while the
    // panel is open and again after the game has ended.
    G_Button** panel;
  } cases[] = {{33, &g_dicPanel}, {29, &g_partnerPanel}, {31, &g_pointPanel}};
  for (const Case& c : cases) {
    // A new game for each case, since the case before has ended its own.
    testing_support::VmGame vm("#End\n");
    ASSERT_TRUE(vm.StartStory());
    vm.RunStory(60);
    g_gameState = c.openState;
    vm.game().Run(2);
    // Without an open panel the null check at the end would pass and prove nothing.
    ASSERT_NE(*c.panel, nullptr) << c.openState;
    g_quitRequest = 1;  // as the quit confirmation's yes sets it
    vm.game().Run(5);
    ASSERT_TRUE(vm.game().Ended()) << c.openState;
    EXPECT_EQ(*c.panel, nullptr) << c.openState;
  }
}

}  // namespace
