// Panels from .btn files made by the table writer: the frame of every type
// and state, the frame grid, the hit test, the record list, shared
// pictures, the saved background, the overlay and the broken tables.
#include <gtest/gtest.h>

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
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "shell/Input.h"
#include "support/rgb.h"
#include "support/temp_dir.h"

namespace {

namespace h = plat::headless;
using graphicstools::Rgba;

using Rec = graphicstools::BtnSpec;

// The panel sits away from the page's origin, and the button positions in the records are relative
// to it. A button recorded at (20, 30) is therefore probed at page pixel (120, 230).
constexpr int kPanelX = 100, kPanelY = 200;
constexpr Rgb kPanel{10, 20, 30};
constexpr Rgb kUnder{90, 90, 90};   // the draw image before the panel
// Painted over the page after a draw: where a later probe still finds this colour, the panel has
// drawn nothing since.
constexpr Rgb kMarker{1, 2, 3};

// The panel record (200 x 100 at the panel position).
Rec PanelRecord(int saveBackground = 0, int overlay = 0) {
  // The two values after the size are the frame grid's columns and rows in a button record, but
  // here they carry the save-background and overlay flags. An overlay record uses the first of
  // them as its blend flag.
  return Rec{"", "sys\\panel.tig", 0, 0, 0, 200, 100, saveBackground, overlay, 0, 0};
}
// A 40 x 20 button with a 2 x 2 grid of frames from (0, 0) of the frames picture.
Rec ButtonRecord(int id, int x, int y, const std::string& picture = "sys\\frames.tig") {
  // The frames picture codes its coordinates as colour, so the 2 x 2 grid starts its frames at (0,
  // 0), (40, 0), (0, 20) and (40, 20), and the red and green of a button's corner pixel name the
  // frame drawn there.
  return Rec{"b", picture, id, 0, 0, 40, 20, 2, 2, x, y};
}

// Gives each test its own base directory with freshly written pictures, a page filled with kUnder
// and a pointer far from the panel. A test writes its records with PutBtn, loads them, sets the
// mouse globals with MouseAt, calls update and probes the page with At.
class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::Reset();
    // Globals outlive a test, and a failed table load leaves this one at 1, so it has to be
    // cleared before the next test checks it.
    g_quitRequest = 0;
    g_gameState = 3;
    const std::string base = m_dir.path() + "/";
    // The length must be strictly below the array size, because strcpy also writes the terminating
    // NUL.
    ASSERT_LT(base.size(), sizeof g_baseDir);
    std::strcpy(g_baseDir, base.c_str());
    // Frames and grids: each pixel tells where in the picture it came from.
    Put("sys/frames.tig", graphicstools::MakeTig(graphicstools::MakePicture(200, 160, [](int x, int y) {
          return Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 77, 255};
        })));
    // Coded by coordinates like the frames picture but with blue 99 instead of 77, so that one
    // probe tells both the picture and the place in it. Widths and heights stay below 256 so that
    // the coordinates fit a byte.
    Put("sys/other.tig", graphicstools::MakeTig(graphicstools::MakePicture(100, 160, [](int x, int y) {
          return Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 99, 255};
        })));
    Put("sys/panel.tig", graphicstools::MakeTig(graphicstools::MakePicture(200, 100, [](int, int) {
          return Rgba{10, 20, 30, 255};
        })));
    Put("sys/overlay.tig", graphicstools::MakeTig(graphicstools::MakePicture(50, 10, [](int, int) {
          return Rgba{250, 0, 0, 255};
        })));
    ASSERT_EQ(page.Create(800, 600), 1);
    page.Fill(kUnder.r, kUnder.g, kUnder.b, 0, 0, 0, 0);
    // Keeps the update made in Open from finding a button under the pointer, unless the test moves
    // the mouse first.
    MouseAt(-100, -100);
  }

  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    m_dir.Make(name, std::string(bytes.begin(), bytes.end()));
  }
  void PutBtn(const std::string& name, const std::vector<Rec>& records) {
    std::string error;
    const std::vector<uint8_t> bytes = graphicstools::MakeTable(graphicstools::BtnKind(), graphicstools::DescribeBtn(records), &error);
    ASSERT_FALSE(bytes.empty()) << error;
    Put(name, bytes);
  }
  // Both button flags are written on every call, so a press or release from an earlier step does
  // not leak into the next update.
  void MouseAt(int x, int y, bool held = false, bool released = false) {
    g_mouseX = x;
    g_mouseY = y;
    g_mouseLHeld = held;
    g_mouseLReleased = released;
  }
  Rgb At(int x, int y) {
    Rgb c{};
    page.GetPixel(x, y, &c.r, &c.g, &c.b);
    return c;
  }
  // A panel loaded from records and drawn once.
  void Open(G_Button* panel, const std::vector<Rec>& records) {
    PutBtn("sys/test.btn", records);
    ASSERT_EQ(panel->G_Button_Load("sys\\test.btn", kPanelX, kPanelY), 1);
    // This first draw puts the panel picture on the page. Later updates mostly pass false, and the
    // tests use setState, the mouse or invalidate to bring about a redraw.
    panel->update(&page, true);
  }

  testing_support::TempDir m_dir;
  G_Image page;
};

