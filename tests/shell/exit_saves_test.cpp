// What the game writes when it ends: the read marks and the flag files, at
// every way the game ends without a box, minimised or not.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/App.h"
#include "app/WndProc.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "scenario/store/DataFiles.h"
#include "support/temp_dir.h"
#include "support/vm_game.h"

namespace {

using testing_support::ReadHostFile;
using testing_support::VmGame;
namespace h = plat::headless;

enum class Ending { ScriptExit, EndSession, EndSessionMinimised };

TEST(ExitSaves, ReadMarksAndFlagsAreWrittenWheneverTheGameEnds) {
  for (const Ending ending : {Ending::ScriptExit, Ending::EndSession, Ending::EndSessionMinimised}) {
    const bool byScript = ending == Ending::ScriptExit;
    VmGame vm(byScript ? "#Wait 20\n#EXIT 0\n" : "#Wait 100000\n#End\n");
    ASSERT_TRUE(vm.StartStory());
    // Read and seen since the last save: only in memory so far.
    g_readMarks[7] = 1;
    g_cgFlags[3] = 1;
    g_evFlags[16] = 1;
    g_fishFlags[2] = 1;
    if (ending == Ending::EndSessionMinimised) {
      plat::SendMessage(g_hMainWnd, plat::kMsgSize, plat::kSizeMinimized, 0);
      ASSERT_EQ(g_windowShown, 0);
    }
    if (!byScript) plat::PostMessage(g_hMainWnd, plat::kMsgEndSession, 0, 0);
    vm.game().Run(100);
    const int kind = static_cast<int>(ending);
    ASSERT_TRUE(vm.game().Ended()) << kind;
    EXPECT_EQ(vm.game().ExitCode(), 0) << kind;
    EXPECT_TRUE(h::Boxes().empty()) << kind << ": nothing is asked";

    const std::string sys = vm.dir().path() + "/data/sys/";
    const std::string marks = ReadHostFile(sys + "hd.dat");
    ASSERT_EQ(marks.size(), sizeof g_readMarks) << kind;
    EXPECT_EQ(marks[7], 1) << kind;
    const auto flagAt = [](const std::string& bytes, size_t index) {
      int32_t v = 0;
      if (bytes.size() >= (index + 1) * 4) std::memcpy(&v, bytes.data() + index * 4, 4);
      return v;
    };
    EXPECT_EQ(flagAt(ReadHostFile(sys + "cg.dat"), 3), 1) << kind;
    EXPECT_EQ(flagAt(ReadHostFile(sys + "ev.dat"), 16), 1) << kind;
    EXPECT_EQ(flagAt(ReadHostFile(sys + "ff.dat"), 2), 1) << kind;
  }
}

}  // namespace
