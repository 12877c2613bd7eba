// Switch arithmetic, selection and queries, run as a story in the game.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/headless.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"
#include "shell/StateBlock.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;
namespace h = plat::headless;

// Runs small scripts and compares the switches they leave in g_switches. RunCases joins its cases
// into one story, gives case k the switch 100 + k, and checks the results after the story has
// ended. Tests that depend on the random seed, on the first run of a command or on a script that
// breaks off build their own VmGame instead. Cases in one story share the helper switches 9 to 13,
// so each case sets the ones it reads.
struct Case {
  const char* commands;  // leave the result in the switch {r}
  int expected;
};

// Each case runs in the one story and leaves its result in its own switch.
void RunCases(const std::vector<Case>& cases) {
  std::string story;
  for (size_t k = 0; k < cases.size(); ++k) {
    std::string commands = cases[k].commands;
    // Replaces every {r}, so that a case with several commands works on one switch: the third
    // case, k = 2, uses 102 throughout. The loop ends because the inserted number never contains
    // the marker.
    for (size_t at; (at = commands.find("{r}")) != std::string::npos;) commands.replace(at, 3, std::to_string(100 + k));
    story += commands + "\n";
  }
  story += "#End\n";
  VmGame vm(story);
  ASSERT_TRUE(vm.StartStory());
  vm.RunStory();
  // A box means that some command failed, which would make the comparisons below misleading. The
  // message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(h::Boxes().empty()) << h::Boxes().front().text;
  for (size_t k = 0; k < cases.size(); ++k) {
    EXPECT_EQ(g_switches[100 + k], cases[k].expected) << cases[k].commands;
  }
}

// Sums and products keep their low 32 bits: 65536 * 65537 is 2^32 + 65536, which leaves 65536.
// Division drops the fraction towards zero, so -7 / 2 is -3. Dividing by 0 keeps the old value,
// the lowest number divided by -1 stays as it is, and an operator that is not known, the 9 in the
// last case, changes nothing.
TEST(VmSwitch, ArithmeticWrapsAt32BitsAndDividesSafely) {
  RunCases({
      {"#SwVar {r} 3", 3},
      {"#SwVar 9 -4\n#SwVar {r} $9", -4},
      {"#SwVar {r} 5\n#SwAdd {r} 7", 12},
      {"#SwVar {r} 5\n#SwDec {r} 7", -2},
      {"#SwVar {r} 2147483647\n#SwAdd {r} 1", INT_MIN},
      {"#SwVar {r} -2147483648\n#SwDec {r} 1", INT_MAX},
      {"#SwVar {r} 65536\n#SwCalcu {r} * 65537", 65536},
      {"#SwVar {r} -7\n#SwCalcu {r} / 2", -3},
      {"#SwVar {r} 9\n#SwCalcu {r} / 0", 9},
      {"#SwVar {r} -2147483648\n#SwCalcu {r} / -1", INT_MIN},
      {"#SwVar {r} 2147483647\n#SwCalcu {r} + 2", -2147483647},
      {"#SwVar {r} 3\n#SwCalcu {r} - 10", -7},
      {"#SwVar {r} 3\n#SwCalcu {r} = 10", 10},
      {"#SwVar {r} 3\n#SwCalcu {r} 9 10", 3},
  });
}

// The result is a position in the list, not a switch number or a value: 4, 2, 2, 7 gives 1 for the
// smallest. An empty list and a random range of 0 both store 0 over the earlier 5.
TEST(VmSwitch, SelectionTakesTheFirstExtremeOrARandomTie) {
  RunCases({
      {"#SwVar 10 4\n#SwVar 11 2\n#SwVar 12 2\n#SwVar 13 7\n#SwMini {r} 10 11 12 13", 1},
      {"#SwVar 10 7\n#SwVar 11 3\n#SwVar 12 7\n#SwMax {r} 10 11 12", 0},
      {"#SwVar {r} 5\n#SwMax {r} count=0", 0},
      {"#SwRand {r} 1", 0},
      {"#SwVar {r} 5\n#SwRand {r} 0", 0},
  });
}

TEST(VmSwitch, RandomChoicesFollowTheGamesGenerator) {
  // The same generator with the same seed gives the expected picks.
  SetRandSeed(77);
  // Drawn in the order in which the story draws: #SwRand first, then the tie of #SwMiniRnd.
  const int rand10 = RandRange(10);
  const int tie = 1 + RandRange(2);  // positions 1 and 2 hold the smallest value
  VmGame vm(
      "#SwRand 100 10\n"
      "#SwVar 10 4\n#SwVar 11 2\n#SwVar 12 2\n#SwVar 13 7\n"
      "#SwMiniRnd 101 10 11 12 13\n"
      "#End\n");
  ASSERT_TRUE(vm.StartStory());
  // Seeded again because the two draws above have moved the generator on, and as late as possible
  // so that nothing drawn while the game starts can shift the picks.
  SetRandSeed(77);
  vm.RunStory();
  EXPECT_EQ(g_switches[100], rand10);
  EXPECT_EQ(g_switches[101], tie);
}

// Switches 100 to 104 begin at 9, so that an expected 0 shows that the command really wrote it.
TEST(VmSwitch, QueriesStoreTheGamesFacts) {
  VmGame vm(
      "#SwVar 100 9\n#SwVar 101 9\n#SwVar 102 9\n#SwVar 103 9\n#SwVar 104 9\n"
      "#AtFirst 100\n"
      "#AtFirst 101\n"
      "#GetPlayMode 102 0\n"
      "#GetSkipFlag 103\n"
      "#GetClearAll 104\n"
      "#GetClear 105 0\n"
      "#End\n");
  ASSERT_TRUE(vm.StartStory());
  vm.RunStory();
  EXPECT_EQ(g_switches[100], 1) << "the first #AtFirst of the program run";
  EXPECT_EQ(g_switches[101], 0);
  EXPECT_EQ(g_switches[102], 1) << "the story";
  EXPECT_EQ(g_switches[103], 0) << "skip mode is off";
  EXPECT_EQ(g_switches[104], 0);
  EXPECT_EQ(g_switches[105], 0) << "#GetClear stores nothing";
}

TEST(VmSwitch, BadSwitchNumbersAndLongListsEndTheGameInABox) {
  const struct {
    const char* command;
    const char* text;
  } cases[] = {
      {"#SwVar 2048 1", "スイッチ番号(2048)が範囲(0～2047)外です"},
      {"#SwAdd -1 1", "スイッチ番号(-1)が範囲(0～2047)外です"},
      {"#SwVar 1 $5000", "スイッチ番号(5000)が範囲(0～2047)外です"},
      {"#SwMax 100 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33",
       "スイッチの数(33)が多すぎます（32まで）"},
  };
  for (const auto& c : cases) {
    // The write to switch 7 is a marker: it stays 0 only if the script never gets past the faulty
    // command.
    VmGame vm(std::string(c.command) + "\n#SwVar 7 1\n#End\n");
    ASSERT_TRUE(vm.StartStory());
    vm.game().Run(5);
    ASSERT_FALSE(h::Boxes().empty()) << c.command;
    // Compares just the beginning, as the box may add more after the message.
    EXPECT_EQ(h::Boxes()[0].text.substr(0, std::string(c.text).size()), c.text);
    EXPECT_EQ(h::Boxes()[0].caption, "スクリプトエラー");
    EXPECT_EQ(g_switches[7], 0) << "the script stops at the faulty command";
    EXPECT_TRUE(vm.game().Ended());
  }
}

}  // namespace
