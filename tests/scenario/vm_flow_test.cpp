// Game-flow, gallery-flag and fishing commands in the game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fishing/Fishing.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "screens/Screens.h"
#include "shell/ErrorBox.h"
#include "shell/StateBlock.h"
#include "support/vm_game.h"

namespace {

using testing_support::ReadHostFile;
using testing_support::VmGame;
namespace h = plat::headless;

// Reads the int at a zero-based index, in the byte order of the machine. There is no range check,
// so the caller must know that the bytes reach to 4 * index + 4.
int32_t FileInt(const std::string& bytes, int index) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + 4 * index, sizeof value);
  return value;
}

// CG numbers start at 1 and file positions at 0, so CG 1 is the first int and CG 512 the one at
// index 511. The file is read after one tick, while the story still waits, so the write cannot
// have been left to its end.
TEST(VmFlow, CgFlagsAreWrittenToTheirFileAtOnce) {
  VmGame vm("#CgFlagOn 1\n#CgFlagOn 512\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Step();
  const std::string cg = ReadHostFile(vm.dir().path() + "/data/sys/cg.dat");
  // An ASSERT, because the reads below go up to index 511, the last four of these 2048 bytes.
  ASSERT_EQ(cg.size(), 512u * 4);
  EXPECT_EQ(FileInt(cg, 0), 1);
  EXPECT_EQ(FileInt(cg, 1), 0);
  EXPECT_EQ(FileInt(cg, 511), 1);
  EXPECT_TRUE(h::Boxes().empty());
}

// CG numbers run from 1, event and switch numbers from 0. So 0 is refused for a CG, while 512 is
// the last CG but already one past the last event.
TEST(VmFlow, GalleryIndexesOutsideTheirTablesEndTheGameInABox) {
  const struct {
    const char* command;
    const char* text;
  } cases[] = {
      {"#CgFlagOn 0", "CG番号(0)が範囲(1～512)外です"},
      {"#CgFlagOn 513", "CG番号(513)が範囲(1～512)外です"},
      {"#EventFlagOn 512", "イベント番号(512)が範囲(0～511)外です"},
      {"#Fishing 2048", "スイッチ番号(2048)が範囲(0～2047)外です"},
  };
  for (const auto& c : cases) {
    VmGame vm(std::string(c.command) + "\n#SwVar 1 1\n#End\n");
    ASSERT_TRUE(vm.StartStory());
    vm.game().Run(5);
    ASSERT_EQ(h::Boxes().size(), 1u) << c.command;
    EXPECT_EQ(h::Boxes()[0].text.substr(0, h::Boxes()[0].text.find('\n')), c.text);
    EXPECT_EQ(g_switches[1], 0);
    EXPECT_TRUE(vm.game().Ended());
  }
}

TEST(VmFlow, ExitEndsAtOnceOrAsksFirst) {
  {
    VmGame vm("#EXIT 0\n#SwVar 1 1\n#End\n");
    ASSERT_TRUE(vm.StartStory());
    vm.game().Run(5);
    EXPECT_TRUE(vm.game().Ended());
    EXPECT_TRUE(h::Boxes().empty()) << "no question";
  }
  {
    VmGame vm("#EXIT 1\n#SwVar 1 1\n#Wait 1000\n");
    ASSERT_TRUE(vm.StartStory());
    // The answer is queued before the tick, since the question is asked and answered within that
    // one Step.
    h::QueueBoxAnswer(plat::kIdCancel);
    vm.game().Step();
    ASSERT_EQ(h::Boxes().size(), 1u);
    EXPECT_EQ(h::Boxes()[0].text, "終了しますか");
    EXPECT_EQ(h::Boxes()[0].caption, "終了確認");
    EXPECT_EQ(g_switches[1], 0) << "#EXIT ends the tick";
    vm.game().Step();
    EXPECT_EQ(g_switches[1], 1) << "cancelled: the script goes on in the next tick";
    EXPECT_FALSE(vm.game().Ended());
  }
  {
    VmGame vm("#EXIT 1\n#SwVar 1 1\n#Wait 1000\n");
    ASSERT_TRUE(vm.StartStory());
    h::QueueBoxAnswer(plat::kIdOk);
    vm.game().Run(5);
    EXPECT_TRUE(vm.game().Ended());
    EXPECT_EQ(g_switches[1], 0);
  }
}

TEST(VmFlow, LeavingTheScriptForOtherStates) {
  {
    VmGame vm("#MainMenu\n#SwVar 1 1\n#End\n");
    ASSERT_TRUE(vm.StartStory());
    vm.game().Step();
    EXPECT_EQ(g_gameState, 1) << "the title script is loaded next";
    EXPECT_EQ(g_switches[1], 0);
    vm.game().Run(3);
    EXPECT_EQ(g_gameState, 5) << "and it ends in the title menu";
  }
  {
    VmGame vm("#Back\n#End\n");
    ASSERT_TRUE(vm.StartStory());
    // #Back takes its target from this variable, so 29 has to turn up as the new state.
    g_backState = 29;
    vm.game().Step();
    EXPECT_EQ(g_gameState, 29);
  }
}

// In the story (state 0) the command changes no state, even with replay mode 2. In state 23 the
// mode decides: 2 leads to state 20, 0 to the title script in state 1, and 1 stays where it is.
TEST(VmFlow, EventEndReturnsFromAReplayOnly) {
  const struct {
    int state, replayMode, expected;
  } cases[] = {{0, 2, 0}, {23, 2, 20}, {23, 0, 1}, {23, 1, 23}};
  for (const auto& c : cases) {
    VmGame vm("#EventEnd\n#SwVar 1 1\n#Wait 1000\n");
    ASSERT_TRUE(vm.StartStory());
    g_gameState = c.state;
    g_replayMode = c.replayMode;
    vm.game().Step();
    EXPECT_EQ(g_gameState, c.expected) << "state " << c.state << " replay mode " << c.replayMode;
    EXPECT_EQ(g_switches[1], 0) << "#EventEnd always ends the tick";
  }
  // Replay mode is a global, and the last row leaves it at 1.
  g_replayMode = 0;
}

// One tick runs the three setup commands and #Fishing. The setup only stores names and the partner
// number; #Fishing then stores the switch for the result, 40, and puts the script into wait state
// 16.
TEST(VmFlow, AFishingTripIsSetUpBeforeItStarts) {
  VmGame vm(
      "#FishingPoint \"fish\\point01.dat\"\n"
      "#FishingPartnerEx 2 \"fish\\mina.dat\"\n"
      "#FishingRule \"fish\\rule01.dat\"\n"
      "#Fishing 40\n"
      "#SwVar 1 1\n"
      "#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  // Both modes start switched on, so the zeros below show that the trip turned them off.
  g_skipMode = 1;
  g_autoMode = 1;
  vm.game().Step();
  EXPECT_EQ(std::string(g_fishPointName), "fish\\point01.dat");
  EXPECT_EQ(std::string(g_fishPartnerName), "fish\\mina.dat");
  EXPECT_EQ(std::string(g_fishRuleName), "fish\\rule01.dat");
  EXPECT_EQ(g_fishPartnerNo, 2);
  EXPECT_EQ(g_fishExMode, 1);
  EXPECT_EQ(g_fishResultVar, 40);
  EXPECT_EQ(g_waitState, 16);
  EXPECT_EQ(g_skipMode, 0);
  EXPECT_EQ(g_autoMode, 0);
  EXPECT_EQ(g_switches[1], 0) << "#Fishing ends the tick";
}

// The path enters "fish", the first ".." returns to the data folder and the second leaves it, so
// the name is refused although it begins like a valid one.
TEST(VmFlow, FishingNamesThatLeaveTheDataFolderAreRefused) {
  VmGame vm("#FishingPartner 1 \"fish\\..\\..\\mina.dat\"\n#SwVar 1 1\n#End\n");
  ASSERT_TRUE(vm.StartStory());
  // Emptied first, because the global may still hold the name from an earlier test; if it is empty
  // afterwards, the refused name was not stored.
  g_fishPartnerName[0] = '\0';
  vm.game().Run(5);
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "FILE LOAD ERROR");
  EXPECT_EQ(g_fishPartnerName[0], '\0');
  EXPECT_TRUE(vm.game().Ended());
}

}  // namespace
