// mirefall-text, run as a user runs it: the PNG it writes and its failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/process.h"
#include "png_io.h"

namespace {

std::string Tool() { return std::string(std::getenv("MIREFALL_BUILD_DIR")) + "/tools/mirefall-text"; }

int RunTool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {Tool()};
  argv.insert(argv.end(), args.begin(), args.end());
  return plat::RunProcessAndWait(Tool(), argv);
}

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class TextToolTest : public ::testing::Test {
 protected:
  std::string Out(const char* name) { return ::testing::TempDir() + "text_tool_" + name + ".png"; }
};

// "あA" at size 24 with the default margins of 12: a 60 x 48 picture, white
// text on opaque black inside the two cells only; the same text given as
// Shift-JIS bytes gives the same picture.
TEST_F(TextToolTest, WritesTheTextOnTheGrid) {
  const std::string utf8 = Out("utf8"), sjis = Out("sjis");
  ASSERT_EQ(RunTool({Utf8(u8"あA"), utf8}), 0);
  ASSERT_EQ(RunTool({"--sjis", "あA", sjis}), 0);  // a CP932 literal in this program
  tools::RgbaImage picture, fromSjis;
  ASSERT_TRUE(tools::ReadPng(utf8, &picture));
  ASSERT_TRUE(tools::ReadPng(sjis, &fromSjis));
  EXPECT_EQ(picture.pixels, fromSjis.pixels);
  ASSERT_EQ(picture.width, 60);
  ASSERT_EQ(picture.height, 48);
  int inked = 0, stray = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
      EXPECT_EQ(p[3], 255);
      if (p[0] == 0) continue;
      const bool inCells = x >= 12 && x < 48 && y >= 12 && y < 36;
      (inCells ? inked : stray) += 1;
    }
  }
  EXPECT_GT(inked, 40);
  EXPECT_EQ(stray, 0);
}

TEST_F(TextToolTest, TakesColourSizeAndPlace) {
  const std::string out = Out("colour");
  ASSERT_EQ(RunTool({"--size", "32", "--color", "ff0000", "--background", "0000ff", "--width", "40", "--height",
                     "40", "--x", "4", "--y", "4", Utf8(u8"漢"), out}),
            0);
  tools::RgbaImage picture;
  ASSERT_TRUE(tools::ReadPng(out, &picture));
  ASSERT_EQ(picture.width, 40);
  ASSERT_EQ(picture.height, 40);
  int red = 0;
  for (size_t i = 0; i < picture.pixels.size(); i += 4) {
    EXPECT_EQ(picture.pixels[i + 1], 0);  // red blended over blue has no green
    red += picture.pixels[i] > 200 && picture.pixels[i + 2] < 60;
  }
  EXPECT_GT(red, 20);
}

TEST_F(TextToolTest, FailsOnBadArgumentsAndOnAFontWithoutJapanese) {
  const std::string out = Out("failed");
  std::remove(out.c_str());
  EXPECT_EQ(RunTool({"--size", "0", "A", out}), 2);
  EXPECT_EQ(RunTool({"--color", "red", "A", out}), 2);
  EXPECT_EQ(RunTool({"A"}), 2);
  ASSERT_EQ(setenv("MIREFALL_FONT", "DejaVu Sans", 1), 0);
  EXPECT_EQ(RunTool({"A", out}), 1);
  unsetenv("MIREFALL_FONT");
  tools::RgbaImage none;
  EXPECT_FALSE(tools::ReadPng(out, &none));
}

}  // namespace
