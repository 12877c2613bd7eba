// G_Image itself: size and emptiness, the alpha modes, fills, pixel reads,
// the raw thumbnail layout, grey and sepia, and the thumbnail reduction.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#include "graphics/pixels/G_Image.h"

namespace {

// Row counts from the top line, and the bytes of a pixel lie in the order blue, green, red, alpha.
void SetPixel(G_Image* image, int x, int y, int r, int g, int b, int a) {
  uint8_t* p = image->Row(y) + 4 * x;
  p[0] = static_cast<uint8_t>(b);
  p[1] = static_cast<uint8_t>(g);
  p[2] = static_cast<uint8_t>(r);
  p[3] = static_cast<uint8_t>(a);
}

// Pixel (x, y) = x, y, x + y, alpha x ^ y.
void Coordinates(G_Image* image, int w, int h) {
  ASSERT_EQ(image->Create(w, h), 1);
  for (int y = 0; y < h; ++y) {
    // Blue is x and green is y, both cut to a byte: in an 800-pixel line, x = 300 is stored as 44.
    for (int x = 0; x < w; ++x) SetPixel(image, x, y, x + y, y, x, x ^ y);
  }
}

TEST(ImageOpsTest, CreateMakesAZeroedPictureStoredBottomUp) {
  G_Image image;
  ASSERT_EQ(image.Create(3, 2), 1);
  EXPECT_EQ(image.Width(), 3);
  EXPECT_EQ(image.Height(), 2);
  // Three pixels of 4 bytes give 12 bytes a line, so the two lines take the 24 bytes checked
  // below.
  EXPECT_EQ(image.Stride(), 12);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(image.Bits()[i], 0);
  EXPECT_EQ(image.Row(0), image.Bits() + 12);  // the top line is the last row
  EXPECT_EQ(image.GetMemDC()->bits, image.Bits());
  EXPECT_EQ(image.GetMemDC()->width, 3);
}

TEST(ImageOpsTest, BadSizesGiveAnEmptyImage) {
  struct Size {
    int w, h;
  };
  // The last size has both sides at the limit, each allowed alone, but the picture as a whole is
  // refused.
  for (const Size s :
       {Size{0, 5}, Size{5, 0}, Size{-1, 5}, Size{kMaxImageSide + 1, 1}, Size{kMaxImageSide, kMaxImageSide}}) {
    G_Image image;
    // Starting from a valid picture shows that a failed Create also drops the old one instead of
    // keeping it.
    ASSERT_EQ(image.Create(4, 4), 1);
    EXPECT_EQ(image.Create(s.w, s.h), 0) << s.w << "x" << s.h;
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
    EXPECT_EQ(image.Bits(), nullptr);
  }
}

TEST(ImageOpsTest, AReleasedImageTakesPartInNoBlit) {
  G_Image image, other;
  ASSERT_EQ(image.Create(8, 8), 1);
  ASSERT_EQ(other.Create(8, 8), 1);
  image.Release();
  image.Release();  // harmless twice
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Bits(), nullptr);
  // The released image is tried both as source and as destination; either way the call returns 0.
  EXPECT_EQ(image.Copy(&other, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(image.Draw(&other, 0, 0, 8, 8, 0, 0), 0);
  EXPECT_EQ(other.Copy(&image, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(other.DrawAlpha(&image, 128, 0, 0, 0, 0, 0, 0), 0);
  int r = -1, g = -1, b = -1;
  EXPECT_EQ(image.GetPixel(0, 0, &r, &g, &b), 0);
}

TEST(ImageOpsTest, AnalyzeAlphaClassifiesTheAlphaBytes) {
  struct Case {
    std::initializer_list<int> alphas;
    int mode;
  };
  const Case cases[] = {
      {{255}, kAlphaOpaque},
      {{0, 255}, kAlphaKeyed},
      {{0}, kAlphaEmpty},
      {{255, 128}, kAlphaBlended},
      {{0, 1}, kAlphaBlended},
      {{254}, kAlphaBlended},
      {{0, 255, 0, 255, 3}, kAlphaBlended},
  };
  for (const Case& c : cases) {
    G_Image image;
    ASSERT_EQ(image.Create(static_cast<int>(c.alphas.size()), 3), 1);
    image.SetAlpha(c.alphas.begin()[0]);
    int x = 0;
    for (int a : c.alphas) SetPixel(&image, x++, 2, 0, 0, 0, a);
    image.AnalyzeAlpha(0);
    EXPECT_EQ(image.AlphaMode(), c.mode) << "first alpha " << c.alphas.begin()[0];
  }
}

TEST(ImageOpsTest, AForcedModeIsTakenAndAnEmptyImageKeepsItsMode) {
  G_Image image;
  EXPECT_EQ(image.AlphaMode(), kAlphaNotAnalysed);
  // A non-zero argument is stored as the mode without looking at pixels, which works even with no
  // picture; 0 asks for the analysis.
  image.AnalyzeAlpha(kAlphaBlended);
  EXPECT_EQ(image.AlphaMode(), kAlphaBlended);
  image.AnalyzeAlpha(0);  // no picture: nothing to analyse
  EXPECT_EQ(image.AlphaMode(), kAlphaBlended);
  ASSERT_EQ(image.Create(2, 2), 1);
  image.AnalyzeAlpha(0);
  EXPECT_EQ(image.AlphaMode(), kAlphaEmpty);
  // The cached mode goes stale after a write: all alpha is now 255, yet the mode stays empty until
  // AnalyzeAlpha runs again.
  image.SetAlpha(255);  // writing keeps the cached mode
  EXPECT_EQ(image.AlphaMode(), kAlphaEmpty);
}

TEST(ImageOpsTest, SetAlphaOfVisibleChangesOnlyVisiblePixels) {
  G_Image image;
  Coordinates(&image, 4, 4);
  image.SetAlpha(255);
  // This pixel has a colour but alpha 0, and it is the alpha that makes it invisible.
  SetPixel(&image, 1, 1, 9, 9, 9, 0);
  std::vector<uint8_t> before(image.Bits(), image.Bits() + 64);

  // Value 0 changes the mode only and leaves the bytes alone. Had it written zeros, no pixel would
  // be visible for the calls that follow.
  EXPECT_EQ(image.SetAlphaOfVisible(0), 1);
  EXPECT_EQ(image.AlphaMode(), kAlphaEmpty);
  EXPECT_EQ(std::memcmp(image.Bits(), before.data(), 64), 0);

  EXPECT_EQ(image.SetAlphaOfVisible(255), 1);
  EXPECT_EQ(image.AlphaMode(), kAlphaKeyed);  // an opaque picture becomes keyed

  EXPECT_EQ(image.SetAlphaOfVisible(3), 1);
  EXPECT_EQ(image.AlphaMode(), kAlphaBlended);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.Row(y)[4 * x + 3], (x == 1 && y == 1) ? 0 : 3);
  }
}

TEST(ImageOpsTest, FillWritesTheColourWithAlphaZeroInsideTheImageOnly) {
  struct Case {
    int x, y, w, h;
    int left, top, right, bottom;  // the pixels filled
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 6, 5},    // the whole image
      {1, 2, 3, 2, 1, 2, 4, 4},    // inside
      {-2, -1, 4, 3, 0, 0, 2, 2},  // over the top-left corner
      {4, 3, 0, 0, 4, 3, 6, 5},    // w 0: the image's size from (x, y)
      {7, 0, 2, 2, 0, 0, 0, 0},    // outside
  };
  for (const Case& c : cases) {
    G_Image image;
    Coordinates(&image, 6, 5);
    // An alpha of 200 everywhere sets the untouched pixels apart from filled ones, whose alpha
    // becomes 0.
    image.SetAlpha(200);
    EXPECT_EQ(image.Fill(10, 20, 30, c.x, c.y, c.w, c.h), 1);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) {
        const uint8_t* p = image.Row(y) + 4 * x;
        const bool filled = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        if (filled) {
          EXPECT_TRUE(p[0] == 30 && p[1] == 20 && p[2] == 10 && p[3] == 0) << x << "," << y;
        } else {
          EXPECT_TRUE(p[0] == x && p[3] == 200) << x << "," << y;
        }
      }
    }
  }
}

