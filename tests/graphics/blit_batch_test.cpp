// Blits run together row by row give exactly the pixels of the same blits
// run one by one: first for random runs of every blit kind, then tick by
// tick on whole scenes through every kind of transition and message ticks.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/App.h"
#include "graphics/pixels/BlitBatch.h"
#include "graphics/scene/G_Scene.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "shell/ConfigBlock.h"
#include "shell/ErrorBox.h"
#include "shell/Timer.h"
#include "sound/Sound.h"
#include "support/temp_dir.h"

namespace {

using graphicstools::ChLabelSpec;
using graphicstools::Rgba;

// Pixels that differ in every byte from their neighbours, so that a row or
// column read from the wrong place shows.
uint8_t Noise(int x, int y, int salt) {
  uint32_t v = static_cast<uint32_t>(x * 73856093) ^ static_cast<uint32_t>(y * 19349663) ^
               static_cast<uint32_t>(salt * 83492791);
  v ^= v >> 13;
  v *= 0x5bd1e995u;
  return static_cast<uint8_t>(v >> 15);
}

// Alpha kinds of the test pictures: opaque, keyed (0/255), blended, empty.
enum class AlphaKind { kOpaque, kKeyed, kBlended, kEmpty };

uint8_t AlphaOf(AlphaKind kind, int x, int y, int salt) {
  switch (kind) {
    case AlphaKind::kOpaque: return 255;
    case AlphaKind::kKeyed: return Noise(x, y, salt + 1) < 90 ? 0 : 255;
    case AlphaKind::kBlended: {
      const uint8_t n = Noise(x, y, salt + 1);
      return n < 40 ? 0 : (n > 200 ? 255 : n);
    }
    case AlphaKind::kEmpty: return 0;
  }
  return 0;
}

void Fill(G_Image& image, AlphaKind kind, int salt) {
  for (int y = 0; y < image.Height(); ++y) {
    uint8_t* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      row[4 * x] = Noise(x, y, salt);
      row[4 * x + 1] = Noise(x, y, salt + 2);
      row[4 * x + 2] = Noise(x, y, salt + 3);
      row[4 * x + 3] = AlphaOf(kind, x, y, salt);
    }
  }
  image.AnalyzeAlpha(0);
}

bool SamePixels(const G_Image& a, const G_Image& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Bits(), b.Bits(), static_cast<size_t>(a.Stride()) * a.Height()) == 0;
}

struct BatchesOff {
  BatchesOff() { BlitBatch::SetEnabled(false); }
  ~BatchesOff() { BlitBatch::SetEnabled(true); }
};

TEST(BlitBatchTest, RandomRunsOfEveryBlitMatchThePlainOrder) {
  std::mt19937 random(17);
  G_Image sources[4];
  const AlphaKind kinds[4] = {AlphaKind::kOpaque, AlphaKind::kKeyed, AlphaKind::kBlended, AlphaKind::kEmpty};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(sources[i].Create(150 + 40 * i, 120 + 30 * i), 1);
    Fill(sources[i], kinds[i], 10 * i);
  }
  sources[0].AnalyzeAlpha(kAlphaNotAnalysed);  // mode 0 draws like opaque
  for (int round = 0; round < 40; ++round) {
    G_Image plain, batched;
    ASSERT_EQ(plain.Create(320, 240), 1);
    ASSERT_EQ(batched.Create(320, 240), 1);
    Fill(plain, AlphaKind::kBlended, 99);
    Fill(batched, AlphaKind::kBlended, 99);
    const int blits = 1 + static_cast<int>(random() % 12);
    // The same blits, drawn on both images: plainly, then in one batch.
    std::vector<uint32_t> seeds;
    for (int i = 0; i < blits; ++i) seeds.push_back(static_cast<uint32_t>(random()));
    auto draw = [&](G_Image& dest) {
      for (uint32_t seed : seeds) {
        std::mt19937 r(seed);
        G_Image& s = sources[r() % 4];
        const int sx = static_cast<int>(r() % 80) - 20, sy = static_cast<int>(r() % 80) - 20;
        const int w = static_cast<int>(r() % 200), h = static_cast<int>(r() % 200);
        const int dx = static_cast<int>(r() % 400) - 60, dy = static_cast<int>(r() % 320) - 60;
        const int alpha = static_cast<int>(r() % 258);
        switch (r() % 6) {
          case 0: s.Draw(&dest, sx, sy, w, h, dx, dy); break;
          case 1: s.Copy(&dest, sx, sy, w, h, dx, dy); break;
          case 2: s.DrawAlpha(&dest, alpha, sx, sy, w, h, dx, dy); break;
          case 3: s.DrawAlphaMode(&dest, alpha, sx, sy, w, h, dx, dy); break;
          case 4: s.DrawClipped(&dest, sx, sy, w, h, dx, dy, dx + 10, dy + 5, w / 2, h / 2); break;
          default: s.Copy(&dest, 0, 0, 0, 0, dx, dy); break;  // whole source
        }
      }
    };
    {
      BatchesOff off;
      draw(plain);
    }
    {
      BlitBatch batch(&batched);
      draw(batched);
    }
    ASSERT_TRUE(SamePixels(plain, batched)) << "round " << round << ", " << blits << " blits";
  }
}

