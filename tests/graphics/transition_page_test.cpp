// The scene transitions: the progress formula, every slide and roll
// direction checked pixel by pixel against where each page has moved, the
// alpha slides, crossfade and rule wipe, the end of a page transition, and
// the character transition with its text-layer clear.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/App.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/G_TextLayer.h"
#include "graphics_fixtures.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "shell/ConfigBlock.h"
#include "shell/ErrorBox.h"
#include "shell/Timer.h"
#include "support/temp_dir.h"

namespace {

namespace h = plat::headless;
using graphicstools::Rgba;

// Page pixels name their page and place: red and green the low bytes of x
// and y, blue the page (1 old, 2 new) and the high bits of x and y.
void PaintPage(G_Image* page, int id) {
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      uint8_t* p = page->Row(y) + 4 * x;
      p[0] = static_cast<uint8_t>(id << 4 | (x >> 8) << 2 | (y >> 8));
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>(x);
      p[3] = 255;
    }
  }
}

struct Source {
  int page, x, y;  // page 0: not drawn (the marker the work image held)
  bool operator==(const Source&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Source& s) {
  return out << "page " << s.page << " (" << s.x << ", " << s.y << ")";
}

Source Decode(const uint8_t* p) {
  if (p[0] == 0xEE) return {0, 0, 0};
  return {p[0] >> 4, ((p[0] >> 2) & 3) << 8 | p[2], (p[0] & 3) << 8 | p[1]};
}

constexpr int kOld = 1, kNew = 2;

class TransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::Reset();
    g_quitRequest = 0;
    g_gameState = 3;
    const std::string base = m_dir.path() + "/";
    std::strcpy(g_baseDir, base.c_str());
    g_settings[3] = 1;
    FreshPages();
  }
  // Page 0 shows the old picture, page 1 is drawn on with the new one.
  void FreshPages() {
    scene.Reset();
    oldPage = scene.GetDisplayImage();
    PaintPage(oldPage, kOld);
    scene.FlipPage();
    newPage = scene.GetDrawImage();
    PaintPage(newPage, kNew);
  }
  // Starts a transition of the kind and letter at progress t (length 255,
  // so that the counter is 255 - t).
  int StepAt(int kind, int letter, int t) {
    g_transitionLength = 255;
    g_transCounter = 255 - t;
    scene.SetTransition(kind, letter);
    return scene.TransStep();
  }
  G_Image* Work() { return scene.GetDisplayImage(); }

  testing_support::TempDir m_dir;
  G_Scene scene;
  G_Image* oldPage = nullptr;
  G_Image* newPage = nullptr;
};

TEST(Progress, IsTheShareOfTheLengthRunOut) {
  const struct {
    int length, counter, effects, t;
  } cases[] = {{100, 50, 1, 127}, {100, 100, 1, 0}, {3, 1, 1, 170}, {0, 0, 1, 255}, {100, 50, 0, 255},
               {2000000000, 1000000000, 1, 127}};
  for (const auto& c : cases) {
    g_transitionLength = c.length;
    g_transCounter = c.counter;
    g_settings[3] = c.effects;
    EXPECT_EQ(G_Scene::CurrentProgress(), c.t) << c.length << " " << c.counter << " " << c.effects;
  }
}

// Where a pixel of the work image comes from, from the motion: the new page
// enters at the edge the letter names, the old page leaves at the other.
Source Expected(int kind, char letter, int t, int x, int y) {
  const int a = t * 800 / 255, b = t * 600 / 255;
  const auto entering = [&](Source* s) {
    switch (letter) {
      case 'd': if (y < b) *s = {kNew, x, y + 600 - b}; break;
      case 'u': if (y >= 600 - b) *s = {kNew, x, y - (600 - b)}; break;
      case 'l': if (x >= 800 - a) *s = {kNew, x - (800 - a), y}; break;
      case 'r': if (x < a) *s = {kNew, x + 800 - a, y}; break;
    }
  };
  const auto leaving = [&](Source* s) {
    switch (letter) {
      case 'd': if (y >= b) *s = {kOld, x, y - b}; break;
      case 'u': if (y < 600 - b) *s = {kOld, x, y + b}; break;
      case 'l': if (x < 800 - a) *s = {kOld, x + a, y}; break;
      case 'r': if (x >= a) *s = {kOld, x - a, y}; break;
    }
  };
  Source s{0, 0, 0};
  if (kind == kTransSlideIn) {
    s = {kOld, x, y};  // the old page stays where it is
    entering(&s);
  } else if (kind == kTransSlideOut) {
    s = {kNew, x, y};
    leaving(&s);
  } else {  // roll: both move together
    leaving(&s);
    entering(&s);
  }
  return s;
}

