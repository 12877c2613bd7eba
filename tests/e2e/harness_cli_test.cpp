// The mirefall-harness program: a script in, frames and a log out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/process.h"
#include "png_io.h"
#include "records_datafolder.h"
#include "scenario_asm.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadHostFile;
using testing_support::TempDir;

// Starts the built harness program as a child process and judges the run by its exit code, log,
// PNG frames and WAV file, with inputs and outputs kept in a temporary folder per test.
// HarnessPath needs MIREFALL_BUILD_DIR in the environment. One test drives harness::Game in its
// own process instead, to reach a setting on the object. The expected exit codes form a contract:
// 0 for a completed run, 1 for a script step that fails while running, 2 for arguments, a script
// or a shots folder that cannot be used.
std::string HarnessPath() { return std::string(std::getenv("MIREFALL_BUILD_DIR")) + "/tests/mirefall-harness"; }

TEST(HarnessCli, WritesFramesAndTheLog) {
  TempDir dir;
  const std::string data = dir.MakeDir("game");
  std::string error;
  ASSERT_TRUE(recordtools::WriteMinimalDataFolder(data, &error)) << error;
  const std::string shots = dir.MakeDir("shots");
  // A script line is a step number, a command and its arguments; a # starts a comment, alone on a
  // line or after a command.
  const std::string script = dir.Make("input.txt",
                                      "# a comment\n"
                                      "2 cursor 10 20\n"
                                      "3 click 400 300   # and another\n"
                                      "4 shot four.png\n");
  const std::string log = dir.path() + "/log.txt";
  // The path appears twice because the argument list includes the program's own name as its first
  // entry.
  ASSERT_EQ(plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--data", data, "--ticks", "6", "--script", script,
                                                    "--shots", shots, "--shot-every", "5", "--log", log,
                                                    "--sound", dir.path() + "/run.wav"}),
            0);
  tools::RgbaImage image;
  ASSERT_TRUE(tools::ReadPng(shots + "/four.png", &image));
  EXPECT_EQ(image.width, 800);
  EXPECT_EQ(image.height, 600);
  size_t seeThrough = 0;
  // Pixels are four bytes with alpha last, so the loop visits bytes 3, 7, 11 and so on, adding 1
  // for each that is not 255.
  for (size_t i = 3; i < image.pixels.size(); i += 4) seeThrough += image.pixels[i] != 255;
  EXPECT_EQ(seeThrough, 0u) << "a shot is opaque, as the window shows it";
  // Frame numbers start at 0, so six ticks give 0 to 5 and a shot every 5 reaches the last one.
  EXPECT_TRUE(tools::ReadPng(shots + "/frame000005.png", &image));
  EXPECT_NE(ReadHostFile(log).find("running tick 6"), std::string::npos) << ReadHostFile(log);
  // A 44-byte WAV header, then 441 sample pairs of 4 bytes per step: 44 + 6 * 1764 = 10628 bytes.
  EXPECT_EQ(ReadHostFile(dir.path() + "/run.wav").size(), 44u + 6 * 441 * 4) << "10 ms of stereo s16 per step";
}

TEST(HarnessCli, MakesTheShotsFolderAndFailsOnAShotItCannotWrite) {
  TempDir dir;
  const std::string data = dir.MakeDir("game");
  std::string error;
  ASSERT_TRUE(recordtools::WriteMinimalDataFolder(data, &error)) << error;
  // Neither new nor shots exists yet, so the harness has to make two levels.
  const std::string shots = dir.path() + "/new/shots";
  const std::string log = dir.path() + "/log.txt";
  auto run = [&](const std::string& folder, const std::string& script) {
    return plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--data", data, "--ticks", "4", "--script",
                                                   dir.Make("input.txt", script), "--shots", folder, "--log", log});
  };
  ASSERT_EQ(run(shots, "2 shot two.png\n"), 0) << ReadHostFile(log);
  tools::RgbaImage image;
  EXPECT_TRUE(tools::ReadPng(shots + "/two.png", &image)) << "the folder is made";

  // The shots folder now exists, but a subfolder named in the script is not made for it, so the
  // step fails.
  EXPECT_EQ(run(shots, "2 shot missing/two.png\n"), 1);
  EXPECT_NE(ReadHostFile(log).find("error step 2: cannot write the shot " + shots + "/missing/two.png"),
            std::string::npos)
      << ReadHostFile(log);
  // Make puts a plain file at this path, where no folder can then be created.
  EXPECT_EQ(run(dir.Make("a-file"), "2 shot two.png\n"), 2) << "a shots folder that cannot be made";
}

