// G_Image::Load of the three picture kinds, from files made by the writers
// of tools/: every PNG kind with its alpha mode, the BMP, JPEG and GIF
// forms of .tic, .TIM with a known seed, and the boxes of broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/App.h"
#include "graphics/pixels/G_Image.h"
#include "picture_fixtures.h"
#include "picture_png_writer.h"
#include "picture_writer.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "support/temp_dir.h"

namespace {

namespace h = plat::headless;
using Bgra = std::array<uint8_t, 4>;
using Bytes = std::vector<uint8_t>;

// The picture's pixels, top line first.
std::vector<Bgra> Pixels(const G_Image& image) {
  // A pixel is copied as its four bytes stand in the line; the expected values in these tests take
  // them as blue, green, red, alpha.
  std::vector<Bgra> out;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const uint8_t* p = image.Row(y) + 4 * x;
      out.push_back({p[0], p[1], p[2], p[3]});
    }
  }
  return out;
}

// Each test gets its own temporary directory as the game's base directory and starts with no
// recorded boxes and no quit request, since those are globals that outlive a test. Put names files
// with '/', while Load is given game names, which may use backslashes.
class PictureLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::Reset();
    g_quitRequest = 0;
    g_gameState = 3;  // a menu: boxes show their text unchanged
    const std::string base = m_dir.path() + "/";
    // The comparison is strict because strcpy also writes the terminating zero. The slash added to
    // the base lets names be joined to it directly.
    ASSERT_LT(base.size(), sizeof g_baseDir);
    std::strcpy(g_baseDir, base.c_str());
  }

  // Puts a file under the base directory (relative, '/' separated).
  void Put(const std::string& name, const Bytes& bytes) { m_dir.Make(name, std::string(bytes.begin(), bytes.end())); }
  // The separators of the name are left alone, so the text expected for bg\none.tig still has its
  // backslash after the base directory.
  std::string FullPath(const std::string& gameName) { return std::string(g_baseDir) + gameName; }

  // Loads a broken file into an image that already holds a 4 x 4 picture, so that null bits and
  // width 0 afterwards prove Load released the old picture instead of never having one. The caller
  // gives the number of boxes, which differs by kind: 1 for .tig and .tic, 2 for .TIM. A failed
  // ASSERT here leaves this helper, not the calling loop.
  void ExpectLoadFails(const std::string& name, const Bytes& bytes, size_t boxes, const std::string& what) {
    Put(name, bytes);
    G_Image image;
    ASSERT_EQ(image.Create(4, 4), 1);
    // Cleared right before Load, so that boxes and the quit request of an earlier case in the same
    // test are not counted again.
    h::Reset();
    g_quitRequest = 0;
    EXPECT_EQ(image.Load(name.c_str()), 0) << what;
    EXPECT_EQ(image.Bits(), nullptr) << what;
    EXPECT_EQ(image.Width(), 0) << what;
    ASSERT_EQ(h::Boxes().size(), boxes) << what;
    for (const h::BoxRecord& box : h::Boxes()) {
      EXPECT_EQ(box.caption, "FILE LOAD ERROR") << what;
      EXPECT_EQ(box.text, FullPath(name)) << what;
    }
    EXPECT_EQ(g_quitRequest, 1) << what;
  }

  testing_support::TempDir m_dir;
};

// ---- .tig ----

struct TigCase {
  const char* name;
  tools::PngSpec spec;
  // Top line first, in the byte order blue, green, red, alpha, whereas the rows in the spec are in
  // PNG order with red first.
  std::vector<Bgra> expected;
  int mode;
};

