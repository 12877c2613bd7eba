// #PlayMovie's launcher with a fake player: its argument, a missing or
// broken player, names with shell characters, and the queue afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "app/App.h"
#include "app/Movie.h"
#include "app/WndProc.h"
#include "platform/headless.h"
#include "shell/ConfigBlock.h"
#include "support/temp_dir.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;
using testing_support::ReadHostFile;

// Writes its argument count and arguments, one a line, next to itself.
constexpr char kPlayer[] = "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n";

class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vm.game().Started());
    vm.game().Run(3);
  }
  std::string InstallPlayer(const char* name = "play.bin", const char* script = kPlayer) {
    const std::string path = vm.dir().Make(name, script);
    chmod(path.c_str(), 0755);
    return path;
  }
  std::string Args() const { return ReadHostFile(vm.dir().path() + "/args.txt"); }

  testing_support::VmGame vm{"#Wait 100000\n#End\n"};
};

TEST_F(MovieTest, ThePlayerGetsTheNameAsOneArgument) {
  InstallPlayer();
  const struct {
    const char* name;
    std::string expected;  // UTF-8
  } cases[] = {
      {"mov\\op.mpg", "1\nmov\\op.mpg\n"},
      {"movie one.mpg", "1\nmovie one.mpg\n"},
      {"ムービー.mpg", testing_support::Utf8(u8"1\nムービー.mpg\n")},
      {"", "1\n\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayMovieExternal(c.name), 1) << c.expected;
    EXPECT_EQ(Args(), c.expected);
    EXPECT_TRUE(h::IsVisible(g_hMainWnd));
  }
}

TEST_F(MovieTest, ShellCharactersAreRunLiterally) {
  InstallPlayer();
  const std::string name = "a;touch x1 `touch x2` $(touch x3) | touch x4 > x5 & '\"";
  EXPECT_EQ(PlayMovieExternal(name.c_str()), 1);
  EXPECT_EQ(Args(), "1\n" + name + "\n");
  for (const char* file : {"x1", "x2", "x3", "x4", "x5"}) {
    struct stat st;
    EXPECT_NE(stat((vm.dir().path() + "/" + file).c_str(), &st), 0) << file;
  }
}

TEST_F(MovieTest, OnlyThePlayerOfTheGamesFolderIsRun) {
  // Not one on the search path or in the current folder.
  EXPECT_EQ(PlayMovieExternal("x.mpg"), 0);
  InstallPlayer("PLAY.BIN");
  EXPECT_EQ(PlayMovieExternal("x.mpg"), 1) << "the name is matched as every game file is";
}

TEST_F(MovieTest, APlayerThatCannotRunLeavesTheGameGoingOn) {
  const std::string path = InstallPlayer();
  chmod(path.c_str(), 0644);
  EXPECT_EQ(PlayMovieExternal("x.mpg"), 0);
  EXPECT_TRUE(h::IsVisible(g_hMainWnd));
  vm.game().Run(5);
  EXPECT_FALSE(vm.game().Ended());
}

TEST_F(MovieTest, InputMadeDuringTheMovieIsDroppedAndTheWindowRepainted) {
  InstallPlayer();
  plat::Message m;
  while (plat::PeekMessage(&m, true)) {
  }
  // Queued while the player ran: clicks and keys for the movie, a close.
  h::PressButton(true);
  h::ReleaseButton(true);
  h::PressKey(plat::kKeySpace);
  h::PostClose();
  ASSERT_EQ(PlayMovieExternal("x.mpg"), 1);
  bool closeKept = false, painted = false;
  while (plat::PeekMessage(&m, true)) {
    EXPECT_NE(m.message, plat::kMsgLButtonDown);
    EXPECT_NE(m.message, plat::kMsgLButtonUp);
    EXPECT_NE(m.message, plat::kMsgKeyDown);
    closeKept |= m.message == plat::kMsgClose;
    painted |= m.message == plat::kMsgPaint;
  }
  EXPECT_TRUE(closeKept);
  EXPECT_TRUE(painted);
}

TEST_F(MovieTest, InFullScreenTheGameComesBackShownAndFullScreen) {
  InstallPlayer();
  g_settings[4] = 1;  // the full-screen setting
  ApplyScreenSetting();
  ASSERT_EQ(plat::display::CurrentMode().width, 800);
  // The hide deactivates at once: the desktop gets its mode back while the
  // player runs, and the game takes the screen again when it is shown.
  ASSERT_EQ(PlayMovieExternal("x.mpg"), 1);
  vm.game().Run(3);
  EXPECT_TRUE(h::IsVisible(g_hMainWnd));
  EXPECT_FALSE(plat::IsWindowMinimized(g_hMainWnd));
  EXPECT_EQ(g_appActive, 1);
  EXPECT_EQ(g_desktopModeSwitched, 1);
  EXPECT_EQ(plat::display::CurrentMode().width, 800) << "full screen again";
  g_settings[4] = 0;
  ApplyScreenSetting();
}

}  // namespace