// One script run twice gives the same frames, tick for tick, though the game
// seeds its random numbers from the clock; another seed gives another run.
TEST(HarnessCli, RunsTheSameTickForTickWithItsSeed) {
  TempDir dir;
  const std::string data = dir.MakeDir("game");
  std::string error;
  ASSERT_TRUE(recordtools::WriteMinimalDataFolder(data, &error)) << error;
  // The story fills the page with a colour of three random numbers.
  ASSERT_TRUE(scenariotools::AssembleToFiles("#SwRand 10 256\n#SwRand 11 256\n#SwRand 12 256\n"
                                             "#GrFill $10 $11 $12\n#Flip\n#TalkStart \"\" \"colour\"\n#TalkEnd\n",
                                             data + "/story", &error))
      << error;
  const std::string script = dir.Make("input.txt", "20 button 10000\n");
  constexpr int kTicks = 70;
  // Runs the harness into a folder of its own and returns the bytes of each tick's PNG; separate
  // folders keep one run's frames from standing in for another's.
  auto frames = [&](const std::string& name, std::vector<std::string> extra) {
    const std::string shots = dir.path() + "/" + name;
    std::vector<std::string> args{HarnessPath(), "--data", data,         "--ticks",      std::to_string(kTicks),
                                  "--script",    script, "--shots", shots, "--shot-every", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(plat::RunProcessAndWait(HarnessPath(), args), 0);
    std::vector<std::string> out;
    for (int tick = 0; tick < kTicks; ++tick) {
      char frame[32];
      std::snprintf(frame, sizeof frame, "/frame%06d.png", tick);
      out.push_back(ReadHostFile(shots + frame));
    }
    return out;
  };
  const std::time_t started = std::time(nullptr);
  const std::vector<std::string> first = frames("first", {});
  // The clock's seed changes every second: the second run starts in another.
  while (std::time(nullptr) == started) ::usleep(20000);
  const std::vector<std::string> second = frames("second", {});
  for (int tick = 0; tick < kTicks; ++tick) {
    // Two missing frames would compare equal, so each must first be shown to hold data.
    EXPECT_FALSE(first[tick].empty()) << tick;
    // Compared inside EXPECT_TRUE so that a failure does not print whole PNG files.
    EXPECT_TRUE(first[tick] == second[tick]) << "frame " << tick << " differs";
  }
  // The last frame is compared because the colour appears only after the button press at step 20.
  EXPECT_TRUE(frames("other", {"--seed", "2"}).back() != first.back()) << "another seed, another colour";
}

TEST(HarnessCli, TheGameKeepsItsSoundOnlyWhenAsked) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(recordtools::WriteMinimalDataFolder(dir.path(), &error)) << error;
  for (const bool keep : {false, true}) {
    // A new game for each pass, so no sound carries over from the other setting.
    harness::Game game(dir.path());
    ASSERT_TRUE(game.Started());
    game.keepSound = keep;
    game.Run(5);
    // Counts 16-bit samples, not bytes: 5 steps of 441 stereo pairs make 4410.
    EXPECT_EQ(game.Sound().size(), keep ? 5u * 441 * 2 : 0u) << keep;
  }
}

TEST(HarnessCli, RejectsABadScriptLine) {
  TempDir dir;
  // A click needs both x and y; this one has only x.
  const std::string script = dir.Make("bad.txt", "1 click 10\n");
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
  // Button 10004 asks to quit and 10000, ten steps later, answers yes. Ids belong to the open
  // panel: the same 10000 starts the story in the seed test.
  const std::string quit = dir.Make("quit.txt", "20 button 10004\n30 button 10000\n");
  const std::string log = dir.path() + "/log.txt";
  ASSERT_EQ(plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--data", data, "--ticks", "100", "--script", quit,
                                                    "--log", log}),
            0);
  // Exit code 0 also follows when the ticks run out, so the log line is what shows that the game
  // ended itself.
  EXPECT_NE(ReadHostFile(log).find("exit 0 tick"), std::string::npos) << ReadHostFile(log);

  const std::string missing = dir.Make("missing.txt", "20 button 10042\n");
  // The id is well formed, so the script is accepted and the run fails only on reaching step 20,
  // with 1 rather than 2.
  EXPECT_EQ(plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--data", data, "--ticks", "100", "--script",
                                                    missing, "--log", log}),
            1);
  const std::string text = ReadHostFile(log);
  // The message lists the panel's ids in full, so adding or removing a button there changes this
  // text.
  EXPECT_NE(text.find("error step 20: the panel of game state 5 has no button 10042 (its buttons: 10000 10001 10002 "
                      "10003 10004)"),
            std::string::npos)
      << text;
  // An id that is not a number is refused as a bad script, before any step counts as failed.
  const std::string bad = dir.Make("bad.txt", "20 button ten\n");
  EXPECT_EQ(plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--data", data, "--script", bad}), 2);
}

}  // namespace
