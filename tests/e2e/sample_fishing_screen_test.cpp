// The sample game's trip screen as its own tables lay it out
// (build/sample-game): every part and picture inside the 800 x 600 screen,
// the needle running along the casting gauge and the tension bar, every
// line of text the trip draws inside its box, nothing drawn later in a
// tick covering what the player must read, and each partner speaking in
// words of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/App.h"
#include "fishing/FishingData.h"
#include "fishing/G_FishParts.h"
#include "graphics/pixels/G_Image.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "shell/Handles.h"
#include "support/temp_dir.h"

namespace {

struct Rect {
  int x, y, w, h;
  bool Inside(const Rect& o) const { return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h; }
  bool Meets(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.x << ", " << r.y << ") " << r.w << "x" << r.h;
}
const Rect kScreen{0, 0, 800, 600};

// The trip's fixed places: the catch picture, a result reaction's second
// picture, and the digits of the trip result (tens, then units 24 to the
// right).
constexpr int kCatchPictureX = 284, kCatchPictureY = 328, kResultPictureX = 300, kResultPictureY = 36;
const int kResultDigits[4][2] = {{484, 340}, {484, 388}, {660, 460}, {660, 508}};
const char* const kPartners[] = {"fish\\partner_mina.dat", "fish\\partner_sora.dat", "fish\\partner_yuki.dat",
                                 "fish\\partner_gen.dat", "fish\\partner_kai.dat", "fish\\partner_mina_ex.dat"};
// A challenge partner's reaction 4 is the picture the game copies over the
// whole screen when the challenge is won, not a face at its place.
bool IsFinalPicture(const char* partner, int reaction) {
  return reaction == 4 && std::strcmp(partner, "fish\\partner_mina_ex.dat") == 0;
}

// The game's text grid: a double-byte character is size wide, a single
// byte half of it.
int TextWidth(const char* cp932, int size) {
  int w = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(cp932); *p; ++p) {
    const bool lead = (*p >= 0x81 && *p <= 0x9f) || (*p >= 0xe0 && *p <= 0xfc);
    w += lead ? size : size / 2;
    if (lead && p[1]) ++p;
  }
  return w;
}

class SampleFishingScreen : public testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    ASSERT_TRUE(SetBaseDirectory(std::string(std::getenv("MIREFALL_BUILD_DIR")) + "/sample-game/"));
    parts_.resize(kPartRecords);
    std::memset(parts_.data(), 0, sizeof(PartRecord) * parts_.size());
    ASSERT_GT(plat::ReadFilePrefix((std::string(g_baseDir) + "fish\\fishing_parts.dat").c_str(), parts_.data(),
                                   sizeof(PartRecord) * parts_.size()),
              0);
  }
  const PartRecord& Part(int n) const { return parts_[n]; }
  Rect At(int n) const { return {Part(n).destX, Part(n).destY, Part(n).cellW, Part(n).cellH}; }
  // The picture a part is cut from: its own or the nearest earlier one's.
  std::string PictureOf(int n) const {
    while (n > 1 && Part(n).image[0] == '\0') --n;
    return Part(n).image;
  }
  static Rect PictureAt(const std::string& name, int x, int y) {
    G_Image image;
    EXPECT_EQ(image.Load(name.c_str()), 1) << name;
    return {x, y, image.Width(), image.Height()};
  }
  PartnerData Partner(const char* name) const {
    PartnerData p;
    std::memset(&p, 0, sizeof p);
    EXPECT_GT(plat::ReadFilePrefix((std::string(g_baseDir) + name).c_str(), &p, kPartnerFileSize), 0) << name;
    return p;
  }
  // The box a text of a style part lies in: from its position, its width on
  // the grid and its size high.
  Rect TextAt(int style, const char* text) const {
    return {Part(style).destX, Part(style).destY, TextWidth(text, Part(style).srcX), Part(style).srcX};
  }

  std::vector<PartRecord> parts_;
};

