// The event gallery in the real game: a seen scene is replayed from its
// label in the story and #EventEnd brings the gallery back on its page,
// with the names the player gave in this run; a label the story lacks ends
// the game with the event error.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "screens/EventGallery.h"
#include "screens/Screens.h"
#include "shell/StateBlock.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;
using graphicstools::BtnSpec;
using graphicstools::Rgba;

// Flat colours found in none of the other test pictures, so one pixel of a cell tells which
// placeholder was drawn there.
constexpr Rgba kLocked{90, 0, 90, 255};
constexpr Rgba kNoData{0, 90, 90, 255};

// Ids from 20000 are the gallery cells, five to a row, 120 apart across and 100 down; lower ids
// form one row along the top, 70 apart. Id 20007 is column 2 of row 1, so it lies at 240,200.
int ButtonX(int id) { return id >= 20000 ? (id - 20000) % 5 * 120 : 5 + (id - 10000) * 70; }
int ButtonY(int id) { return id >= 20000 ? 100 + (id - 20000) / 5 * 100 : 5; }

// Each scene sets switch 7 to its own number, so the switch tells which scene ran. #End stands
// before the first label, so a normal run of the story enters no scene and leaves the switch
// alone.
constexpr char kStory[] =
    ".event 0 \"ev_a\" scene_a\n"
    ".event 1 \"ev_b\" scene_b\n"
    ".event 2 \"ev_c\" scene_c\n"
    "#End\n"
    "#Label scene_a\n"
    "#SwVar 7 1\n"
    "#EventEnd\n"
    "#Label scene_b\n"
    "#SwVar 7 2\n"
    "#EventEnd\n"
    "#Label scene_c\n"
    "#GetName\n"
    "#SwVar 7 3\n"
    "#EventEnd\n";

class EventReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<BtnSpec> records{{"p", "sys\\evback.tig", 0, 0, 0, 800, 600, 0, 0, 0, 0}};
    for (int id = 10000; id <= 10005; ++id)
      records.push_back({"b", "", id, 0, 0, 60, 40, 1, 1, ButtonX(id), ButtonY(id)});
    // The sheet holds two 120 x 90 pictures per cell, one above the other, hence rows of 180 and a
    // sheet of 600 x 540. Cell 7 has its upper picture at 240,180 and its lower one at 240,270.
    for (int i = 0; i < 15; ++i) {
      const int id = 20000 + i;
      records.push_back({"t", i == 0 ? "sys\\evsheet.tig" : "", id, i % 5 * 120, i / 5 * 180, 120, 90, 1, 2,
                         ButtonX(id), ButtonY(id)});
    }
    std::string error;
    const std::vector<uint8_t> table =
        graphicstools::MakeTable(graphicstools::BtnKind(), graphicstools::DescribeBtn(records), &error);
    ASSERT_FALSE(table.empty()) << error;
    Put("sys/ev.btn", table);
    Put("sys/evback.tig", Picture(800, 600));
    Put("sys/evsheet.tig", Picture(600, 540));
    Put("sys/ext_slot01.tig", Picture(120, 90, kLocked));
    Put("sys/no_data.tig", Picture(120, 90, kNoData));
    ASSERT_TRUE(vm.StartStory());
    vm.RunStory(60);
    for (int i = 0; i < 100 && g_gameState != 5; ++i) vm.game().Step();
    ASSERT_EQ(g_gameState, 5);
    // Cleared only once state 5 is reached, so nothing that start-up put into these tables can add
    // to the entries set below.
    std::memset(g_eventPages, 0, sizeof g_eventPages);
    std::memset(g_evFlags, 0, sizeof g_evFlags);
    // Page 1: scene b (seen, no thumbnail), scene a (not seen), a label the
    // story does not have (seen).
    std::strcpy(g_eventPages[1][0].label, "ev_b");
    std::strcpy(g_eventPages[1][1].label, "ev_a");
    std::strcpy(g_eventPages[1][2].label, "ev_none");
    // Flags are indexed by page x 15 + cell, so these are cells 0 and 2 of page 1.
    g_evFlags[15 + 0] = g_evFlags[15 + 2] = 1;
    g_evPage = 1;
    g_switches[7] = 0;
  }
  static std::vector<uint8_t> Picture(int w, int hgt, Rgba colour = Rgba{20, 30, 40, 255}) {
    return graphicstools::MakeTig(graphicstools::MakePicture(w, hgt, [colour](int, int) { return colour; }));
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    vm.dir().Make(name, std::string(bytes.begin(), bytes.end()));
  }
  void Steps(int n) { vm.game().Run(n); }
  // A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
  void Open() {
    g_gameState = 20;
    Steps(2);
    ASSERT_EQ(g_gameState, 22);
  }
  // The offset is the middle of a 60 x 40 button and also falls inside a 120 x 90 cell.
  void Click(int id) { vm.game().Click(ButtonX(id) + 30, ButtonY(id) + 20, true, 1); }

  testing_support::VmGame vm{kStory};
};

TEST_F(EventReplayTest, SeenSceneReplaysAndEventEndReturnsToThePage) {
  Open();
  // Two of the three labelled entries are seen: 200 / 3, cut down to 66.
  EXPECT_EQ(g_evRate, 66);
  Click(20001);  // not seen
  EXPECT_EQ(g_gameState, 22);
  Click(20000);
  EXPECT_EQ(g_evPanel, nullptr);
  for (int i = 0; i < 20 && g_gameState != 22; ++i) Steps(1);
  EXPECT_EQ(g_switches[7], 2) << "the replay ran scene b";
  EXPECT_EQ(g_gameState, 22) << "the gallery is open again";
  EXPECT_EQ(g_replayMode, 0) << "the replay is over";
  EXPECT_NE(g_evPanel, nullptr);
  EXPECT_EQ(g_evPage, 1);
  EXPECT_TRUE(h::Boxes().empty());
}

