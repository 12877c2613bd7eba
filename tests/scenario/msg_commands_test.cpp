// The message commands' own effects: the talking animation of
// #TalkStartAnime, a message re-run by a load, and the style, chapter and
// flag commands.
#include <gtest/gtest.h>

#include <cstring>

#include "scenario/store/DataFiles.h"
#include "scenario/store/GameSave.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/text/BackLog.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/Script.h"
#include "shell/ConfigBlock.h"
#include "shell/StateBlock.h"
#include "sound/Sound.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;

// The 7 given to #TalkStartAnime is a switch number, not an animation: #SwVar puts 2 into switch
// 7, so g_talkAnim has to read 2. Both commands run within the single step.
TEST(MsgCommands, TalkStartAnimeSetsTheAnimationBeforeTheFirstFrame) {
  VmGame vm("#SwVar 7 2\n#TalkStartAnime \"Amitsu\" 7 \"x\"\n#TalkEnd\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Step();
  EXPECT_EQ(g_talkAnim, 2);
  EXPECT_EQ(g_speakerIndex, 2);
  EXPECT_EQ(g_waitState, 1);
  EXPECT_EQ(g_msgShown, 1);
}

// "Someone long" has 12 characters, more than the ten columns in which a short name is centred, so
// no spaces go in front of it.
TEST(MsgCommands, LongSpeakerIsShownUnpadded) {
  VmGame vm("#TalkStart \"Someone long\" \"x\"\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Step();
  EXPECT_STREQ(g_speakerName, "Someone long");
  EXPECT_EQ(g_speakerIndex, -1);
}

TEST(MsgCommands, ResumedMessageAddsNoEntryAndTakesTheVoiceOfTheCursor) {
  VmGame vm("#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Step();
  // The back-log as a load put it back: one entry with voice character 4.
  HistoryPush();
  // Character 4 stands only in the entry. With the resume flag up, MsgShowName has to take it from
  // there and leave the count at 1.
  g_backLog.voiceChar[0] = 4;
  g_resumeFlag = 1;
  MsgShowName();
  g_resumeFlag = 0;
  EXPECT_EQ(g_histCount, 1);
  EXPECT_EQ(g_voiceChar, 4);
  MsgShowName();
  EXPECT_EQ(g_histCount, 2) << "a message that is not resumed gets its entry";
}

TEST(MsgCommands, StyleChapterAndFlagCommands) {
  VmGame vm(
      "#TalkColor 1 2 3\n#NameColor 4 5 6\n#SelNormalColor 7 8 9\n#SelReverceColor 10 11 12\n"
      "#HistoryColor 13 14 15\n#ShadowColor 99 99 99\n#SetChapter 5\n"
      "#SetChapterStr \"0123456789012345678901234567890123456789012345678901234\"\n"
      "#ConTextOn\n#SkipOff\n#SwVar 1 1\n#Wait 1000\n");
  ASSERT_TRUE(vm.StartStory());
  // Set after the start, so that #SkipOff has a mode to turn off.
  g_skipMode = 1;
  vm.game().Step();
  ASSERT_EQ(g_switches[1], 1);
  // Five colour commands of three parts each fill fields 0 to 14 in script order; the 99s of
  // #ShadowColor must reach none of them.
  for (int k = 0; k < 15; ++k) EXPECT_EQ(g_textStyle[k], k + 1) << "field " << k;
  EXPECT_EQ(g_chapterNo, 5);
  EXPECT_EQ(std::strlen(g_chapterText), 47u) << "the chapter text is cut to its field";
  EXPECT_EQ(g_conTextFlag, 1);
  EXPECT_EQ(g_skipMode, 0);
}

}  // namespace