TEST(ImageOpsTest, GetPixelReadsInsideOnly) {
  G_Image image;
  Coordinates(&image, 5, 4);
  int r = -1, g = -1, b = -1;
  EXPECT_EQ(image.GetPixel(4, 3, &r, &g, &b), 1);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(g, 3);
  EXPECT_EQ(b, 4);
  struct Point {
    int x, y;
  };
  // Each point lies one step past an edge; the outputs must keep their -1.
  for (const Point p : {Point{5, 0}, Point{-1, 0}, Point{0, 4}, Point{0, -1}}) {
    r = g = b = -1;
    EXPECT_EQ(image.GetPixel(p.x, p.y, &r, &g, &b), 0);
    EXPECT_TRUE(r == -1 && g == -1 && b == -1);
  }
}

TEST(ImageOpsTest, RawThumbnailLayoutIsBottomLineFirstAndRoundTrips) {
  G_Image page, copy;
  Coordinates(&page, 800, 600);
  std::vector<uint8_t> raw(19200, 0xAB);
  EXPECT_EQ(page.ReadRaw(raw.data(), 10, 20, 80, 60), 1);
  // The first 320 bytes are the rectangle's bottom line (y = 79).
  EXPECT_EQ(std::memcmp(raw.data(), page.Row(79) + 40, 320), 0);
  // The last 320 bytes are the rectangle's top line, y = 20; the offset of 40 bytes skips 10
  // pixels.
  EXPECT_EQ(std::memcmp(raw.data() + 19200 - 320, page.Row(20) + 40, 320), 0);

  ASSERT_EQ(copy.Create(80, 60), 1);
  EXPECT_EQ(copy.WriteRaw(raw.data(), 0, 0, 80, 60), 1);
  // Reading and writing both put the bottom line first, so the copy comes out the right way up.
  for (int y = 0; y < 60; ++y) EXPECT_EQ(std::memcmp(copy.Row(y), page.Row(20 + y) + 40, 320), 0) << y;
}

