// The scenario loader on assembled sets in a temporary base folder: the file
// set and its limits, the loaded sizes, what a new scenario clears, the
// missing members and the two start operations.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/Script.h"
#include "scenario_asm.h"
#include "shell/ErrorBox.h"
#include "shell/StateBlock.h"
#include "sound/Sound.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;
using testing_support::Utf8;

// Supplies the three files a start needs besides the scenario set, so a box in a test comes from
// the set or from what the test changed. Tests assemble their sets with Assemble and then start
// them.
class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    g_quitRequest = 0;
    std::strcpy(g_baseDir, (dir_.path() + "/").c_str());
    dir_.Make("sys/basic.dat", std::string(80, '\0'));
    dir_.Make("sys/system.dat", std::string(80, '\0'));
    dir_.Make("sin.dat", "main\r\n");
  }

  void Assemble(const std::string& name, const std::string& text) {
    // Names such as title/title lie in a subfolder, which must exist before the set's files can be
    // written.
    std::filesystem::create_directories(std::filesystem::path(dir_.path() + "/" + name).parent_path());
    std::string error;
    ASSERT_TRUE(scenariotools::AssembleToFiles(text, dir_.path() + "/" + name, &error)) << error;
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : plat::headless::Boxes()) out.push_back(b.text);
    return out;
  }

  TempDir dir_;
};

// Gives the tables something to load: a switch with a name and a first value, two labels, and one
// talk for the resume table.
const char* const kStory =
    ".switch 7 counter = 42\n"
    "#Label start\n"
    "#SwVar counter 1\n"
    "#TalkStart \"a\" \"line\"\n"
    "#TalkEnd\n"
    "#Label finish\n"
    "#End\n";

TEST_F(Loader, StartDefaultScenarioLoadsTheSetNamedBySinDat) {
  // Only the first line names the scenario; the text after it must not become part of the name.
  dir_.Make("sin.dat", "main\r\nthe rest of the file");
  Assemble("main", kStory);
  StartDefaultScenario();
  EXPECT_STREQ(g_scenarioName, "main");
  EXPECT_EQ(g_scriptPc, g_scriptCode);
  EXPECT_EQ(g_scriptCodeSize, static_cast<int>(std::filesystem::file_size(dir_.path() + "/main.sd")));
  EXPECT_EQ(g_scriptCode[0], 82);  // #Label
  EXPECT_EQ(g_switches[7], 42);
  EXPECT_STREQ(g_switchNames[7], "counter");
  EXPECT_EQ(g_labelOffsets[0], 0);
  // The second label is the last instruction before #End, and both take 4 bytes, so it lies 8
  // before the end of the code.
  EXPECT_EQ(g_labelOffsets[1], g_scriptCodeSize - 8);  // #Label and #End
  EXPECT_STREQ(g_labelNameCol1[1], "finish");
  EXPECT_STREQ(g_labelNameCol2[1], "main.mfs");
  EXPECT_STREQ(g_sourceNames[0], "main.mfs");
  EXPECT_EQ(g_resumeOffsets[0], 4 + 4 + 9);
  // The assembler writes full-size tables unless told otherwise, so the counts are the limits and
  // not the number of entries used.
  EXPECT_EQ(g_switchCount, kSwitchCount);
  EXPECT_EQ(g_labelCount, kLabelCount);
  EXPECT_EQ(g_resumeCount, kResumeCount);
  EXPECT_EQ(g_labelNameCount, kLabelCount);
  EXPECT_EQ(g_switchNameCount, kSwitchCount);
  EXPECT_EQ(g_sourceNameCount, kSourceNameCount);
  EXPECT_TRUE(BoxTexts().empty());

  // A file saved with LF line ends names the same scenario.
  dir_.Make("sin.dat", "main\nmore");
  StartDefaultScenario();
  EXPECT_STREQ(g_scenarioName, "main");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Loader, ASinDatNamingAScenarioOutsideTheFolderIsRefused) {
  Assemble("main", kStory);
  // A path that starts by going up, an absolute one, and one that enters a folder first and then
  // climbs two levels, ending above the base. A plain subfolder such as title\title is accepted.
  for (const char* name : {"..\\outside\\main", "/tmp/main", "sub\\..\\..\\main"}) {
    SCOPED_TRACE(name);
    plat::headless::Reset();
    g_quitRequest = 0;
    // A valid scenario is loaded first, so that its code size can show that the refused name left
    // the loaded code alone.
    StartScenario("main");
    const int loaded = g_scriptCodeSize;
    dir_.Make("sin.dat", std::string(name) + "\r\n");
    StartDefaultScenario();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{dir_.path() + "/" + name});
    EXPECT_EQ(plat::headless::Boxes()[0].caption, "FILE LOAD ERROR");
    EXPECT_EQ(g_quitRequest, 1);
    // The name is emptied although the code in memory stays.
    EXPECT_STREQ(g_scenarioName, "");
    EXPECT_EQ(g_scriptCodeSize, loaded) << "nothing was loaded";
  }
}

