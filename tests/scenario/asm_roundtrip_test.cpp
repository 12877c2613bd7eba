// The disassembler gives back text that assembles into exactly the same
// files: for a scenario that uses every keyword, for broken sets (cut
// commands, stray bytes, short, long and missing members) and through the
// two programs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "scenario_asm.h"
#include "scenario_disasm.h"
#include "scenario_opcodes.h"
#include "support/temp_dir.h"

namespace {

using scenariotools::ScenarioSet;
using testing_support::ReadHostFile;
using testing_support::TempDir;
using testing_support::Utf8;

// Every command of the game once at least, with the operand forms it takes.
const char8_t kEveryKeyword[] =
    u8R"(; every keyword
.switch 0 best_size
.switch 5 love = 3
.switch 9 "好感度" = -1
.event 0 "ev_boat" boat
.cg 0 1

#Label start
#SwDef
#SwVar love 3
#SwAdd love $9
#SwDec 9 %3:1
#SwCalcu love / 0
#SwCalcu 9 9 1
#SwRand 10 6
#SwGoto love start boat
#SwMini 11 love 9 10
#SwMax 11 count=2 love 9
#SwMiniRnd 12 1 2
#SwMaxRnd 12 3
#If $love == 3 || $9 < 0
#ComJump after_if
#If 1 !&& 0
#Goto start
#ElseIf
#EndIf
after_if: #Wait 10
#Gosub sub
#Include
#ResetTimer 0
#WaitTimer 100
#Skip 13
#GetClear 5 0
#GetClearAll 14
#AtFirst 15
#GetSkipFlag 16
#GetPlayMode 17 %9
#BreakSw 5 9
#WatchSw 5
#MI 5 2 10 0 0 0
#MO 1 1 10 %4 %5 %6
#BGLoad "bg\mist.tig"
#CharLoad 0 "ch\mina.ch" 1 "smile"
#CharIn 0 -30000 0 400 0
#CharMove 0 500 $love
#CharOut 0 -30000 0
#CharExec 30
#CE 0
#Flip
#Fade 20 "rule\wipe.tig"
#SlideIn 'd' 30
#SlideOut 'u' 30
#SlideInAlpha 'l' 30
#SlideOutAlpha 'r' 30
#Roll 'd' 60
#GrFill 0 0 0
#GrCopy
#GrMove 10 -10
#DefAnime 0 1 2 3
#AnimeStart 0 1 0 0
#AnimeStop 0 0 0
#AnimeInit 0 0
#TextColor 255 255 255
#TextTime 40 4
#TextDraw 100 200 24 "霧の朝"
#TextErase 50
#BgmStart "bgm\01.voi" 1
#BgmStartLoop "bgm\02.VOI" 1
#BgmStop 3
#VoiceStart love "voice\m001.voi" 0
#VS 5 "voice\m002.voi" %7
#VoiceStop -1
#SeLoad 0 "se\rain.wav" 1
#SeStart 1 "se\step.wav" 0
#SeStartLoop 2 "se\wind.wav" 1
#SeStop 2 0
#TalkColor 255 255 255
#NameColor 255 224 160
#SelNormalColor 255 255 255
#SelReverceColor 255 240 96
#HistoryColor 160 160 160
#ShadowColor 0 0 0
#TalkStart "ミナ" "おはよう。" "#1今日は$0釣れる%010といいね。" x"81 A2 81 A2" + "さん"
#TS "" "（静かだ）"
#TalkEnd
#TSA resume=30 msg=7 "ミナ" love "ふふ。"
#TE
#Select yes "はい" no "いいえ"
#SelectEnd
#Label yes
#Label no = 40
#SetChapter 2
#SetChapterStr "第二章"
#Memo 0 "Day %D %H:%M\n次へ"
#MemoTime 1565
#GetName
#ConTextOn
#ConTextOff
#SkipOff
#EventStart
#EventFlagOn 0
#CgFlagOn 1
#GameClear 0
#PlayMovie "op.mpg"
#FishingPoint "fish\point01.dat"
#FishingPartner 1 "fish\mina.dat"
#FishingPartnerEx 2 "fish\sora.dat"
#FishingRule ""
#Fishing 20
#Label boat
#EventEnd
#MainMenu
#Back
#EXIT 1
#End
sub: #Sub
#SubEnd
)";

ScenarioSet Assemble(const std::string& text) {
  ScenarioSet set;
  std::string error;
  EXPECT_TRUE(scenariotools::Assemble({{"every.mfs", text}}, &set, &error)) << error;
  return set;
}

// The members are compared, not the texts, since the disassembler need not reproduce the wording
// of the source. The second assembly uses another file name, so the text itself has to carry the
// original source names for sfn to match. ASSERT leaves only this helper, and the calling test
// goes on.
void ExpectRoundTrip(const ScenarioSet& set) {
  const std::string text = scenariotools::Disassemble(set);
  ScenarioSet again;
  std::string error;
  ASSERT_TRUE(scenariotools::Assemble({{"disasm.mfs", text}}, &again, &error)) << error << "\n" << text;
  for (const char* ext : scenariotools::kScenarioMembers) {
    SCOPED_TRACE(ext);
    // A member that was left out must stay left out; without this, an absent one and an empty one
    // could not be told apart.
    ASSERT_EQ(set.files.count(ext), again.files.count(ext));
    if (set.files.count(ext)) {
      // Comparing inside EXPECT_TRUE prints the disassembly on failure and not the bytes of two
      // large vectors.
      EXPECT_TRUE(set.files.at(ext) == again.files.at(ext)) << text;
    }
  }
}