// The frame each type draws in each state, from the type table; -1 only
// restores the area from the panel, -2 leaves it untouched.
TEST_F(ButtonTest, EveryTypeDrawsTheFrameOfItsState) {
  // Rows are the types 0 to 8, columns the states normal, hover, pressed, disabled and selected.
  // Type 3, for example, differs from type 0 just in the last column: selected shows frame 2
  // instead of 1.
  const int expected[9][5] = {
      {0, 1, 2, 3, 1}, {0, 0, 0, 0, 0},      {-1, -1, -1, -1, -1}, {0, 1, 2, 3, 2}, {0, 1, 1, 1, 1},
      {2, 1, 2, 2, 2}, {-2, -2, -2, -2, -2}, {-2, -2, -2, -2, -2}, {0, 1, 2, 3, 1},
  };
  // The colour at the top-left pixel of frames 0 to 3. Frame 3 is column 1, row 1 of the grid, so
  // it starts at (40, 20) and reads as {40, 20, 77}.
  const Rgb frames[4] = {{0, 0, 77}, {40, 0, 77}, {0, 20, 77}, {40, 20, 77}};
  const int bx = kPanelX + 20, by = kPanelY + 30;
  for (int type = 0; type <= 8; ++type) {
    for (int state = 0; state <= 4; ++state) {
      SCOPED_TRACE("type " + std::to_string(type) + " state " + std::to_string(state));
      G_Button panel;
      Open(&panel, {PanelRecord(), ButtonRecord(10001, 20, 30)});
      // Open has already drawn the button, so its area is overpainted before the update under
      // test. Afterwards a frame colour, the panel colour and the marker tell apart the three
      // outcomes of the table.
      page.Fill(kMarker.r, kMarker.g, kMarker.b, bx, by, 40, 20);
      // States 0-2 come from the hit test, 3 and 4 only from setState.
      panel.setState(10001, state >= 3 ? state : 0, type);
      if (state == 0) MouseAt(-100, -100);
      // States 3 and 4 move no mouse, so the pointer is still held over the button from state 2.
      // The state check below thus also shows that the hit test does not overwrite a disabled or
      // selected state.
      if (state == 1 || state == 2) MouseAt(bx + 5, by + 5, state == 2);
      if (type == kBtnTypeInert && (state == 1 || state == 2)) continue;  // not hit-tested
      EXPECT_EQ(panel.update(&page, false), -1);
      EXPECT_EQ(panel.button(0).state, state);
      const int f = expected[type][state];
      // The values -1 and -2 are not frame numbers and must not reach the frames array: -1 expects
      // the panel picture put back, -2 the untouched marker.
      EXPECT_EQ(At(bx, by), f >= 0 ? frames[f] : f == -1 ? kPanel : kMarker);
    }
  }
}