TEST_F(Loader, TheTitleThenTheStory) {
  Assemble("title/title", "#End\n");
  Assemble("main", kStory);
  StartScenario("title\\title");
  EXPECT_STREQ(g_scenarioName, "title\\title");
  EXPECT_EQ(g_scriptCodeSize, 4);
  StartDefaultScenario();
  EXPECT_STREQ(g_scenarioName, "main");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Loader, AShorterScenarioLeavesNothingOfTheLongerOneBehind) {
  Assemble("main", kStory);
  StartDefaultScenario();
  // The title: shorter code and tables that stop early.
  Assemble("title/title",
           ".size sw 8\n.size lb 4\n.size tko 0\n.size swn 64\n.size sfn 10\n.size lbn 100\n"
           ".switch 1 = 5\n#End\n");
  StartScenario("title\\title");
  EXPECT_EQ(g_scriptCodeSize, 4);
  // The bytes after the 4 of #End belonged to the longer story, and they must read as zeros.
  EXPECT_EQ(std::vector<uint8_t>(g_scriptCode + 4, g_scriptCode + 64), std::vector<uint8_t>(60, 0));
  EXPECT_EQ(g_switches[1], 5);
  // The story had set this to 42; the new table ends after switch 1, so the value must be cleared
  // and not merely left unread.
  EXPECT_EQ(g_switches[7], 0);
  EXPECT_EQ(g_switchNames[7][0], '\0');
  EXPECT_EQ(g_labelOffsets[1], 0);
  EXPECT_EQ(g_resumeOffsets[0], 0);
  EXPECT_EQ(g_labelNameCol1[1][0], '\0');
  // Counts are whole entries in the file: 8 / 4 = 2 switches, 4 / 4 = 1 label and 64 / 64 = 1
  // switch name. The 10 bytes of source names and the 100 bytes of label names, where a pair takes
  // 128, do not make one entry and count as 0.
  EXPECT_EQ(g_switchCount, 2);
  EXPECT_EQ(g_labelCount, 1);
  EXPECT_EQ(g_resumeCount, 0);
  EXPECT_EQ(g_switchNameCount, 1);
  EXPECT_EQ(g_sourceNameCount, 0);
  EXPECT_EQ(g_labelNameCount, 0);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Loader, LongerFilesAreReadUpToTheirLimits) {
  // The limit is 2048 switches, 8192 bytes. The patch puts 1 into the last switch, at 8188, and a
  // 2 into the first byte past the limit, which must not be read.
  Assemble("main", ".size sw 9000\n.patch sw 8188 x\"01 00 00 00 02\"\n#End\n");
  StartDefaultScenario();
  EXPECT_EQ(g_switches[2047], 1);
  EXPECT_EQ(g_switchCount, kSwitchCount);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Loader, LabelNamesCutInsideAPair) {
  Assemble("main",
           ".lbn 0 \"a0\" \"b0\"\n.lbn 1 \"a1\" \"b1\"\n.lbn 2 \"a2\" \"b2\"\n.lbn 3 \"a3\" \"b3\"\n"
           ".size lbn 448\n#End\n");  // 3 pairs and a first name
  StartDefaultScenario();
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(std::string(g_labelNameCol1[k]), "a" + std::to_string(k));
    EXPECT_EQ(std::string(g_labelNameCol2[k]), "b" + std::to_string(k));
  }
  // 448 bytes are 3 * 128 + 64: the fourth pair has its first name and no second. The name is
  // still read, but the pair is not counted.
  EXPECT_STREQ(g_labelNameCol1[3], "a3");
  EXPECT_STREQ(g_labelNameCol2[3], "");
  EXPECT_STREQ(g_labelNameCol1[4], "");
  EXPECT_EQ(g_labelNameCount, 3);

  // The names loaded above must not remain when the new set has no such file.
  Assemble("main", ".omit lbn\n#End\n");
  StartDefaultScenario();
  EXPECT_STREQ(g_labelNameCol1[0], "");
  EXPECT_TRUE(BoxTexts().empty()) << "the label names are optional";
}

