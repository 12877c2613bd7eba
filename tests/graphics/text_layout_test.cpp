// Text layout and glyph blits against a glyph source of solid blocks, so that
// every expected pixel follows from the grid rules alone.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_TextLayer.h"
#include "graphics/scene/TextRender.h"
#include "platform/glyph.h"

namespace {

using plat::glyph::Glyph;

struct Box {
  int left, top, width, height;
};

// A glyph of one coverage level everywhere, except where a hole is cut.
Glyph Block(int width, int height, int aWidth, int originY, uint8_t level) {
  Glyph glyph;
  glyph.width = width;
  glyph.height = height;
  glyph.aWidth = aWidth;
  glyph.originY = originY;
  glyph.pitch = (width + 3) & ~3;
  glyph.coverage.assign(static_cast<size_t>(glyph.pitch) * height, 0);
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) glyph.coverage[i * glyph.pitch + j] = level;
  }
  return glyph;
}

class FakeGlyphs : public plat::glyph::Source {
 public:
  FakeGlyphs() { plat::glyph::SetSource(this); }
  ~FakeGlyphs() override { plat::glyph::SetSource(nullptr); }

  int Ascent(const char*, int) override { return ascent; }
  const Glyph* GetGlyph(const char* face, int size, int code) override {
    faces.push_back(face);
    codes.push_back(code);
    const auto found = glyphs.find(code);
    return found == glyphs.end() ? nullptr : &found->second;
  }

  int ascent = 10;
  std::map<int, Glyph> glyphs;
  std::vector<std::string> faces;
  std::vector<int> codes;
};

// Pixel (x, y) of the picture, line 0 at the top, in the bottom-up layout.
uint8_t* Pixel(G_Image& image, int x, int y) {
  return image.Bits() + (static_cast<size_t>(image.Height() - 1 - y) * image.Width() + x) * 4;
}

void FillImage(G_Image& image, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      uint8_t* p = Pixel(image, x, y);
      p[0] = b, p[1] = g, p[2] = r, p[3] = a;
    }
  }
}

bool Inside(const std::vector<Box>& boxes, int x, int y) {
  for (const Box& box : boxes) {
    if (x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height) return true;
  }
  return false;
}

