// Bytecode from a file is outside input: reads stay inside the loaded code,
// texts inside their buffers, and any fault ends in one error box.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "fishing/Fishing.h"
#include "platform/headless.h"
#include "platform/timer.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "shell/ErrorBox.h"
#include "support/vm_game.h"

namespace {

using testing_support::Utf8;
using testing_support::VmGame;
namespace h = plat::headless;

// Without a box the result is empty, so this can be streamed into the message of a check that
// expects no box. A text without a line break comes back whole, as substr takes npos as "to the
// end".
std::string FirstBoxText() {
  if (h::Boxes().empty()) return "";
  const std::string& text = h::Boxes()[0].text;
  return text.substr(0, text.find('\n'));
}

// The byte count in each text is the size of the loaded code: 13 for #SwVar alone, 13 + 5 = 18
// with the five raw bytes, and 13 + 6 = 19 with the six. The raw bytes begin a command whose
// operands the code does not finish.
TEST(VmBounds, CodeThatRunsOffItsEndEndsTheGame) {
  const struct {
    const char* story;
    const char* text;
  } cases[] = {
      {"#SwVar 1 1\n", "スクリプトがデータの終わり（13バイト）を越えて読まれようとしました"},
      {"#SwVar 1 1\n.bytes x\"08 00 01 00 05\"\n", "スクリプトがデータの終わり（18バイト）を越えて読まれようとしました"},
      {"#SwVar 1 1\n.bytes x\"5F 00 01 00 41 42\"\n", "スクリプトがデータの終わり（19バイト）を越えて読まれようとしました"},
  };
  for (const auto& c : cases) {
    VmGame vm(c.story);
    ASSERT_TRUE(vm.StartStory());
    vm.game().Run(5);
    ASSERT_EQ(h::Boxes().size(), 1u) << c.story;
    EXPECT_EQ(FirstBoxText(), c.text);
    EXPECT_EQ(h::Boxes()[0].caption, "スクリプトエラー");
    EXPECT_EQ(g_switches[1], 1) << "the commands before the end ran";
    EXPECT_TRUE(vm.game().Ended());
  }
}

// The two prefixes differ by one byte, so the limit falls between characters in one text and
// inside a character in the other. At most 259 bytes are kept: 1 + 129 * 2 = 259 fits exactly,
// while 2 + 129 * 2 = 260 is too long and leaves 2 + 128 * 2 = 258.
TEST(VmBounds, TextsAreCutOnAWholeCharacterToTheirBuffer) {
  std::string fits = "a", cut = "aa";
  for (int k = 0; k < 130; ++k) {
    fits += Utf8(u8"あ");
    cut += Utf8(u8"あ");
  }
  VmGame vm("#FishingPoint \"" + fits + "\"\n#FishingRule \"" + cut + "\"\n#SwVar 1 1\n#End\n");
  ASSERT_TRUE(vm.StartStory());
  vm.RunStory();
  EXPECT_TRUE(h::Boxes().empty()) << FirstBoxText();
  EXPECT_EQ(std::strlen(g_fishPointName), 259u) << "'a' and 129 two-byte characters";
  EXPECT_EQ(std::strlen(g_fishRuleName), 258u) << "the 130th character would not fit whole";
  EXPECT_EQ(g_switches[1], 1) << "the whole texts were consumed";
}

// The left padding is half of the free columns, rounded down: (10 - 4) / 2 = 3 for "Mina", (10 -
// 9) / 2 = 0 for nine letters, (40 - 5) / 2 = 17 for "point". Nothing is added on the right.
TEST(VmBounds, CenterTextPadsOnlyWhatIsShorterThanItsColumns) {
  const struct {
    const char* text;
    int columns;
    const char* expected;
  } cases[] = {
      {"Mina", 10, "   Mina"},   {"abcdefgh", 10, " abcdefgh"}, {"abcdefghi", 10, "abcdefghi"},
      {"abcdefghijkl", 10, "abcdefghijkl"}, {"", 10, "     "}, {"point", 40, "                 point"},
  };
  for (const auto& c : cases) {
    // CenterText writes the padding into the same buffer, so it needs room for the result and not
    // just the input; the longest here is 17 + 5 characters and the closing zero.
    char buffer[64];
    std::strcpy(buffer, c.text);
    CenterText(buffer, c.columns);
    EXPECT_STREQ(buffer, c.expected) << '"' << c.text << "\" in " << c.columns;
  }
}

// The commands stand here without operands or partners. Switch 1 and the move to state 1 show that
// the reader stayed in step through all of them and reached the real #End.
TEST(VmBounds, OpcodesOutsideTheTableAndEmptyCommandsDoNothing) {
  VmGame vm(".op 0\n.op 102\n.op 255\n#ElseIf\n#EndIf\n#SwDef\n#Sub\n#Include\n#Label\n#EventStart\n#SwVar 1 1\n#End\n");
  ASSERT_TRUE(vm.StartStory());
  vm.RunStory();
  EXPECT_TRUE(h::Boxes().empty()) << FirstBoxText();
  EXPECT_EQ(g_switches[1], 1);
  EXPECT_EQ(g_gameState, 1);
}

// #ComJump goes back to the top with no command in between that ends the tick, so a single tick
// would never return without a limit.
TEST(VmBounds, ALoopThatNeverWaitsEndsInABox) {
  VmGame vm("top:\n#SwAdd 1 1\n#ComJump top\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Run(5);
  ASSERT_EQ(h::Boxes().size(), 1u);
  // Ended by the count of commands, or on a slow machine by their time.
  EXPECT_NE(FirstBoxText().find("個の命令を続けて実行しても止まりません"), std::string::npos) << FirstBoxText();
  EXPECT_TRUE(vm.game().Ended());
}

TEST(VmBounds, ALoopOfSlowCommandsEndsInTheSameBoxWithinASecond) {
  // No movie player in the folder: every start fails, and takes its time.
  VmGame vm("top:\n#PlayMovie \"op.mpg\"\n#ComJump top\n");
  ASSERT_TRUE(vm.StartStory());
  // The clock covers all five ticks, so the limit must stop the loop by time when the commands are
  // slow, and not only by their count.
  const uint64_t start = plat::MonotonicMs();
  vm.game().Run(5);
  const uint64_t spent = plat::MonotonicMs() - start;
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "スクリプトエラー");
  EXPECT_NE(FirstBoxText().find("個の命令を続けて実行しても止まりません"), std::string::npos) << FirstBoxText();
  EXPECT_LT(spent, 1000u) << FirstBoxText();
  EXPECT_TRUE(vm.game().Ended());
}

TEST(VmBounds, RandomBytesEndInAnErrorBoxNeverACrash) {
  // The fixed seed gives the same twenty scripts each time the test runs, so a failure can be
  // repeated.
  std::mt19937 rng(20240611);
  for (int run = 0; run < 20; ++run) {
    std::string bytes;
    // 200 hex digits make 100 bytes of code.
    for (int k = 0; k < 200; ++k) bytes += "0123456789ABCDEF"[rng() % 16];
    std::string hex;
    for (size_t k = 0; k < bytes.size(); k += 2) hex += bytes.substr(k, 2) + " ";
    VmGame vm(".bytes x\"" + hex + "\"\n");
    ASSERT_TRUE(vm.StartStory());
    vm.game().Run(3000);
    // Random code may also reach a command that leaves the story in an orderly way, so a changed
    // state passes as well as an ended game. The bytes are printed to allow a failing script to be
    // rebuilt.
    EXPECT_TRUE(vm.game().Ended() || g_gameState != 0) << "run " << run << " still running the story: " << hex;
  }
}

}  // namespace