std::vector<TigCase> TigCases() {
  std::vector<TigCase> cases;
  // Builds one case and takes the height from the number of rows. The returned pointer lets the
  // caller fill in rarer fields such as the palette, but it points into the vector: the next add
  // may move the elements, so it must be used before that.
  auto add = [&cases](const char* name, int type, int depth, std::vector<std::vector<uint8_t>> rows, int width,
                      std::vector<Bgra> expected, int mode) {
    TigCase c{name, {}, std::move(expected), mode};
    c.spec.width = width;
    c.spec.height = static_cast<int>(rows.size());
    c.spec.colourType = type;
    c.spec.bitDepth = depth;
    c.spec.rows = std::move(rows);
    cases.push_back(std::move(c));
    return &cases.back();
  };
  // The alphas 128 and 4 lie between 0 and 255, which is what makes the mode blended.
  add("RGBA", 6, 8, {{10, 20, 30, 0, 40, 50, 60, 128}, {70, 80, 90, 255, 1, 2, 3, 4}}, 2,
      {{30, 20, 10, 0}, {60, 50, 40, 128}, {90, 80, 70, 255}, {3, 2, 1, 4}}, kAlphaBlended);
  add("opaque RGBA", 6, 8, {{10, 20, 30, 255, 40, 50, 60, 255}}, 2, {{30, 20, 10, 255}, {60, 50, 40, 255}},
      kAlphaOpaque);
  // Without a transparent colour the alpha byte is expected to be 0 for every pixel, and the mode,
  // not the bytes, tells that there is no alpha.
  add("RGB: the filler alpha is 0", 2, 8, {{10, 20, 30, 40, 50, 60}}, 2, {{30, 20, 10, 0}, {60, 50, 40, 0}},
      kAlphaEmpty);
  // Naming a transparent colour changes the other pixels too: 40, 50, 60 gets alpha 0 and the rest
  // get 255, not the filler 0. With just those two values the mode is keyed.
  add("RGB with a transparent colour", 2, 8, {{10, 20, 30, 40, 50, 60}}, 2, {{30, 20, 10, 255}, {60, 50, 40, 0}},
      kAlphaKeyed)
      ->spec.transparentColour = {40, 50, 60};
  // Samples are stored high byte first: 0x1234, 0x5678, 0x9ABC. The high bytes 0x12, 0x56 and 0x9A
  // are expected, turned round to blue, green, red.
  add("16-bit RGB", 2, 16, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}, 1, {{0x9A, 0x56, 0x12, 0}}, kAlphaEmpty);
  // Two indices fit in a byte, high half first, so 0x01 0x23 gives 0, 1, 2, 3. Index 1 is the
  // palette's second triple 4, 5, 6, expected as 6, 5, 4.
  TigCase* palette =
      add("palette", 3, 4, {{0x01, 0x23}}, 4, {{3, 2, 1, 0}, {6, 5, 4, 0}, {9, 8, 7, 0}, {12, 11, 10, 0}}, kAlphaEmpty);
  // Filled in before the next add, while the pointer still holds.
  palette->spec.palette = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  TigCase* trns = add("palette with transparency", 3, 4, {{0x01, 0x23}}, 4,
                      {{3, 2, 1, 0}, {6, 5, 4, 128}, {9, 8, 7, 255}, {12, 11, 10, 255}}, kAlphaBlended);
  trns->spec.palette = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  trns->spec.paletteAlpha = {0, 128};  // entries past the chunk are opaque
  // 0xA0 is 1010 0000 in bits and the width is 4, so the high four bits give white, black, white,
  // black; the low four are padding.
  add("grey, 1 bit", 0, 1, {{0xA0}}, 4, {{255, 255, 255, 0}, {0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 0, 0}},
      kAlphaEmpty);
  add("grey with a transparent value", 0, 8, {{77, 78}}, 2, {{77, 77, 77, 0}, {78, 78, 78, 255}}, kAlphaKeyed)
      ->spec.transparentColour = {77};
  // Samples come in pairs of grey and alpha: 77 with 0, then 200 with 128.
  add("grey with alpha", 4, 8, {{77, 0, 200, 128}}, 2, {{77, 77, 77, 0}, {200, 200, 200, 128}}, kAlphaBlended);

  // Interlaced, 9 x 7, so that every pass has lines and columns.
  std::vector<std::vector<uint8_t>> rows(7);
  std::vector<Bgra> expected;
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 9; ++x) {
      // The three colours depend on x, y and their sum, so a pixel put in the wrong place by a
      // pass shows up as a wrong value. The largest products are 160 and 180, so nothing wraps.
      const uint8_t r = static_cast<uint8_t>(x * 20), g = static_cast<uint8_t>(y * 30), b = static_cast<uint8_t>(x + y);
      // Column 0 is fully transparent and the others fully opaque, which makes the picture keyed.
      rows[y].insert(rows[y].end(), {r, g, b, static_cast<uint8_t>(x == 0 ? 0 : 255)});
      expected.push_back({b, g, r, static_cast<uint8_t>(x == 0 ? 0 : 255)});
    }
  }
  add("interlaced", 6, 8, rows, 9, expected, kAlphaKeyed)->spec.interlaced = true;
  return cases;
}