TEST(AsmRoundTrip, EveryKeyword) {
  const ScenarioSet set = Assemble(Utf8(kEveryKeyword));
  ExpectRoundTrip(set);
  // Every opcode is in the code, and the text names each keyword.
  const std::string text = scenariotools::Disassemble(set);
  for (int op = 1; op <= 101; ++op) {
    const std::string keyword = scenariotools::FindOpcode(op)->keyword;
    // The line break and the space pin down the whole word, so #TalkStartAnime cannot stand in for
    // #TalkStart.
    EXPECT_NE(text.find("\n" + keyword + " "), std::string::npos) << keyword;
  }
  // Only commands and tables: nothing needed raw bytes.
  EXPECT_EQ(text.find(".bytes"), std::string::npos);
  // A disassembler that fell back on raw bytes would still pass the round trip, so their absence
  // is checked separately.
  EXPECT_EQ(text.find(".patch"), std::string::npos);
}

// These sets need not make sense to the game; they only have to come back byte for byte. The
// overlong list claims 0x7FFFFFFF elements with no bytes after the count, so the count must not be
// trusted when reading. Among the odd sizes, 448 bytes of lbn are three and a half 128-byte
// entries, and ev is 4 bytes longer than its usual 34816, with a nonzero byte in that tail at
// 34818.
TEST(AsmRoundTrip, BrokenSets) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"cut last command", "#SwVar 1 2\n.bytes x\"08 00 01 00 05\""},
      {"string without its NUL", "#End\n.bytes x\"53 00 00 00\" \"abc\""},
      {"list longer than the file", "#End\n.bytes x\"36 00 00 00 01 00 00 00 FF FF FF 7F\""},
      {"unknown opcodes", ".op 0\n.op 102 @9\n.op 255 @2:3"},
      {"bytes that are not CP932", "#BGLoad x\"81 20 FF 22 0A\" + \"ok\""},
      {"jump into an operand", "#Gosub 2\n#ComJump 100000"},
      {"short and long members", ".size sw 5\n.size lbn 448\n.size ev 34820\n.patch ev 34818 x\"11\""},
      {"stray bytes after NULs", ".sfn 1 \"a\" + x\"00 41\"\n.patch swn 70 x\"41 42\"\n.patch lbn 0 x\"00 00 07\""},
      {"missing members", ".omit tko\n.omit lbn\n.omit ev\n.omit cg\n.omit sd"},
      {"resume table by hand", "#TalkStart resume=3 \"\"\n.tko 3 7\n.tko 4 o_end\no_end:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRoundTrip(Assemble(c.text));
  }
  // Random bytes in place of every member.
  std::mt19937 random(7);
  // The generator's sequence is set by the C++ standard, so seed 7 gives the same 20 sets on each
  // run and a failure can be repeated.
  for (int round = 0; round < 20; ++round) {
    ScenarioSet set;
    for (const char* ext : scenariotools::kScenarioMembers) {
      std::vector<uint8_t>& file = set.files[ext];
      // Sizes run from 0 to 599, so empty members and entries cut in the middle both turn up.
      file.resize(random() % 600);
      // A quarter of the bytes are drawn from 0 to 101, so that known opcodes come up more often
      // than even chance would give and more commands are decoded.
      for (uint8_t& b : file) b = static_cast<uint8_t>(random() % 4 == 0 ? random() % 102 : random());
    }
    ExpectRoundTrip(set);
  }
}

// The programs are taken from the build directory named in the environment, and the test fails at
// once when the variable is unset. Without -o the assembler writes beside the source under its
// stem, so every.mfs gives every.sd and its fellows; with -o it takes the stem from the option.
TEST(AsmRoundTrip, ThePrograms) {
  const char* build = std::getenv("MIREFALL_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  TempDir dir;
  const std::string source = dir.Make("every.mfs", Utf8(kEveryKeyword));
  const std::string tools = std::string(build) + "/tools/";
  ASSERT_EQ(std::system((tools + "mirefall-asm " + source).c_str()), 0);
  ASSERT_EQ(std::system((tools + "mirefall-disasm " + dir.path() + "/every -o " + dir.path() + "/back.mfs").c_str()),
            0);
  ASSERT_EQ(std::system((tools + "mirefall-asm -o " + dir.path() + "/back " + dir.path() + "/back.mfs").c_str()), 0);
  for (const char* ext : scenariotools::kScenarioMembers) {
    SCOPED_TRACE(ext);
    const std::string a = ReadHostFile(dir.path() + "/every." + ext);
    // Two empty strings would compare equal, so this keeps a run that wrote nothing from passing.
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == ReadHostFile(dir.path() + "/back." + ext));
  }
  // An error names the file and line, and writes nothing.
  const std::string bad = dir.Make("bad.mfs", "#End\n#Bogus\n");
  // std::system hands the line to a shell, which is what makes the redirection into err.txt work.
  const std::string command = tools + "mirefall-asm " + bad + " 2>" + dir.path() + "/err.txt";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadHostFile(dir.path() + "/err.txt"), "mirefall-asm: bad.mfs:2: unknown command #Bogus\n");
  // The first line of the source is valid, so this shows that code assembled before the error is
  // not written out either.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/bad.sd"));
}

}  // namespace
