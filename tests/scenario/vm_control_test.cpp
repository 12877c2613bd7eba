// Control flow in the game: condition lists, subroutines, jumps by label,
// offset and switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;
namespace h = plat::headless;

// The first box's text without the script position that the box adds.
std::string FirstBoxText() {
  if (h::Boxes().empty()) return "";
  const std::string& text = h::Boxes()[0].text;
  return text.substr(0, text.find('\n'));
}

// All conditions run in one story, each with its own switch from 100 upwards. The results are read
// only after the story has ended.
TEST(VmControl, ConditionListsJoinLeftToRightWithoutPrecedence) {
  const struct {
    const char* condition;
    int expected;
  } cases[] = {
      {"$5 == 3", 1},
      {"$5 == 4", 0},
      {"5 > 3 || 1 < 0", 1},
      {"2 > 3 || 4 < 1", 0},
      {"1 && 0", 0},
      {"$6 !&& 1", 1},  // (not 0) and 1
      {"1 !&& 1", 0},
      {"1 && 0 || 1", 1},
      {"1 || 0 && 0", 0},  // (1 or 0) and 0
      {"7", 1},
      {"0", 0},
      {"$7 >= 10 && $7 <= 10 && $7 != 11", 1},
      {"-5 < 3", 1},
      {"3 0x11 3", 0},  // comparison code 1 is false
      {"3 0x1A 3", 1},  // a comparison ignores bit 0x08
      {"1 0x02 0", 1},  // an unknown join leaves the result
      {"1 ||", 1},      // a missing last value counts as 0
      {"1 &&", 0},
      {"3 ==", 0},
  };
  std::string story = "#SwVar 5 3\n#SwVar 6 0\n#SwVar 7 10\n";
  for (size_t k = 0; k < std::size(cases); ++k) {
    const std::string sw = std::to_string(100 + k);
    // A true #If skips the #Goto after it and sets the switch; a false one takes the #Goto past
    // the #SwVar and leaves 0. The label carries the switch number to keep it unique.
    story += std::string("#If ") + cases[k].condition + "\n#Goto no" + sw + "\n#SwVar " + sw + " 1\n#Label no" + sw + "\n";
  }
  story += "#End\n";
  VmGame vm(story);
  ASSERT_TRUE(vm.StartStory());
  vm.RunStory();
  EXPECT_TRUE(h::Boxes().empty()) << FirstBoxText();
  for (size_t k = 0; k < std::size(cases); ++k) EXPECT_EQ(g_switches[100 + k], cases[k].expected) << cases[k].condition;
}

// What is skipped has the fixed size of a jump, whatever command stands there. If the skip
// followed the full length of a #SwVar, it would run into the next command and switch 2 would not
// become 7.
TEST(VmControl, ATrueConditionSkipsExactlyTheJumpAfterIt) {
  // The skipped "jump" is a #SwVar cut to a header and one int: only its
  // 8 bytes are passed over, and the next command runs.
  VmGame vm(
      "#If 1\n"
      ".bytes x\"08 00 00 00 01 00 00 00\"\n"
      "#SwVar 2 7\n"
      "#End\n");
  ASSERT_TRUE(vm.StartStory());
  vm.RunStory();
  EXPECT_EQ(g_switches[1], 0);
  EXPECT_EQ(g_switches[2], 7);
  EXPECT_TRUE(h::Boxes().empty()) << FirstBoxText();
}

// Calls nested `depth` deep, each returning to its caller.
std::string NestedCalls(int depth) {
  // Switch 1 counts the entries and switch 2 the returns. With depth 2, the first entry finds 1 <
  // 2 and calls again; the second finds 2 < 2 false and jumps to "back". Its #SubEnd returns
  // behind the inner #Gosub, which is "back" for the first entry, so both switches end at 2.
  return "#Gosub deep\n#SwVar 100 1\n#End\n"
         "deep:\n#SwAdd 1 1\n#If $1 < " + std::to_string(depth) + "\n#ComJump back\n#Gosub deep\n"
         "back:\n#SwAdd 2 1\n#SubEnd\n";
}

TEST(VmControl, FifteenNestedSubroutinesReturnAndTheSixteenthEndsTheGame) {
  {
    VmGame vm(NestedCalls(15));
    ASSERT_TRUE(vm.StartStory());
    vm.RunStory();
    EXPECT_TRUE(h::Boxes().empty()) << FirstBoxText();
    EXPECT_EQ(g_switches[1], 15);
    EXPECT_EQ(g_switches[2], 15) << "every call returned";
    EXPECT_EQ(g_switches[100], 1);
    EXPECT_EQ(g_gameState, 1) << "#End of the story leads to the title script";
  }
  {
    // The sixteenth call fails on the way down, before any #SubEnd has been reached, which is why
    // switch 2 is still 0.
    VmGame vm(NestedCalls(16));
    ASSERT_TRUE(vm.StartStory());
    vm.game().Run(5);
    ASSERT_EQ(h::Boxes().size(), 1u);
    EXPECT_EQ(FirstBoxText(), "サブルーチンの深さが16を超えました");
    EXPECT_EQ(h::Boxes()[0].caption, "ERROR");
    EXPECT_EQ(g_switches[2], 0);
    EXPECT_TRUE(vm.game().Ended());
  }
}

