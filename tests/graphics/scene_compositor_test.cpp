// The scene compositor: page roles, the draw order, the background and the
// character slots with their boxes, the part-animation redraw, the save
// snapshot round trip (and damaged snapshots) and the thumbnail.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/App.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/G_TextLayer.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "shell/ConfigBlock.h"
#include "shell/ErrorBox.h"
#include "shell/Timer.h"
#include "sound/Sound.h"
#include "support/rgb.h"
#include "support/temp_dir.h"

namespace {

namespace h = plat::headless;
using graphicstools::ChLabelSpec;
using graphicstools::Rgba;

// Reads one pixel as a value that can be compared with an expected colour. The colour starts at
// zero, so the result is defined even if GetPixel should leave the three bytes unset.
Rgb At(G_Image* image, int x, int y) {
  Rgb c{};
  image->GetPixel(x, y, &c.r, &c.g, &c.b);
  return c;
}

// Must match the fill of bg/room.tig in SetUp. The tests take this colour at a point as proof that
// no character covers it.
constexpr Rgb kBackground{40, 50, 60};

// GoogleTest builds a new fixture for each test, so the directory and the scene are fresh, but the
// g_ variables belong to the process and carry over from test to test. SetUp therefore sets those
// it relies on and writes the pictures and tables before it resets the scene.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::Reset();
    g_quitRequest = 0;
    g_gameState = 3;
    // The slash matters because file names are appended directly, as the error texts in the tests
    // show: g_baseDir followed by bg\none.tig.
    const std::string base = m_dir.path() + "/";
    // Strictly less, because strcpy also writes the ending null byte.
    ASSERT_LT(base.size(), sizeof g_baseDir);
    std::strcpy(g_baseDir, base.c_str());
    for (SharedInt& c : g_animCounters) c = 0;
    g_talkAnim = -1;
    g_voiceChar = -1;
    // Two characters of solid colours with a 10 x 10 part at (5, 5).
    PutPicture("char/red.tig", {200, 0, 0, 255});
    PutPicture("char/blue.tig", {0, 0, 200, 255});
    for (const char* name : {"red", "blue"}) {
      ChLabelSpec pose{"normal", std::string(name) + ".tig", {0, 0, 40, 40}, {}};
      // The layer takes 10 x 10 cells from (0, 40) of the picture, two side by side, and puts them
      // at (5, 5) of the body. The last pairs are cell and duration: cell 0 for 3 ticks, then cell
      // 1 for 3.
      pose.layers[0] = graphicstools::ChLayerSpec{0, 40, 10, 10, 5, 5, 2, 1, {{0, 3}, {1, 3}}};
      PutCh(std::string("char/") + name + ".ch", {pose, ChLabelSpec{"other", std::string(name) + ".tig", {}, {}}});
    }
    Put("bg/room.tig", graphicstools::MakeTig(graphicstools::MakePicture(800, 600, [](int, int) {
          return Rgba{40, 50, 60, 255};
        })));
    scene.Reset();
  }

  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    m_dir.Make(name, std::string(bytes.begin(), bytes.end()));
  }
  // A 40 x 80 picture: the body above, the part cells (darker) below.
  void PutPicture(const std::string& name, Rgba colour) {
    Put(name, graphicstools::MakeTig(graphicstools::MakePicture(40, 80, [colour](int x, int y) {
          // Adding x to half the red tells the columns of the part area apart: in the red picture
          // cell 0 starts at 100 and cell 1, ten columns on, at 110. The largest value, 100 + 39,
          // still fits a byte.
          return y < 40 ? colour : Rgba{static_cast<uint8_t>(colour.r / 2 + x), 0, static_cast<uint8_t>(colour.b / 2), 255};
        })));
  }
  void PutCh(const std::string& name, const std::vector<ChLabelSpec>& labels) {
    std::string error;
    const auto bytes = graphicstools::MakeTable(graphicstools::ChKind(), graphicstools::DescribeCh(labels), &error);
    // An ASSERT in a helper returns from that helper only, so SetUp would go on after a failure
    // here, without this table on disk.
    ASSERT_FALSE(bytes.empty()) << error;
    Put(name, bytes);
  }
  void ExpectOneBox(const std::string& text, const std::string& caption) {
    ASSERT_EQ(h::Boxes().size(), 1u);
    EXPECT_EQ(h::Boxes()[0].text, text);
    EXPECT_EQ(h::Boxes()[0].caption, caption);
    // Clears the recorded boxes, so that the next call can again demand exactly one. A failed
    // ASSERT above returns before this and leaves them in place.
    h::Reset();
  }
  // Loads and shows a character at (x, y) with a redraw at full progress.
  void ShowChar(int slot, int priority, const char* file, int x, int y) {
    ASSERT_EQ(scene.LoadChar(slot, priority, file, "normal"), 1);
    // With kKeepPosition as its target the character fades in at (x, y) without moving. CharIn
    // only starts the entrance; the redraw at 255 completes it and leaves the slot in kCharShown.
    scene.CharIn(slot, x, y, kKeepPosition, 0);
    scene.TransRedraw(255);
  }
  std::vector<int> DrawOrder() {
    // The sort has to come first: the loop below reads the order it leaves behind.
    scene.SortChars();
    std::vector<int> order;
    for (int i = 0; i < scene.DrawCount(); ++i) order.push_back(scene.DrawOrder(i));
    return order;
  }

  testing_support::TempDir m_dir;
  G_Scene scene;
};