TEST_F(TransitionTest, SlidesAndRollsMoveThePagesTheirLetterSays) {
  for (const int kind : {kTransSlideIn, kTransSlideOut, kTransRoll}) {
    for (const char letter : {'d', 'l', 'r', 'u'}) {
      for (const int t : {0, 1, 128, 254}) {
        SCOPED_TRACE("kind " + std::to_string(kind) + " '" + letter + "' t " + std::to_string(t));
        ASSERT_EQ(StepAt(kind, letter, t), 1);
        G_Image* w = Work();
        int wrong = 0;
        for (int y = 0; y < 600 && wrong < 3; ++y) {
          for (int x = 0; x < 800 && wrong < 3; ++x) {
            const Source got = Decode(w->Row(y) + 4 * x), want = Expected(kind, letter, t, x, y);
            if (got != want) {
              ++wrong;
              ADD_FAILURE() << "(" << x << ", " << y << "): " << got << ", expected " << want;
            }
          }
        }
      }
    }
  }
}

TEST_F(TransitionTest, TheSeamsLieOneStripPastTheOffsets) {
  ASSERT_EQ(StepAt(kTransSlideIn, 'l', 128), 1);
  EXPECT_EQ(Decode(Work()->Row(0) + 4 * 398), (Source{kOld, 398, 0}));
  EXPECT_EQ(Decode(Work()->Row(0) + 4 * 399), (Source{kNew, 0, 0}));
  EXPECT_EQ(Decode(Work()->Row(0) + 4 * 799), (Source{kNew, 400, 0}));
  ASSERT_EQ(StepAt(kTransRoll, 'd', 128), 1);
  EXPECT_EQ(Decode(Work()->Row(300)), (Source{kNew, 0, 599}));
  EXPECT_EQ(Decode(Work()->Row(301)), (Source{kOld, 0, 0}));
  ASSERT_EQ(StepAt(kTransSlideOut, 'u', 254), 1);
  EXPECT_EQ(Decode(Work()->Row(2)), (Source{kOld, 0, 599}));
  EXPECT_EQ(Decode(Work()->Row(3)), (Source{kNew, 0, 3}));
}

TEST_F(TransitionTest, AnOtherLetterDrawsNothingUntilTheNewPageShows) {
  for (const int kind : {kTransSlideIn, kTransSlideOut, kTransSlideInAlpha, kTransSlideOutAlpha, kTransRoll}) {
    SCOPED_TRACE(kind);
    FreshPages();
    StepAt(kind, 'd', 10);
    G_Image* w = Work();
    w->Fill(0, 0, 0xEE, 0, 0, 0, 0);
    for (const int letter : {int{'x'}, int{'D'}, 0}) {
      EXPECT_EQ(StepAt(kind, letter, 128), 1);
      EXPECT_EQ(Decode(w->Row(300) + 4 * 400), (Source{0, 0, 0}));
    }
    EXPECT_EQ(StepAt(kind, 'x', 255), 0);
    EXPECT_EQ(Decode(scene.GetDisplayImage()->Row(0)), (Source{kNew, 0, 0}));
  }
}

TEST_F(TransitionTest, AtFullProgressThePageTransitionShowsTheNewPageAndDrawsNothing) {
  for (const int kind : {kTransFade, kTransSlideIn, kTransSlideOut, kTransSlideInAlpha, kTransSlideOutAlpha,
                         kTransRoll}) {
    SCOPED_TRACE(kind);
    FreshPages();
    ASSERT_EQ(StepAt(kind, 'l', 100), 1);
    G_Image* work = scene.GetDrawImage();
    work->Fill(0, 0, 0xEE, 0, 0, 0, 0);
    EXPECT_EQ(StepAt(kind, 'l', 255), 0);
    EXPECT_EQ(scene.GetDisplayImage(), newPage);
    EXPECT_EQ(scene.GetDrawImage(), newPage);
    EXPECT_EQ(Decode(work->Row(10) + 40), (Source{0, 0, 0})) << "the work image is not drawn";
  }
  // Effects off: complete at the first step.
  g_settings[3] = 0;
  EXPECT_EQ(StepAt(kTransSlideIn, 'l', 0), 0);
  // A kind without a step reports running until full progress.
  EXPECT_EQ(StepAt(42, 0, 0), 0) << "effects off";
  g_settings[3] = 1;
  EXPECT_EQ(StepAt(42, 0, 100), 1);
  EXPECT_EQ(StepAt(42, 0, 255), 0);
}