// The #SubEnd is the first command, so there is no return position to take; the game ends before
// #SwVar can run.
TEST(VmControl, AReturnWithoutACallEndsTheGame) {
  VmGame vm("#SubEnd\n#SwVar 1 1\n#End\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Run(5);
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(FirstBoxText(), "サブルーチンの戻り位置が不明です");
  EXPECT_EQ(h::Boxes()[0].caption, "ERROR");
  EXPECT_EQ(g_switches[1], 0);
  EXPECT_TRUE(vm.game().Ended());
}

// The 99s stand right behind the jumps, so a jump that fell through would show in switch 1 or 2.
// #SwGoto counts its labels from 0: switch 3 holds 2, which picks c and puts 12 in switch 4.
TEST(VmControl, JumpsByLabelOffsetAndSwitch) {
  VmGame vm(
      "#Goto first\n#SwVar 1 99\n"
      "#Label first\n#ComJump second\n#SwVar 2 99\n"
      "second:\n#SwVar 3 2\n#SwGoto 3 a b c\n"
      "#Label a\n#SwVar 4 10\n#End\n"
      "#Label b\n#SwVar 4 11\n#End\n"
      "#Label c\n#SwVar 4 12\n#End\n");
  ASSERT_TRUE(vm.StartStory());
  vm.RunStory();
  EXPECT_EQ(g_switches[1], 0);
  EXPECT_EQ(g_switches[2], 0);
  EXPECT_EQ(g_switches[4], 12);
  EXPECT_TRUE(h::Boxes().empty()) << FirstBoxText();
}

// The values sit just outside their limits: with three labels the valid choices are 0 to 2, so
// both 3 and -1 fail, 33 targets are one more than the 32 allowed, and label 4096 is one past
// 4095.
TEST(VmControl, BadJumpsShowTheirBoxAndDoNotJump) {
  const struct {
    const char* commands;
    const char* text;
    const char* caption;
  } cases[] = {
      {"#SwVar 3 3\n#SwGoto 3 a b c", "値(3)が、分岐先範囲(0～3)外です", "SwGoto:パラメーターエラー"},
      {"#SwVar 3 -1\n#SwGoto 3 a b c", "値(-1)が、分岐先範囲(0～3)外です", "SwGoto:パラメーターエラー"},
      {"#SwGoto 3 a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a", "分岐先の数(33)が多すぎます（32まで）",
       "SwGoto:パラメーターエラー"},
      {"#Goto 4096", "ラベル番号(4096)が範囲(0～4095)外です", "スクリプトエラー"},
      {"#ComJump 999999", "ジャンプ先(999999)がスクリプトの範囲", "スクリプトエラー"},
      {"#Gosub -4", "ジャンプ先(-4)がスクリプトの範囲", "スクリプトエラー"},
  };
  for (const auto& c : cases) {
    // Switch 1 would be set by running on behind the faulty command, and switch 2 by landing on
    // any of the three labels, since a and b fall through to c.
    VmGame vm(std::string(c.commands) + "\n#SwVar 1 1\n#End\n#Label a\n#Label b\n#Label c\n#SwVar 2 1\n#End\n");
    ASSERT_TRUE(vm.StartStory());
    vm.game().Run(5);
    ASSERT_EQ(h::Boxes().size(), 1u) << c.commands;
    // Only the beginning is compared, because the two jump-target cases list just the first part
    // of their line.
    EXPECT_EQ(FirstBoxText().substr(0, std::string(c.text).size()), c.text);
    EXPECT_EQ(h::Boxes()[0].caption, c.caption);
    EXPECT_EQ(g_switches[1] + g_switches[2], 0) << "nothing after the faulty command ran";
    EXPECT_TRUE(vm.game().Ended());
  }
}

TEST(VmControl, LabelsPastTheLoadedTableShowTheBoxInsteadOfRestarting) {
  // The label table of the compiled set holds only labels 0-2 (a, b, c).
  const struct {
    const char* commands;
    const char* text;
  } cases[] = {
      {"#Goto 3", "ラベル番号(3)が範囲(0～2)外です"},
      {"#SwVar 3 1\n#SwGoto 3 a 7", "ラベル番号(7)が範囲(0～2)外です"},
      {"#Select 5 \"Go\"\n#SelectEnd", "ラベル番号(5)が範囲(0～2)外です"},
      {"#Goto c", ""},
  };
  for (const auto& c : cases) {
    // #SwAdd counts how often the story starts, so a jump back to its beginning would make switch
    // 9 more than 1. The closing #Wait keeps the remaining ticks inside the story.
    VmGame vm("#SwAdd 9 1\n" + std::string(c.commands) +
              "\n#SwVar 1 1\n#End\n#Label a\n#Label b\n#Label c\n#SwVar 2 1\n#Wait 1000\n");
    // Three entries of four bytes each. The file has to be cut before StartStory, so that the
    // short table is the one loaded.
    std::filesystem::resize_file(vm.dir().path() + "/story.lb", 3 * 4);
    ASSERT_TRUE(vm.StartStory());
    vm.game().Run(4);
    // #Select uses its label only once the choice is taken, so the first ticks put it up and the
    // ticks after the click make the jump.
    vm.game().Click(400, 200);  // the choice, where there is one
    vm.game().Run(4);
    EXPECT_EQ(g_switches[9], 1) << c.commands << ": the story did not start again";
    // An empty text marks the one case that must work: c is label 2, the last entry left in the
    // table.
    if (c.text[0] == '\0') {
      EXPECT_TRUE(h::Boxes().empty()) << FirstBoxText();
      EXPECT_EQ(g_switches[2], 1) << "a label inside the table still jumps";
      continue;
    }
    ASSERT_EQ(h::Boxes().size(), 1u) << c.commands;
    EXPECT_EQ(FirstBoxText(), c.text);
    EXPECT_EQ(h::Boxes()[0].caption, "スクリプトエラー");
    EXPECT_EQ(g_switches[1] + g_switches[2], 0) << c.commands;
    EXPECT_TRUE(vm.game().Ended());
  }
}

}  // namespace