TEST_F(SampleFishingScreen, EveryPartAndPictureLiesOnTheScreen) {
  // The parts drawn at their own place (the cursor, the splashes and the
  // ripples follow the lure; 17 and 19 are text styles; 20 is cut by the
  // game's own rectangles).
  for (int n = 1; n <= 66; ++n) {
    if (n == 8 || n == 17 || n == 19 || (n >= 20 && n <= 25) || (n >= 57 && n <= 63)) continue;
    EXPECT_TRUE(At(n).Inside(kScreen)) << "part " << n << " at " << At(n);
  }
  // The challenge gauge: four 280 x 140 panels a row for five partners,
  // and the bar strip at y 700.
  const Rect sheet = PictureAt(PictureOf(20), 0, 0);
  EXPECT_GE(sheet.w, Part(20).srcX + 4 * 280);
  EXPECT_GE(sheet.h, Part(20).srcY + 724);
  for (const char* name : kPartners) {
    const PartnerData p = Partner(name);
    for (int r = 0; r < kPartnerReactionCount; ++r) {
      const PartnerReaction& re = p.reactions[r];
      if (re.face[0] == '\0' || IsFinalPicture(name, r)) continue;
      EXPECT_TRUE(PictureAt(re.face, re.x, re.y).Inside(kScreen)) << name << " reaction " << r;
      if (r >= 22) {
        EXPECT_TRUE(PictureAt(re.text, kResultPictureX, kResultPictureY).Inside(kScreen)) << name << " " << r;
      }
    }
  }
  for (int fish = 1; fish <= 10; ++fish) {
    char name[32];
    std::snprintf(name, sizeof name, "fish\\fish%02d.tig", fish);
    EXPECT_TRUE(PictureAt(name, kCatchPictureX, kCatchPictureY).Inside(At(52))) << name << " in the catch panel";
  }
}

TEST_F(SampleFishingScreen, TheNeedleRunsAlongTheCastingGaugeAndTheTensionBar) {
  // The needle's point: the middle of its cell, from destX + 0 to + 400.
  const PartRecord& needle = Part(47);
  const int from = needle.destX + needle.cellW / 2;
  const Rect needleSpan{from, needle.destY, 401, needle.cellH};
  // The tension bands are cut from columns 0-399 of part 46's picture and
  // drawn from part 49's place: the needle's range is theirs.
  EXPECT_EQ(Part(49).destX, from) << "the tension bar starts under the needle at tension 0";
  const Rect bands{Part(49).destX, Part(49).destY, 400, Part(49).cellH};
  EXPECT_TRUE(needleSpan.Meets(bands) && needle.destY <= bands.y && needle.destY + needle.cellH >= bands.y + bands.h)
      << "the needle crosses the bar, at " << needleSpan << " and " << bands;
  EXPECT_TRUE(bands.Inside(At(48))) << "the bands lie in the tension frame";

  G_Image sheet;
  ASSERT_EQ(sheet.Load(PictureOf(46).c_str()), 1);
  auto opaque = [&sheet](int x, int y) { return x >= 0 && y >= 0 && x < sheet.Width() && y < sheet.Height() && sheet.Row(y)[x * 4 + 3] > 200; };
  for (int band = 49; band <= 51; ++band) {
    for (int x = 0; x < 400; ++x) {
      ASSERT_TRUE(opaque(x, Part(band).srcY + Part(band).cellH / 2)) << "band part " << band << " at column " << x;
    }
  }
  // The casting gauge: its picture is painted, opaque, under every place of
  // the needle, along the row through the middle of the bar.
  const Rect gauge = At(46);
  ASSERT_TRUE(needle.destY <= gauge.y + gauge.h / 2 && needle.destY + needle.cellH > gauge.y + gauge.h / 2);
  for (int g = 0; g <= 400; ++g) {
    const int x = Part(46).srcX + from + g - gauge.x, y = Part(46).srcY + gauge.h / 2;
    ASSERT_TRUE(from + g >= gauge.x && from + g < gauge.x + gauge.w && opaque(x, y)) << "the gauge at " << g;
  }
}

