// The glyph facet on the installed Japanese font (Debian fonts-ipafont-gothic).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/TextRender.h"
#include "platform/glyph.h"

namespace {

const char kGothic[] = "ＭＳ ゴシック";

TEST(GlyphFontsTest, TheGameFacesResolveToJapaneseFonts) {
  // The preset text shows that a successful check leaves the error string alone.
  std::string error = "untouched";
  EXPECT_TRUE(plat::glyph::CheckFonts(&error));
  EXPECT_EQ(error, "untouched");
  const plat::glyph::FontMatch gothic = plat::glyph::FindFont(kGothic);
  EXPECT_EQ(gothic.family, "IPAGothic");
  EXPECT_EQ(gothic.found, "IPAGothic");
  EXPECT_TRUE(gothic.japanese);
  EXPECT_EQ(plat::glyph::FindFont("ＭＳ Ｐゴシック").found, "IPAPGothic");
}

TEST(GlyphFontsTest, AFontWithoutJapaneseFailsTheCheckAndSaysWhy) {
  ASSERT_EQ(setenv("MIREFALL_FONT", "DejaVu Sans", 1), 0);
  std::string error;
  EXPECT_FALSE(plat::glyph::CheckFonts(&error));
  EXPECT_FALSE(plat::glyph::FindFont(kGothic).japanese);
  EXPECT_NE(error.find("DejaVu Sans"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-ipafont-gothic"), std::string::npos) << error;
  EXPECT_NE(error.find("MIREFALL_FONT"), std::string::npos) << error;
  // The checks above are non-fatal, so this line is reached even when they fail, and later tests
  // do not inherit the setting. That the next check passes shows that the variable is not settled
  // once at first use.
  unsetenv("MIREFALL_FONT");
  EXPECT_TRUE(plat::glyph::CheckFonts(&error));
}

TEST(GlyphCodeTest, CodesMapThroughTheCp932Table) {
  struct Case {
    int code;
    char32_t character;
  };
  // A double-byte code is lead * 256 + trail, and 0 means no character: 0x8540 is unassigned,
  // 0x8200 lacks a valid trail byte, 0x81 is a lead byte alone and 0x1FFFF exceeds two bytes.
  const Case cases[] = {
      {0x41, U'A'},        {0x5C, U'\\'},       {0x7E, U'~'},        {0xB1, U'\uFF71'},  // ｱ
      {0x82A0, U'\u3042'}, {0x8ABF, U'\u6F22'},                                         // あ 漢
      {0x8160, U'\uFF5E'},                                                               // ～, not U+301C
      {0x815F, U'\uFF3C'}, {0x8740, U'\u2460'}, {0xED40, U'\u7E8A'},                    // ＼ ① 纊
      {0x0A, U'\n'},                                                                     // a control stays a code
      {0x00, 0},           {0x8540, 0},         {0x8200, 0},         {0x81, 0},  {0x1FFFF, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::glyph::CodeToUnicode(c.code), c.character) << std::hex << "code 0x" << c.code;
  }
}

// Japanese and ASCII glyphs at the sizes the game uses have anti-aliased
// coverage in 0..64 and lie inside their cells: right of the cell's left
// edge, left of the next cell, below the line's top and above its bottom.
TEST(GlyphFreeTypeTest, GlyphsAreNonEmptyAndStayInsideTheirCells) {
  plat::glyph::Source& glyphs = plat::glyph::CurrentSource();
  for (const int size : {16, 24, 26, 32}) {
    const int ascent = glyphs.Ascent(kGothic, size);
    EXPECT_GT(ascent, size / 2);
    EXPECT_LT(ascent, size);
    for (const int code : {0x82A0, 0x8ABF, 0x8160, 0x41, 0x67, 0xB1}) {
      SCOPED_TRACE("size " + std::to_string(size) + " code " + std::to_string(code));
      const plat::glyph::Glyph* glyph = glyphs.GetGlyph(kGothic, size, code);
      ASSERT_NE(glyph, nullptr);
      // Codes above 0xFF are double-byte and take a full cell, the others half: 24 and 12 at size
      // 24.
      const int advance = code > 0xFF ? size : size / 2;
      EXPECT_GT(glyph->width, 0);
      EXPECT_GT(glyph->height, 0);
      EXPECT_GE(glyph->aWidth, 0);
      EXPECT_LE(glyph->aWidth + glyph->width, advance);
      // The glyph's top row lies ascent - originY below the line's top: an ascent of 20 and an
      // origin of 18 would give 2. Adding the height gives the row just past the glyph, which may
      // equal size but not exceed it.
      EXPECT_GE(ascent - glyph->originY, 0);
      EXPECT_LE(ascent - glyph->originY + glyph->height, size);
      EXPECT_EQ(glyph->pitch % 4, 0);
      EXPECT_GE(glyph->pitch, glyph->width);
      // Rows are padded to a multiple of 4 bytes, so the buffer is counted by pitch, not by width.
      ASSERT_EQ(glyph->coverage.size(), static_cast<size_t>(glyph->pitch) * glyph->height);
      int darkest = 0, partial = 0;
      for (const uint8_t level : glyph->coverage) {
        darkest = std::max<int>(darkest, level);
        // Counts levels strictly between none and full; a glyph without anti-aliasing would have
        // none of them.
        partial += level > 0 && level < 64;
      }
      EXPECT_GE(darkest, 48);  // strokes thinner than a pixel may never reach 64
      EXPECT_LE(darkest, 64);
      EXPECT_GT(partial, 0);
    }
  }
}

TEST(GlyphFreeTypeTest, CharactersWithoutAShapeHaveNoGlyph) {
  plat::glyph::Source& glyphs = plat::glyph::CurrentSource();
  // Both spaces, 0x20 and 0x8140, are here beside controls and codes without a character, so a
  // caller must expect nullptr for ordinary text too.
  for (const int code : {0x20, 0x8140, 0x0A, 0x00, 0x8540, 0x8200}) {
    EXPECT_EQ(glyphs.GetGlyph(kGothic, 24, code), nullptr) << std::hex << "code 0x" << code;
  }
  EXPECT_EQ(glyphs.GetGlyph(kGothic, 0, 0x82A0), nullptr);
  EXPECT_EQ(glyphs.GetGlyph(kGothic, -24, 0x82A0), nullptr);
}

// "あA" in black on white at size 24: each cell is inked, nothing outside
// the two cells changes.
TEST(GlyphFreeTypeTest, DrawStringInksOnlyItsCells) {
  // The cells span columns 4 to 39 and rows 3 to 26 of a 64 x 32 image, which leaves a margin on
  // all four sides where stray ink would be counted.
  constexpr int kX = 4, kY = 3, kSize = 24;
  G_Image image;
  image.Create(64, 32);
  uint8_t* bits = image.Bits();
  for (int i = 0; i < 64 * 32 * 4; ++i) bits[i] = 255;
  drawString(&image, "あA", kX, kY, kSize, 0, 0, 0);
  int inkedKana = 0, inkedLetter = 0, outside = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const uint8_t* p = bits + (static_cast<size_t>(image.Height() - 1 - y) * image.Width() + x) * 4;
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
      // Blending changes the colour bytes only; alpha keeps the 255 it was filled with.
      EXPECT_EQ(p[3], 255);
      const bool inLine = y >= kY && y < kY + kSize;
      if (inLine && x >= kX && x < kX + kSize) {
        ++inkedKana;
      } else if (inLine && x >= kX + kSize && x < kX + kSize + kSize / 2) {
        ++inkedLetter;
      } else {
        ++outside;
      }
    }
  }
  // Low limits rather than exact counts, so the test does not depend on the precise shapes of the
  // font.
  EXPECT_GT(inkedKana, 30);
  EXPECT_GT(inkedLetter, 10);
  EXPECT_EQ(outside, 0);
}

}  // namespace