TEST(ImageOpsTest, RawReadsAndWritesSkipWhatLiesOutside) {
  G_Image image;
  Coordinates(&image, 8, 6);
  std::vector<uint8_t> raw(4 * 4 * 4, 0xAB);
  // Rectangle (-2, 4, 4, 4): columns 0-1 and lines 4-5 exist.
  EXPECT_EQ(image.ReadRaw(raw.data(), -2, 4, 4, 4), 1);
  for (int row = 0; row < 4; ++row) {  // buffer row 0 is line 7
    for (int col = 0; col < 4; ++col) {
      const uint8_t* p = &raw[(row * 4 + col) * 4];
      const int line = 7 - row, x = col - 2;
      if (line < 6 && x >= 0) {
        EXPECT_EQ(std::memcmp(p, image.Row(line) + 4 * x, 4), 0);
      } else {
        EXPECT_EQ(p[0], 0xAB);
      }
    }
  }
  std::vector<uint8_t> marks(raw.size(), 0xC3);
  EXPECT_EQ(image.WriteRaw(marks.data(), 6, -1, 4, 4), 1);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(image.Row(y)[4 * x] == 0xC3, x >= 6 && y < 3) << x << "," << y;
  }
  // No overlap at all returns 0, unlike the partly outside rectangles above, which return 1.
  EXPECT_EQ(image.ReadRaw(raw.data(), 8, 0, 4, 4), 0);
}

TEST(ImageOpsTest, GreyAndSepia) {
  struct Case {
    int r, g, b;
    int grey;
    int sepiaB, sepiaG, sepiaR;
  };
  // Grey is a weighted sum cut to a whole number: 10, 200, 30 gives 2.99 + 117.4 + 3.42 = 123.81,
  // so 123. Sepia takes 30 from the grey for blue, keeps it for green and adds 30 for red, held to
  // 0 to 255: white gives 225, 255, 255.
  const Case cases[] = {
      {255, 255, 255, 255, 225, 255, 255},
      {255, 0, 0, 76, 46, 76, 106},
      {0, 0, 0, 0, 0, 0, 30},
      {10, 200, 30, 123, 93, 123, 153},
  };
  for (const Case& c : cases) {
    G_Image grey, sepia;
    ASSERT_EQ(grey.Create(1, 1), 1);
    ASSERT_EQ(sepia.Create(1, 1), 1);
    SetPixel(&grey, 0, 0, c.r, c.g, c.b, 77);
    SetPixel(&sepia, 0, 0, c.r, c.g, c.b, 77);
    EXPECT_EQ(grey.Grey(), 1);
    EXPECT_EQ(sepia.Sepia(), 1);
    const uint8_t* g = grey.Bits();
    EXPECT_TRUE(g[0] == c.grey && g[1] == c.grey && g[2] == c.grey && g[3] == 77) << c.r << "," << c.g << "," << c.b;
    const uint8_t* s = sepia.Bits();
    EXPECT_TRUE(s[0] == c.sepiaB && s[1] == c.sepiaG && s[2] == c.sepiaR && s[3] == 77) << c.r;
  }
}

TEST(ImageOpsTest, TheThumbnailReductionAveragesTenByTenBoxes) {
  G_Image page, work;
  ASSERT_EQ(page.Create(800, 600), 1);
  // The fixed seed gives the same noise on each run, so a mismatch can be repeated.
  std::mt19937 random(7);
  for (size_t i = 0; i < 800u * 600 * 4; ++i) page.Bits()[i] = static_cast<uint8_t>(random());
  ASSERT_EQ(work.Create(800, 600), 1);
  EXPECT_EQ(page.StretchToDC(&work, 0, 0, 800, 600, 0, 0, 80, 60), 1);
  long wrong = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 80; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int j = 0; j < 10; ++j) {
          for (int i = 0; i < 10; ++i) sum += page.Row(10 * y + j)[4 * (10 * x + i) + c];
        }
        // Adding 50 rounds to the nearest value: a sum of 12750 gives 128, and 12749 gives 127.
        // Mismatches are counted, so a broken reduction yields one failure and not thousands.
        wrong += work.Row(y)[4 * x + c] != (sum + 50) / 100;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(work.Row(60)[0], 0);  // below the thumbnail: untouched
  // Rectangles that overrun are refused, not clipped: here the target would end at column 760 + 80
  // = 840, and in the next call the source at 1 + 800 = 801, both past 800.
  EXPECT_EQ(page.StretchToDC(&work, 0, 0, 800, 600, 760, 0, 80, 60), 0);
  EXPECT_EQ(page.StretchToDC(&work, 1, 0, 800, 600, 0, 0, 80, 60), 0);
}

}  // namespace