TEST_F(ButtonTest, FramesComeFromTheGridAndOutsideItFromFrameZero) {
  // srcX and srcY are the expected top-left of the frame in the picture. Frame n lies at column n
  // % columns, row n / columns: frame 3 of a 4 x 1 grid starts at x = 3 * 40 = 120, while in a 2 x
  // 1 grid it would need row 1, which does not exist, so frame 0 is drawn.
  struct Case {
    int columns, rows, state, srcX, srcY;
  };
  // 40 x 20 frames with frame 0 at (0, 100).
  const Case cases[] = {
      {2, 2, kBtnDisabled, 40, 120},  // frame 3
      {2, 2, kBtnSelected, 40, 100},  // type 0 draws frame 1 when selected
      {2, 1, kBtnDisabled, 0, 100},   // frame 3 is beyond a 2 x 1 grid
      {0, 2, kBtnDisabled, 0, 100},   // a grid without columns has one frame
      {4, 1, kBtnDisabled, 120, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows) + " state " + std::to_string(c.state));
    G_Button panel;
    Open(&panel, {PanelRecord(), Rec{"b", "sys\\frames.tig", 7, 0, 100, 40, 20, c.columns, c.rows, 20, 30}});
    panel.setState(7, c.state, 0);
    panel.update(&page, false);
    EXPECT_EQ(At(kPanelX + 20, kPanelY + 30), (Rgb{c.srcX, c.srcY, 77}));
    // Together with the first corner this pins down both the offset and the full 40 x 20 size,
    // since the last pixel lies 39 and 19 further on.
    EXPECT_EQ(At(kPanelX + 59, kPanelY + 49), (Rgb{c.srcX + 39, c.srcY + 19, 77}));
  }
}

TEST_F(ButtonTest, TheHitTestCoversTheButtonFromItsCornerToJustBeforeItsSize) {
  G_Button panel;
  Open(&panel, {PanelRecord(), ButtonRecord(10001, 20, 30)});
  const int x = kPanelX + 20, y = kPanelY + 30;
  const struct {
    int x, y;
    bool inside;
  } points[] = {{x, y, true},       {x + 39, y + 19, true}, {x - 1, y, false},
                {x + 40, y, false}, {x, y + 20, false},     {x, y - 1, false}};
  // One panel serves all points, so after the two hits the button must also fall back from hover
  // to normal. The button covers x 120 to 159 and y 230 to 249.
  for (const auto& p : points) {
    SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
    MouseAt(p.x, p.y, false, true);
    EXPECT_EQ(panel.update(&page, false), p.inside ? 10001 : -1);
    EXPECT_EQ(panel.button(0).state, p.inside ? kBtnHover : kBtnNormal);
  }
}

TEST_F(ButtonTest, AReleaseClicksWhereverThePressBegan) {
  G_Button panel;
  Open(&panel, {PanelRecord(), ButtonRecord(10001, 20, 30), ButtonRecord(10002, 80, 30)});
  const int x = kPanelX + 25, y = kPanelY + 35;
  // x + 60 is 185, inside the second button, which covers 180 to 219. Holding gives the pressed
  // state but no click; the id is returned on release, for the button then under the pointer.
  MouseAt(x + 60, y, true);  // pressed over the other button
  EXPECT_EQ(panel.update(&page, false), -1);
  EXPECT_EQ(panel.button(1).state, kBtnPressed);
  MouseAt(x, y, false, true);
  EXPECT_EQ(panel.update(&page, false), 10001);

  // Disabled and selected buttons give no click and keep their state.
  for (const int state : {kBtnDisabled, kBtnSelected}) {
    // The pointer already rests on this button, so its state has to be set again before the
    // release to test that a click is refused. The last argument is the type.
    panel.setState(10001, state, 0);
    MouseAt(x, y, false, true);
    EXPECT_EQ(panel.update(&page, false), -1);
    EXPECT_EQ(panel.button(0).state, state);
  }
}

TEST_F(ButtonTest, OverlappingButtonsAllShowHoverAndTheLastOneClicks) {
  G_Button panel;
  // Buttons 1 and 2 cover x 120 to 159 and 130 to 169, y 230 to 249 and 235 to 254, so the point
  // (135, 240) lies in both. Button 3 starts at x 250 and must stay normal.
  Open(&panel, {PanelRecord(), ButtonRecord(1, 20, 30), ButtonRecord(2, 30, 35), ButtonRecord(3, 150, 30)});
  MouseAt(kPanelX + 35, kPanelY + 40, false, true);
  EXPECT_EQ(panel.update(&page, false), 2);
  EXPECT_EQ(panel.button(0).state, kBtnHover);
  EXPECT_EQ(panel.button(1).state, kBtnHover);
  EXPECT_EQ(panel.button(2).state, kBtnNormal);
}