TEST(BlitBatchTest, ReadingTheBatchedImageDrawsWhatIsRecordedFirst) {
  G_Image page, copy, picture;
  ASSERT_EQ(page.Create(64, 64), 1);
  ASSERT_EQ(copy.Create(64, 64), 1);
  ASSERT_EQ(picture.Create(64, 64), 1);
  Fill(picture, AlphaKind::kOpaque, 3);
  {
    BlitBatch batch(&page);
    picture.Copy(&page, 0, 0, 0, 0, 0, 0);
    page.Copy(&copy, 0, 0, 0, 0, 0, 0);   // reads the page: the copy above runs first
    page.Copy(&page, 0, 0, 32, 32, 16, 16);  // a blit within the page itself runs at once
  }
  G_Image expected;
  ASSERT_EQ(expected.Create(64, 64), 1);
  picture.Copy(&expected, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(SamePixels(copy, expected));
  expected.Copy(&expected, 0, 0, 32, 32, 16, 16);
  EXPECT_TRUE(SamePixels(page, expected));
}

// Two scenes on the same data, one drawing with batches and one without,
// stepped through the same ticks; after every tick their pages must match.
class SceneBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    g_quitRequest = 0;
    g_gameState = 3;
    g_settings[3] = 1;
    g_talkAnim = 0;
    g_msgState = 1;
    g_voiceChar = -1;
    const std::string base = m_dir.path() + "/";
    ASSERT_LT(base.size(), sizeof g_baseDir);
    std::strcpy(g_baseDir, base.c_str());
    Put("bg/a.tig", Picture(800, 600, AlphaKind::kOpaque, 1));
    Put("bg/b.tig", Picture(800, 600, AlphaKind::kOpaque, 2));
    Put("rule.tig", graphicstools::MakeTig(graphicstools::MakePicture(
                        64, 48, [](int x, int y) { return Rgba{0, 0, Noise(x, y, 5), 255}; })));
    const AlphaKind kinds[4] = {AlphaKind::kBlended, AlphaKind::kKeyed, AlphaKind::kOpaque, AlphaKind::kEmpty};
    // Ten characters from ten pictures, each with a body and two part
    // layers of several cells.
    for (int c = 0; c < kCharSlots; ++c) {
      const std::string name = "c" + std::to_string(c);
      Put("char/" + name + ".tig", Picture(300, 420, kinds[c % 4], 20 + c));
      ChLabelSpec pose{"normal", name + ".tig", {0, 0, 240, 420}, {}};
      pose.layers[0] = {240, 0, 30, 20, 60 + c, 50, 2, 2, {{0, 1}, {1, 2}, {2, 1}, {3, 1}}};
      pose.layers[1] = {240, 100, 20, 16, 70, 120 - c, 1, 3, {{0, 1}, {1, 1}, {2, 1}}};
      std::string error;
      const auto ch = graphicstools::MakeTable(graphicstools::ChKind(), graphicstools::DescribeCh({pose}), &error);
      ASSERT_FALSE(ch.empty()) << error;
      Put("char/" + name + ".ch", ch);
    }
    for (G_Scene* s : {&m_batched, &m_plain}) s->Reset();
  }

  static std::vector<uint8_t> Picture(int w, int h, AlphaKind kind, int salt) {
    return graphicstools::MakeTig(graphicstools::MakePicture(w, h, [kind, salt](int x, int y) {
      return Rgba{Noise(x, y, salt), Noise(x, y, salt + 2), Noise(x, y, salt + 3), AlphaOf(kind, x, y, salt)};
    }));
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    m_dir.Make(name, std::string(bytes.begin(), bytes.end()));
  }

  // Runs step on both scenes (the plain one without batches), with the
  // part-animation counters due in both.
  template <class Step>
  void Both(Step step) {
    for (SharedInt& c : g_animCounters) c = 0;
    step(m_batched);
    BatchesOff off;
    for (SharedInt& c : g_animCounters) c = 0;
    step(m_plain);
  }
  void ExpectSame(const std::string& when) {
    ASSERT_TRUE(SamePixels(*m_batched.GetDisplayImage(), *m_plain.GetDisplayImage())) << "shown, " << when;
    ASSERT_TRUE(SamePixels(*m_batched.GetDrawImage(), *m_plain.GetDrawImage())) << "drawn, " << when;
  }

  testing_support::TempDir m_dir;
  G_Scene m_batched, m_plain;
};