TEST_F(SceneTest, CharactersAreDrawnByPriorityThenSlot) {
  // Slot 3 is loaded before slot 1 at the same priority, so finding 1 ahead of 3 shows that the
  // slot number breaks the tie, not the order of loading.
  for (const auto& [slot, priority] : std::vector<std::pair<int, int>>{{3, 5}, {1, 5}, {7, 2}, {4, 12}}) {
    ASSERT_EQ(scene.LoadChar(slot, priority, "red", "normal"), 1);
    scene.CharIn(slot, 0, 0, kKeepPosition, 0);
  }
  EXPECT_EQ(DrawOrder(), (std::vector<int>{7, 1, 3})) << "priority 12 is never drawn";
  // Priority 0 would put slot 2 ahead of slot 7 if loading alone were enough.
  ASSERT_EQ(scene.LoadChar(2, 0, "red", "normal"), 1);
  EXPECT_EQ(DrawOrder(), (std::vector<int>{7, 1, 3})) << "loaded but idle";
}

TEST_F(SceneTest, PageRolesFollowFlipsAndTransitions) {
  // Until the first flip one page serves both roles. The flip moves drawing to the other page
  // while the display stays where it was.
  G_Image* first = scene.GetDrawImage();
  EXPECT_EQ(scene.GetDisplayImage(), first);
  scene.FlipPage();
  G_Image* second = scene.GetDrawImage();
  EXPECT_NE(second, first);
  EXPECT_EQ(scene.GetDisplayImage(), first);
  EXPECT_EQ(static_cast<void*>(scene.GetPageDC()), static_cast<void*>(second->GetMemDC()));

  g_settings[3] = 1;
  g_transitionLength = 10;
  // The counter is set by hand, so the test itself picks the moment at which the transition ends.
  // Until then a third image takes both roles while GetPageDC still gives the second page; at 0
  // the second page takes both.
  g_transCounter = 10;
  scene.SetTransition(kTransFade, 0);
  EXPECT_EQ(scene.TransStep(), 1);
  G_Image* work = scene.GetDrawImage();
  EXPECT_NE(work, first);
  EXPECT_NE(work, second);
  EXPECT_EQ(scene.GetDisplayImage(), work);
  EXPECT_EQ(static_cast<void*>(scene.GetPageDC()), static_cast<void*>(second->GetMemDC()));
  g_transCounter = 0;
  EXPECT_EQ(scene.TransStep(), 0);
  EXPECT_EQ(scene.GetDrawImage(), second);
  EXPECT_EQ(scene.GetDisplayImage(), second);
  scene.FlipPage();
  scene.FlipPage();
  EXPECT_EQ(scene.GetDrawImage(), second);
}