TEST_F(PictureLoadTest, EveryPngKindLoadsWithItsAlpha) {
  for (const TigCase& c : TigCases()) {
    const Bytes png = tools::EncodePng(c.spec);
    ASSERT_FALSE(png.empty()) << c.name;
    // Stored with '/' and loaded with a backslash, so the loop also checks that game separators
    // reach a file in a subdirectory.
    Put("pic/kind.tig", tools::ScrambleWhole(png));
    G_Image image;
    ASSERT_EQ(image.Load("pic\\kind.tig"), 1) << c.name;
    EXPECT_EQ(image.Width(), c.spec.width) << c.name;
    EXPECT_EQ(image.Height(), c.spec.height) << c.name;
    EXPECT_EQ(Pixels(image), c.expected) << c.name;
    EXPECT_EQ(image.AlphaMode(), c.mode) << c.name;
  }
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(PictureLoadTest, TheKindIsChosenByTheLastThreeLettersInAnyCase) {
  tools::PngSpec spec;
  spec.width = 1;
  spec.height = 1;
  spec.rows = {{1, 2, 3, 255}};
  // The directory, the name and the extension all differ in case from what Load is given below.
  Put("Pic/Mixed.TiG", tools::ScrambleWhole(tools::EncodePng(spec)));
  G_Image image;
  EXPECT_EQ(image.Load("pic\\mixed.TIG"), 1);
  EXPECT_EQ(image.AlphaMode(), kAlphaOpaque);

  // The file really exists, so the failure comes from its extension and not from a missing file,
  // which would show a box.
  Put("other.bmp", tools::MakeBmp24(image));
  EXPECT_EQ(image.Load("other.bmp"), 0);  // no such kind: released, silently
  EXPECT_EQ(image.Bits(), nullptr);
  EXPECT_TRUE(h::Boxes().empty());
  EXPECT_EQ(g_quitRequest, 0);
}

TEST_F(PictureLoadTest, AMissingFileShowsTheBoxAndKeepsThePicture) {
  G_Image image;
  ASSERT_EQ(image.Create(3, 3), 1);
  // Comparing the pointer, and not just the size, shows that the old pixels were not freed and
  // allocated anew. A file that exists but is broken empties the image instead.
  uint8_t* before = image.Bits();
  EXPECT_EQ(image.Load("bg\\none.tig"), 0);
  EXPECT_EQ(image.Bits(), before);
  EXPECT_EQ(image.Width(), 3);
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "FILE LOAD ERROR");
  EXPECT_EQ(h::Boxes()[0].text, FullPath("bg\\none.tig"));
  EXPECT_EQ(g_quitRequest, 1);
}

TEST_F(PictureLoadTest, BrokenTigFilesShowOneBoxAndLeaveTheImageEmpty) {
  tools::PngSpec spec;
  spec.width = 40;
  spec.height = 30;
  // 160 bytes are 40 pixels of four bytes each.
  spec.rows.assign(30, Bytes(160, 0x42));
  const Bytes png = tools::EncodePng(spec);
  Bytes badSignature = png;
  badSignature[1] = 'Q';
  Bytes badHeader = png;
  // The width is the big-endian number at bytes 16 to 19, after the 8-byte signature and the
  // chunk's length and type. Flipping this bit turns 40 into 0x4028, or 16424, and the check value
  // no longer matches.
  badHeader[18] ^= 0x40;  // the width, under the header's check value
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"truncated", tools::ScrambleWhole(Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)))},
      {"cut inside the signature", tools::ScrambleWhole(Bytes(png.begin(), png.begin() + 5))},
      {"empty", {}},
      {"wrong signature", tools::ScrambleWhole(badSignature)},
      {"corrupt header", tools::ScrambleWhole(badHeader)},
      {"another seed", tools::ScrambleWhole(png, kPictureSeed + 1)},
  };
  for (const Case& c : cases) ExpectLoadFails("broken.tig", c.file, 1, c.name);
}