// Every pixel inside the boxes holds the inside value (blue byte), every
// other pixel the outside value.
void ExpectBoxes(G_Image& image, const std::vector<Box>& boxes, uint8_t inside, uint8_t outside) {
  int wrong = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const uint8_t want = Inside(boxes, x, y) ? inside : outside;
      if (Pixel(image, x, y)[0] != want && ++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(Pixel(image, x, y)[0]) << ", not "
                      << int(want);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutTest() {
    glyphs.glyphs[0x41] = Block(2, 3, 1, 3, 64);    // "A"
    glyphs.glyphs[0x82A0] = Block(4, 5, 2, 4, 64);  // "あ"
    glyphs.glyphs[0xB1] = Block(2, 2, 0, 1, 64);    // "ｱ", a single-byte katakana
    glyphs.glyphs[0x8ABF] = Block(3, 2, 0, -1, 64); // "漢", its top below the baseline
  }
  FakeGlyphs glyphs;
};

// Cells at x = 5, y = 7, ascent 10: a glyph's box starts at its cell's left
// plus the A width, and at 7 + 10 - origin y.
TEST_F(TextLayoutTest, GlyphsSitOnTheFixedGrid) {
  struct Case {
    const char* text;
    int size;
    std::vector<Box> boxes;
  };
  const Case cases[] = {
      {"AA", 24, {{6, 14, 2, 3}, {18, 14, 2, 3}}},          // single-byte advance 12
      {"AA", 25, {{6, 14, 2, 3}, {18, 14, 2, 3}}},          // 25 / 2 truncated
      {"あA", 24, {{7, 13, 4, 5}, {30, 14, 2, 3}}},         // double-byte advance 24
      {"Aあ", 24, {{6, 14, 2, 3}, {19, 13, 4, 5}}},
      {" A", 23, {{17, 14, 2, 3}}},                          // a space advances 11
      {"　A", 24, {{30, 14, 2, 3}}},                         // 0x8140 advances 24
      {"AｱA", 24, {{6, 14, 2, 3}, {17, 16, 2, 2}, {30, 14, 2, 3}}},
      {"A\x01" "A", 24, {{6, 14, 2, 3}, {30, 14, 2, 3}}},    // no glyph: advance only
      {"漢", 16, {{5, 18, 3, 2}}},                           // 7 + 10 - (-1)
      {"A\x82", 24, {{6, 14, 2, 3}}},                        // a lead byte last in the text
      {"", 24, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\" size " + std::to_string(c.size));
    G_Image image;
    image.Create(64, 32);
    drawString(&image, c.text, 5, 7, c.size, 255, 255, 255);
    ExpectBoxes(image, c.boxes, 254, 0);  // level 64, white over black
  }
}

// Positions and sizes come from data: a pen that would wrap around the int
// range must not come back onto the image.
TEST_F(TextLayoutTest, APenBeyondTheIntRangeDrawsNothing) {
  G_Image image;
  image.Create(64, 32);
  drawString(&image, "AAAAA", 5, 7, INT32_MAX, 255, 255, 255);  // the fifth cell would wrap to x = 1
  drawString(&image, "AA", INT32_MAX - 1, 7, 24, 255, 255, 255);
  drawString(&image, "A", 5, INT32_MAX - 2, 24, 255, 255, 255);
  ExpectBoxes(image, {{6, 14, 2, 3}}, 254, 0);  // only the first cell of the first text
}

TEST_F(TextLayoutTest, SpacesAreNeverLookedUpAndCodesAreLeadTimesTrail) {
  G_Image image;
  image.Create(200, 32);
  drawString(&image, " あ　ｱ\x01", 0, 0, 24, 0, 0, 0);
  EXPECT_EQ(glyphs.codes, (std::vector<int>{0x82A0, 0xB1, 0x01}));
  drawString(&image, "A\x82", 0, 0, 24, 0, 0, 0);
  EXPECT_EQ(glyphs.codes.back(), 0x8200);
}

TEST_F(TextLayoutTest, TheDefaultFaceIsTheGothic) {
  G_Image image;
  image.Create(64, 32);
  drawString(&image, "A", 0, 0, 24, 0, 0, 0);
  drawString(&image, "A", 0, 0, 24, 0, 0, 0, "ＭＳ Ｐゴシック");
  ASSERT_EQ(glyphs.faces.size(), 2u);
  EXPECT_EQ(glyphs.faces[0], "ＭＳ ゴシック");
  EXPECT_EQ(glyphs.faces[1], "ＭＳ Ｐゴシック");
}

// Level v weighs the colour by alpha 4v - 1 (a byte); level 0 leaves the
// pixel, its alpha byte included.
TEST_F(TextLayoutTest, CoverageLevelsGiveTheirAlpha) {
  struct Case {
    uint8_t level;
    uint8_t paintedAlpha;    // drawStringLayer, over alpha 77
    uint8_t whiteOverBlack;  // drawString of white over 0
    uint8_t blackOverWhite;  // drawString of black over 255
  };
  const Case cases[] = {
      {0, 77, 0, 255}, {1, 3, 2, 252}, {2, 7, 6, 248}, {32, 127, 126, 128}, {63, 251, 250, 4}, {64, 255, 254, 0},
  };
  G_TextLayer layer;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    glyphs.glyphs[0x41] = Block(1, 1, 0, glyphs.ascent, c.level);  // box at the cell's top-left
    G_Image image;
    image.Create(1, 1);
    const uint8_t* p = Pixel(image, 0, 0);

    FillImage(image, 9, 8, 7, 77);
    drawStringLayer(&image, "A", 0, 0, 24, 0x130, 0x120, 0x110, nullptr, &layer);  // ints used as bytes
    const std::vector<uint8_t> painted =
        c.level == 0 ? std::vector<uint8_t>{9, 8, 7, 77} : std::vector<uint8_t>{0x10, 0x20, 0x30, c.paintedAlpha};
    EXPECT_EQ(std::vector<uint8_t>(p, p + 4), painted);

    FillImage(image, 0, 0, 0, 77);
    drawString(&image, "A", 0, 0, 24, 255, 255, 255);
    EXPECT_EQ(std::vector<uint8_t>(p, p + 4),
              (std::vector<uint8_t>{c.whiteOverBlack, c.whiteOverBlack, c.whiteOverBlack, 77}));

    FillImage(image, 255, 255, 255, 77);
    drawString(&image, "A", 0, 0, 24, 0, 0, 0);
    EXPECT_EQ(p[0], c.blackOverWhite);
  }
}

TEST_F(TextLayoutTest, BlendWeighsEachColourByteByItsOwnColour) {
  glyphs.glyphs[0x41] = Block(1, 1, 0, glyphs.ascent, 32);  // alpha 127
  G_Image image;
  image.Create(1, 1);
  FillImage(image, 200, 100, 10, 0);  // blue, green, red
  drawString(&image, "A", 0, 0, 24, 30, 60, 90);
  const uint8_t* p = Pixel(image, 0, 0);
  EXPECT_EQ(p[0], (200 * 129 + 90 * 127) >> 8);  // blue with b
  EXPECT_EQ(p[1], (100 * 129 + 60 * 127) >> 8);  // green with g
  EXPECT_EQ(p[2], (10 * 129 + 30 * 127) >> 8);   // red with r
}

