// The message window run by the real game: the reveal at the text speeds,
// the sound escapes, pages of three lines with a back-log entry each, the
// player's names, the speaker, auto mode and skipping read text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/text/BackLog.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/Script.h"
#include "screens/Screens.h"
#include "shell/ConfigBlock.h"
#include "shell/Input.h"
#include "shell/StateBlock.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;
namespace h = plat::headless;

// A press and a release, each given two steps to reach the game's latch.
void Click(VmGame& vm) {
  h::PressButton(true);
  vm.game().Run(2);
  h::ReleaseButton(true);
  vm.game().Run(2);
}

// Steps until the message state is s (at most limit); the steps taken.
int StepsUntilState(VmGame& vm, int s, int limit = 1000) {
  int steps = 0;
  while (g_msgState != s && steps < limit && vm.game().Step()) ++steps;
  return steps;
}

TEST(MsgWindow, EscapesAreRevealedAsStepsButNotShownOrKept) {
  VmGame vm("#TalkStart \"\" \"ab#1cd\"\n#TalkEnd\n#SwVar 1 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  g_settings[0] = 0;  // text speed 0: 9 ticks per character
  // Each reveal step is 9 ticks apart; the cell drawn is kept until the next.
  int cells[8] = {};
  int revealed = 0, escapeSteps = 0;
  int lastColumn = 0, lastSkip = 0;
  for (int tick = 0; tick < 200 && g_msgState != 2; ++tick) {
    vm.game().Step();
    if (g_msgColumn > lastColumn && revealed < 8) cells[revealed++] = g_glyphCellX;
    if (g_msgEscapeSkip != lastSkip) ++escapeSteps;
    lastColumn = g_msgColumn;
    lastSkip = g_msgEscapeSkip;
  }
  ASSERT_EQ(g_msgState, 2);
  EXPECT_EQ(revealed, 4);
  EXPECT_EQ(escapeSteps, 2) << "one step on the escape, one when the line ends";
  EXPECT_EQ(cells[0], 50);
  EXPECT_EQ(cells[1], 62);
  EXPECT_EQ(cells[2], 74) << "the escape does not move the column";
  EXPECT_EQ(cells[3], 86);
  ASSERT_EQ(g_histCount, 1);
  EXPECT_STREQ(g_backLog.entries[0].lines[0], "abcd");
}

TEST(MsgWindow, TextSpeedSetsTheTicksPerCharacter) {
  struct Case {
    int speed;
    int ticksToComplete;  // from the #TalkStart tick to the page complete
  };
  // Four characters: speed 9 reveals all in the first frame, speed 0 waits
  // 9 ticks after each character and completes on the frame after the last.
  for (const Case c : {Case{9, 1}, Case{0, 1 + 9 * 4}, Case{5, 1 + 4 * 4}}) {
    VmGame vm("#TalkStart \"\" \"abcd\"\n#TalkEnd\n#Wait 1000\n");
    ASSERT_TRUE(vm.StartStory());
    g_settings[0] = c.speed;
    vm.game().Step();  // #TalkStart: name and entry
    EXPECT_EQ(g_msgState, 1);
    EXPECT_EQ(StepsUntilState(vm, 2), c.ticksToComplete) << "speed " << c.speed;
  }
}

TEST(MsgWindow, EmptyPageCompletesAtEverySpeedAndUnderSkipping) {
  const char* story = "#TalkStart \"\" \"\"\n#TalkEnd\n#SwVar 1 1\n#Wait 1000\n";
  // A click advances the completed page at every speed.
  for (int speed = 0; speed <= 9; ++speed) {
    VmGame vm(story);
    ASSERT_TRUE(vm.StartStory());
    g_settings[0] = speed;
    vm.game().Step();
    StepsUntilState(vm, 2, 50);
    ASSERT_EQ(g_msgState, 2) << "speed " << speed;
    Click(vm);
    vm.game().Run(2);
    EXPECT_EQ(g_switches[1], 1) << "speed " << speed;
  }
  // Skip mode and a held Ctrl pass it without a click, at the slowest and
  // the fastest speed.
  for (const bool ctrl : {false, true}) {
    for (const int speed : {0, 9}) {
      VmGame vm(story);
      ASSERT_TRUE(vm.StartStory());
      g_settings[0] = speed;
      g_settings[35] = 0;
      if (ctrl) {
        h::PressKey(plat::kKeyControl);
      } else {
        g_skipMode = 1;
      }
      vm.game().Run(20);
      if (ctrl) h::ReleaseKey(plat::kKeyControl);
      g_skipMode = 0;
      EXPECT_EQ(g_switches[1], 1) << (ctrl ? "ctrl" : "skip") << " speed " << speed;
    }
  }
}

TEST(MsgWindow, SoundEscapeOutOfRangeEndsTheGame) {
  VmGame vm("#TalkStart \"\" \"a$7b\"\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  g_settings[0] = 9;
  vm.game().Run(5);
  ASSERT_FALSE(h::Boxes().empty());
  EXPECT_EQ(h::Boxes().back().caption, "'$'パラメーターエラー");
  EXPECT_EQ(h::Boxes().back().text.rfind("埋め込みの数値が範囲（０～３）外です。", 0), 0u);
  EXPECT_TRUE(vm.game().Ended());
}

TEST(MsgWindow, LongMessageIsShownInPagesOfThreeWithAnEntryEach) {
  VmGame vm("#TalkStart \"Sarune\" \"1\" \"2\" \"3\" \"4\" \"5\"\n#TalkEnd\n#SwVar 1 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  g_settings[0] = 9;
  vm.game().Step();
  EXPECT_EQ(g_speakerIndex, 1);
  EXPECT_STREQ(g_speakerName, "  Sarune") << "centred in ten columns";
  EXPECT_EQ(g_msgLinesLoaded, 3);
  StepsUntilState(vm, 2);
  Click(vm);
  StepsUntilState(vm, 2);
  EXPECT_EQ(g_msgLinesLoaded, 2);
  ASSERT_EQ(g_histCount, 2);
  EXPECT_STREQ(g_backLog.entries[0].lines[2], "3");
  EXPECT_STREQ(g_backLog.entries[1].lines[0], "4");
  EXPECT_STREQ(g_backLog.entries[1].speaker, "  Sarune");
  EXPECT_EQ(g_switches[1], 0);
  Click(vm);
  vm.game().Step();
  EXPECT_EQ(g_switches[1], 1);
  EXPECT_EQ(g_speakerIndex, -1) << "#TalkEnd clears the speaker";
  EXPECT_EQ(g_readMarks[0], 1) << "#TalkEnd marks the line read";
}

TEST(MsgWindow, AutoModeWaitsItsDelayAfterThePage) {
  for (const int autoSpeed : {9, 0}) {
    VmGame vm("#TalkStart \"\" \"a\"\n#TalkEnd\n#SwVar 1 1\n#Wait 1000\n");
    ASSERT_TRUE(vm.StartStory());
    g_settings[0] = 8;
    g_settings[1] = autoSpeed;
    g_autoMode = 1;
    vm.game().Step();
    StepsUntilState(vm, 2);
    EXPECT_EQ(StepsUntilState(vm, 0), 220 - 20 * autoSpeed) << "auto speed " << autoSpeed;
  }
}

TEST(MsgWindow, CtrlSkipsReadMessagesUnderRuleOne) {
  // Message 0 is already read, message 1 is not. A rule other than 0 and 1
  // skips nothing.
  const char* story =
      "#TalkStart \"\" \"read\"\n#TalkEnd\n#SwVar 1 1\n"
      "#TalkStart \"\" \"new\"\n#TalkEnd\n#SwVar 2 1\n#Wait 1000\n";
  struct Case {
    int rule;
    bool windowShown;
    int passed;  // switches set after the run
  };
  for (const Case c : {Case{1, true, 1}, Case{0, true, 2}, Case{2, true, 0}, Case{1, false, 0}}) {
    VmGame vm(story);
    ASSERT_TRUE(vm.StartStory());
    g_settings[0] = 5;
    g_settings[35] = c.rule;
    g_readMarks[0] = 1;
    g_msgWindowShown = c.windowShown ? 1 : 0;
    h::PressKey(plat::kKeyControl);
    vm.game().Run(100);
    h::ReleaseKey(plat::kKeyControl);
    g_msgWindowShown = 1;
    EXPECT_EQ(g_switches[1] + g_switches[2], c.passed) << "rule " << c.rule << " shown " << c.windowShown;
  }
}

TEST(MsgWindow, CutEscapesAndCharactersStopAtTheirLineEnd) {
  // A line ending inside an escape or after a lone lead byte must not run
  // on into the text after its end; a line longer than the back-log's line
  // is kept cut, without touching the next entry.
  const std::string longLine(100, 'z');
  VmGame vm("#TalkStart \"\" \"a%1\" \"b\" + x\"81\" \"c\"\n#TalkStart \"\" \"" + longLine +
            "\"\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  g_settings[0] = 9;
  g_settings[1] = 9;
  g_autoMode = 1;
  for (int n = 0; n < 300 && g_histCount < 2; ++n) vm.game().Step();
  vm.game().Run(2);
  ASSERT_EQ(g_histCount, 2);
  EXPECT_STREQ(g_backLog.entries[0].lines[0], "a");
  EXPECT_STREQ(g_backLog.entries[0].lines[1], "b\x81");
  EXPECT_STREQ(g_backLog.entries[0].lines[2], "c");
  EXPECT_EQ(std::string(g_backLog.entries[1].lines[0]), std::string(63, 'z'));
  EXPECT_STREQ(g_backLog.entries[2].speaker, "");
}

TEST(MsgWindow, PlayerNamesReplaceTheirMarkersAtAnyByte) {
  std::strcpy(g_playerFamilyName, "Oda");
  std::strcpy(g_playerGivenName, "Rin");
  struct Case {
    const char* source;
    const char* expected;
  };
  const Case cases[] = {
      {"\x81\xA2\x81\xA2はい", "Odaはい"},
      {"x\x81\xA0\x81\xA0y\x81\xA2\x81\xA2", "xRinyOda"},
      {"\x81\x81\xA2\x81\xA2", "\x81Oda"},  // tested at every byte, not only at characters
  };
  for (const Case& c : cases) {
    char out[512];
    ReplacePlayerName(out, sizeof out, c.source);
    EXPECT_STREQ(out, c.expected);
  }
  g_playerFamilyName[0] = g_playerGivenName[0] = '\0';
  char out[512];
  ReplacePlayerName(out, sizeof out, "\x81\xA2\x81\xA2" "abc");
  EXPECT_STREQ(out, "abc") << "empty names: the markers disappear";
  // A text too long for the buffer is cut, never written past it.
  std::strcpy(g_playerFamilyName, "abcdefgh");
  char small[6];
  ReplacePlayerName(small, sizeof small, "\x81\xA2\x81\xA2");
  EXPECT_STREQ(small, "abcde");
}

}  // namespace
