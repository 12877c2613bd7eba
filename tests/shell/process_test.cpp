/*
 * Runs a small script through plat::RunProcessAndWait to check that arguments arrive unread by any
 * shell and the exit status comes back, and that a missing program gives -1.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadHostFile;
using testing_support::TempDir;

TEST(Process, ArgumentsReachTheProgramLiterally) {
  TempDir dir;
  const std::string out = dir.path() + "/args";
  const std::string program = dir.Make("player", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$OUT\"; done\nexit 3\n");
  ::chmod(program.c_str(), 0755);
  ::setenv("OUT", out.c_str(), 1);
  const std::string tricky = "a; touch " + dir.path() + "/pwned $(id) `id` | x";
  // The first entry is the program's own name, which "$@" leaves out, so the script writes two
  // lines; 3 is its exit status.
  EXPECT_EQ(plat::RunProcessAndWait(program, {program, tricky, "two words"}), 3);
  EXPECT_EQ(ReadHostFile(out), tricky + "\ntwo words\n");
  EXPECT_TRUE(ReadHostFile(dir.path() + "/pwned").empty());
}

TEST(Process, AMissingProgramIsReported) {
  TempDir dir;
  EXPECT_EQ(plat::RunProcessAndWait(dir.path() + "/play.bin", {"play.bin"}), -1);
}

}  // namespace