TEST_F(ButtonTest, TheButtonsEndAtTheFirstUnusedRecord) {
  for (const int overlay : {0, 1}) {
    SCOPED_TRACE(overlay ? "with an overlay" : "without an overlay");
    std::vector<Rec> records = {PanelRecord(0, overlay)};
    for (int i = 1; i <= 5; ++i) records.push_back(ButtonRecord(10000 + i, 0, 0));
    // With the overlay flag set, record 1 is the overlay and the buttons start at record 2. That
    // leaves 4 of the 5, the first with id 10002.
    if (overlay) records[1].picture = "sys\\overlay.tig";
    records.push_back(Rec{});  // record 6 is not in use
    // A used record behind the gap: it would raise the count by one if loading skipped unused
    // records instead of stopping at the first.
    records.push_back(ButtonRecord(10099, 0, 0));
    G_Button panel;
    Open(&panel, records);
    EXPECT_EQ(panel.buttonCount(), overlay ? 4 : 5);
    EXPECT_EQ(panel.button(0).id, overlay ? 10002 : 10001);
  }
}

TEST_F(ButtonTest, AButtonWithoutAPictureDrawsWithTheLastOneNamed) {
  G_Button panel;
  Open(&panel, {PanelRecord(), ButtonRecord(1, 0, 0, ""), ButtonRecord(2, 50, 0, "sys\\other.tig"),
                ButtonRecord(3, 100, 0, "")});
  EXPECT_EQ(At(kPanelX, kPanelY), kPanel) << "a first button without a picture draws nothing";
  EXPECT_EQ(At(kPanelX + 100, kPanelY), (Rgb{0, 0, 99}));
  // imageOf looks up by button id, unlike button(), which takes an index from 0. It returns a
  // picture just for a button that names its own, and null for a borrowed one or an unknown id.
  EXPECT_NE(panel.imageOf(2), nullptr);
  EXPECT_EQ(panel.imageOf(3), nullptr) << "it draws with another's picture";
  EXPECT_EQ(panel.imageOf(99), nullptr);
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(ButtonTest, SetPanelPicSharesAPictureAndReportsAMissingId) {
  G_Button panel;
  Open(&panel, {PanelRecord(), ButtonRecord(1, 0, 0), ButtonRecord(2, 50, 0, "sys\\other.tig"),
                ButtonRecord(3, 100, 0, ""), ButtonRecord(4, 150, 0)});
  // 4 takes the picture of 3, which draws with the picture of 2.
  panel.Set_panelPic(4, 3);
  // A new picture does not change the button's state, so the redraw is requested explicitly before
  // an update that passes false.
  panel.invalidate();
  panel.update(&page, false);
  EXPECT_EQ(At(kPanelX + 150, kPanelY), (Rgb{0, 0, 99}));

  // No button has the id 77. The call must report this in a box and leave button 1 with the
  // picture it had.
  panel.Set_panelPic(1, 77);
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].text, "パネル定義エラー");
  EXPECT_EQ(h::Boxes()[0].caption, "Set_panelPic");
  panel.invalidate();
  panel.update(&page, false);
  EXPECT_EQ(At(kPanelX, kPanelY), (Rgb{0, 0, 77})) << "unchanged";
}

