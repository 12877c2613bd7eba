// A trip's start on the sample fishing files: the area check with its
// list, the frame step's gate and clicks, the menu panel, and the
// difficulty setting as the settings file gives it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <tuple>

#include "app/WndProc.h"
#include "fishing_sample_fixture.h"
#include "scenario/store/ScenarioLoader.h"

namespace {

using fishing_test::Rgb;

// Starts trips on the sample files and checks what the start reads, draws at random and reports,
// then drives single frames through Frame. The fixture writes the files, seeds the generator with
// 77 and sets difficulty 1, so a test that needs other data or another difficulty has to change it
// before Fishing_Start. Random draws are checked through the generator's seed. Mouse input is set
// in the globals before a frame and stays there until the test clears it.
class FishingStart : public fishing_test::SampleTripFixture {
 protected:
  void BreakArea1() {
    PointData point{};
    const std::string path = m_dir.path() + "/fish/point1.dat";
    // The unnamed stream closes at the end of its statement, so the same path can be opened for
    // writing below.
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(&point), kPointFileSize);
    // No fish has this name. Index 1 is the area that messages call 2.
    std::strcpy(point.areas[1][0].fishName, "none");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(&point), kPointFileSize);
  }
};

TEST_F(FishingStart, TheAreaCheckDrawsAFishForEveryAreaOnTheMap) {
  g_settings[37] = 2;  // the sample's hard difficulty checks the areas
  Fishing_Start();
  EXPECT_TRUE(Boxes().empty());
  const uint32_t after = GetRandSeed();
  uint32_t seed = 77;
  // Four steps of the generator from the fixture's seed: two areas times two draws.
  for (int i = 0; i < 4; ++i) seed = seed * 214013u + 2531011u;
  EXPECT_EQ(after, seed) << "a pick and a size for each of the two areas";
  ASSERT_NE(g_fishParts, nullptr);
  EXPECT_EQ(g_fishParts->state, 0);
  EXPECT_EQ(g_fishParts->baitLeft, g_fishParams.bait);
}

TEST_F(FishingStart, AnAreaWithoutFishListsTheAreasThatExist) {
  BreakArea1();
  g_settings[37] = 2;
  Fishing_Start();
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "ポイント「2」に有効な魚のデータがありません");
  EXPECT_EQ(boxes[1].caption, "存在するPOINT番号は以下の通りです");
  // The list names the areas that exist, so the broken area 2 is in it too.
  EXPECT_EQ(boxes[1].text, "  1   2 ");
}

TEST_F(FishingStart, WithoutTheCheckABrokenAreaWaitsForItsCast) {
  BreakArea1();
  Fishing_Start();
  EXPECT_TRUE(Boxes().empty());
  // The seed is still the fixture's: at difficulty 1 the start makes no draw.
  EXPECT_EQ(GetRandSeed(), 77u);
}

TEST_F(FishingStart, AWaitWithoutATripEnds) {
  EXPECT_EQ(Fishing_Update(), 0) << "a restored wait state with no trip running";
}

TEST_F(FishingStart, NothingAdvancesWhileTheGameIsInactive) {
  Fishing_Start();
  g_appActive = 0;
  // The 1 means that the trip goes on: a pause holds the state but does not end the wait.
  EXPECT_EQ(Frame(true), 1);
  EXPECT_EQ(g_fishParts->state, 0);
  EXPECT_EQ(g_fishFrameActive, 0) << "the frame is presented as it is";
  g_appActive = 1;
  EXPECT_EQ(Frame(true), 1);
  EXPECT_EQ(g_fishParts->state, 1);
  EXPECT_EQ(g_fishTick.load(), 7) << "the next tick in 70 ms";
  EXPECT_EQ(g_fishFrameDrawn, 1);
}

TEST_F(FishingStart, AClickBetweenTicksReachesTheNextTick) {
  g_fishExMode = 1;
  Fishing_Start();
  Frame(true);  // 13: the challenge starts
  ASSERT_EQ(g_fishParts->state, 14);
  g_mouseX = g_mouseY = 300;
  g_mouseLReleased = 1;
  Frame(false);
  EXPECT_EQ(g_fishFrameDrawn, 0) << "a frame without a tick is not presented";
  // The release is gone from the input before the tick runs, so the step to state 1 can come only
  // from the click kept by the frame before.
  g_mouseLReleased = 0;
  Frame(true);
  EXPECT_EQ(g_fishParts->state, 1);
}

