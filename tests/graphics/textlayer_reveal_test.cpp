// The text layer with square glyphs from a fake glyph source and the timer
// stepped by hand: reveal timing, staggering and chaining, the erase, and
// the limits (glyph table, counter pool, negative times, counters given
// back by a clear).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/scene/G_Scene.h"
#include "graphics/scene/G_TextLayer.h"
#include "platform/glyph.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "shell/Timer.h"

namespace {

namespace h = plat::headless;

// Every character a solid 4 x 4 block at the top-left of its cell when
// drawn at size 8 (ascent 4, so the box starts 0 below y).
class BlockGlyphs : public plat::glyph::Source {
 public:
  BlockGlyphs() {
    m_glyph.width = m_glyph.height = m_glyph.originY = m_glyph.pitch = 4;
    m_glyph.coverage.assign(16, 64);
  }
  int Ascent(const char*, int) override { return 4; }
  const plat::glyph::Glyph* GetGlyph(const char*, int, int) override { return &m_glyph; }

 private:
  plat::glyph::Glyph m_glyph;
};

constexpr int kRed = 200;

class TextLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::glyph::SetSource(&glyphs);
    h::Reset();
    g_quitRequest = 0;
    g_gameState = 3;
    g_textStyle[15] = kRed;
    g_textStyle[16] = 100;
    g_textStyle[17] = 50;
    SetTimes(0, 0);
    scene.Reset();
    page = scene.GetDrawImage();
    page->Fill(0, 0, 0, 0, 0, 0, 0);
  }
  void TearDown() override { plat::glyph::SetSource(nullptr); }

  void SetTimes(int fade, int stagger) {
    g_textStyle[18] = fade;
    g_textStyle[19] = stagger;
  }
  // One 10 ms timer step of the pool's counters.
  static void Tick() {
    for (SharedInt& c : g_timerCounters) DecrementClamped(&c);
  }
  // The red of glyph k of a text drawn at (x, 20), size 8: 4 pixels apart.
  int Red(int k, int x = 0) {
    int r, g, b;
    page->GetPixel(x + 4 * k + 1, 21, &r, &g, &b);
    return r;
  }
  // The red a glyph blended at alpha a gives over black.
  static int RedAt(int alpha) { return kRed * alpha / 255; }

  BlockGlyphs glyphs;
  G_Scene scene;
  G_Image* page = nullptr;
  G_TextLayer* layer() { return scene.GetTextLayer(); }
};

TEST_F(TextLayerTest, GlyphsFadeInOneAfterAnotherAndTheWaitEndsATickLater) {
  SetTimes(30, 5);
  layer()->DrawText(0, 20, 8, "ABCD");
  EXPECT_EQ(Red(0), 0) << "nothing reaches the page before the reveal";
  int calls = 0;
  for (;;) {
    Tick();
    ++calls;
    if (layer()->Update() == 0) break;
    ASSERT_LT(calls, 100);
    for (int k = 0; k < 4; ++k) {
      // Glyph k waits 5k ticks, then fades in over 30.
      const int into = calls - 5 * k;
      if (into < 0) {
        EXPECT_EQ(Red(k), 0) << "glyph " << k << " call " << calls;
      } else {
        EXPECT_NEAR(Red(k), RedAt(std::min(into, 30) * 255 / 30), 1) << "glyph " << k << " call " << calls;
      }
    }
  }
  EXPECT_EQ(calls, 5 * 3 + 30 + 1);
}

TEST_F(TextLayerTest, WithoutTimesTheWholeTextShowsAtOnce) {
  layer()->DrawText(0, 20, 8, "ABCD");
  EXPECT_EQ(layer()->Update(), 4);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(Red(k), kRed, 1);
  EXPECT_EQ(layer()->Update(), 0);
}

TEST_F(TextLayerTest, WithoutStaggerAllGlyphsFadeTogether) {
  SetTimes(10, 0);
  layer()->DrawText(0, 20, 8, "ABC");
  for (int call = 1; call <= 10; ++call) {
    Tick();
    EXPECT_EQ(layer()->Update(), 3);
    EXPECT_EQ(Red(0), Red(2));
    EXPECT_NEAR(Red(0), RedAt(call * 255 / 10), 1);
  }
}