TEST_F(ButtonTest, DeletingAPanelPutsBackThePictureUnderItWhenAskedTo) {
  // G_Button_Delete takes no image, and the background comes back on the scene's draw image, so
  // the global scene has to exist for this test.
  g_scene = new G_Scene;
  G_Image* drawImage = g_scene->GetDrawImage();
  for (const int saveBackground : {0, 1}) {
    SCOPED_TRACE(saveBackground ? "saved" : "not saved");
    // Needed on each pass: the first one leaves the panel on the image, and the second would
    // otherwise save that as its background.
    drawImage->Fill(kUnder.r, kUnder.g, kUnder.b, 0, 0, 0, 0);
    PutBtn("sys/test.btn", {PanelRecord(saveBackground), ButtonRecord(1, 20, 30)});
    auto* panel = new G_Button;
    ASSERT_EQ(panel->G_Button_Load("sys\\test.btn", kPanelX, kPanelY), 1);
    panel->update(drawImage, true);
    Rgb c{};
    drawImage->GetPixel(kPanelX + 199, kPanelY + 99, &c.r, &c.g, &c.b);
    ASSERT_EQ(c, kPanel);
    G_Button_Delete(&panel);
    EXPECT_EQ(panel, nullptr);
    drawImage->GetPixel(kPanelX + 199, kPanelY + 99, &c.r, &c.g, &c.b);
    EXPECT_EQ(c, saveBackground ? kUnder : kPanel);
  }
  // The panels are already deleted at this point. The pointer is cleared so that later tests do
  // not find a deleted scene.
  delete g_scene;
  g_scene = nullptr;
}

TEST_F(ButtonTest, TheBackgroundIsPutBackOnce) {
  G_Button panel;
  // Loading is given no page, so the background is taken in the update that Open makes, before the
  // panel picture covers it.
  Open(&panel, {PanelRecord(1), ButtonRecord(1, 20, 30)});
  panel.restoreBack(&page);
  EXPECT_EQ(At(kPanelX, kPanelY), kUnder);
  // Without a new colour here a second restore could not be seen, as it would write kUnder over
  // kUnder.
  page.Fill(kMarker.r, kMarker.g, kMarker.b, 0, 0, 0, 0);
  panel.restoreBack(&page);
  EXPECT_EQ(At(kPanelX, kPanelY), kMarker);
}

TEST_F(ButtonTest, OverdrawnButtonsDrawEveryUpdateAndHiddenOnesStillClick) {
  G_Button panel;
  Open(&panel, {PanelRecord(), ButtonRecord(1, 20, 30), ButtonRecord(2, 100, 30)});
  panel.setState(1, 0, kBtnTypeOverdrawn);
  panel.setState(2, 0, kBtnTypeHidden);
  for (int frame = 0; frame < 3; ++frame) {
    // The page is wiped on each turn without another setState. Button 1 must reappear although its
    // state is unchanged, while button 2 leaves the marker alone and still returns its id when the
    // release comes on the last turn.
    page.Fill(kMarker.r, kMarker.g, kMarker.b, 0, 0, 0, 0);
    MouseAt(kPanelX + 105, kPanelY + 35, false, frame == 2);
    EXPECT_EQ(panel.update(&page, false), frame == 2 ? 2 : -1);
    EXPECT_EQ(At(kPanelX + 20, kPanelY + 30), (Rgb{0, 0, 77}));
    EXPECT_EQ(At(kPanelX + 100, kPanelY + 30), kMarker);
  }
}

TEST_F(ButtonTest, TheOverlayIsDrawnWithTheOverlayAlphaWhenBlended) {
  struct Case {
    int blend;
    int alpha;  // -1: never set
    Rgb expected;
  };
  const Case cases[] = {
      {0, -1, {250, 0, 0}},
      {0, 0, {250, 0, 0}},
      {1, -1, {249, 0, 0}},  // full alpha by default (a global alpha of 255 stops short of the colour)
      {1, 0, kPanel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("blend " + std::to_string(c.blend) + " alpha " + std::to_string(c.alpha));
    G_Button panel;
    // Open is not used here because the overlay alpha has to be set between loading and the first
    // draw.
    PutBtn("sys/test.btn", {PanelRecord(0, 1), Rec{"", "sys\\overlay.tig", 0, 0, 0, 50, 10, c.blend, 0, 5, 5}});
    ASSERT_EQ(panel.G_Button_Load("sys\\test.btn", kPanelX, kPanelY), 1);
    if (c.alpha >= 0) panel.setOverlayAlpha(c.alpha);
    panel.update(&page, true);
    const Rgb got = At(kPanelX + 5, kPanelY + 5);
    // Mixing red 250 over 10 with a global alpha of 255 gives (10 * 1 + 250 * 255) >> 8 = 249, one
    // short of the plain copy, hence the tolerance. Green is compared exactly: 0 is the overlay,
    // 20 the panel.
    EXPECT_NEAR(got.r, c.expected.r, 1);
    EXPECT_EQ(got.g, c.expected.g);
    EXPECT_EQ(At(kPanelX + 4, kPanelY + 5), kPanel);
  }
}

TEST_F(ButtonTest, AMissingTableShowsItsBoxAndLeavesAPanelWithoutButtons) {
  G_Button panel;
  EXPECT_EQ(panel.G_Button_Load("sys\\none.btn", 0, 0), 0);
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].text, "テーブルデータ[sys\\none.btn]読み込みエラー");
  EXPECT_EQ(h::Boxes()[0].caption, "CLass G_Button::G_Button_Load");
  EXPECT_EQ(g_quitRequest, 1);
  // A release at the very position given to the failed load: the update must still report no click
  // and draw nothing, even when told to draw.
  MouseAt(0, 0, false, true);
  EXPECT_EQ(panel.update(&page, true), -1);
  EXPECT_EQ(At(0, 0), kUnder);
}