// A glyph of distinct levels whose box crosses the edges of a small image
// gives exactly the pixels of the same text drawn onto a large image around
// it, cut to the small one.
TEST_F(TextLayoutTest, GlyphsAreClippedAtTheImageEdges) {
  constexpr int kW = 8, kH = 6, kMargin = 10;
  Glyph glyph = Block(5, 4, 1, 2, 0);
  glyph.pitch = 8;
  glyph.coverage.assign(8 * 4, 0);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 5; ++j) glyph.coverage[i * 8 + j] = static_cast<uint8_t>(1 + 13 * i + 3 * j);
  }
  glyphs.glyphs[0x41] = glyph;
  // Top-left corners of the glyph's box (the cell is 1 left and 8 above it).
  const int boxes[][2] = {{-2, 1}, {5, 1}, {1, -3}, {1, 4}, {-4, -3}, {6, 4}, {-5, 0}, {8, 0}, {0, 6}, {0, -4},
                          {INT_MIN + 100, 0}, {INT_MAX - 100, 0}, {0, INT_MIN + 100}, {0, INT_MAX - 100}};
  G_TextLayer layer;
  for (const auto& box : boxes) {
    const int x = box[0] - 1, y = box[1] - 8;
    SCOPED_TRACE("box at (" + std::to_string(box[0]) + ", " + std::to_string(box[1]) + ")");
    for (const bool paint : {false, true}) {
      G_Image image, reference;
      image.Create(kW, kH);
      reference.Create(kW + 2 * kMargin, kH + 2 * kMargin);
      FillImage(image, 40, 50, 60, 70);
      FillImage(reference, 40, 50, 60, 70);
      const auto draw = [&](G_Image* target, int atX, int atY) {
        if (paint) {
          drawStringLayer(target, "A", atX, atY, 24, 250, 150, 50, nullptr, &layer);
        } else {
          drawString(target, "A", atX, atY, 24, 250, 150, 50);
        }
      };
      draw(&image, x, y);
      const bool nearby = box[0] > -kMargin && box[0] < kW + kMargin && box[1] > -kMargin && box[1] < kH + kMargin;
      if (nearby) draw(&reference, x + kMargin, y + kMargin);
      for (int py = 0; py < kH; ++py) {
        for (int px = 0; px < kW; ++px) {
          const uint8_t* got = Pixel(image, px, py);
          const uint8_t* want = Pixel(reference, px + kMargin, py + kMargin);
          ASSERT_EQ(std::vector<uint8_t>(got, got + 4), std::vector<uint8_t>(want, want + 4))
              << "pixel (" << px << ", " << py << ")" << (paint ? " painted" : " blended");
        }
      }
    }
  }
}

TEST_F(TextLayoutTest, TextCrossingTheEdgesDrawsOnlyWhatIsInside) {
  G_Image image;
  image.Create(8, 8);
  // The first "あ" starts 3 columns left of the image and 2 rows above it,
  // the second runs off the right edge.
  drawString(&image, "ああ", -5, -8, 8, 255, 255, 255);
  ExpectBoxes(image, {{0, 0, 1, 3}, {5, 0, 3, 3}}, 254, 0);
}

TEST_F(TextLayoutTest, LayerTextPaintsColourAndCoverageAsAlpha) {
  Glyph ring = Block(3, 3, 0, 3, 64);
  ring.coverage[1 * ring.pitch + 1] = 0;  // the centre stays as it was
  glyphs.glyphs[0x41] = ring;
  G_Image image;
  image.Create(40, 20);
  FillImage(image, 1, 2, 3, 4);
  G_TextLayer layer;
  drawStringLayer(&image, "A A", 0, 0, 20, 200, 100, 50, nullptr, &layer);
  for (const int left : {0, 20}) {
    for (int y = 7; y < 10; ++y) {
      for (int x = left; x < left + 3; ++x) {
        SCOPED_TRACE("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        const uint8_t* p = Pixel(image, x, y);
        const bool centre = x == left + 1 && y == 8;
        EXPECT_EQ(std::vector<uint8_t>(p, p + 4),
                  centre ? std::vector<uint8_t>({1, 2, 3, 4}) : std::vector<uint8_t>({50, 100, 200, 255}));
      }
    }
  }
  EXPECT_EQ(Pixel(image, 3, 8)[3], 4);  // beside the box: untouched
}

}  // namespace