// The title emptied the names with the rest of the saved state; a replay
// plays its scene with the names the player gave in this run, and a scene
// that asks for them asks only when the player gave none yet.
TEST_F(EventReplayTest, AReplayKeepsTheNamesThePlayerGave) {
  // The cases are a scene that asks although names were given (no dialog), the same scene with
  // none given (one dialog, answered EF and GH), and a scene that never asks but must still have
  // the names.
  const struct {
    const char* label;
    int sets;  // switch 7 when the scene has run
    const char *family, *given;
    size_t dialogs;
    const char *keptFamily, *keptGiven;
  } cases[] = {{"ev_c", 3, "AB", "CD", 0, "AB", "CD"},
               {"ev_c", 3, "", "", 1, "EF", "GH"},
               {"ev_b", 2, "AB", "CD", 0, "AB", "CD"}};
  for (const auto& c : cases) {
    std::strcpy(g_nameDlgFamily, c.family);
    std::strcpy(g_nameDlgGiven, c.given);
    // Emptying these while the dialog's own copies keep the names sets up the state after the
    // title, so the names checked below must have been put back during the replay.
    std::memset(g_playerFamilyName, 0, sizeof g_playerFamilyName);
    std::memset(g_playerGivenName, 0, sizeof g_playerGivenName);
    // All cases run in one game and the dialog list keeps growing, so only the difference counts.
    const size_t before = h::Dialogs().size();
    if (c.dialogs != 0)
      h::QueueDialogAnswer({h::DialogStep::SetText(1012, "EF"), h::DialogStep::SetText(1004, "GH"),
                            h::DialogStep::Press(plat::kIdOk)});
    // Cell 3 is free in the page that SetUp builds; with a label and its seen flag it can be
    // clicked for a replay.
    std::strcpy(g_eventPages[1][3].label, c.label);
    g_evFlags[15 + 3] = 1;
    Open();
    vm.game().Click(ButtonX(20003) + 30, ButtonY(20003) + 20);
    for (int i = 0; i < 20 && g_gameState != 22; ++i) Steps(1);
    EXPECT_EQ(g_switches[7], c.sets) << "the replay ran " << c.label;
    EXPECT_EQ(h::Dialogs().size() - before, c.dialogs) << c.label << ", names given before: " << c.family;
    EXPECT_STREQ(g_playerFamilyName, c.keptFamily) << c.label;
    EXPECT_STREQ(g_playerGivenName, c.keptGiven) << c.label;
  }
}

TEST_F(EventReplayTest, CellsShowSeenScenesGreyAboveAndInColourBelowOthersLockedOrNoData) {
  // Cell 0: seen, no thumbnail; 1: not seen; 2: seen; 3: no entry.
  std::strcpy(g_eventPages[1][1].thumbnail, "a.tig");
  std::strcpy(g_eventPages[1][2].thumbnail, "n.tig");
  Put("ev/thumb/a.tig", Picture(120, 90, Rgba{1, 2, 3, 255}));
  Put("ev/thumb/n.tig", Picture(120, 90, Rgba{200, 40, 40, 255}));
  Open();
  G_Image* sheet = g_evPanel->imageOf(20000);
  ASSERT_NE(sheet, nullptr);
  struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
  };
  // Reads the middle of one half of a cell: the lower half of cell 2 is read at 300,135.
  const auto at = [sheet](int cell, bool lower) {
    Rgb c{};
    sheet->GetPixel(cell % 5 * 120 + 60, cell / 5 * 180 + (lower ? 90 : 0) + 45, &c.r, &c.g, &c.b);
    return c;
  };
  const Rgb locked{90, 0, 90}, noData{0, 90, 90};
  // Cell 1 has a thumbnail file, yet its colour must not show while the scene is unseen. The grey
  // of cell 2 agrees with the usual luma weights: 0.299 x 200 + 0.587 x 40 + 0.114 x 40 = 87.84,
  // cut down to 87, where a plain mean would give 93.
  const struct {
    int cell;
    Rgb above, below;
  } cases[] = {{0, noData, noData}, {1, locked, locked}, {2, {87, 87, 87}, {200, 40, 40}}, {3, noData, noData}};
  for (const auto& c : cases) {
    EXPECT_TRUE(at(c.cell, false) == c.above) << "cell " << c.cell << " above";
    EXPECT_TRUE(at(c.cell, true) == c.below) << "cell " << c.cell << " below";
  }
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(EventReplayTest, LabelMissingFromTheStoryEndsTheGame) {
  Open();
  // This entry is marked seen, so the click is accepted and the failure comes from looking up its
  // label.
  Click(20002);
  Steps(3);
  ASSERT_FALSE(h::Boxes().empty());
  EXPECT_EQ(h::Boxes().back().caption, "EVENT ERR!");
  EXPECT_EQ(h::Boxes().back().text, "ラベル[ev_none]がシナリオの中にありません");
  EXPECT_TRUE(vm.game().Ended());
}

TEST_F(EventReplayTest, PageTabAndBack) {
  Open();
  Click(10003);
  Steps(2);
  EXPECT_EQ(g_evPage, 3);
  EXPECT_EQ(g_gameState, 22);
  Click(10005);
  Steps(3);
  EXPECT_EQ(g_evPanel, nullptr);
  EXPECT_EQ(g_gameState, 5);
  // State 5 serves both the title and the extra menu, so this flag is needed to tell which one
  // came back.
  EXPECT_EQ(g_titleMenuIsTitle, 0) << "back to the extra menu";
}

}  // namespace