TEST_F(PictureLoadTest, APngOverTheSizeLimitIsRefused) {
  tools::PngSpec spec;
  // One pixel past the limit, in a file that is otherwise well formed. One bit per pixel and a
  // single line keep it small.
  spec.width = kMaxImageSide + 1;
  spec.height = 1;
  spec.colourType = 0;
  spec.bitDepth = 1;
  // The division rounds up, so that a last partly used byte is counted.
  spec.rows = {Bytes((spec.width + 7) / 8, 0)};
  ExpectLoadFails("wide.tig", tools::ScrambleWhole(tools::EncodePng(spec)), 1, "too wide");
}

// ---- .tic ----

// A BMP file of any header form; rows as stored (unpadded), bottom line
// first unless the height is negative.
Bytes Bmp(int infoSize, int width, int height, int bpp, uint32_t compression, const Bytes& palette,
          const std::vector<Bytes>& rows, const std::vector<uint32_t>& masks = {}) {
  // Writes the low bytes first. A negative height arrives as its two's complement, so -2 is stored
  // as FE FF FF FF.
  auto put = [](Bytes* b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) (*b)[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  // The vector starts zeroed, so header fields that are not set below, such as the file size at
  // byte 2, stay 0.
  Bytes file(14 + infoSize);
  file[0] = 'B';
  file[1] = 'M';
  put(&file, 14, static_cast<uint32_t>(infoSize), 4);
  // The 12-byte header has 16-bit sizes and no compression or colour count, so the compression
  // argument is ignored; its palette entries are three bytes, not four.
  if (infoSize == 12) {
    put(&file, 18, static_cast<uint32_t>(width), 2);
    put(&file, 20, static_cast<uint32_t>(height), 2);
    put(&file, 22, 1, 2);
    put(&file, 24, static_cast<uint32_t>(bpp), 2);
  } else {
    put(&file, 18, static_cast<uint32_t>(width), 4);
    put(&file, 22, static_cast<uint32_t>(height), 4);
    put(&file, 26, 1, 2);
    put(&file, 28, static_cast<uint32_t>(bpp), 2);
    put(&file, 30, compression, 4);
    put(&file, 46, static_cast<uint32_t>(palette.size() / 4), 4);  // colours used
  }
  // The masks go between the header and the palette, and the pixel offset at byte 10 can be
  // written only once both are in place.
  for (uint32_t m : masks) {
    const size_t at = file.size();
    file.resize(at + 4);
    put(&file, at, m, 4);
  }
  file.insert(file.end(), palette.begin(), palette.end());
  put(&file, 10, static_cast<uint32_t>(file.size()), 4);
  // Rows are padded to a multiple of four bytes: 9 pixels of 1 bit give (9 + 31) / 32 * 4 = 4, and
  // so do 3 pixels of 8 bits.
  const size_t stride = (static_cast<size_t>(width) * bpp + 31) / 32 * 4;
  for (Bytes row : rows) {
    row.resize(std::max(stride, row.size()), 0);
    file.insert(file.end(), row.begin(), row.end());
  }
  return file;
}

TEST_F(PictureLoadTest, BmpFormsOfTicLoadOpaque) {
  G_Image colours;
  ASSERT_EQ(colours.Create(5, 3), 1);
  // The fourth byte of each pixel gets a value as well, but a 24-bit file has no place for it, so
  // 255 is expected there below.
  for (int i = 0; i < 15 * 4; ++i) colours.Bits()[i] = static_cast<uint8_t>(i * 17);
  std::vector<Bgra> colourPixels = Pixels(colours);
  for (Bgra& p : colourPixels) p[3] = 255;

  const Bytes palette4 = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};  // B, G, R, 0
  const Bgra c0{10, 20, 30, 255}, c1{40, 50, 60, 255}, c2{70, 80, 90, 255}, black{0, 0, 0, 255};
  struct Case {
    const char* name;
    Bytes file;
    int width, height;
    std::vector<Bgra> expected;
  };
  // Rows are listed bottom line first unless the height is negative, so in the 4-bit case the
  // second row, 0x01 0x20, is the top line c0, c1, c2. In the 10-bit case the bytes form
  // 0x200003FF: blue is 1023 and becomes 255, green is 0, and red is 512 of 1023 and becomes 128.
  // The fourth byte of plain 32-bit pixels is ignored, even the 9.
  const Case cases[] = {
      {"24 bits", tools::MakeBmp24(colours), 5, 3, colourPixels},
      {"8 bits, top-down", Bmp(40, 3, -2, 8, 0, palette4, {{0, 1, 2}, {2, 1, 0}}), 3, 2, {c0, c1, c2, c2, c1, c0}},
      {"8 bits, an index past the palette is black", Bmp(40, 2, 1, 8, 0, palette4, {{1, 200}}), 2, 1, {c1, black}},
      {"4 bits", Bmp(40, 3, 2, 4, 0, palette4, {{0x21, 0x00}, {0x01, 0x20}}), 3, 2, {c0, c1, c2, c2, c1, c0}},
      {"1 bit across a byte",
       Bmp(40, 9, 1, 1, 0, palette4, {{0xA5, 0x80}}),
       9,
       1,
       {c1, c0, c1, c0, c0, c1, c0, c1, c1}},
      {"32 bits", Bmp(40, 2, 1, 32, 0, {}, {{1, 2, 3, 0, 4, 5, 6, 9}}), 2, 1, {{1, 2, 3, 255}, {4, 5, 6, 255}}},
      {"32 bits, 10-bit fields",
       Bmp(40, 1, 1, 32, 3, {}, {{0xFF, 0x03, 0x00, 0x20}}, {0x3FF00000, 0x000FFC00, 0x3FF}),
       1,
       1,
       {{255, 0, 128, 255}}},
      {"core header",
       Bmp(12, 2, 1, 1, 0, {10, 20, 30, 40, 50, 60}, {{0x40}}),
       2,
       1,
       {{10, 20, 30, 255}, {40, 50, 60, 255}}},
  };
  for (const Case& c : cases) {
    Put("pic.tic", tools::ScrambleWhole(c.file));
    G_Image image;
    ASSERT_EQ(image.Load("pic.tic"), 1) << c.name;
    EXPECT_EQ(image.Width(), c.width) << c.name;
    EXPECT_EQ(image.Height(), c.height) << c.name;
    EXPECT_EQ(Pixels(image), c.expected) << c.name;
    EXPECT_EQ(image.AlphaMode(), kAlphaOpaque) << c.name;
  }
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(PictureLoadTest, BrokenTicFilesShowOneBox) {
  const Bytes palette4 = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
  Bytes shortRows = Bmp(40, 3, 2, 8, 0, palette4, {{0, 1, 2}, {2, 1, 0}});
  // Each row is 3 pixels and 1 byte of padding, so cutting 3 bytes also removes two pixels and not
  // just padding.
  shortRows.resize(shortRows.size() - 3);
  Bytes hugeHeader = Bmp(40, 1, 1, 24, 0, {}, {{1, 2, 3}});
  // The header size goes from 40 to 240, while the whole file has 58 bytes.
  hugeHeader[14] = 0xF0;  // header size past the file
  Bytes farPixels = Bmp(40, 1, 1, 24, 0, {}, {{1, 2, 3}});
  // This is the top byte of the offset, which goes from 54 to 0x7F000036.
  farPixels[13] = 0x7F;  // pixel offset past the file
  G_Image any;
  ASSERT_EQ(any.Create(8, 8), 1);
  Bytes jpeg = tools::EncodeJpeg(any, 90);
  jpeg.resize(jpeg.size() / 2);
  struct Case {
    const char* name;
    Bytes plain;
  };
  // Most of these are well-formed files of a form that is refused, and the others are damaged. The
  // PNG is a valid 1 x 1 picture, refused because of the extension it is stored under.
  const Case cases[] = {
      {"rows cut short", shortRows},
      {"run-length compression", Bmp(40, 1, 1, 8, 1, palette4, {{0}})},
      {"16 bits", Bmp(40, 1, 1, 16, 0, {}, {{0, 0}})},
      {"bit fields at 24 bits", Bmp(40, 1, 1, 24, 3, {}, {{1, 2, 3}}, {0xFF0000, 0xFF00, 0xFF})},
      {"width 0", Bmp(40, 0, 1, 24, 0, {}, {{}})},
      {"header past the file", hugeHeader},
      {"pixels past the file", farPixels},
      {"only the magic", {'B', 'M'}},
      {"half a JPEG", jpeg},
      {"a PNG is not a .tic picture", tools::EncodePng({1, 1, 6, 8, false, {}, {}, {}, {{1, 2, 3, 4}}})},
      {"unknown data", {'P', 'K', 3, 4, 0, 0}},
  };
  for (const Case& c : cases) ExpectLoadFails("broken.tic", tools::ScrambleWhole(c.plain), 1, c.name);
}

TEST_F(PictureLoadTest, JpegTicLoadsOpaqueCloseToItsColours) {
  G_Image source;
  ASSERT_EQ(source.Create(24, 16), 1);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 24; ++x) {
      uint8_t* p = source.Row(y) + 4 * x;
      // Smooth ramps that stay within a byte (at most 230 and 225) survive lossy compression with
      // small errors, which a sharp edge would not.
      p[0] = static_cast<uint8_t>(x * 10);
      p[1] = static_cast<uint8_t>(y * 15);
      p[2] = 128;
    }
  }
  for (const bool progressive : {false, true}) {
    Put("photo.tic", tools::ScrambleWhole(tools::EncodeJpeg(source, 95, progressive)));
    G_Image image;
    ASSERT_EQ(image.Load("photo.tic"), 1);
    // The size has to stop the test, since the loops below index both images by 24 x 16.
    ASSERT_EQ(image.Width(), 24);
    ASSERT_EQ(image.Height(), 16);
    EXPECT_EQ(image.AlphaMode(), kAlphaOpaque);
    int worst = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 24; ++x) {
        for (int c = 0; c < 3; ++c)
          worst = std::max(worst, std::abs(image.Row(y)[4 * x + c] - source.Row(y)[4 * x + c]));
      }
    }
    // JPEG is lossy, so the largest difference in any colour of any pixel is bounded rather than
    // required to be 0.
    EXPECT_LE(worst, 16) << (progressive ? "progressive" : "baseline");
  }
}

