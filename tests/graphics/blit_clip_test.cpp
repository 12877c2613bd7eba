// The clip that every blit shares, and the blits that clip on their own
// (Copy2x, DrawClipped, AlphaFromTile, the glyphs): what lands where, and
// that nothing outside the pictures is touched.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "graphics/pixels/G_Image.h"

namespace {

// Pixel (x, y) = x, y, and their high bits, alpha 255: every pixel differs.
void Coordinates(G_Image* image, int w, int h) {
  ASSERT_EQ(image->Create(w, h), 1);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image->Row(y) + 4 * x;
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>((x >> 8) | (y >> 8) << 4);
      p[3] = 255;
    }
  }
}

void Plain(G_Image* image, int w, int h, uint8_t value) {
  ASSERT_EQ(image->Create(w, h), 1);
  std::memset(image->Bits(), value, static_cast<size_t>(w) * h * 4);
  image->SetAlpha(255);
}

struct Placed {
  int x, y, w, h;    // where the copy lands in the target
  int fromX, fromY;  // where it comes from in the picture read
};

// target must hold, inside the placed rectangle, read's pixels from
// (fromX, fromY) on; outside it, the marker value it was filled with.
void ExpectPlaced(const G_Image& target, const G_Image& read, const Placed& at, uint8_t marker,
                  const std::string& what) {
  long wrong = 0;
  for (int y = 0; y < target.Height(); ++y) {
    for (int x = 0; x < target.Width(); ++x) {
      const uint8_t* p = target.Row(y) + 4 * x;
      const bool inside = x >= at.x && x < at.x + at.w && y >= at.y && y < at.y + at.h;
      if (inside) {
        wrong += std::memcmp(p, read.Row(at.fromY + y - at.y) + 4 * (at.fromX + x - at.x), 4) != 0;
      } else {
        wrong += p[0] != marker || p[1] != marker || p[2] != marker;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << what;
}

struct ClipCase {
  const char* name;
  int srcW, srcH, dstW, dstH;
  int sx, sy, w, h, dx, dy;
  int result;
  Placed placed;  // in the destination, from the source
};

const ClipCase kClipCases[] = {
    {"the worked example", 100, 50, 800, 600, 0, 0, 0, 0, -10, 590, 1, {0, 590, 90, 10, 10, 0}},
    {"inside", 30, 20, 64, 48, 2, 3, 10, 5, 7, 9, 1, {7, 9, 10, 5, 2, 3}},
    {"w 0 means the whole source", 30, 20, 64, 48, 5, 5, 0, 7, 1, 2, 1, {1, 2, 25, 15, 5, 5}},
    {"cut on the right and bottom", 30, 20, 64, 48, 0, 0, 30, 20, 50, 40, 1, {50, 40, 14, 8, 0, 0}},
    {"negative destination", 30, 20, 64, 48, 0, 0, 30, 20, -7, -4, 1, {0, 0, 23, 16, 7, 4}},
    {"negative source", 30, 20, 64, 48, -5, -3, 20, 10, 10, 10, 1, {15, 13, 15, 7, 0, 0}},
    {"negative source and destination", 30, 20, 64, 48, -3, -2, 20, 10, -4, -1, 1, {0, 1, 16, 8, 1, 0}},
    {"source beyond its right edge", 30, 20, 64, 48, 25, 0, 20, 5, 0, 0, 1, {0, 0, 5, 5, 25, 0}},
    {"entirely right", 30, 20, 64, 48, 0, 0, 0, 0, 64, 0, 0, {}},
    {"entirely below", 30, 20, 64, 48, 0, 0, 0, 0, 0, 48, 0, {}},
    {"entirely left", 30, 20, 64, 48, 0, 0, 30, 20, -30, 0, 0, {}},
    {"source start past the source", 30, 20, 64, 48, 30, 0, 5, 5, 0, 0, 0, {}},
    {"source entirely before the source", 30, 20, 64, 48, -10, 0, 10, 5, 0, 0, 0, {}},
    {"negative width", 30, 20, 64, 48, 0, 0, -5, 5, 0, 0, 0, {}},
    {"sizes that overflow 32 bits", 30, 20, 64, 48, 0, 0, INT_MAX, INT_MAX, 3, 4, 1, {3, 4, 30, 20, 0, 0}},
    {"a position that overflows 32 bits", 30, 20, 64, 48, 0, 0, 100, 5, INT_MAX - 5, 0, 0, {}},
    {"a source offset that overflows 32 bits", 30, 20, 64, 48, INT_MIN, 0, INT_MAX, 5, 0, 0, 0, {}},
    {"an empty source", 0, 0, 64, 48, 0, 0, 0, 0, 0, 0, 0, {}},
    {"an empty destination", 30, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}},
};

// The blits that copy all colours unchanged when the source is opaque.
struct CopyingBlit {
  const char* name;
  int mode;  // the source's alpha mode
  std::function<int(G_Image&, G_Image&, const ClipCase&)> run;
};

const CopyingBlit kCopyingBlits[] = {
    {"Copy", kAlphaOpaque,
     [](G_Image& s, G_Image& d, const ClipCase& c) { return s.Copy(&d, c.sx, c.sy, c.w, c.h, c.dx, c.dy); }},
    {"Draw", kAlphaKeyed,
     [](G_Image& s, G_Image& d, const ClipCase& c) { return s.Draw(&d, c.sx, c.sy, c.w, c.h, c.dx, c.dy); }},
    {"DrawAlpha", kAlphaOpaque,
     [](G_Image& s, G_Image& d, const ClipCase& c) { return s.DrawAlpha(&d, 256, c.sx, c.sy, c.w, c.h, c.dx, c.dy); }},
    {"DrawAlphaMode", kAlphaBlended,
     [](G_Image& s, G_Image& d, const ClipCase& c) {
       return s.DrawAlphaMode(&d, 255, c.sx, c.sy, c.w, c.h, c.dx, c.dy);
     }},
    {"DrawClipped", kAlphaOpaque,
     [](G_Image& s, G_Image& d, const ClipCase& c) {
       return s.DrawClipped(&d, c.sx, c.sy, c.w, c.h, c.dx, c.dy, INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX);
     }},
};

TEST(BlitClipTest, EveryBlitClipsAlike) {
  for (const CopyingBlit& blit : kCopyingBlits) {
    for (const ClipCase& c : kClipCases) {
      G_Image src, dst;
      if (c.srcW) Coordinates(&src, c.srcW, c.srcH);
      if (c.dstW) Plain(&dst, c.dstW, c.dstH, 0xEE);
      src.AnalyzeAlpha(blit.mode);
      const std::string what = std::string(blit.name) + ": " + c.name;
      EXPECT_EQ(blit.run(src, dst, c), c.result) << what;
      ExpectPlaced(dst, src, c.result ? c.placed : Placed{}, 0xEE, what);
    }
  }
}

// The two mixes clip with the old picture as the destination and write the
// result where the new picture is read. At t = 0 (and for a rule that is
// still dark everywhere) the result is the old picture exactly.
TEST(BlitClipTest, TheMixesWriteTheResultAtTheSourcePosition) {
  for (const bool rule : {false, true}) {
    for (const ClipCase& c : kClipCases) {
      G_Image newPicture, oldPicture, result;
      if (c.srcW) {
        Plain(&newPicture, c.srcW, c.srcH, 0);
        Plain(&result, c.srcW, c.srcH, 0xEE);
      }
      if (c.dstW) Coordinates(&oldPicture, c.dstW, c.dstH);
      const std::string what = std::string(rule ? "RuleWipe: " : "CrossFade: ") + c.name;
      const int got = rule ? newPicture.RuleWipe(&oldPicture, &result, 0, c.sx, c.sy, c.w, c.h, c.dx, c.dy)
                           : newPicture.CrossFade(&oldPicture, &result, 0, c.sx, c.sy, c.w, c.h, c.dx, c.dy);
      EXPECT_EQ(got, c.result) << what;
      const Placed& p = c.placed;
      ExpectPlaced(result, oldPicture, c.result ? Placed{p.fromX, p.fromY, p.w, p.h, p.x, p.y} : Placed{}, 0xEE, what);
    }
  }
}

TEST(BlitClipTest, AResultSmallerThanTheNewPictureIsNotOverrun) {
  G_Image newPicture, oldPicture, result;
  Plain(&newPicture, 40, 30, 0);
  Coordinates(&oldPicture, 40, 30);
  Plain(&result, 10, 8, 0xEE);
  EXPECT_EQ(newPicture.CrossFade(&oldPicture, &result, 0, 0, 0, 0, 0, 0, 0), 1);
  ExpectPlaced(result, oldPicture, {0, 0, 10, 8, 0, 0}, 0xEE, "cut to the result");
}

TEST(BlitClipTest, DrawClippedDrawsOnlyInsideTheClipRectangle) {
  struct Case {
    const char* name;
    int cx, cy, cw, ch;
    int result;
    Placed placed;
  };
  const Case cases[] = {
      {"inside", 12, 11, 5, 4, 1, {12, 11, 5, 4, 2, 1}},
      {"overlapping the corner", 0, 0, 13, 12, 1, {10, 10, 3, 2, 0, 0}},
      {"disjoint", 40, 40, 5, 5, 0, {}},
      {"empty", 12, 11, 0, 4, 0, {}},
  };
  for (const Case& c : cases) {
    G_Image src, dst;
    Coordinates(&src, 20, 10);
    Plain(&dst, 64, 48, 0xEE);
    src.AnalyzeAlpha(kAlphaKeyed);
    EXPECT_EQ(src.DrawClipped(&dst, 0, 0, 0, 0, 10, 10, c.cx, c.cy, c.cw, c.ch), c.result) << c.name;
    ExpectPlaced(dst, src, c.result ? c.placed : Placed{}, 0xEE, c.name);
  }
}

// Copy2x: source pixel (i, j) of the rectangle becomes the block at
// (dx + 2i, dy + 2j); the doubled rectangle is cut to the destination.
TEST(BlitClipTest, Copy2xDoublesAndClipsTheDoubledRectangle) {
  struct Case {
    const char* name;
    int sx, sy, w, h, dx, dy;
    int result;
  };
  const Case cases[] = {
      {"inside", 1, 2, 5, 4, 3, 3, 1},
      {"doubled size crosses the right and bottom", 0, 0, 0, 0, 20, 16, 1},
      {"odd negative destination", 0, 0, 0, 0, -3, -5, 1},
      {"negative source", -2, -1, 6, 4, 4, 4, 1},
      {"entirely outside", 0, 0, 0, 0, 40, 0, 0},
      {"source past its edge", 12, 0, 3, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    G_Image src, dst;
    Coordinates(&src, 12, 9);
    Plain(&dst, 32, 24, 0xEE);
    EXPECT_EQ(src.Copy2x(&dst, c.sx, c.sy, c.w, c.h, c.dx, c.dy), c.result) << c.name;
    // The expected picture: every block of the source rectangle that lies
    // inside it, on a destination twice as large and far as needed.
    const int w = c.w ? c.w : src.Width(), h = c.h ? c.h : src.Height();
    long wrong = 0;
    for (int y = 0; y < dst.Height(); ++y) {
      for (int x = 0; x < dst.Width(); ++x) {
        const int i = x - c.dx >= 0 ? (x - c.dx) / 2 : -1, j = y - c.dy >= 0 ? (y - c.dy) / 2 : -1;
        const int fromX = c.sx + i, fromY = c.sy + j;
        const bool drawn = i >= 0 && j >= 0 && i < w && j < h && fromX >= 0 && fromY >= 0 && fromX < src.Width() &&
                           fromY < src.Height();
        const uint8_t* p = dst.Row(y) + 4 * x;
        wrong += drawn ? std::memcmp(p, src.Row(fromY) + 4 * fromX, 4) != 0 : p[0] != 0xEE;
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

// The rule's blue bytes tile the rectangle from its top-left; colours stay.
TEST(BlitClipTest, AlphaFromTileRepeatsTheRuleFromTheRectangleCorner) {
  G_Image rule, page;
  Coordinates(&rule, 5, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) rule.Row(y)[4 * x] = static_cast<uint8_t>(10 * y + x);
  }
  struct Case {
    int w, h, dx, dy;
  };
  for (const Case& c : {Case{20, 12, 0, 0}, Case{9, 7, 4, 2}, Case{30, 30, -7, -4}}) {
    Coordinates(&page, 16, 10);
    EXPECT_EQ(rule.AlphaFromTile(&page, c.w, c.h, c.dx, c.dy), 1);
    long wrong = 0;
    for (int y = 0; y < page.Height(); ++y) {
      for (int x = 0; x < page.Width(); ++x) {
        const uint8_t* p = page.Row(y) + 4 * x;
        const bool inside = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h;
        const int want = inside ? 10 * ((y - c.dy) % 3) + (x - c.dx) % 5 : 255;
        wrong += p[3] != want || p[0] != static_cast<uint8_t>(x) || p[1] != static_cast<uint8_t>(y);
      }
    }
    EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << " at " << c.dx << "," << c.dy;
  }
}

TEST(BlitClipTest, AnEmptyRuleTilesNothing) {
  G_Image rule, page;
  Coordinates(&page, 16, 10);
  EXPECT_EQ(rule.AlphaFromTile(&page, 16, 10, 0, 0), 0);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(page.Row(y)[3], 255);
}

// A glyph crossing an edge of the image draws exactly the pixels that the
// same glyph draws into a larger image around it, and nothing else.
TEST(BlitClipTest, GlyphsAreClippedToTheImage) {
  const int w = 7, h = 6, pitch = 8;
  std::vector<uint8_t> glyph(pitch * h);
  for (size_t i = 0; i < glyph.size(); ++i) glyph[i] = static_cast<uint8_t>(i % 66);
  const int margin = 10;
  for (const bool paint : {false, true}) {
    for (const int x : {-5, -7, 0, 8, 10, 12}) {
      for (const int y : {-4, -6, 0, 6, 9}) {
        G_Image small, large;
        Plain(&small, 14, 10, 0x40);
        Plain(&large, 14 + 2 * margin, 10 + 2 * margin, 0x40);
        auto draw = [&](G_Image& image, int at_x, int at_y) {
          return paint ? image.PaintGlyph(glyph.data(), at_x, at_y, w, h, pitch, 200, 100, 50)
                       : image.BlendGlyph(glyph.data(), at_x, at_y, w, h, pitch, 200, 100, 50);
        };
        const bool visible = x + w > 0 && x < 14 && y + h > 0 && y < 10;
        EXPECT_EQ(draw(small, x, y), visible ? 1 : 0) << x << "," << y;
        draw(large, x + margin, y + margin);
        long wrong = 0;
        for (int yy = 0; yy < 10; ++yy) {
          wrong += std::memcmp(small.Row(yy), large.Row(yy + margin) + 4 * margin, 14 * 4) != 0;
        }
        EXPECT_EQ(wrong, 0) << (paint ? "PaintGlyph " : "BlendGlyph ") << x << "," << y;
      }
    }
  }
}

TEST(BlitClipTest, AGlyphRowUsesNoMoreBytesThanItsPitch) {
  const uint8_t glyph[2 * 4] = {64, 64, 64, 64, 64, 64, 64, 64};  // 2 rows of pitch 4
  G_Image image;
  Plain(&image, 10, 2, 0);
  EXPECT_EQ(image.PaintGlyph(glyph, 0, 0, 9, 2, 4, 255, 255, 255), 1);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 10; ++x) EXPECT_EQ(image.Row(y)[4 * x], x < 4 ? 255 : 0) << x << "," << y;
  }
}

}  // namespace