TEST_F(TextLayerTest, AChainedTextContinuesTheSequenceUntilItRestarts) {
  SetTimes(0, 10);
  layer()->DrawText(0, 20, 8, "AB");
  layer()->MarkChained();
  layer()->DrawText(8, 20, 8, "CD");
  const int starts[] = {0, 10, 20, 30};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(layer()->Glyph(k).counter->load(), starts[k]);
  // Still chained: the next text goes on from the fifth glyph...
  layer()->DrawText(16, 20, 8, "E");
  EXPECT_EQ(layer()->Glyph(4).counter->load(), 40);
  // ...unless #TextTime restarted the sequence.
  layer()->RestartSequence();
  layer()->DrawText(20, 20, 8, "F");
  EXPECT_EQ(layer()->Glyph(5).counter->load(), 0);
  layer()->Clear();
  layer()->DrawText(0, 20, 8, "AB");
  EXPECT_EQ(layer()->Glyph(1).counter->load(), 10) << "a clear ends the chain";
}

TEST_F(TextLayerTest, TheEraseFadesEveryGlyphBackToWhatLayUnderIt) {
  page->Fill(5, 6, 7, 0, 0, 0, 0);
  layer()->DrawText(0, 20, 8, "AB");
  layer()->Update();
  ASSERT_NEAR(Red(1), kRed, 1);

  EXPECT_EQ(layer()->StartErase(20), 1);
  EXPECT_NEAR(Red(0), kRed, 1) << "the first frame at full alpha";
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(layer()->EraseStep(), 1);
  EXPECT_NEAR(Red(0), (kRed * 128 + 5 * 127) / 255, 1) << "half way: alpha 128";
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(layer()->EraseStep(), 0);
  EXPECT_EQ(Red(0), 5);
  EXPECT_EQ(Red(1), 5);

  // Length 0: gone at the first step, and the next step ends the wait.
  layer()->DrawText(0, 20, 8, "AB");
  layer()->Update();
  layer()->StartErase(0);
  EXPECT_EQ(Red(0), 5);
  EXPECT_EQ(layer()->EraseStep(), 0);
}

TEST_F(TextLayerTest, SpacesRegisterNoGlyph) {
  layer()->DrawText(0, 20, 8, "  \x81\x40 ");
  EXPECT_EQ(layer()->GlyphCount(), 0);
  EXPECT_EQ(layer()->Update(), 0);
}

TEST_F(TextLayerTest, GlyphsBeyondTheTableAreLeftOut) {
  const std::string hundred(100, 'A');
  for (int text = 0; text < 3; ++text) {
    layer()->DrawText(0, 20, 8, hundred.c_str());
    for (int call = 0; layer()->Update() != 0; ++call) ASSERT_LT(call, 3);
  }
  EXPECT_EQ(layer()->GlyphCount(), 256);
  EXPECT_TRUE(h::Boxes().empty());
  layer()->StartErase(0);
  EXPECT_EQ(layer()->EraseStep(), 0);
}

TEST_F(TextLayerTest, AnExhaustedPoolShowsOneBoxAndTheRestAtOnce) {
  SetTimes(10, 0);
  const std::string text(130, 'A');
  layer()->DrawText(0, 20, 8, text.c_str());
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "G_TIMER::SecureTimer");
  EXPECT_EQ(Red(127), 0) << "glyphs with a counter wait";
  EXPECT_NEAR(Red(128), kRed, 1) << "glyphs without one are drawn at once";
  Tick();
  EXPECT_EQ(layer()->Update(), 128);
}

TEST_F(TextLayerTest, NegativeTimesDoNotKeepTheRevealWaiting) {
  SetTimes(-5, -3);
  layer()->DrawText(0, 20, 8, "ABC");
  EXPECT_EQ(layer()->Update(), 3);
  EXPECT_EQ(layer()->Update(), 0);
}

TEST_F(TextLayerTest, AClearGivesTheCountersBack) {
  SetTimes(50, 5);
  for (int i = 0; i < 200; ++i) {
    layer()->DrawText(0, 20, 8, "ABCD");
    layer()->StartErase(30);
    layer()->Clear();
  }
  EXPECT_TRUE(h::Boxes().empty());
  layer()->DrawText(0, 20, 8, std::string(128, 'A').c_str());
  EXPECT_TRUE(h::Boxes().empty()) << "the whole pool is free";
}

TEST_F(TextLayerTest, TextAtThePageEdgesIsClipped) {
  layer()->DrawText(-2, 597, 8, "ABC");
  layer()->DrawText(798, -2, 8, "ABC");
  EXPECT_EQ(layer()->Update(), 6);
  int r, g, b;
  page->GetPixel(0, 599, &r, &g, &b);
  EXPECT_NEAR(r, kRed, 1);
  page->GetPixel(799, 0, &r, &g, &b);
  EXPECT_NEAR(r, kRed, 1);
}

}  // namespace