// Such a name is a missing picture: its box, and the panel loads on.
TEST_F(ButtonTest, PictureNamesOutsideTheBaseDirectoryAreRefused) {
  Put("outside.tig", graphicstools::MakeTig(graphicstools::MakePicture(8, 8, [](int, int) { return Rgba{1, 1, 1, 255}; })));
  const std::string base = g_baseDir;
  const struct {
    const char* what;
    std::vector<Rec> table;
    std::string text;
  } cases[] = {
      {"panel", {Rec{"", "..\\outside.tig", 0, 0, 0, 8, 8, 0, 0, 0, 0}}, base + "..\\outside.tig"},
      {"overlay", {PanelRecord(0, 1), Rec{"", "/tmp/outside.tig", 0, 0, 0, 8, 8, 0, 0, 0, 0}}, base + "/tmp/outside.tig"},
      {"button", {PanelRecord(), ButtonRecord(10001, 0, 0, "sys\\..\\..\\outside.tig")},
       base + "sys\\..\\..\\outside.tig"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    h::Reset();
    PutBtn("sys/outside.btn", c.table);
    G_Button panel;
    EXPECT_EQ(panel.G_Button_Load("sys\\outside.btn", 0, 0), 1);
    ASSERT_EQ(h::Boxes().size(), 1u);
    EXPECT_EQ(h::Boxes()[0].text, c.text);
    EXPECT_EQ(h::Boxes()[0].caption, "FILE LOAD ERROR");
    const std::string what = c.what;
    if (what == "overlay") continue;  // the overlay has no accessor
    G_Image* refused = what == "button" ? panel.imageOf(10001) : panel.panelImage();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->Width(), 0) << "nothing of the outside picture";
  }
}

TEST_F(ButtonTest, ShortTablesAndNamesFillingTheirFieldLoad) {
  // A 32-byte picture name with no NUL before the id that follows it.
  const std::string longName = "sys\\" + std::string(24, 'n') + ".tig";
  ASSERT_EQ(longName.size(), 32u);
  Put("sys/" + std::string(24, 'n') + ".tig", graphicstools::MakeTig(graphicstools::MakePicture(40, 20, [](int, int) {
        return Rgba{5, 6, 7, 255};
      })));
  // The id consists of four 0x41 bytes, none of them zero, so reading the name up to a NUL would
  // run on into the id and miss the file.
  PutBtn("sys/long.btn", {PanelRecord(), ButtonRecord(0x41414141, 20, 30, longName)});
  // Only the panel and the one button: 168 of the 8400 bytes.
  const std::string full = testing_support::ReadHostFile(m_dir.path() + "/sys/long.btn");
  // A record takes 168 / 2 = 84 bytes, so the full table has room for 100. The 98 records cut off
  // must count as not in use, which leaves one button.
  m_dir.Make("sys/short.btn", full.substr(0, 2 * sizeof(BtnRecord)));
  G_Button panel;
  ASSERT_EQ(panel.G_Button_Load("sys\\short.btn", kPanelX, kPanelY), 1);
  panel.update(&page, true);
  EXPECT_TRUE(h::Boxes().empty());
  EXPECT_EQ(panel.buttonCount(), 1);
  EXPECT_EQ(At(kPanelX + 20, kPanelY + 30), (Rgb{5, 6, 7}));
}

}  // namespace
