// The mirefall-harness program: a script in, frames and a log out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/harness.h"
#include "platform/process.h"
#include "png_io.h"
#include "records_datafolder.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadHostFile;
using testing_support::TempDir;

std::string HarnessPath() { return std::string(std::getenv("MIREFALL_BUILD_DIR")) + "/tests/mirefall-harness"; }

TEST(HarnessCli, WritesFramesAndTheLog) {
  TempDir dir;
  const std::string data = dir.MakeDir("game");
  std::string error;
  ASSERT_TRUE(recordtools::WriteMinimalDataFolder(data, &error)) << error;
  const std::string shots = dir.MakeDir("shots");
  const std::string script = dir.Make("input.txt",
                                      "# a comment\n"
                                      "2 cursor 10 20\n"
                                      "3 click 400 300   # and another\n"
                                      "4 shot four.png\n");
  const std::string log = dir.path() + "/log.txt";
  // The argument list begins with the program's own path because it fills the place of argv[0].
  ASSERT_EQ(plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--data", data, "--ticks", "6", "--script", script,
                                                    "--shots", shots, "--shot-every", "5", "--log", log,
                                                    "--sound", dir.path() + "/run.wav"}),
            0);
  tools::RgbaImage image;
  ASSERT_TRUE(tools::ReadPng(shots + "/four.png", &image));
  EXPECT_EQ(image.width, 800);
  EXPECT_EQ(image.height, 600);
  size_t seeThrough = 0;
  // Starts at the first pixel's alpha byte and moves four bytes at a time, so only alpha values
  // are compared with 255.
  for (size_t i = 3; i < image.pixels.size(); i += 4) seeThrough += image.pixels[i] != 255;
  EXPECT_EQ(seeThrough, 0u) << "a shot is opaque, as the window shows it";
  EXPECT_TRUE(tools::ReadPng(shots + "/frame000005.png", &image));
  EXPECT_NE(ReadHostFile(log).find("running tick 6"), std::string::npos) << ReadHostFile(log);
  // A 44-byte WAV header, then 6 steps of 441 frames with 4 bytes each: 44 + 10584 = 10628 bytes.
  EXPECT_EQ(ReadHostFile(dir.path() + "/run.wav").size(), 44u + 6 * 441 * 4) << "10 ms of stereo s16 per step";
}

TEST(HarnessCli, TheGameKeepsItsSoundOnlyWhenAsked) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(recordtools::WriteMinimalDataFolder(dir.path(), &error)) << error;
  for (const bool keep : {false, true}) {
    harness::Game game(dir.path());
    ASSERT_TRUE(game.Started());
    // Set before the first step, so that all five steps fall under the same setting.
    game.keepSound = keep;
    game.Run(5);
    // Sound() is measured in samples, not bytes, so the factor is 2 channels where the file above
    // has 4 bytes a frame: 5 * 441 * 2 = 4410.
    EXPECT_EQ(game.Sound().size(), keep ? 5u * 441 * 2 : 0u) << keep;
  }
}

TEST(HarnessCli, RejectsABadScriptLine) {
  TempDir dir;
  const std::string script = dir.Make("bad.txt", "1 click 10\n");
  // The click lacks its y. Exit code 2 stands for input turned down, here and for absent options,
  // while a run that stops on an error gives 1.
  EXPECT_EQ(plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--data", dir.path(), "--script", script}), 2);
  EXPECT_EQ(plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--ticks", "3"}), 2) << "no data folder";
}

// Buttons pressed by id: quit and yes end the game; an id the open panel
// lacks stops the run with the panel's ids in the message.
TEST(HarnessCli, PressesButtonsByTheirIds) {
  TempDir dir;
  const std::string data = dir.MakeDir("game");
  std::string error;
  ASSERT_TRUE(recordtools::WriteMinimalDataFolder(data, &error)) << error;
  // 10004 is the title's quit button and 10000 the yes of the panel it opens. The presses are ten
  // steps apart so that the second finds that panel open.
  const std::string quit = dir.Make("quit.txt", "20 button 10004\n30 button 10000\n");
  const std::string log = dir.path() + "/log.txt";
  ASSERT_EQ(plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--data", data, "--ticks", "100", "--script", quit,
                                                    "--log", log}),
            0);
  // Exit code 0 alone would also fit a run that used up its 100 ticks, so the log must show that
  // the game itself ended.
  EXPECT_NE(ReadHostFile(log).find("exit 0 tick"), std::string::npos) << ReadHostFile(log);

  const std::string missing = dir.Make("missing.txt", "20 button 10042\n");
  // This script is well formed, and only the open panel at step 20 can show that the id is wrong;
  // hence 1 and a logged step.
  EXPECT_EQ(plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--data", data, "--ticks", "100", "--script",
                                                    missing, "--log", log}),
            1);
  const std::string text = ReadHostFile(log);
  EXPECT_NE(text.find("error step 20: the panel of game state 5 has no button 10042 (its buttons: 10000 10001 10002 "
                      "10003 10004)"),
            std::string::npos)
      << text;
  // An id that is not a number already fails when the script is parsed, hence 2.
  const std::string bad = dir.Make("bad.txt", "20 button ten\n");
  EXPECT_EQ(plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--data", data, "--script", bad}), 2);
}

}  // namespace