TEST_F(SceneTest, PagesAreCopiedWholeOrWithAnOffset) {
  G_Image* draw = scene.GetDrawImage();
  draw->Fill(1, 1, 1, 0, 0, 0, 0);
  scene.CopyPage();
  scene.FlipPage();
  // The farthest corner is read because a copy that stopped short of the full 800 x 600 would show
  // there.
  EXPECT_EQ(At(scene.GetDrawImage(), 799, 599), (Rgb{1, 1, 1}));
  scene.FlipPage();

  // Other page: x in red, y in green (low bits); draw page: blue 9.
  G_Image* other = nullptr;
  scene.FlipPage();
  other = scene.GetDrawImage();
  scene.FlipPage();
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      // The bytes of a pixel are blue, green, red and alpha. Red and green keep only the low eight
      // bits of x and y, which is why the checks below mask their expected values.
      uint8_t* p = other->Row(y) + 4 * x;
      p[0] = 0, p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(x), p[3] = 255;
    }
  }
  draw->Fill(0, 0, 9, 0, 0, 0, 0);
  // Draw pixel (x, y) comes from (x + 100, y - 50) of the other page: (0, 50) reads (100, 0), and
  // (699, 599) reads (799, 549), whose low bytes are 31 and 37. Column 700 would need source
  // column 800 and row 49 source row -1, so both keep the blue fill.
  scene.CopyPageOffset(-100, 50);
  EXPECT_EQ(At(draw, 0, 50), (Rgb{100, 0, 0}));
  EXPECT_EQ(At(draw, 699, 599), (Rgb{(799) & 0xFF, 549 & 0xFF, 0}));
  EXPECT_EQ(At(draw, 700, 50), (Rgb{0, 0, 9}));
  EXPECT_EQ(At(draw, 0, 49), (Rgb{0, 0, 9}));
}

