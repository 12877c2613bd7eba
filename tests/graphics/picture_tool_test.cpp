// mirefall-picture, run as the sample game's build runs it: encode, encode
// into .TIM, decode, and its failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "graphics/pixels/G_Image.h"
#include "picture_png_writer.h"
#include "picture_writer.h"
#include "platform/headless.h"
#include "platform/process.h"
#include "png_io.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// MIREFALL_BUILD_DIR must be set in the environment before these tests run.
std::string Tool() { return std::string(std::getenv("MIREFALL_BUILD_DIR")) + "/tools/mirefall-picture"; }

// Runs the tool with its own path as the first argument and returns the exit code, which the tests
// compare with 0, 1 or 2.
int RunTool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {Tool()};
  argv.insert(argv.end(), args.begin(), args.end());
  return plat::RunProcessAndWait(Tool(), argv);
}

class PictureToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    // The game's base directory is the directory the tool writes into, so a picture written
    // through Path can be loaded by its bare name.
    std::strcpy(g_baseDir, (m_dir.path() + "/").c_str());
  }
  // Returns the path of the new file, ready to be passed to the tool.
  std::string Put(const std::string& name, const Bytes& bytes) {
    return m_dir.Make(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string Path(const std::string& name) { return m_dir.path() + "/" + name; }

  testing_support::TempDir m_dir;
};

// A 6 x 4 RGBA picture with every kind of alpha, as a PNG.
tools::PngSpec Sample() {
  tools::PngSpec spec;
  spec.width = 6;
  spec.height = 4;
  for (int y = 0; y < 4; ++y) {
    spec.rows.emplace_back();
    for (int x = 0; x < 6; ++x) {
      // Column 0 is transparent, column 1 is half transparent and the rest are opaque, so the .tig
      // made from this is blended.
      const uint8_t a = x == 0 ? 0 : (x == 1 ? 128 : 255);
      spec.rows.back().insert(spec.rows.back().end(),
                              {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(60 * y), 7, a});
    }
  }
  return spec;
}

// Checks each encoded file twice: as the game loads it, and as the tool's own decoder turns it
// back into a PNG. Both must agree with the source, so an error shared by the tool's two
// directions is still caught.
TEST_F(PictureToolTest, EncodedPicturesLoadInTheGameAndDecodeBack) {
  const tools::PngSpec spec = Sample();
  const std::string png = Put("in.png", tools::EncodePng(spec));
  ASSERT_EQ(RunTool({"encode", png, Path("a.tig")}), 0);
  ASSERT_EQ(RunTool({"encode", png, Path("b.tic")}), 0);
  ASSERT_EQ(RunTool({"encode-tim", png, Path("c.TIM"), "--seed", "0xC0FFEE"}), 0);

  struct Case {
    const char* name;
    int mode;
    bool keepsAlpha;
  };
  // Only .tig keeps the alpha; the other two kinds come back with 255 everywhere.
  for (const Case& c :
       {Case{"a.tig", kAlphaBlended, true}, Case{"b.tic", kAlphaOpaque, false}, Case{"c.TIM", kAlphaOpaque, false}}) {
    G_Image image;
    ASSERT_EQ(image.Load(c.name), 1) << c.name;
    EXPECT_EQ(image.AlphaMode(), c.mode) << c.name;
    ASSERT_EQ(RunTool({"decode", Path(c.name), Path(std::string(c.name) + ".png")}), 0) << c.name;
    tools::RgbaImage back;
    ASSERT_TRUE(tools::ReadPng(Path(std::string(c.name) + ".png"), &back)) << c.name;
    // The size stops the test because the loops index the decoded pixels by 6 x 4.
    ASSERT_EQ(back.width, 6);
    ASSERT_EQ(back.height, 4);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        const uint8_t* want = &spec.rows[y][4 * x];
        const uint8_t* got = &back.pixels[(y * 6 + x) * 4];
        const uint8_t* game = image.Row(y) + 4 * x;
        // The colours must match exactly, also in column 0, where alpha 0 would hide a change from
        // the eye. The decoded PNG has red first and the game's line has blue first, hence the
        // crossed indices below.
        EXPECT_TRUE(got[0] == want[0] && got[1] == want[1] && got[2] == want[2]) << c.name << " " << x << "," << y;
        EXPECT_EQ(got[3], c.keepsAlpha ? want[3] : 255) << c.name;
        EXPECT_TRUE(game[2] == want[0] && game[1] == want[1] && game[0] == want[2]) << c.name;
      }
    }
  }
  EXPECT_TRUE(plat::headless::Boxes().empty());
}

TEST_F(PictureToolTest, BmpJpegAndGifAreStoredAsTheyAre) {
  G_Image picture;
  ASSERT_EQ(picture.Create(3, 2), 1);
  const Bytes bmp = tools::MakeBmp24(picture);
  ASSERT_EQ(RunTool({"encode", Put("in.bmp", bmp), Path("d.tic")}), 0);
  const std::string stored = testing_support::ReadHostFile(Path("d.tic"));
  // The stored file must be the scrambled input byte for byte, so any re-encoding of the BMP would
  // fail here.
  const Bytes expected = tools::ScrambleWhole(bmp);
  EXPECT_EQ(stored, std::string(expected.begin(), expected.end()));
}

TEST_F(PictureToolTest, BadInputsAndArgumentsFail) {
  const std::string png = Put("in.png", tools::EncodePng(Sample()));
  // Five bytes that are neither a PNG nor a scrambled picture, used as input for both encode and
  // decode.
  const std::string junk = Put("junk.tig", {1, 2, 3, 4, 5});
  G_Image picture;
  ASSERT_EQ(picture.Create(2, 2), 1);
  tools::TimOptions old;
  old.wrongMagic = true;
  const std::string oldTim = Put("old.TIM", tools::MakeTim(picture, old));
  struct Case {
    std::vector<std::string> args;
    int exit;
  };
  // Exit code 1 stands for files that cannot be read or converted and 2 for wrong arguments. The
  // seed must fit in 32 bits without a sign: 0x100000000 is the first value too large. The last
  // two cases are a missing output path and an unknown command.
  const Case cases[] = {
      {{"encode", png, Path("out.png")}, 1},   // not a kind the game reads
      {{"encode", junk, Path("out.tig")}, 1},  // not a PNG
      {{"encode", Path("none.png"), Path("x.tig")}, 1},
      {{"decode", junk, Path("out.png")}, 1},
      {{"decode", oldTim, Path("out.png")}, 1},
      {{"decode", png, Path("out.png")}, 1},
      {{"encode-tim", png, Path("x.TIM"), "--seed", "-1"}, 2},
      {{"encode-tim", png, Path("x.TIM"), "--seed", "0x100000000"}, 2},
      {{"encode", png}, 2},
      {{"resize", png, png}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(RunTool(c.args), c.exit) << c.args[0] << " " << c.args.back();
}

}  // namespace