TEST_F(SceneBatchTest, EveryTransitionAndMessageTickMatchesThePlainPathTickByTick) {
  Both([](G_Scene& s) {
    ASSERT_EQ(s.LoadBg("bg\\a.tig"), 1);
    for (int c = 0; c < kCharSlots; ++c) {
      ASSERT_EQ(s.LoadChar(c, (c * 7) % kCharSlots, ("c" + std::to_string(c)).c_str(), "normal"), 1);
    }
  });
  const int progress[] = {0, 1, 37, 100, 128, 200, 254, 255};
  // The character transition: all appear (sliding in from beyond the page
  // edges), then some move and some leave while the others stay.
  Both([](G_Scene& s) {
    for (int c = 0; c < kCharSlots; ++c) s.CharIn(c, c * 90 - 300, c % 2 ? -100 : 400, c * 70 - 40, 60 + c * 9);
  });
  for (int t : progress) {
    Both([t](G_Scene& s) { s.TransRedraw(t); });
    ExpectSame("appearing at " + std::to_string(t));
  }
  Both([](G_Scene& s) {
    for (int c = 0; c < kCharSlots; c += 3) s.CharOut(c, c * 40 + 500, 300);
    for (int c = 1; c < kCharSlots; c += 3) s.CharMove(c, 790 - c * 60, 200);
  });
  for (int t : progress) {
    Both([t](G_Scene& s) { s.TransRedraw(t); });
    ExpectSame("leaving and moving at " + std::to_string(t));
  }
  // Message ticks: the part layers step and are redrawn under all the
  // characters.
  for (int tick = 0; tick < 6; ++tick) {
    Both([tick](G_Scene& s) {
      g_talkAnim = tick % kCharSlots;
      s.RedrawDirtyChars();
    });
    ExpectSame("message tick " + std::to_string(tick));
  }
  // Every page transition, each on a new page drawn with the other
  // background and the characters brought back.
  struct Page {
    int kind, letter;
    const char* rule;
  };
  const Page pages[] = {{kTransFade, 0, ""},          {kTransFade, 0, "rule.tig"},   {kTransSlideIn, 'l', ""},
                        {kTransSlideIn, 'u', ""},     {kTransSlideOut, 'r', ""},     {kTransSlideOut, 'd', ""},
                        {kTransSlideInAlpha, 'd', ""}, {kTransSlideOutAlpha, 'l', ""}, {kTransRoll, 'r', ""},
                        {kTransRoll, 'u', ""}};
  int round = 0;
  for (const Page& p : pages) {
    ++round;
    Both([&](G_Scene& s) {
      s.FlipPage();
      s.LoadBg(round % 2 ? "bg\\b.tig" : "bg\\a.tig");
      for (int c = 0; c < kCharSlots; c += 3) {
        if (s.Character(c)->getState() == kCharIdle && s.LoadChar(c, c, ("c" + std::to_string(c)).c_str(), "normal")) {
          s.CharIn(c, c * 50, 30, kKeepPosition, 0);
        }
      }
      s.TransRedraw(255);
      s.LoadRule(p.rule);
      s.SetTransition(p.kind, p.letter);
    });
    ExpectSame("new page " + std::to_string(round));
    for (int t : progress) {
      Both([&](G_Scene& s) {
        switch (p.kind) {
          case kTransFade: s.TransFade(t); break;
          case kTransSlideIn: s.TransSlideIn(t); break;
          case kTransSlideOut: s.TransSlideOut(t); break;
          case kTransSlideInAlpha: s.TransSlideInAlpha(t); break;
          case kTransSlideOutAlpha: s.TransSlideOutAlpha(t); break;
          default: s.TransRoll(t); break;
        }
      });
      ExpectSame("kind " + std::to_string(p.kind) + " at " + std::to_string(t));
    }
  }
  EXPECT_TRUE(plat::headless::Boxes().empty());
}

}  // namespace