TEST_F(PictureLoadTest, GifTicShowsItsFirstFrameOnTheScreenBackground) {
  tools::GifSpec gif;
  gif.screenWidth = 4;
  gif.screenHeight = 3;
  gif.background = 2;
  gif.left = 1;
  gif.top = 1;
  gif.width = 2;
  gif.height = 2;
  gif.transparent = 3;
  gif.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
  gif.indices = {0, 1, 3, 0};
  // The second frame must leave no trace in the pixels.
  gif.secondFrame = true;
  const Bgra red{0, 0, 255, 255}, green{0, 255, 0, 255}, blue{255, 0, 0, 255};
  Put("anim.tic", tools::ScrambleWhole(tools::EncodeGif(gif)));
  G_Image image;
  ASSERT_EQ(image.Load("anim.tic"), 1);
  EXPECT_EQ(Pixels(image), (std::vector<Bgra>{blue, blue, blue, blue, blue, red, green, blue, blue, blue, red, blue}));
  EXPECT_EQ(image.AlphaMode(), kAlphaOpaque);

  tools::GifSpec interlaced;
  interlaced.screenWidth = 1;
  interlaced.screenHeight = 10;
  interlaced.width = 1;
  interlaced.height = 10;
  interlaced.interlaced = true;
  interlaced.palette = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7,
                        8, 8, 8, 9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  interlaced.indices = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  Put("lines.tic", tools::ScrambleWhole(tools::EncodeGif(interlaced)));
  ASSERT_EQ(image.Load("lines.tic"), 1);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(image.Row(y)[0], y);
}

