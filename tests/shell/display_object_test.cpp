// The display object on a headless window: placement, the mode-change test,
// bounds, surfaces and palettes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/G_Display.h"
#include "platform/display_mode.h"
#include "platform/headless.h"
#include "resources/Resources.h"
#include "support/temp_dir.h"

namespace {

namespace h = plat::headless;

// Gives each test a freshly reset headless platform, one window and a display on which nothing has
// been created yet. Tests that need a working display call createWindowed themselves, which leaves
// the state before the create open to testing too.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::Reset();
    plat::WindowDesc desc;
    desc.width = 808;
    desc.height = 631;
    window = plat::CreateMainWindow(desc);
  }
  void TearDown() override { h::Reset(); }

  // A .bmp file: the 14-byte file header, an info header of infoSize bytes
  // (at least 40 are written), then the colour table (entry i: B=i, G=2i, R=3i, 9).
  std::string WriteBmp(const char* name, uint32_t infoSize, int bits, uint32_t used, size_t tableBytes = 1024) {
    // Sized for a 40-byte info header whatever infoSize claims, so a size of 108 is only a claim
    // in the header. With the default table the file has 14 + 40 + 1024 = 1078 bytes.
    std::string bytes(14 + 40 + tableBytes, '\0');
    bytes[0] = 'B', bytes[1] = 'M';
    // Writes little-endian, as the BMP format stores its numbers, whatever the byte order of the
    // host.
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    put32(14, infoSize);
    // The bit count is a 16-bit field at offset 28; its low byte is enough for the depths used
    // here, and the high byte stays zero.
    bytes[14 + 14] = static_cast<char>(bits);
    put32(14 + 32, used);
    // Writes whole entries only: a table of 1000 bytes gets 250. The colour values wrap at 256, so
    // entry 100 has a red of 300 - 256 = 44.
    for (size_t i = 0; i * 4 + 3 < tableBytes; ++i) {
      bytes[54 + 4 * i] = static_cast<char>(i), bytes[55 + 4 * i] = static_cast<char>(2 * i);
      bytes[56 + 4 * i] = static_cast<char>(3 * i), bytes[57 + 4 * i] = 9;
    }
    return dir.Make(name, bytes);
  }

  testing_support::TempDir dir;
  plat::Window* window = nullptr;
  G_Display display;
};

TEST_F(DisplayTest, NothingWorksBeforeTheCreate) {
  G_Surface* surface = reinterpret_cast<G_Surface*>(1);
  EXPECT_EQ(display.createSurface(&surface, 8, 8), kDisplayNoObject);
  EXPECT_EQ(display.testCooperativeLevel(), kDisplayNoObject);
  std::shared_ptr<const G_Palette> palette;
  // The bitmap exists, as a later test shows, yet without a created display the answer is an
  // invalid argument and not the missing object that the other calls report.
  EXPECT_EQ(display.paletteFromBitmap(&palette, "#107"), kDisplayInvalidArgument);
  EXPECT_EQ(display.setPalette(palette), kDisplayNoObject);
  EXPECT_EQ(display.createWindowed(nullptr, 800, 600), kDisplayFailed);
}

TEST_F(DisplayTest, SurfacesNeedAnOutPointerAndASize) {
  ASSERT_EQ(display.createWindowed(window, 800, 600), kDisplayOk);
  EXPECT_EQ(display.createSurface(nullptr, 8, 8), kDisplayInvalidArgument);
  // Starts as a junk address that is never followed, so the null check below proves that the
  // failed call cleared it.
  G_Surface* surface = reinterpret_cast<G_Surface*>(1);
  EXPECT_EQ(display.createSurface(&surface, 0, 600), kDisplayInvalidArgument);
  EXPECT_EQ(surface, nullptr);
  ASSERT_EQ(display.createSurface(&surface, 800, 600), kDisplayOk);
  // The caller owns the surface it is handed; the unique_ptr deletes it at the end of the test.
  std::unique_ptr<G_Surface> owned(surface);
  EXPECT_EQ(owned->width(), 800);
  EXPECT_EQ(owned->height(), 600);
}

TEST_F(DisplayTest, TheCreatePutsTheWindowBackOntoTheWorkArea) {
  // One coordinate off the left or top sends both to the corner: (-30, 100) becomes (0, 0), not
  // (0, 100).
  const struct {
    int x, y;
    int expectX, expectY;
  } cases[] = {
      {-30, 100, 0, 0},      // off the left edge: to the corner
      {50, -10, 0, 0},       // above the top
      {1800, 900, 1800, 900},  // off the right and bottom: left there
      {100, 60, 100, 60},
  };
  for (const auto& c : cases) {
    plat::MoveWindow(window, c.x, c.y, 808, 631);
    // Set anew for each case, so the check below shows that the create itself takes the window out
    // of the topmost state. The size must come through unchanged.
    plat::SetWindowTopmost(window, true);
    ASSERT_EQ(display.createWindowed(window, 800, 600), kDisplayOk);
    const plat::Rect r = plat::GetWindowRect(window);
    EXPECT_EQ(r.left, c.expectX) << c.x << "," << c.y;
    EXPECT_EQ(r.top, c.expectY) << c.x << "," << c.y;
    EXPECT_EQ(r.right - r.left, 808);
    EXPECT_FALSE(h::IsTopmost(window));
  }
}