TEST_F(SceneTest, TheBackgroundLoadsOncePerNameInAnyCase) {
  EXPECT_EQ(scene.LoadBg("bg\\room.tig"), 1);
  // Changed on disk: the same name in other letters loads nothing.
  Put("bg/room.tig", graphicstools::MakeTig(graphicstools::MakePicture(800, 600, [](int, int) {
        return Rgba{1, 2, 3, 255};
      })));
  // A skipped load also returns 1, so only the pixel after the redraw can tell the two apart: a
  // fresh load would show 1, 2, 3.
  EXPECT_EQ(scene.LoadBg("BG\\Room.TIG"), 1);
  scene.TransRedraw(255);
  EXPECT_EQ(At(scene.GetDrawImage(), 400, 300), kBackground);

  EXPECT_EQ(scene.LoadBg("bg\\none.tig"), 0);
  ExpectOneBox(std::string(g_baseDir) + "bg\\none.tig", "FILE LOAD ERROR");
  EXPECT_EQ(scene.LoadBg("..\\room.tig"), 0) << "nothing outside the base directory";
  ExpectOneBox(std::string(g_baseDir) + "..\\room.tig", "FILE LOAD ERROR");
  EXPECT_EQ(scene.LoadBg("bg\\room.tig"), 1) << "the name loaded is still the first";
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(SceneTest, SlotsOutsideZeroToNineAreReported) {
  // The nearest values on either side of the range. All four calls report with the caption of
  // loadChar, whichever of them was made.
  for (const int slot : {10, -1}) {
    SCOPED_TRACE(slot);
    const std::string text = "指定バッファ[" + std::to_string(slot) + "]使用できるバッファは０～9です";
    EXPECT_EQ(scene.LoadChar(slot, 0, "red", "normal"), 0);
    ExpectOneBox(text, "GChar::loadChar");
    scene.CharIn(slot, 0, 0, 0, 0);
    ExpectOneBox(text, "GChar::loadChar");
    scene.CharOut(slot, 0, 0);
    ExpectOneBox(text, "GChar::loadChar");
    scene.CharMove(slot, 0, 0);
    ExpectOneBox(text, "GChar::loadChar");
  }
  EXPECT_EQ(scene.LoadChar(9, 0, "red", "normal"), 1);
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(SceneTest, CharInNeedsALoadedSlotAndCharOutAShownOne) {
  scene.CharIn(4, 0, 0, 0, 0);
  ExpectOneBox("未定義のキャラバッファ「4」に対して「CharIn」が要求されました", "スクリプトエラー#CharIn");
  ASSERT_EQ(scene.LoadChar(4, 0, "red", "normal"), 1);
  scene.CharIn(4, 0, 0, kKeepPosition, 0);
  // No redraw has completed the entrance yet, so the slot is still appearing and CharOut refuses
  // it. After the redraw at 255 the same slot may leave.
  scene.CharOut(4, 0, 0);
  ExpectOneBox("未登場のキャラバッファ「4」に対して「CharOut」が要求されました", "スクリプトエラー#CharOut");
  scene.TransRedraw(255);
  scene.CharOut(4, kKeepPosition, 0);
  scene.TransRedraw(255);
  EXPECT_EQ(scene.Character(4)->getState(), kCharIdle);
  // Faded out but not reset: the slot may come in again.
  scene.CharIn(4, 0, 0, kKeepPosition, 0);
  EXPECT_EQ(scene.Character(4)->getState(), kCharAppearing);
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(SceneTest, ACharacterBroughtBackAfterLeavingIsDrawnLiveAndAfterALoad) {
  ASSERT_EQ(scene.LoadBg("bg\\room.tig"), 1);
  ShowChar(3, 0, "red", 200, 100);
  scene.CharOut(3, kKeepPosition, 0);
  scene.TransRedraw(255);
  // The point is (30, 30) within a character placed at (200, 100), clear of the part at 5 to 14,
  // so it would show the plain body colour.
  ASSERT_EQ(At(scene.GetDrawImage(), 230, 130), kBackground);
  scene.CharIn(3, 200, 100, kKeepPosition, 0);
  scene.TransRedraw(128);
  // Progress 128 of 255 weighs the character's red 200 against the background's 40: (25600 + 5080)
  // / 255 = 120. The tolerance of 2 leaves room for rounding in the blend.
  EXPECT_NEAR(At(scene.GetDrawImage(), 230, 130).r, (200 * 128 + 40 * 127) / 255, 2) << "fading in";
  scene.TransRedraw(255);
  EXPECT_EQ(scene.Character(3)->getState(), kCharShown);
  EXPECT_EQ(At(scene.GetDrawImage(), 230, 130), (Rgb{200, 0, 0}));

  scene.SaveState();
  // A separate scene has to rebuild its characters from g_sceneSnapshot and the files, so the
  // result cannot come from what the first scene still holds.
  G_Scene restored;
  restored.Reset();
  restored.RestoreState();
  restored.TransRedraw(255);
  EXPECT_EQ(At(restored.GetDrawImage(), 230, 130), (Rgb{200, 0, 0}));
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(SceneTest, TheRedrawAfterATickKeepsOverlappingCharactersInOrder) {
  ASSERT_EQ(scene.LoadBg("bg\\room.tig"), 1);
  ShowChar(0, 1, "red", 100, 100);   // in front
  ShowChar(1, 0, "blue", 110, 100);  // behind, its part under the red body
  G_Image* page = scene.GetDrawImage();
  // Column 121 lies in blue's part (115 to 124) and in red's body (100 to 139), but right of red's
  // own part (105 to 114), so plain 200 means that red was drawn last.
  ASSERT_EQ(At(page, 121, 106), (Rgb{200, 0, 0}));
  ASSERT_EQ(At(page, 105, 105), (Rgb{100, 0, 0})) << "the red part's resting cell";

  // Sets the flags beforehand, so the loop below also proves that the redraw clears those of
  // layers that did not step.
  std::memset(g_charDirtyRects, 0xFF, sizeof g_charDirtyRects);
  // The index is slot * 2 + layer. A layer whose counter is above 0 waits; at 0 it moves to its
  // next cell and takes that cell's duration, hence the 3 for red below.
  g_animCounters[1 * 2] = 5;  // blue's part waits
  scene.RedrawDirtyChars();
  // Only red's layer 0 stepped: its rectangle is marked and redrawn with
  // red's next cell over the blue body.
  for (int s = 0; s < kCharSlots; ++s) {
    for (int l = 0; l < 2; ++l) EXPECT_EQ(g_charDirtyRects[s][l].flag, s == 0 && l == 0) << s << " " << l;
  }
  EXPECT_EQ(At(page, 105, 105), (Rgb{110, 0, 0})) << "cell 1 of red";
  EXPECT_EQ(g_animCounters[0].load(), 3);

  g_animCounters[0] = 5;
  g_animCounters[2] = 0;
  scene.RedrawDirtyChars();
  EXPECT_FALSE(g_charDirtyRects[0][0].flag);
  ASSERT_TRUE(g_charDirtyRects[1][0].flag);
  // Blue's cell area lies under red's body, which is drawn after it.
  EXPECT_EQ(At(page, 115, 105), (Rgb{200, 0, 0}));
  // Column 114 is the last of red's part, right beside blue's redrawn rectangle. Column 9 of cell
  // 1 gives 100 + 10 + 9 = 119.
  EXPECT_EQ(At(page, 114, 105), (Rgb{119, 0, 0})) << "red's cell stays";
}

// A cell changes only where the page still shows the character: a panel
// (the message window, a trip's screen) drawn over part of it keeps its
// pixels while the rest of the cell steps on.
TEST_F(SceneTest, APartStepsOnlyWhereNothingCoversTheCharacter) {
  ASSERT_EQ(scene.LoadBg("bg\\room.tig"), 1);
  ShowChar(0, 0, "red", 100, 100);
  G_Image* page = scene.GetDrawImage();
  ASSERT_EQ(At(page, 112, 107), (Rgb{107, 0, 0})) << "cell 0 at (105, 105)";
  page->Fill(20, 30, 40, 90, 90, 20, 40);  // a panel over the cell's left half
  g_animCounters[0] = 0;
  scene.RedrawDirtyChars();
  ASSERT_TRUE(g_charDirtyRects[0][0].flag);
  EXPECT_EQ(At(page, 112, 107), (Rgb{117, 0, 0})) << "the uncovered half shows cell 1";
  EXPECT_EQ(At(page, 107, 107), (Rgb{20, 30, 40})) << "the panel stays";
  EXPECT_EQ(At(page, 109, 114), (Rgb{20, 30, 40}));
  g_animCounters[0] = 0;
  scene.RedrawDirtyChars();
  EXPECT_EQ(At(page, 112, 107), (Rgb{107, 0, 0})) << "and back to cell 0";
  EXPECT_EQ(At(page, 107, 107), (Rgb{20, 30, 40}));
}

TEST_F(SceneTest, ASnapshotBringsBackTheShownCharactersAndTheLoadedOnes) {
  ASSERT_EQ(scene.LoadBg("bg\\room.tig"), 1);
  // Saved between the character commands and their transition: each is
  // kept where the transition would leave it.
  ShowChar(2, 3, "red", 300, 200);
  ShowChar(5, 4, "red", 700, 400);
  scene.CharMove(2, 320, 210);  // moving
  ASSERT_EQ(scene.LoadChar(4, 1, "blue", "normal"), 1);
  scene.CharIn(4, 500, 0, 520, 10);  // still appearing
  scene.CharOut(5, kKeepPosition, 0);  // still leaving
  ASSERT_EQ(scene.Character(2)->homeX(), 300) << "the move waits for its transition";
  ASSERT_EQ(scene.Character(4)->getState(), kCharAppearing);
  ASSERT_EQ(scene.LoadChar(6, 2, "blue", "normal"), 1);  // loaded, brought in later
  scene.SaveState();

  const SceneSnapshot& s = g_sceneSnapshot;
  EXPECT_STREQ(s.background, "bg\\room.tig");
  EXPECT_EQ(s.priorities[2], 3);
  EXPECT_STREQ(s.slots[2].file, "red");
  EXPECT_STREQ(s.slots[2].label, "normal");
  EXPECT_EQ(s.slots[2].x, 320);
  EXPECT_EQ(s.slots[2].y, 210);
  EXPECT_STREQ(s.slots[4].file, "blue");
  EXPECT_EQ(s.slots[4].x, 520) << "appearing: saved as arrived";
  EXPECT_EQ(s.slots[4].y, 10);
  EXPECT_STREQ(s.slots[5].file, "red");
  EXPECT_EQ(s.slots[5].x, kKeepPosition) << "leaving: saved as gone, still loaded";
  EXPECT_STREQ(s.slots[6].label, "normal");
  EXPECT_STREQ(s.slots[0].file, "");

  G_Scene restored;
  restored.Reset();
  restored.RestoreState();
  restored.TransRedraw(255);
  G_Image* page = restored.GetDrawImage();
  EXPECT_EQ(At(page, 320, 210), (Rgb{200, 0, 0}));
  EXPECT_EQ(At(page, 319, 210), kBackground);
  EXPECT_EQ(restored.Character(2)->getState(), kCharShown);
  EXPECT_EQ(restored.Character(4)->getState(), kCharShown);
  EXPECT_EQ(At(page, 520, 10), (Rgb{0, 0, 200}));
  EXPECT_EQ(restored.Character(5)->getState(), kCharIdle);
  EXPECT_EQ(At(page, 710, 410), kBackground);
  // The live scene after its transition shows the same.
  scene.TransRedraw(255);
  for (const int s : {2, 4, 5}) {
    EXPECT_EQ(scene.Character(s)->getState(), restored.Character(s)->getState()) << "slot " << s;
  }
  EXPECT_EQ(At(scene.GetDrawImage(), 520, 10), (Rgb{0, 0, 200}));
  EXPECT_EQ(At(scene.GetDrawImage(), 320, 210), (Rgb{200, 0, 0}));
  restored.CharIn(6, 600, 300, kKeepPosition, 0);
  restored.TransRedraw(255);
  EXPECT_EQ(At(page, 600, 300), (Rgb{0, 0, 200}));
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(SceneTest, DamagedSnapshotsLoadWhatTheyCanAndNothingOutside) {
  std::memset(&g_sceneSnapshot, 'x', sizeof g_sceneSnapshot);  // no name ends
  // The lengths 4, 7 and 10 used for these names count the ending null, so each of them ends
  // within its field.
  std::memcpy(g_sceneSnapshot.slots[1].file, "red", 4);
  std::memcpy(g_sceneSnapshot.slots[1].label, "normal", 7);
  g_sceneSnapshot.slots[1].x = 10;
  g_sceneSnapshot.slots[1].y = 20;
  g_sceneSnapshot.priorities[1] = 0;
  std::memcpy(g_sceneSnapshot.slots[3].file, "..\\..\\red", 10);
  g_sceneSnapshot.priorities[3] = 0;
  scene.RestoreState();
  scene.TransRedraw(255);
  // The single box belongs to slot 3, whose path leads out of char. The background and the slots
  // whose names never end are passed over without a box, and slot 1 still loads.
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].text, std::string(g_baseDir) + "char\\..\\..\\red.ch");
  EXPECT_EQ(scene.Character(1)->getState(), kCharShown);
  EXPECT_EQ(scene.Character(3)->getState(), kCharIdle);
  EXPECT_EQ(At(scene.GetDrawImage(), 10, 20), (Rgb{200, 0, 0}));
}

TEST_F(SceneTest, ResetEmptiesTheSceneButKeepsThePages) {
  ASSERT_EQ(scene.LoadBg("bg\\room.tig"), 1);
  ShowChar(0, 0, "red", 0, 0);
  scene.FlipPage();
  scene.SetTransition(kTransRoll, 'l');
  scene.Reset();
  EXPECT_EQ(scene.TransitionKind(), 0);
  EXPECT_EQ(scene.Character(0)->isLoaded(), 0);
  G_Image* page = scene.GetDrawImage();
  EXPECT_EQ(At(page, 0, 0), (Rgb{200, 0, 0})) << "page 0 again, as it was";
  // The pages keep their old pixels through a Reset, so without this fill a redraw that draws
  // nothing would leave the red character in view.
  page->Fill(0, 0, 0, 0, 0, 0, 0);
  scene.TransRedraw(255);
  EXPECT_EQ(At(page, 0, 0), (Rgb{0, 0, 0})) << "no background and no character";
  EXPECT_EQ(scene.LoadBg("bg\\room.tig"), 1);
  scene.TransRedraw(255);
  EXPECT_EQ(At(page, 0, 0), kBackground) << "the name was forgotten: loaded again";
}

TEST_F(SceneTest, TheThumbnailAveragesTenByTenBlocksBottomLineFirst) {
  G_Image* page = scene.GetDrawImage();
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      uint8_t* p = page->Row(y) + 4 * x;
      // Each 10 x 10 block: its column in blue, its row in green, red alternating 0 and 200.
      p[0] = static_cast<uint8_t>(x / 10), p[1] = static_cast<uint8_t>(y / 10);
      // Half of a block's 100 pixels are 200 and half are 0, so the mean is 100. Picking a single
      // pixel per block would give 0 or 200 instead.
      p[2] = static_cast<uint8_t>((x + y) % 2 ? 200 : 0), p[3] = 255;
    }
  }
  std::vector<uint8_t> thumb(19200);
  EXPECT_EQ(scene.MakeThumbnail(thumb.data()), 1);
  // The buffer holds 80 x 60 pixels of 4 bytes, and picture line y is stored at 59 - y: pixel (3,
  // 59) starts at byte 12.
  const auto pixel = [&](int x, int y) { return thumb.data() + ((59 - y) * 80 + x) * 4; };
  EXPECT_EQ(pixel(0, 0)[0], 0);
  EXPECT_EQ(pixel(79, 0)[0], 79);
  EXPECT_EQ(pixel(3, 59)[1], 59);
  EXPECT_EQ(pixel(3, 59)[2], 100);
}

}  // namespace
