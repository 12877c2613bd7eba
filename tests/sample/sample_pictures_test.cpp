// The sample game's pictures as a player meets them: the speaker's name in
// its plate, the bar's buttons readable in every state on a bright and on a
// dark scene, the CGs' writing and fish clear of the message window, and
// the free-fishing screens: every partner in sight, the map in its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "canvas.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "painter.h"
#include "platform/files.h"
#include "screens/FreeFishing.h"
#include "source.h"

namespace {

namespace fs = std::filesystem;

std::string SourceDir() { return std::string(std::getenv("MIREFALL_SOURCE_DIR")) + "/sample"; }
std::string GameDir() { return std::string(std::getenv("MIREFALL_BUILD_DIR")) + "/sample-game"; }

// The message window's bar lies at (0, 320); the window covers the screen
// from y 440 down; the speaker's name is drawn at (24, 448) in size 24.
constexpr int kBarY = 320, kWindowTop = 440, kNameX = 24, kNameY = 448, kNameSize = 24;

struct Colour {
  float r = 0, g = 0, b = 0;
};
float Luma(const Colour& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
float Distance(const Colour& a, const Colour& b) {
  return (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3;
}

// A pixel of a picture laid over a plain background, by its alpha.
Colour Over(const G_Image& image, int x, int y, const Colour& back) {
  const uint8_t* p = image.Row(y) + 4 * x;
  const float a = p[3] / 255.0f;
  return {a * p[2] / 255 + (1 - a) * back.r, a * p[1] / 255 + (1 - a) * back.g, a * p[0] / 255 + (1 - a) * back.b};
}

class SamplePanels : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(GameDir() + "/sys/adv.btn")) << "the build makes " << GameDir();
    ASSERT_TRUE(SetBaseDirectory(GameDir() + "/"));
    ASSERT_EQ(plat::ReadFilePrefix((std::string(g_baseDir) + "sys\\adv.btn").c_str(), bar_, sizeof bar_),
              static_cast<int64_t>(sizeof bar_));
  }
  BtnRecord bar_[kBtnRecords] = {};
};

TEST_F(SamplePanels, TheNamePlateHoldsTheSpeakersName) {
  ASSERT_NE(bar_[0].rows, 0) << "the bar has the window as its overlay";
  const BtnRecord& window = bar_[1];
  G_Image overlay;
  ASSERT_EQ(overlay.Load(window.picture), 1);
  const int left = window.x, top = kBarY + window.y;
  auto at = [&](int x, int y) { return Over(overlay, x - left, y - top, {0, 0, 0}); };
  // Names are centred in ten columns of 12 pixels; the longest the story
  // gives (？？？ and the player's names) take six.
  const Colour plate = at(kNameX + 60, kNameY + kNameSize / 2);
  float worst = 0;
  for (int y = kNameY; y < kNameY + kNameSize; ++y)
    for (int x = kNameX + 12; x < kNameX + 108; ++x) worst = std::max(worst, Distance(at(x, y), plate));
  EXPECT_LT(worst, 0.02f) << "the name's box lies on the plate, not across its frame";
  EXPECT_GT(Distance(plate, at(400, 540)), 0.03f) << "the plate stands out from the window";
}

TEST_F(SamplePanels, BarButtonsReadInEveryStateOnBrightAndDarkScenes) {
  const Colour mist{0.91f, 0.925f, 0.94f}, night{0.063f, 0.10f, 0.19f};
  const char* names[] = {"normal", "hover", "pressed", "disabled"};
  G_Image sheet;
  int buttons = 0;
  for (int i = 2; i < kBtnRecords && bar_[i].text[0]; ++i, ++buttons) {
    const BtnRecord& b = bar_[i];
    if (b.picture[0]) ASSERT_EQ(sheet.Load(b.picture), 1);
    for (const Colour& back : {mist, night}) {
      // Each frame's inner area (inside the border) over the background.
      std::vector<std::vector<Colour>> frames(4);
      for (int f = 0; f < 4; ++f) {
        const int x0 = b.srcX + (f % 2) * b.width, y0 = b.srcY + (f / 2) * b.height;
        for (int y = y0 + 4; y < y0 + b.height - 4; ++y)
          for (int x = x0 + 5; x < x0 + b.width - 5; ++x) frames[f].push_back(Over(sheet, x, y, back));
        // The label stands out of the fill: the fill is the most common
        // brightness, the label the farthest from it.
        std::vector<float> luma;
        for (const Colour& c : frames[f]) luma.push_back(Luma(c));
        std::nth_element(luma.begin(), luma.begin() + luma.size() / 2, luma.end());
        const float fill = luma[luma.size() / 2];
        float label = 0;
        for (const Colour& c : frames[f]) label = std::max(label, std::fabs(Luma(c) - fill));
        EXPECT_GT(label, 0.3f) << "button " << b.id << " " << names[f] << " on "
                               << (&back == &mist ? "mist" : "night");
      }
      for (int f = 0; f < 4; ++f)
        for (int g = f + 1; g < 4; ++g) {
          float d = 0;
          for (size_t k = 0; k < frames[f].size(); ++k) d += Distance(frames[f][k], frames[g][k]);
          EXPECT_GT(d / frames[f].size(), 0.05f) << "button " << b.id << ": " << names[f] << " and " << names[g]
                                                 << " look alike on " << (&back == &mist ? "mist" : "night");
        }
    }
  }
  EXPECT_EQ(buttons, 11);
}