TEST_F(DisplayTest, AModeChangeIsReportedOnce) {
  ASSERT_EQ(display.createWindowed(window, 800, 600), kDisplayOk);
  EXPECT_EQ(display.testCooperativeLevel(), kDisplayOk);
  // The mode changes behind the display's back. The first test call after it reports the
  // difference and accepts the new mode, so the second is satisfied; going back to the desktop's
  // mode counts as a change of its own.
  ASSERT_TRUE(plat::display::ChangeMode({800, 600, 32}));
  EXPECT_EQ(display.testCooperativeLevel(), kDisplayWrongMode);
  EXPECT_EQ(display.testCooperativeLevel(), kDisplayOk);
  plat::display::RestoreMode();
  EXPECT_EQ(display.testCooperativeLevel(), kDisplayWrongMode);
  plat::display::RestoreMode();  // already the desktop's: no change
  EXPECT_EQ(display.testCooperativeLevel(), kDisplayOk);
}

TEST_F(DisplayTest, BoundsFollowTheWindow) {
  ASSERT_EQ(display.createWindowed(window, 800, 600), kDisplayOk);
  plat::MoveWindow(window, 300, 200, 808, 631);
  // Moving the window does not go through the display, so the bounds are refreshed by hand. They
  // are the client area in screen coordinates: the window's corner plus border and caption, then
  // 800x600.
  display.updateBounds();
  const plat::FrameMetrics m = plat::GetFrameMetrics();
  EXPECT_EQ(display.bounds().left, 300 + m.frameX);
  EXPECT_EQ(display.bounds().top, 200 + m.frameY + m.caption);
  EXPECT_EQ(display.bounds().right, 300 + m.frameX + 800);
  EXPECT_EQ(display.bounds().bottom, 200 + m.frameY + m.caption + 600);
}

TEST_F(DisplayTest, ThePaletteOfBitmap107) {
  ASSERT_EQ(display.createWindowed(window, 800, 600), kDisplayOk);
  std::shared_ptr<const G_Palette> palette;
  ASSERT_EQ(display.paletteFromBitmap(&palette, "#107"), kDisplayOk);
  size_t size = 0;
  // The resource begins at the info header, without the 14-byte file header, which is why the bit
  // count is at 14 and the colour table at 40.
  const uint8_t* bitmap = FindBitmap("#107", &size);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap[14], 8) << "8 bits a pixel";
  for (int i = 0; i < 145; ++i) {
    // Table entries are stored blue, green, red, so red is byte 2.
    const uint8_t* e = bitmap + 40 + 4 * i;
    EXPECT_EQ(palette->entries[i].red, e[2]) << i;
    EXPECT_EQ(palette->entries[i].blue, e[0]) << i;
  }
  // The bitmap supplies 145 colours, 0 to 144; the entry after them has to be black.
  EXPECT_EQ(palette->entries[145].red + palette->entries[145].green + palette->entries[145].blue, 0);
  EXPECT_EQ(display.setPalette(palette), kDisplayOk);
  // The front surface hands back the very palette object that was set, not an equal copy.
  EXPECT_EQ(display.getFront()->palette(), palette);
}

TEST_F(DisplayTest, PalettesFromBitmapFiles) {
  ASSERT_EQ(display.createWindowed(window, 800, 600), kDisplayOk);
  struct Case {
    const char* label;
    uint32_t infoSize;
    int bits;
    uint32_t used;
    int colours;  // entries filled from the file
  };
  // A count of 0 means as many colours as the depth allows: 16 for 4 bits, 256 for 8. An
  // unfamiliar header size still succeeds but fills nothing. The last count times 4 bytes is 2^32,
  // which is 0 in 32 bits, so it has to be limited to 256 before any size is worked out from it.
  const Case cases[] = {
      {"all 256 of 8 bits", 40, 8, 0, 256},
      {"the colours used", 40, 8, 16, 16},
      {"4 bits", 40, 4, 0, 16},
      {"24 bits: no table", 40, 24, 0, 0},
      {"another header size", 108, 8, 0, 0},
      {"a count past the palette", 40, 8, 0x40000000, 256},
  };
  for (const Case& c : cases) {
    const std::string path = WriteBmp("p.bmp", c.infoSize, c.bits, c.used);
    std::shared_ptr<const G_Palette> palette;
    ASSERT_EQ(display.paletteFromBitmap(&palette, path.c_str()), kDisplayOk) << c.label;
    int filled = 0;
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& e = palette->entries[i];
      // The flags byte of 9 marks an entry as coming from the file. Entry 0 has no colour at all,
      // so without that mark it could not be told from an unfilled one.
      if (e.flags == 9 && e.red == static_cast<uint8_t>(3 * i) && e.blue == static_cast<uint8_t>(i)) ++filled;
      else EXPECT_EQ(e.red + e.green + e.blue + e.flags, 0) << c.label << " entry " << i;
    }
    EXPECT_EQ(filled, c.colours) << c.label;
  }
  std::shared_ptr<const G_Palette> palette;
  // The header asks for 256 colours, 1024 bytes, but the table stops after 1000. The load fails as
  // a whole and hands out no partly filled palette.
  const std::string shortFile = WriteBmp("short.bmp", 40, 8, 0, 1000);
  EXPECT_EQ(display.paletteFromBitmap(&palette, shortFile.c_str()), kDisplayFailed);
  EXPECT_EQ(palette, nullptr);
  EXPECT_EQ(display.paletteFromBitmap(&palette, (dir.path() + "/none.bmp").c_str()), kDisplayFailed);
  EXPECT_EQ(display.paletteFromBitmap(nullptr, "#107"), kDisplayInvalidArgument);
}

}  // namespace
