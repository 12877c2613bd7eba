// The music room in the real game: the track list's selection, the buttons
// that step through the 20 tracks, the listening level and back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/scene/G_Button.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "screens/MusicRoom.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;
using graphicstools::BtnSpec;
using graphicstools::Rgba;

// Buttons in a row at the top; track n at (100, 100 + 20 n), 300x20.
int ButtonX(int id) { return 5 + (id - 10000) * 48; }
constexpr int kButtonY = 5;

class MusicRoomPlayTest : public ::testing::Test {
 protected:
  // Lays out a small music room, writes its track table and starts the game. The selection, the
  // level and the track count are set last, so that the start cannot change them.
  void SetUp() override {
    std::vector<BtnSpec> records{{"p", "sys\\bgmback.tig", 0, 0, 0, 800, 600, 0, 0, 0, 0}};
    for (int id = 10000; id <= 10014; ++id)
      records.push_back({"b", "", id, 0, 0, 40, 40, 1, 1, ButtonX(id), kButtonY});
    records.push_back({"h", "sys\\bgmhl.tig", 10015, 0, 0, 300, 40, 1, 1, 0, 560});
    std::string error;
    const std::vector<uint8_t> table =
        graphicstools::MakeTable(graphicstools::BtnKind(), graphicstools::DescribeBtn(records), &error);
    ASSERT_FALSE(table.empty()) << error;
    Put("sys/bgm.btn", table);
    Put("sys/bgmback.tig", Picture(800, 600));
    Put("sys/bgmhl.tig", Picture(300, 40));
    // The table goes to disk as the raw bytes of these structs, so the file has the layout the
    // game reads. Zeroing them keeps the unused bytes of the names defined.
    BgmEntry tracks[kBgmTracks] = {};
    for (int n = 0; n < kBgmTracks; ++n) {
      BgmEntry& t = tracks[n];
      // The last two numbers are the right and bottom edges, derived from the position and the
      // size: track 2 starts at (100, 140) and ends at (400, 160).
      t = BgmEntry{{}, {}, 100, 100 + 20 * n, 300, 20, 400, 120 + 20 * n};
      std::snprintf(t.file, sizeof t.file, "bgm\\none%02d", n);  // no such file: nothing sounds
      std::snprintf(t.title, sizeof t.title, "Track %d", n);
    }
    vm.dir().Make("bgm/bgm.dat", std::string(reinterpret_cast<const char*>(tracks), sizeof tracks));
    ASSERT_TRUE(vm.StartStory());
    vm.RunStory(60);
    for (int i = 0; i < 100 && g_gameState != 5; ++i) vm.game().Step();
    ASSERT_EQ(g_gameState, 5);
    g_systemData.musicTrackCount = kBgmTracks;
    g_bgmSelected = 0;
    g_bgmLevel = 5;
  }
  static std::vector<uint8_t> Picture(int w, int hgt) {
    return graphicstools::MakeTig(graphicstools::MakePicture(w, hgt, [](int, int) { return Rgba{20, 30, 40, 255}; }));
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    vm.dir().Make(name, std::string(bytes.begin(), bytes.end()));
  }
  void Steps(int n) { vm.game().Run(n); }
  void Open() {
    g_gameState = 16;
    Steps(2);
    for (const h::BoxRecord& box : h::Boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    ASSERT_EQ(g_gameState, 17);
  }
  void ClickAt(int x, int y) { vm.game().Click(x, y); }
  void Click(int id) { ClickAt(ButtonX(id) + 20, kButtonY + 20); }
  // The reference points into the open panel, so it must not be kept after the room closes. An
  // unknown id fails the test and yields button 0, so that the caller still has something to read.
  const BtnState& Button(int id) {
    for (int n = 0; n < g_bgmPanel->buttonCount(); ++n)
      if (g_bgmPanel->button(n).id == id) return g_bgmPanel->button(n);
    ADD_FAILURE() << "no button " << id;
    return g_bgmPanel->button(0);
  }

  testing_support::VmGame vm{"#End\n"};
};

TEST_F(MusicRoomPlayTest, OpensWithTheSelectionDrawnAndPlayEnabled) {
  Open();
  EXPECT_EQ(g_bgmPlayState, kBgmStopped);
  // One more frame, since the highlight is recorded when the list is drawn and not when the room
  // opens.
  Steps(1);
  EXPECT_EQ(g_bgmEntryDrawn[0], 2) << "the selected entry has its highlight before anything plays";
  EXPECT_EQ(Button(10000).state, kBtnNormal);
  EXPECT_EQ(Button(10001).state, kBtnDisabled);
  // The ten level buttons follow each other from 10005, and the one of the current level has type
  // 1 while the others have type 2. Level 5 is button 10010.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Button(10005 + i).type, i == 5 ? 1 : 2) << i;
}

TEST_F(MusicRoomPlayTest, ListClickAndStepButtonsSelectTracks) {
  Open();
  // This y is 145, inside track 2, which covers 140 to 159.
  ClickAt(200, 100 + 20 * 2 + 5);
  EXPECT_EQ(g_bgmSelected, 2);
  Steps(2);
  EXPECT_EQ(g_bgmEntryDrawn[2], 2);
  // The entry selected before must lose its highlight when the selection moves.
  EXPECT_EQ(g_bgmEntryDrawn[0], 0);
  // The track file is missing, so the play state is back to stopped.
  EXPECT_EQ(g_bgmPlayState, kBgmStopped);
  Click(10003);
  EXPECT_EQ(g_bgmSelected, 3);
  // Set by hand to the first track, so that one step back has to wrap to 19 and one step forward
  // has to return to 0.
  g_bgmSelected = 0;
  Click(10002);
  EXPECT_EQ(g_bgmSelected, 19) << "previous wraps around the 20 tracks";
  Click(10003);
  EXPECT_EQ(g_bgmSelected, 0);
}

TEST_F(MusicRoomPlayTest, LevelButtonAndBack) {
  Open();
  // The first level button stands for level 0, and the marked type must move to it from 10010.
  Click(10005);
  EXPECT_EQ(g_bgmLevel, 0);
  Steps(2);
  EXPECT_EQ(Button(10005).type, 1);
  EXPECT_EQ(Button(10010).type, 2);
  Click(10004);
  Steps(3);
  EXPECT_EQ(g_bgmPanel, nullptr);
  EXPECT_EQ(g_gameState, 5);
  EXPECT_EQ(g_titleMenuIsTitle, 0) << "back to the extra menu";
  // The level lives outside the panel, so deleting the panel does not reset it.
  EXPECT_EQ(g_bgmLevel, 0) << "the level is kept for the next visit";
}

}  // namespace