TEST_F(FishingStart, TheMenuPanelClosesOnARightClickAndOnlyOnce) {
  Fishing_Start();
  const Rgb under = At(300, 200);
  g_fishParts->state = 4;
  FishMenu_Open();
  EXPECT_NE(At(300, 200), under) << "the panel is drawn at once";
  g_mouseRReleased = 1;
  EXPECT_EQ(FishMenu_Update(), -1);
  EXPECT_EQ(g_fishMenuOpen, 0) << "a right click closes the menu";
  EXPECT_EQ(At(300, 200), under) << "the picture under the panel is back";
  FishMenu_Close();  // a second close finds no panel
  g_mouseRReleased = 0;
  EXPECT_EQ(FishMenu_Update(), -1);
}

TEST_F(FishingStart, FreeFishingStartsFromItsBestsAndAStoryTripFromTheScripts) {
  g_fishFlags[60] = 95;
  g_fishFlags[61] = 9;
  for (auto [free, size, count] : {std::tuple{1, 95, 9}, {0, 3, 2}}) {
    // Set anew each round, because a free fishing start overwrites both switches with flags 60 and
    // 61, the stored best size and count. A story trip keeps the script's 3 and 2.
    g_switches[0] = 3;
    g_switches[1] = 2;
    g_switches[2] = free;
    Fishing_Start();
    EXPECT_EQ(g_switches[0], size) << "free fishing " << free;
    EXPECT_EQ(g_switches[1], count) << "free fishing " << free;
  }
}

TEST_F(FishingStart, ARestartKeepsFreeFishingsNewBestsBeforeReadingThemAgain) {
  m_dir.Make("data/sys/ff.dat", std::string(sizeof(int32_t) * kFishFlagCount, '\0'));
  g_fishFlags[60] = 95;
  g_fishFlags[61] = 9;
  g_switches[2] = 1;
  // Keeps a trip result out of switches 0 to 2, which this test relies on.
  g_fishResultVar = 10;
  Fishing_Start();
  Frame(true);
  g_switches[0] = 120;  // as this trip's catches raised them
  g_switches[1] = 10;
  FishMenu_Open();
  g_mouseX = 336;  // the menu's restart
  g_mouseY = 203;
  g_mouseLReleased = 1;
  Frame(false);
  g_mouseLReleased = 0;
  ASSERT_EQ(g_fishMenuOpen, 0);
  ASSERT_NE(g_fishParts, nullptr);
  EXPECT_EQ(g_fishParts->state, 0) << "a new trip";
  // The restart has to store the switches in the flags before the new start reads them back. The
  // other way round, the old 95 and 9 would replace 120 and 10.
  EXPECT_EQ(g_switches[0], 120);
  EXPECT_EQ(g_switches[1], 10);
  int32_t saved[kFishFlagCount] = {};
  std::ifstream(m_dir.path() + "/data/sys/ff.dat", std::ios::binary).read(reinterpret_cast<char*>(saved), sizeof saved);
  EXPECT_EQ(saved[60], 120);
  EXPECT_EQ(saved[61], 10);
}

TEST_F(FishingStart, TheDifficultyFromTheSettingsFileIsHeldTo0To2) {
  m_dir.Make("data/dqq/.keep");
  for (auto [stored, want] : {std::pair{7, 2}, {-3, 0}, {1, 1}}) {
    // The settings file is the raw image of this block, so an out-of-range number reaches the
    // loader unchanged: 7 has to come out as 2 and -3 as 0.
    ConfigBlock s{};
    s[37] = stored;
    m_dir.Make("data/sys/sys.dat", std::string(reinterpret_cast<const char*>(&s), sizeof s));
    LoadSysData();
    EXPECT_EQ(g_settings[37], want) << stored;
  }
}

}  // namespace
