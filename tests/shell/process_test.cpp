/*
 * Runs small shell scripts through plat::RunProcessAndWait and checks its result: the script's own
 * exit code, or -1 when the program is missing or an end signal arrives. The scripts leave files
 * in a TempDir, which the tests read back to learn what the child received or started.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/end_signal.h"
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
  // Passed through a shell, this would split at ; and |, and the touch would create the file
  // looked for below.
  const std::string tricky = "a; touch " + dir.path() + "/pwned $(id) `id` | x";
  // The first list element is argv[0], so "$@" yields just the other two.
  EXPECT_EQ(plat::RunProcessAndWait(program, {program, tricky, "two words"}), 3);
  EXPECT_EQ(ReadHostFile(out), tricky + "\ntwo words\n");
  EXPECT_TRUE(ReadHostFile(dir.path() + "/pwned").empty());
}

TEST(Process, AMissingProgramIsReported) {
  TempDir dir;
  EXPECT_EQ(plat::RunProcessAndWait(dir.path() + "/play.bin", {"play.bin"}), -1);
}

// Last in the program: it installs the end signals and uses the one
// signal they note.
TEST(Process, AnEndSignalEndsTheProgramAndWhatItStarted) {
  TempDir dir;
  const std::string program =
      dir.Make("player", "#!/bin/sh\nsleep 30 &\necho $! > \"$(dirname \"$0\")/sleep.pid\"\nwait\n");
  ::chmod(program.c_str(), 0755);
  // Must precede the signaller: SIGTERM's default action would kill the test process itself.
  plat::InstallEndSignals();
  std::thread signaller([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(::getpid(), SIGTERM);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(plat::RunProcessAndWait(program, {program}), -1);
  const auto took = std::chrono::steady_clock::now() - start;
  signaller.join();
  EXPECT_TRUE(plat::EndSignalled());
  // The script waits on a 30 s sleep, so finishing under 2 s means the signal cut it short.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2000);
  const pid_t sleeper = std::stoi(ReadHostFile(dir.path() + "/sleep.pid"));
  // Ended, not left running without its parent (ended, it may stay a
  // zombie until whoever took it in collects it).
  const auto ended = [sleeper] {
    const std::string stat = ReadHostFile("/proc/" + std::to_string(sleeper) + "/stat");
    // The name in parentheses may itself contain ')', so the last one counts: "42 (sleep) Z"
    // matches ") Z".
    const size_t state = stat.rfind(')');
    return stat.empty() || (state != std::string::npos && stat.compare(state, 3, ") Z") == 0);
  };
  bool gone = ended();
  // Allows the sleeper about one second to disappear.
  for (int i = 0; i < 100 && !gone; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    gone = ended();
  }
  EXPECT_TRUE(gone) << "the program's own child still runs";
}

}  // namespace
