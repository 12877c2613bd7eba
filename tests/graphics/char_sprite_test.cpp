// Character sprites from .ch files made by the table writer: the cell grid
// and step lists, the part animation with its counters and dirty areas,
// the talking layer, the motion rules, what is (not) read again, the paths
// and the boxes of broken files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/WndProc.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/GChar.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/audio_headless.h"
#include "platform/headless.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "shell/Timer.h"
#include "sound/G_Sound.h"
#include "sound/Sound.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "sound_wav_writer.h"
#include "support/rgb.h"
#include "support/temp_dir.h"

namespace {

namespace h = plat::headless;
using graphicstools::Rgba;

using graphicstools::ChLabelSpec;
using Layer = graphicstools::ChLayerSpec;
using Step = graphicstools::ChStep;

// A 20 x 20 body from the top-left of the picture.
ChLabelSpec Pose(const std::string& name, const std::string& picture = "mina.tig") {
  // The empty last brace leaves the part layers without steps, so a pose has a body alone until a
  // test fills layers[0] or layers[1].
  ChLabelSpec label{name, picture, {0, 0, 20, 20}, {}};
  return label;
}

// A grid of 4 x 2 cells of 32 x 16 from (100, 50),
// drawn 10 right and 20 below the character's position.
Layer GridLayer(std::vector<Step> steps) { return Layer{100, 50, 32, 16, 10, 20, 4, 2, std::move(steps)}; }

// Blue 7 occurs nowhere in the test pictures, whose blue is 77, 99 or 11, so a pixel of this
// colour can only come from the background image.
constexpr Rgb kBackground{7, 7, 7};

// The fixture writes the files into a temporary directory and points g_baseDir at it, so loadChar
// finds them by its normal paths. Characters are drawn on page. The background image is what
// animate restores an old cell from before the new one is drawn.
class CharTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counters, dirty areas and talk variables are globals that outlive a test, so each test
    // has to start by putting them back.
    h::Reset();
    g_quitRequest = 0;
    g_gameState = 3;
    // The slash at the end is needed because file names are joined straight onto g_baseDir.
    const std::string base = m_dir.path() + "/";
    // strcpy checks no length. The strict comparison leaves room for the closing NUL as well.
    ASSERT_LT(base.size(), sizeof g_baseDir);
    std::strcpy(g_baseDir, base.c_str());
    // Each pixel of the character picture tells where it came from.
    PutPicture("char/mina.tig", 77);
    // Red and green are the same as in mina.tig; only the blue value tells which picture was
    // loaded.
    PutPicture("char/other.tig", 99);
    ASSERT_EQ(page.Create(800, 600), 1);
    ASSERT_EQ(background.Create(800, 600), 1);
    // Width and height 0 mean the whole image. The page itself stays black, so a restored cell (7,
    // 7, 7) differs from a page nobody has drawn on.
    background.Fill(kBackground.r, kBackground.g, kBackground.b, 0, 0, 0, 0);
    // A counter at zero means the layer's next step is due at the next animate call.
    for (SharedInt& c : g_animCounters) c = 0;
    std::memset(g_charDirtyRects, 0, sizeof g_charDirtyRects);
    g_talkAnim = -1;
    g_voiceChar = -1;
    g_msgState = 0;
  }

  // Red is the column and green the row of the picture. With 256 x 256 pixels both fit a byte
  // without wrapping, so one pixel read from the page gives its source position.
  void PutPicture(const std::string& name, uint8_t blue) {
    Put(name, graphicstools::MakeTig(graphicstools::MakePicture(256, 256, [blue](int x, int y) {
          return Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), blue, 255};
        })));
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    m_dir.Make(name, std::string(bytes.begin(), bytes.end()));
  }
  // A failed ASSERT here leaves only this helper, not the test that called it; the test then runs
  // on without the file.
  void PutCh(const std::string& name, const std::vector<ChLabelSpec>& labels) {
    std::string error;
    const std::vector<uint8_t> bytes = graphicstools::MakeTable(graphicstools::ChKind(), graphicstools::DescribeCh(labels), &error);
    ASSERT_FALSE(bytes.empty()) << error;
    Put(name, bytes);
  }
  Rgb At(int x, int y) {
    // GetPixel leaves its outputs alone for a point outside the page, so such a point reads as
    // black.
    Rgb c{};
    page.GetPixel(x, y, &c.r, &c.g, &c.b);
    return c;
  }
  // A character of slot 0 shown at (300, 100).
  void Show(GChar* c, int slot = 0) {
    // The order matters: the slot is set first, then the appearance starts, and the update at 255
    // completes it. Without that last call the character is still appearing, and animate does not
    // move its parts.
    c->setupAnim(slot);
    c->appear(300, 100, kKeepPosition, 0);
    c->update(&page, 255);
    ASSERT_EQ(c->getState(), kCharShown);
  }
  // The cell of layer 0 now on the page: one animation tick and the
  // redraw inside its dirty area; -1 when nothing changed.
  int TickCell(GChar* c, int slot, int layer) {
    // Cleared first, so that a set flag afterwards can only come from this animate call and not
    // from an earlier tick.
    g_charDirtyRects[slot][layer].flag = 0;
    c->animate(&page, &background, slot);
    const CharDirtyRect& r = g_charDirtyRects[slot][layer];
    if (!r.flag) return -1;
    EXPECT_EQ(At(r.x, r.y), kBackground) << "the old cell is put back from the background";
    c->drawPartsRect(&page, r.x, r.y, r.w, r.h);
    const Rgb p = At(r.x, r.y);
    // This reverses the grid of GridLayer and is valid for that grid only. A corner pixel with red
    // 132 and green 66 gives (132 - 100) / 32 = 1 and (66 - 50) / 16 * 4 = 4, so cell 5.
    return (p.r - 100) / 32 + (p.g - 50) / 16 * 4;
  }

  testing_support::TempDir m_dir;
  G_Image page;
  G_Image background;
};