TEST_F(TransitionTest, AlphaSlidesFadeTheMovingPage) {
  // Slide in with fade: the old page exactly at t = 0, the entering strip
  // blended by t over it.
  ASSERT_EQ(StepAt(kTransSlideInAlpha, 'r', 0), 1);
  EXPECT_EQ(Decode(Work()->Row(5) + 4 * 0), (Source{kOld, 0, 5}));
  ASSERT_EQ(StepAt(kTransSlideInAlpha, 'r', 128), 1);
  const uint8_t* mixed = Work()->Row(0) + 4 * 10;  // new (10 + 800 - 401, 0) over old (10, 0)
  EXPECT_NEAR(mixed[2], ((409 & 0xFF) * 128 + 10 * 128) / 256, 1);
  EXPECT_EQ(Decode(Work()->Row(0) + 4 * 401), (Source{kOld, 401, 0}));

  // Slide out with fade at t = 0: the old page over the new one at alpha
  // 255, except where the old page's alpha is 0 (as after #GrFill).
  oldPage->Fill(1, 2, 3, 0, 0, 100, 600);
  ASSERT_EQ(StepAt(kTransSlideOutAlpha, 'l', 0), 1);
  EXPECT_EQ(Decode(Work()->Row(0) + 4 * 50), (Source{kNew, 50, 0}));
  const uint8_t* over = Work()->Row(0) + 4 * 300;
  EXPECT_NEAR(over[2], 300 & 0xFF, 1);
  EXPECT_EQ(over[0] >> 4, kOld);
}

TEST_F(TransitionTest, FadesCrossfadeOrWipeByTheRule) {
  oldPage->Fill(0, 0, 0, 0, 0, 0, 0);
  newPage->Fill(200, 200, 200, 0, 0, 0, 0);
  scene.LoadRule("");
  ASSERT_EQ(StepAt(kTransFade, 0, 128), 1);
  EXPECT_NEAR(Work()->Row(300)[4 * 400], 100, 1) << "crossfade: half way";

  // A 64 x 64 rule, dark on its left half: those pixels change first.
  m_dir.Make("rule/half.tig", [] {
    const auto bytes = graphicstools::MakeTig(graphicstools::MakePicture(64, 64, [](int x, int) {
      return Rgba{0, 0, static_cast<uint8_t>(x < 32 ? 0 : 255), 255};
    }));
    return std::string(bytes.begin(), bytes.end());
  }());
  scene.LoadRule("rule\\half.tig");
  EXPECT_EQ(newPage->Row(5)[4 * (64 + 40) + 3], 255) << "the rule's blue, tiled, in the new page's alpha";
  EXPECT_EQ(newPage->Row(70)[4 * 10 + 3], 0);
  ASSERT_EQ(StepAt(kTransFade, 0, 128), 1);
  EXPECT_NEAR(Work()->Row(70)[4 * 10], 200, 1) << "dark rule pixels: the new page";
  EXPECT_EQ(Work()->Row(70)[4 * 40], 0) << "bright rule pixels: still the old page";

  // A rule that does not load leaves a crossfade.
  scene.LoadRule("rule\\none.tig");
  EXPECT_EQ(h::Boxes().size(), 1u);
  ASSERT_EQ(StepAt(kTransFade, 0, 128), 1);
  EXPECT_NEAR(Work()->Row(70)[4 * 40], 100, 1);
}

TEST_F(TransitionTest, TheCharacterTransitionClearsTheTextOnlyWhenCompleteAtOnce) {
  g_textStyle[18] = 0;
  g_textStyle[19] = 0;
  G_TextLayer* text = scene.GetTextLayer();
  text->AddGlyph(10, 10, 4, 4);
  ASSERT_EQ(text->GlyphCount(), 1);

  // Timed: the first step stores progress 0, so the end keeps the text.
  ASSERT_EQ(StepAt(kTransCharacters, 0, 0), 1);
  g_transCounter = 0;
  EXPECT_EQ(scene.TransRedraw(G_Scene::CurrentProgress()), 1);
  EXPECT_EQ(text->GlyphCount(), 1);

  // Complete at its first step (effects off): cleared, and 0.
  g_settings[3] = 0;
  EXPECT_EQ(StepAt(kTransCharacters, 0, 0), 0);
  EXPECT_EQ(text->GlyphCount(), 0);
}

}  // namespace