// ---- .TIM ----

// A .TIM file made here from the layout alone, with the generator written
// out: seed bytes at 18/42/98/118, header stream, then the 4096-byte table.
Bytes HandMadeTim(uint32_t seed, int width, int height, const Bytes& plainRows) {
  // The key byte is bits 16 to 23 of the state after each step. From seed 0 the first state is
  // 2531011, or 0x269EC3, which gives 0x26.
  uint32_t state = seed;
  auto key = [&state] {
    state = state * 214013u + 2531011u;
    return static_cast<uint8_t>(state >> 16);
  };
  Bytes file(1024, 0x33);
  const uint8_t* s = reinterpret_cast<const uint8_t*>(&seed);
  // The seed bytes lie in the first 512 bytes, which are not scrambled, so a reader can fetch them
  // before it has any key.
  file[18] = s[0];
  file[42] = s[1];
  file[98] = s[2];
  file[118] = s[3];
  const int rowBytes = (width * 3 + 3) & ~3;
  std::memcpy(&file[584], &width, 4);
  std::memcpy(&file[668], &height, 4);
  std::memcpy(&file[698], &rowBytes, 4);
  // 18 bytes are the 17 characters and the terminating zero, which belongs to the magic.
  std::memcpy(&file[734], "TIM Data Ver 1.00", 18);
  // The order of the key draws is part of the format: the first 512 go to the second half of the
  // header and the next 4096 to the table. The fields must be in place before this, since it
  // scrambles them.
  for (int m = 512; m < 1024; ++m) file[m] = static_cast<uint8_t>(file[m] + key());
  uint8_t table[4096];
  for (uint8_t& t : table) t = key();
  for (size_t i = 0; i < plainRows.size(); ++i) file.push_back(static_cast<uint8_t>(plainRows[i] + table[i % 4096]));
  return file;
}