TEST_F(SampleFishingScreen, EveryLineOfTextFitsItsBoxAndStaysUncovered) {
  // The partner's lines in the talk panel (16, style 17), clear of the face.
  const Rect talk = At(16);
  for (const char* name : kPartners) {
    const PartnerData p = Partner(name);
    for (int r = 0; r < 22; ++r) {
      const PartnerReaction& re = p.reactions[r];
      if (re.text[0] == '\0' || IsFinalPicture(name, r)) continue;
      const Rect line = TextAt(17, re.text);
      EXPECT_TRUE(line.Inside({talk.x + 8, talk.y + 4, talk.w - 16, talk.h - 8}))
          << name << " reaction " << r << " \"" << plat::Cp932ToUtf8(re.text) << "\" at " << line << " in " << talk;
      const Rect face = PictureAt(re.face, re.x, re.y);
      EXPECT_FALSE(face.Meets(line)) << name << " reaction " << r << ": the face over the line";
      // A remark is drawn after the bars, the HUD and the menu button.
      for (int under : {7, 46, 48, 65}) {
        EXPECT_FALSE(face.Meets(At(under)) || talk.Meets(At(under))) << name << " " << r << " covers part " << under;
      }
    }
  }
  // The trip's messages in their panel (18, style 19).
  for (const char* text : {"餌を取られてしまいました", "糸が切れました", "餌が無くなりました"}) {
    const Rect box = At(18);
    EXPECT_TRUE(TextAt(19, text).Inside({box.x + 8, box.y + 4, box.w - 16, box.h - 8})) << plat::Cp932ToUtf8(text);
  }
  // The catch: the name and the size digits in the catch panel.
  EXPECT_TRUE(At(53).Inside(At(52)));
  EXPECT_TRUE((Rect{Part(54).destX, Part(54).destY, Part(54).cellW + 24, Part(54).cellH}).Inside(At(52)));
  EXPECT_FALSE(At(53).Meets({Part(54).destX, Part(54).destY, Part(54).cellW + 24, Part(54).cellH}));
  // The trip result's digits in its panel, and the final remark (frame 64,
  // face, picture), drawn after them, clear of them.
  for (const auto& at : kResultDigits) {
    const Rect digits{at[0], at[1], Part(54).cellW + 24, Part(54).cellH};
    EXPECT_TRUE(digits.Inside(At(66))) << "digits at " << digits;
    EXPECT_FALSE(digits.Meets(At(64))) << "digits at " << digits << " under the remark's frame";
    for (const char* name : kPartners) {
      const PartnerData p = Partner(name);
      for (int r = 30; r <= 34; ++r) {
        const PartnerReaction& re = p.reactions[r];
        EXPECT_FALSE(digits.Meets(PictureAt(re.face, re.x, re.y))) << name << " " << r;
        EXPECT_TRUE(PictureAt(re.face, re.x, re.y).Inside(At(64))) << name << " " << r << " face in its frame";
        EXPECT_TRUE(PictureAt(re.text, kResultPictureX, kResultPictureY).Inside(At(64))) << name << " " << r;
      }
    }
  }
}

TEST_F(SampleFishingScreen, TheFloatSitsInTheBiteDisplayOnItsWaterLine) {
  // The float (5) moves down by 0 to 24 pixels and is split at y 115; the
  // cover (6) frames the display the waiting label (1, 2) paints under it.
  const Rect lowest{Part(5).destX, Part(5).destY, Part(5).cellW, Part(5).cellH + 24};
  EXPECT_TRUE(lowest.Inside(At(6))) << "the float " << lowest << " in the display " << At(6);
  EXPECT_TRUE(Part(5).destY < 115 && Part(5).destY + 24 + Part(5).cellH > 115) << "the float crosses the water line";
  EXPECT_TRUE(At(6).Inside(At(1)) && At(6).Inside(At(2)));
  // The bite mark (55) is drawn before the HUD: nothing of the HUD over it.
  for (int hud : {1, 2, 65}) EXPECT_FALSE(At(55).Meets(At(hud))) << "part " << hud << " over the bite mark";
}

TEST_F(SampleFishingScreen, EveryPartnerSpeaksInWordsOfItsOwn) {
  // Mina's challenge file repeats her own reactions beside its challenge
  // lines; every other partner's line or banner is theirs alone.
  std::map<std::string, std::string> said;  // words -> who said them first
  for (const char* name : kPartners) {
    const PartnerData p = Partner(name);
    for (int r = 0; r < kPartnerReactionCount; ++r) {
      const PartnerReaction& re = p.reactions[r];
      if (IsFinalPicture(name, r)) continue;
      // A line, or the banner picture of a result reaction (read whole).
      std::string words = re.text;
      if (r >= 22) {
        std::string path = std::string(g_baseDir) + re.text;
        std::replace(path.begin(), path.end(), '\\', '/');
        words = testing_support::ReadHostFile(plat::Cp932ToUtf8(path));
      }
      ASSERT_FALSE(words.empty()) << name << " reaction " << r;
      const auto [first, isNew] = said.emplace(words, name);
      const bool mina = std::strstr(first->second.c_str(), "mina") && std::strstr(name, "mina");
      EXPECT_TRUE(isNew || mina) << name << " reaction " << r << " repeats " << first->second;
    }
  }
}

}  // namespace