// The step is cut, not the final sum: from 100 to 0 at 128 the step is -50.2, cut to -50, which
// gives 50, while cutting the sum 49.8 would give 49. From 0 to 800 at 254 the exact 796.9 becomes
// 796. At 0 and 255 the ends are met exactly.
TEST(Lerp, TruncatesTowardZero) {
  const struct {
    int a, b, t, expected;
  } cases[] = {{0, 100, 128, 50}, {100, 0, 128, 50}, {0, 800, 254, 796}, {0, -100, 128, -50},
               {-100, 300, 128, 100}, {5, 9, 0, 5}, {5, 9, 255, 9}, {-30000, 30000, 255, 30000}};
  for (const auto& c : cases) EXPECT_EQ(lerp255(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
}

TEST_F(CharTest, TheGridNumbersCellsRowByRow) {
  ChLabelSpec label = Pose("normal");
  // With a single step, cell 5 is also the first step, and the first step is the cell shown at
  // rest.
  label.layers[0] = GridLayer({{5, 10}});
  PutCh("char/mina.ch", {label});
  GChar c;
  ASSERT_EQ(c.loadChar("mina", "normal"), 1);
  Show(&c);
  EXPECT_EQ(At(300, 100), (Rgb{0, 0, 77})) << "the body";
  // The layer lands at (300 + 10, 100 + 20). Cell 5 is column 1 of row 1, so its source corner is
  // (100 + 32, 50 + 16) = (132, 66).
  EXPECT_EQ(At(310, 120), (Rgb{132, 66, 77})) << "cell 5, the resting cell, at the layer's offset";
  // The far corner of the same cell, 31 right and 15 down, proves the full 32 x 16 size.
  EXPECT_EQ(At(341, 135), (Rgb{163, 81, 77}));
}

TEST_F(CharTest, EachStepLastsItsOwnTicksAndTheListEndsAtMinusOne) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<Step> ticks;  // the cell and the counter after each tick
  };
  // The first tick already leaves step 0, so the expected lists begin with the second step and
  // wrap round: 3, 20 and 5, 10 give 5, 3, 5. In the last case cell 9 lies outside the eight
  // cells, so the list is one step long and each due tick draws cell 2 again and reloads 3.
  const Case cases[] = {
      {"two steps", {{3, 20}, {5, 10}}, {{5, 10}, {3, 20}, {5, 10}}},
      {"four steps", {{1, 4}, {2, 5}, {3, 6}, {4, 7}}, {{2, 5}, {3, 6}, {4, 7}, {1, 4}, {2, 5}}},
      {"a cell outside the grid ends the list", {{2, 3}, {9, 8}, {1, 3}}, {{2, 3}, {2, 3}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ChLabelSpec label = Pose("normal");
    label.layers[0] = GridLayer(k.steps);
    PutCh("char/mina.ch", {label});
    GChar c;
    ASSERT_EQ(c.loadChar("mina", "normal"), 1);
    Show(&c, 3);
    // Each slot has two counters, at 2 * slot + layer.
    SharedInt& counter = g_animCounters[6];  // slot 3, layer 0
    for (size_t i = 0; i < k.ticks.size(); ++i) {
      EXPECT_EQ(TickCell(&c, 3, 0), k.ticks[i].cell) << "tick " << i;
      // The counter is reloaded with the duration of the step just entered, not of the one left.
      EXPECT_EQ(counter.load(), k.ticks[i].ticks);
      EXPECT_EQ(TickCell(&c, 3, 0), -1) << "nothing moves before the counter runs out";
      // Setting zero makes the next step due at once, with no waiting for a timer.
      counter = 0;
    }
  }
}

TEST_F(CharTest, AFullRedrawDrawsTheRestingCellAndThePartRedrawTheCurrentOne) {
  ChLabelSpec label = Pose("normal");
  label.layers[0] = GridLayer({{3, 20}, {5, 10}});
  PutCh("char/mina.ch", {label});
  GChar c;
  ASSERT_EQ(c.loadChar("mina", "normal"), 1);
  Show(&c);
  const auto cellAt = [this](int x, int y) {
    const Rgb p = At(x, y);
    return (p.r - 100) / 32 + (p.g - 50) / 16 * 4;
  };
  // This moves the layer to its second step, so the resting cell 3 and the current cell 5 differ
  // from here on.
  ASSERT_EQ(TickCell(&c, 0, 0), 5);
  // A transition's redraw (as after a move) draws the resting cell...
  c.update(&page, 255);
  EXPECT_EQ(cellAt(310, 120), 3);
  // ...and the next part redraw the step the layer is on.
  c.drawPartsRect(&page, 310, 120, 32, 16);
  EXPECT_EQ(cellAt(310, 120), 5);
  c.drawPartsAlpha(&page, 255);
  // Cell 3 starts at source column 100 + 3 * 32 = 196, so red alone tells the two cells apart. The
  // tolerance allows for rounding in the blend.
  EXPECT_NEAR(At(310, 120).r, 196, 2) << "the fading draw rests too: cell 3, not cell 5 (132)";
}

TEST_F(CharTest, TheDirtyAreaIsTheLayersFixedScreenRectangle) {
  ChLabelSpec label = Pose("normal");
  label.layers[0] = GridLayer({{0, 5}, {1, 5}});
  // A negative x offset puts this layer partly left of the body: 300 - 3 = 297 and 100 + 40 = 140.
  // Its size differs from that of layer 0, so swapped areas would show.
  label.layers[1] = Layer{0, 200, 8, 4, -3, 40, 2, 1, {{0, 5}, {1, 5}}};
  PutCh("char/mina.ch", {label});
  GChar c;
  ASSERT_EQ(c.loadChar("mina", "normal"), 1);
  Show(&c, 9);
  // Layer 1 moves only for a talking character, so slot 9 is named as the speaker and the message
  // state is set to 1; otherwise only the body layer would report an area.
  g_talkAnim = 9;
  g_msgState = 1;
  g_animCounters[18] = 0;
  g_animCounters[19] = 0;
  c.animate(&page, &background, 9);
  const CharDirtyRect& body = g_charDirtyRects[9][0];
  const CharDirtyRect& mouth = g_charDirtyRects[9][1];
  EXPECT_EQ((std::vector<int>{body.flag, body.x, body.y, body.w, body.h}), (std::vector<int>{1, 310, 120, 32, 16}));
  EXPECT_EQ((std::vector<int>{mouth.flag, mouth.x, mouth.y, mouth.w, mouth.h}), (std::vector<int>{1, 297, 140, 8, 4}));
  EXPECT_EQ(g_animCounters[18].load(), 5);
  EXPECT_EQ(g_animCounters[19].load(), 5);
}

TEST_F(CharTest, OnlyTheSpeakerTalksAndThenGoesBackToRest) {
  ChLabelSpec label = Pose("normal");
  label.layers[1] = GridLayer({{0, 5}, {1, 5}, {2, 5}});
  PutCh("char/mina.ch", {label});
  GChar speaker, other;
  ASSERT_EQ(speaker.loadChar("mina", "normal"), 1);
  ASSERT_EQ(other.loadChar("mina", "normal"), 1);
  Show(&speaker, 2);
  Show(&other, 3);
  // The talking layer's counter is zeroed before each tick, so a result of -1 comes from the
  // talking rule and not from a step that is still running.
  const auto tick = [&](GChar* c, int slot) {
    g_animCounters[2 * slot + 1] = 0;
    return TickCell(c, slot, 1);
  };

  // #TalkStartAnime: the named slot talks while the text is revealed.
  g_talkAnim = 2;
  // The two variables disagree on purpose: while g_talkAnim names a slot, g_voiceChar must have no
  // effect.
  g_voiceChar = 3;
  g_msgState = 1;
  EXPECT_EQ(tick(&speaker, 2), 1);
  EXPECT_EQ(tick(&speaker, 2), 2);
  EXPECT_EQ(tick(&other, 3), -1) << "the voice's character is not the one named";
  g_msgState = 2;
  EXPECT_EQ(tick(&speaker, 2), 0) << "back to rest when the page is complete";
  EXPECT_EQ(tick(&speaker, 2), -1) << "and then it stays";

  // Otherwise the voice's character talks while the voice plays.
  plat::audio::ResetManualDevice();
  ASSERT_EQ(Sound_Init(), 1);
  const auto tone = soundtools::ToneSamples(44100, 2, 44100, 440, 8000);
  soundtools::WriteBytes(m_dir.Make("voice/v.wav"), soundtools::MakeWav({}, soundtools::SampleBytes(tone)));
  g_appActive = 1;
  Sound_EnableChannel(1);
  // The backslash path has to reach the file written above as voice/v.wav; the check on the next
  // line would fail if it did not.
  Sound_Play(1, "voice\\v.wav", 1);
  ASSERT_EQ(Sound_IsPlaying(1), 1);
  // With -1 no slot is named, and the choice passes to g_voiceChar.
  g_talkAnim = -1;
  g_voiceChar = 2;
  g_msgState = 1;
  EXPECT_EQ(tick(&speaker, 2), 1);
  EXPECT_EQ(tick(&other, 3), -1);
  // The message state stays 1, so the end of the voice is all that changes here. The speaker is on
  // cell 1, whose next step would be cell 2; the 0 that follows is a jump to rest, not the next
  // step.
  Sound_Stop(1);
  EXPECT_EQ(tick(&speaker, 2), 0);
  EXPECT_EQ(tick(&speaker, 2), -1);
  Sound_Shutdown();
}

TEST_F(CharTest, OnlyShownCharactersAnimate) {
  ChLabelSpec label = Pose("normal");
  label.layers[0] = GridLayer({{0, 5}, {1, 5}});
  PutCh("char/mina.ch", {label});
  GChar c;
  ASSERT_EQ(c.loadChar("mina", "normal"), 1);
  c.setupAnim(0);
  c.appear(300, 100, kKeepPosition, 0);
  // The counter is zero and a step is due, so it is the state alone that holds the part back.
  EXPECT_EQ(TickCell(&c, 0, 0), -1) << "appearing";
  c.update(&page, 255);
  EXPECT_EQ(TickCell(&c, 0, 0), 1);
}

// Where the body is drawn: the first lit column of the row.
int LeftEdge(G_Image& page, int y) {
  // Any non-zero channel counts as lit, so the page must be black before the draw. The result is
  // -1 for a row with nothing drawn.
  for (int x = 0; x < page.Width(); ++x) {
    int r, g, b;
    page.GetPixel(x, y, &r, &g, &b);
    if (r || g || b) return x;
  }
  return -1;
}

TEST_F(CharTest, MotionKeepsPointsGivenAsMinusThirtyThousand) {
  ChLabelSpec pose = Pose("normal");
  // The body is cut from (100, 100) of the picture, so its first pixel has red 100 and the
  // strength of a fade can be read from it.
  pose.body[0] = pose.body[1] = 100;
  PutCh("char/mina.ch", {pose});
  const auto drawnAt = [&](GChar& c, int t) {
    // Without this clearing, the body drawn by an earlier call would be found instead.
    page.Fill(0, 0, 0, 0, 0, 0, 0);
    c.update(&page, t);
    // Five rows below the home position lies inside the 20-pixel body, clear of its edge.
    return LeftEdge(page, c.homeY() + 5);
  };
  GChar c;
  ASSERT_EQ(c.loadChar("mina", "normal"), 1);
  c.setupAnim(0);

  c.appear(100, 0, kKeepPosition, 0);  // fades in where it stands
  EXPECT_EQ(drawnAt(c, 128), 100);
  Rgb faded{};
  page.GetPixel(100, 0, &faded.r, &faded.g, &faded.b);
  EXPECT_NEAR(faded.r, 50, 1) << "alpha 128 of 100";
  EXPECT_EQ(drawnAt(c, 255), 100);
  EXPECT_EQ(c.getState(), kCharShown);

  c.appear(-100, 300, 300, 300);  // slides in from the left while fading in
  // The first pair is the start and the second the end: -100 + 400 * 128 / 255 = -100 + 200 = 100.
  EXPECT_EQ(drawnAt(c, 128), 100);
  EXPECT_EQ(drawnAt(c, 255), 300);

  c.appear(0, 0, 200, 300);
  c.update(&page, 255);
  c.moveTo(400, 300);
  c.moveTo(kKeepPosition, 999);  // changes nothing
  // The move runs from the home at 200 to 400, so half way is 200 + 100 = 300; the ignored second
  // call has not disturbed it.
  EXPECT_EQ(drawnAt(c, 128), 300);
  EXPECT_EQ(drawnAt(c, 255), 400);
  EXPECT_EQ(c.homeX(), 400);
  // The end point kept is the home of the appearance, not where it moved.
  c.disappear(kKeepPosition, 0);
  // It leaves from 400 towards the appearance's 200 and passes 300 at 128. Had the end been the
  // moved position, it would still be at 400.
  EXPECT_EQ(drawnAt(c, 128), 300);
  EXPECT_EQ(drawnAt(c, 255), -1) << "gone";
  EXPECT_EQ(c.getState(), kCharIdle);
  EXPECT_EQ(c.isLoaded(), 1) << "the file and label stay selected";
}

TEST_F(CharTest, FilesAndPicturesAreReadOnlyWhenTheirNamesChange) {
  PutCh("char/mina.ch", {Pose("a"), Pose("b"), Pose("c", "other.tig")});
  GChar c;
  ASSERT_EQ(c.loadChar("mina", "a"), 1);
  // Changed on disk: the file and the picture already loaded are not read again.
  PutCh("char/mina.ch", {Pose("x"), Pose("b"), Pose("c", "other.tig")});
  PutPicture("char/mina.tig", 11);
  ASSERT_EQ(c.loadChar("mina", "a"), 1);
  // Another label of the same file and picture: neither is read again, so the blue stays 77
  // although the disk now holds 11.
  ASSERT_EQ(c.loadChar("mina", "b"), 1);
  Show(&c);
  EXPECT_EQ(At(300, 100), (Rgb{0, 0, 77}));
  ASSERT_EQ(c.loadChar("mina", "c"), 1);
  Show(&c);
  EXPECT_EQ(At(300, 100), (Rgb{0, 0, 99}));
  // Loading other.tig replaced the first picture, so this load goes to the disk and finds the new
  // blue 11.
  ASSERT_EQ(c.loadChar("mina", "b"), 1) << "back to the first picture: read again";
  Show(&c);
  EXPECT_EQ(At(300, 100), (Rgb{0, 0, 11}));
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(CharTest, NamesEndingInChAreTakenAsTheyAreUnderTheBaseDirectory) {
  // Case and separator both differ from the name asked for below. The two files hold different
  // labels, so taking the wrong one would fail the load.
  PutCh("pose/Mina.CH", {Pose("a")});
  PutCh("char/mina.ch", {Pose("b")});
  GChar named, plain;
  EXPECT_EQ(named.loadChar("pose\\mina.Ch", "a"), 1);
  EXPECT_EQ(plain.loadChar("mina", "b"), 1);
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(CharTest, BrokenFilesShowTheirBoxAndLeaveNoParts) {
  ChLabelSpec label = Pose("normal");
  label.layers[0] = GridLayer({{5, 10}});
  PutCh("char/mina.ch", {label, Pose("lost", "none.tig"), Pose("up", "..\\..\\outside.tig"),
                         Pose("root", "/etc/outside.tig")});
  struct Case {
    const char* file;
    const char* label;
    std::string text, caption;
  };
  const std::string base = g_baseDir;
  // A plain name becomes base + "char\" + name + ".ch", while a name ending in .ch is joined to
  // the base directly. Picture names from the table are placed under "char\" in the same way, even
  // when they begin with a slash.
  const Case cases[] = {
      {"nobody", "normal", base + "char\\nobody.ch", "FILE LOAD ERROR"},
      {"..\\mina", "normal", base + "char\\..\\mina.ch", "FILE LOAD ERROR"},
      {"\\etc\\mina.ch", "normal", base + "\\etc\\mina.ch", "FILE LOAD ERROR"},
      {"mina", "nope", "キャラ定義ファイル[mina]の中にラベル[nope]がありません", "GChar::loadChar"},
      {"mina", "lost", base + "char\\none.tig", "FILE LOAD ERROR"},
      // The table's picture names stay inside the base directory too.
      {"mina", "up", base + "char\\..\\..\\outside.tig", "FILE LOAD ERROR"},
      {"mina", "root", base + "char\\/etc/outside.tig", "FILE LOAD ERROR"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.file) + " " + k.label);
    // Empties the list of boxes, so the count of one below belongs to this case.
    h::Reset();
    GChar c;
    // A good load comes first, so that there is a part layer which the failed load has to drop.
    ASSERT_EQ(c.loadChar("mina", "normal"), 1);
    EXPECT_EQ(c.loadChar(k.file, k.label), 0);
    ASSERT_EQ(h::Boxes().size(), 1u);
    EXPECT_EQ(h::Boxes()[0].text, k.text);
    EXPECT_EQ(h::Boxes()[0].caption, k.caption);
    page.Fill(0, 0, 0, 0, 0, 0, 0);
    c.appear(300, 100, kKeepPosition, 0);
    c.update(&page, 255);
    // This is where the good label would have drawn cell 5; black means the old layer is gone.
    EXPECT_EQ(At(310, 120), (Rgb{0, 0, 0})) << "no part layer after a failed load";
  }
  GChar c;
  EXPECT_EQ(c.loadChar("", "normal"), 0);
}

TEST_F(CharTest, ShortFilesAndFullNameFieldsLoad) {
  // 32 characters fill the name field completely, so the comparison cannot rely on a closing NUL.
  const std::string longLabel(32, 'L');
  ChLabelSpec second = Pose(longLabel);
  second.layers[0] = GridLayer({{1, 5}});
  PutCh("char/full.ch", {Pose("first"), second});
  const std::string full = testing_support::ReadHostFile(m_dir.path() + "/char/full.ch");
  m_dir.Make("char/short.ch", full.substr(0, 2 * sizeof(ChLabel) + 100));  // the second label cut in its layers
  GChar c;
  EXPECT_EQ(c.loadChar("full", longLabel.c_str()), 1) << "a 32-byte label without a NUL";
  // The first 32 characters match, so a comparison limited to the field's size would wrongly
  // accept this name.
  EXPECT_EQ(c.loadChar("full", (longLabel + "x").c_str()), 0) << "a longer name is another name";
  // Drops the box of the failed load above; the single box counted at the end is then the one for
  // "third".
  h::Reset();
  EXPECT_EQ(c.loadChar("short", "first"), 1);
  EXPECT_EQ(c.loadChar("short", longLabel.c_str()), 1) << "the label the file cuts short";
  EXPECT_EQ(c.loadChar("short", "third"), 0);
  EXPECT_EQ(h::Boxes().size(), 1u);
}

TEST_F(CharTest, GridsBeyondEightCellsAndEmptyCellsAreCut) {
  struct Case {
    const char* what;
    Layer layer;
    int firstTick;  // the cell after the first tick; -1 none
  };
  // In the first case cell 9 exists in a 4 x 3 grid but is beyond the eight built, so the list
  // ends after step 0 and the tick returns to cell 0. A first step of -1 ends the list before it
  // begins, so nothing is drawn.
  const Case cases[] = {
      {"twelve cells: only eight are built", Layer{100, 50, 32, 16, 10, 20, 4, 3, {{0, 5}, {9, 5}}}, 0},
      {"the eighth cell is there", Layer{100, 50, 32, 16, 10, 20, 4, 3, {{0, 5}, {7, 5}}}, 7},
      {"cells without a size make no layer", Layer{100, 50, 0, 16, 10, 20, 4, 2, {{0, 5}, {1, 5}}}, -1},
      {"step 0 unused", Layer{100, 50, 32, 16, 10, 20, 4, 2, {{-1, 5}, {1, 5}}}, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ChLabelSpec label = Pose("normal");
    label.layers[0] = k.layer;
    PutCh("char/mina.ch", {label});
    GChar c;
    ASSERT_EQ(c.loadChar("mina", "normal"), 1);
    Show(&c);
    // With the counter run out, -1 means that there is no layer to draw, not that the tick came
    // too early.
    g_animCounters[0] = 0;
    EXPECT_EQ(TickCell(&c, 0, 0), k.firstTick);
  }
}

}  // namespace