TEST_F(PictureLoadTest, TimWithAKnownSeedDecodesToItsPixels) {
  // 41 x 37: padded rows of 124 bytes, 4588 bytes, so the key table wraps.
  const int width = 41, height = 37, rowBytes = 124;
  // 41 pixels take 123 bytes, so one byte in each row keeps 0xEE; it would show in the pixels if
  // padding were read as colour.
  Bytes rows(static_cast<size_t>(rowBytes) * height, 0xEE);
  std::vector<Bgra> expected(static_cast<size_t>(width) * height);
  for (int k = 0; k < height; ++k) {  // stored row k is line height - 1 - k
    for (int x = 0; x < width; ++x) {
      const uint8_t b = static_cast<uint8_t>(x * 6), g = static_cast<uint8_t>(k * 7), r = static_cast<uint8_t>(x ^ k);
      rows[k * rowBytes + 3 * x] = b;
      rows[k * rowBytes + 3 * x + 1] = g;
      rows[k * rowBytes + 3 * x + 2] = r;
      expected[static_cast<size_t>(height - 1 - k) * width + x] = {b, g, r, 255};
    }
  }
  // The second seed has four different bytes, so picking them up in the wrong order gives a wrong
  // key stream.
  for (const uint32_t seed : {0u, 0x89ABCDEFu}) {
    Put("bg/known.TIM", HandMadeTim(seed, width, height, rows));
    G_Image image;
    ASSERT_EQ(image.Load("bg\\known.TIM"), 1) << seed;
    EXPECT_EQ(Pixels(image), expected) << seed;
    EXPECT_EQ(image.AlphaMode(), kAlphaOpaque);
  }
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(PictureLoadTest, BrokenTimFilesAreReportedLikeUnreadableOnes) {
  G_Image picture;
  ASSERT_EQ(picture.Create(10, 6), 1);
  auto tim = [&picture](tools::TimOptions options) {
    options.seed = 1234;
    return tools::MakeTim(picture, options);
  };
  // Reseeding makes each call independent of the others, so calls can be nested to change two
  // fields. The key for header byte m is draw m - 512, so the width at 584 uses key[72] to
  // key[75].
  auto withHeader = [](Bytes file, size_t offset, int32_t plain) {
    // Re-scramble one header field of a file written with seed 1234.
    TimSeed(1234);
    uint8_t key[512];
    for (uint8_t& k : key) k = static_cast<uint8_t>(TimRand());
    for (int i = 0; i < 4; ++i) {
      file[offset + i] = static_cast<uint8_t>(static_cast<uint8_t>(plain >> (8 * i)) + key[offset + i - 512]);
    }
    return file;
  };
  const Bytes good = tim({});
  tools::TimOptions truncated, badRowBytes, shortRowBytes;
  // A row of 10 pixels is 30 bytes, padded to 32. This leaves five of the six rows; the two sizes
  // below are one step above 32 and the unpadded 30.
  truncated.bodyBytes = 32 * 5;
  badRowBytes.rowBytes = 36;
  shortRowBytes.rowBytes = 30;
  struct Case {
    const char* name;
    Bytes file;
  };
  // The product case is 0x7FFFFFFF * 32 = 0xFFFFFFFE0, which needs 36 bits. The oversized case has
  // row bytes that fit its width, 100000 * 3 = 300000, so the size itself is what must be refused.
  const Case cases[] = {
      {"truncated body", tim(truncated)},
      {"row bytes too large", tim(badRowBytes)},
      {"row bytes unpadded", tim(shortRowBytes)},
      {"width 0", withHeader(good, 584, 0)},
      {"negative height", withHeader(good, 668, -6)},
      {"height x row bytes past 32 bits", withHeader(withHeader(good, 668, 0x7FFFFFFF), 698, 32)},
      {"oversized", withHeader(withHeader(good, 584, 100000), 698, 300000)},
      {"header cut short", Bytes(good.begin(), good.begin() + 700)},
  };
  for (const Case& c : cases) ExpectLoadFails("bad.TIM", c.file, 2, c.name);
}

TEST_F(PictureLoadTest, ATimOfAnotherVersionAsksWhetherToStop) {
  G_Image picture;
  ASSERT_EQ(picture.Create(3, 2), 1);
  tools::TimOptions options;
  options.wrongMagic = true;
  Put("old.TIM", tools::MakeTim(picture, options));
  const std::string question = "ファイル[" + FullPath("old.TIM") + "]は\nバージョンが違うかTIM形式ではありません。";

  // No: the game goes on to the load error, which ends it.
  G_Image image;
  // The answer has to be queued before Load, which shows the question while it runs.
  h::QueueBoxAnswer(plat::kIdNo);
  EXPECT_EQ(image.Load("old.TIM"), 0);
  ASSERT_EQ(h::Boxes().size(), 2u);
  EXPECT_EQ(h::Boxes()[0].text, question);
  EXPECT_EQ(h::Boxes()[0].caption, "中断しますか?");
  // The low four bits of the flags hold the set of buttons.
  EXPECT_EQ(h::Boxes()[0].flags & 0xF, plat::kBoxYesNo);
  EXPECT_EQ(h::Boxes()[1].caption, "FILE LOAD ERROR");
  EXPECT_EQ(g_quitRequest, 1);

  // Yes: the game ends at once, without the second box.
  h::Reset();
  g_quitRequest = 0;
  h::QueueBoxAnswer(plat::kIdYes);
  EXPECT_EQ(image.Load("old.TIM"), 0);
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "中断しますか?");
  EXPECT_EQ(g_quitRequest, 1);
  EXPECT_EQ(image.Bits(), nullptr);
}

TEST_F(PictureLoadTest, TheMagicMustEndWithItsZeroByte) {
  G_Image picture;
  ASSERT_EQ(picture.Create(2, 2), 1);
  Bytes file = tools::MakeTim(picture);  // seed 0
  TimSeed(0);
  // Skips the 239 draws for bytes 512 to 750, so the next one is the key for byte 751, where the
  // magic has its zero.
  for (int m = 512; m < 734 + 17; ++m) TimRand();
  file[734 + 17] = static_cast<uint8_t>(' ' + (TimRand() & 0xFF));  // "TIM Data Ver 1.00 "
  Put("space.TIM", file);
  G_Image image;
  EXPECT_EQ(image.Load("space.TIM"), 0);
  // The first box must be the version question, which shows that the header was rejected at the
  // magic and not later.
  ASSERT_FALSE(h::Boxes().empty());
  EXPECT_EQ(h::Boxes()[0].caption, "中断しますか?");
}

}  // namespace