// Each partner's highlighted picture as the partner screen draws it: the
// others, drawn over it when chosen or hovered, leave most of it in sight.
TEST_F(SamplePanels, EveryPartnerStaysInSightOfTheOthers) {
  BtnRecord table[kBtnRecords] = {};
  ASSERT_EQ(plat::ReadFilePrefix((std::string(g_baseDir) + "ext\\fishChar.btn").c_str(), table, sizeof table),
            static_cast<int64_t>(sizeof table));
  G_Image pictures[kPartnerCount];
  for (const BtnRecord& r : table)
    if (r.id >= 10002 && r.id < 10002 + kPartnerCount) ASSERT_EQ(pictures[r.id - 10002].Load(r.picture), 1);
  auto opaque = [&](int i, int x, int y) {
    const int px = x - kPartnerAreas[i].drawX, py = y - kPartnerAreas[i].drawY;
    const G_Image& p = pictures[i];
    return px >= 0 && py >= 0 && px < p.Width() && py < p.Height() && p.Row(py)[4 * px + 3] > 128;
  };
  for (int i = 0; i < kPartnerCount; ++i) {
    ASSERT_GT(pictures[i].Width(), 0) << "partner " << i;
    EXPECT_LE(kPartnerAreas[i].drawX + pictures[i].Width(), 800) << "partner " << i << " inside the screen";
    EXPECT_LE(kPartnerAreas[i].drawY + pictures[i].Height(), 600) << "partner " << i << " inside the screen";
    int own = 0, covered = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        if (!opaque(i, x, y)) continue;
        ++own;
        for (int j = 0; j < kPartnerCount; ++j)
          if (j != i && opaque(j, x, y)) {
            ++covered;
            break;
          }
      }
    EXPECT_LT(covered, own / 6) << "partner " << i << " is hidden behind the others";
  }
}

// The pictures of the sources, with the characters and fish they draw.
class SampleSources : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"/pictures", "/ui"})
      for (const auto& entry : fs::directory_iterator(SourceDir() + folder))
        for (const sample::Section& s : sample::ReadSections(entry.path().string())) {
          lib_.Add(s);
          sections_.push_back(s);
        }
    for (const char* file : {"/characters.txt", "/fish.txt"})
      for (const sample::Section& s : sample::ReadSections(SourceDir() + file)) lib_.Add(s);
  }
  // The pixels that the section's lines of those keys paint (the picture
  // with them against the picture without them).
  std::vector<std::pair<int, int>> PaintedBy(const sample::Section& s, const std::vector<std::string>& keys) const {
    sample::Section bare = s;
    std::erase_if(bare.lines,
                  [&](const sample::Line& l) { return std::find(keys.begin(), keys.end(), l.key) != keys.end(); });
    const sample::Canvas with = sample::PaintPicture(s, lib_), without = sample::PaintPicture(bare, lib_);
    std::vector<std::pair<int, int>> painted;
    for (int y = 0; y < with.Height(); ++y)
      for (int x = 0; x < with.Width(); ++x) {
        const sample::Rgba a = with.Get(x, y), b = without.Get(x, y);
        if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) >= 0.02f) painted.emplace_back(x, y);
      }
    return painted;
  }
  const sample::Section& Get(const std::string& name) const { return lib_.Get(name, "the test"); }
  sample::Library lib_;
  std::vector<sample::Section> sections_;
};

// Writing and fish of a CG as the story shows it, under the window.
TEST_F(SampleSources, CgWritingAndFishStayAboveTheMessageWindow) {
  int checked = 0;
  for (const sample::Section& cg : sections_) {
    if (cg.name.rfind("cg\\", 0) != 0) continue;
    const auto painted = PaintedBy(cg, {"text", "textc", "fish"});
    if (painted.empty()) continue;
    const auto below = std::count_if(painted.begin(), painted.end(), [](auto p) { return p.second >= kWindowTop; });
    EXPECT_EQ(below, 0) << cg.name << ": writing or a fish under the message window";
    ++checked;
  }
  EXPECT_GE(checked, 5) << "the CGs with writing or fish";
}

// The point map: the marsh inside its frame, the heading readable.
TEST_F(SampleSources, ThePointMapKeepsInsideItsFrame) {
  const auto painted = PaintedBy(Get("point_map"), {"poly", "ellipse", "reeds", "trees", "line"});
  ASSERT_FALSE(painted.empty());
  const auto outside = std::count_if(painted.begin(), painted.end(), [](auto p) {
    return p.first < 10 || p.first >= 790 || p.second < 60 || p.second >= 456;
  });
  EXPECT_EQ(outside, 0) << "pixels of the marsh outside the map's frame";

  // The heading's letters against what lies behind them.
  const sample::Section& screen = Get("ext\\fishPoint");
  sample::Section heading{screen.name, screen.file, screen.number, {}};
  for (const sample::Line& l : screen.lines)
    if (l.key == "include" || l.key == "text") heading.lines.push_back(l);
  const sample::Canvas with = sample::PaintPicture(heading, lib_);
  const auto letters = PaintedBy(heading, {"text"});
  ASSERT_FALSE(letters.empty());
  heading.lines.pop_back();
  const sample::Canvas behind = sample::PaintPicture(heading, lib_);
  auto luma = [](const sample::Rgba& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
  float contrast = 0;
  for (const auto& [x, y] : letters)
    contrast = std::max(contrast, std::fabs(luma(with.Get(x, y)) - luma(behind.Get(x, y))));
  EXPECT_GT(contrast, 0.5f) << "the heading stands out of the map";
}

}  // namespace