TEST_F(Loader, EachMissingMemberRaisesItsOwnBoxAndTheOthersAreStillRead) {
  // lbn is not in the list, as a set without it loads with no box.
  for (const char* ext : {"sd", "sw", "lb", "tko", "swn", "sfn"}) {
    SCOPED_TRACE(ext);
    plat::headless::Reset();
    // The set is written anew in each pass, and the member left out must be gone from the folder,
    // or the one from the pass before would be found.
    Assemble("main", std::string(".omit ") + ext + "\n.switch 3 = 9\n.sfn 1 \"x.mfs\"\n#End\n");
    StartDefaultScenario();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{dir_.path() + "/main." + ext});
    EXPECT_EQ(g_scriptCodeSize, std::string(ext) == "sd" ? 0 : 4);
    // The passes before have loaded 9 here, so 0 shows that the table is cleared even when its
    // file is missing.
    EXPECT_EQ(g_switches[3], std::string(ext) == "sw" ? 0 : 9);
    EXPECT_STREQ(g_sourceNames[1], std::string(ext) == "sfn" ? "" : "x.mfs");
  }
  std::filesystem::remove(dir_.path() + "/sin.dat");
  plat::headless::Reset();
  StartDefaultScenario();
  ASSERT_FALSE(BoxTexts().empty());
  // Only the first box is compared, since going on without a name may raise more.
  EXPECT_EQ(BoxTexts()[0], dir_.path() + "/sin.dat");
}

TEST_F(Loader, ResetGameStateAndTheStateBlock) {
  Assemble("main", kStory);
  Assemble("title/title", "#End\n");
  // From here to the start, values are planted that a start must either keep or clear, as a fresh
  // process would have most of them empty already.
  std::strcpy(g_playerFamilyName, "Kanou");
  std::strcpy(g_stateBlock.reservedNames[5], "name");
  std::strcpy(g_channelFile[3], "se\\rain.wav");
  g_channelLoop[3] = 1;
  g_channelWasPlaying[0] = 1;
  g_skipMode = g_autoMode = g_mode3 = 1;
  g_savedVoiceChar = 4;

  StartDefaultScenario();  // keeps the state block apart from what a reset clears
  EXPECT_STREQ(g_playerFamilyName, "Kanou");
  // Only the first byte is cleared: the name reads as empty while the 'a' of "name" is still
  // behind it.
  EXPECT_EQ(g_stateBlock.reservedNames[5][0], '\0');
  EXPECT_EQ(g_stateBlock.reservedNames[5][1], 'a');
  EXPECT_EQ(g_channelFile[3][0], '\0');
  EXPECT_EQ(g_channelLoop[3], 0);
  EXPECT_EQ(g_channelWasPlaying[0], 0);
  EXPECT_EQ(g_skipMode + g_autoMode + g_mode3, 0);
  // The reset value is -1, not 0.
  EXPECT_EQ(g_savedVoiceChar, -1);

  // Set after the first start, so these can only be emptied by the second one.
  std::strcpy(g_chapterText, "chapter");
  std::strcpy(g_memoText[2], "memo");
  StartScenario("title\\title");  // clears the whole block
  EXPECT_STREQ(g_playerFamilyName, "");
  EXPECT_STREQ(g_chapterText, "");
  EXPECT_STREQ(g_memoText[2], "");
  // This byte survived the first start; its clearing shows that the whole block was wiped and not
  // just the first byte of each name.
  EXPECT_EQ(g_stateBlock.reservedNames[5][1], '\0');
}

}  // namespace
