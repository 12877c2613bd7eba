/*
 * Checks the error box and the abort question through the boxes the headless platform records and
 * the answers queued for it. The global game state decides whether ShowError adds the script's
 * position to its text, so the fixture sets a state in which it does not, and the script tests
 * then choose their own. The outcome is read from g_quitRequest and from the last recorded box.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/headless.h"
#include "platform/text.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "shell/ErrorBox.h"

namespace {

namespace h = plat::headless;

class ErrorBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::Reset();
    g_quitRequest = 0;
    g_gameState = 5;
  }
  const h::BoxRecord& LastBox() { return h::Boxes().back(); }
};

TEST_F(ErrorBoxTest, OutsideTheScriptTheTextIsShownUnchanged) {
  // The percent sign would be taken as a conversion if the text were ever used as a format.
  ShowError("100% missing", "CAPTION");
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(LastBox().text, "100% missing");
  EXPECT_EQ(LastBox().caption, "CAPTION");
  EXPECT_EQ(LastBox().flags, plat::kBoxOk | plat::kBoxIconError);
  EXPECT_EQ(g_quitRequest, 1);
}

TEST_F(ErrorBoxTest, NullCaptionIsFileLoadError) {
  ShowError("x", nullptr);
  EXPECT_EQ(LastBox().caption, "FILE LOAD ERROR");
}

TEST_F(ErrorBoxTest, WhileTheScriptRunsTheLastCommandIsNamed) {
  const struct {
    // Both 0 and 23 count as a running script. Opcode 0 has no keyword, so the last line ends
    // after its label.
    int state, opcode;
    const char* keyword;
  } cases[] = {{0, 1, "#Gosub"}, {23, 1, "#Gosub"}, {0, 15, "#TalkStart"}, {0, 101, "#FishingRule"}, {0, 0, ""}};
  for (const auto& c : cases) {
    g_gameState = c.state;
    std::strcpy(g_sourceNames[3], "story.txt");
    g_curFileIndex = 3;
    g_curLine = 42;
    g_hdrOpcode = c.opcode;
    ShowError("ファイルがありません", "E");
    const std::string expected =
        std::string("ファイルがありません\n直前に実行されたスクリプト\nファイル:story.txt\n行番号:42\nスクリプト:") + c.keyword;
    EXPECT_EQ(LastBox().text, expected) << c.state << " " << c.opcode;
  }
}

TEST_F(ErrorBoxTest, BadScriptIndexesAndUnterminatedNamesAreSafe) {
  g_gameState = 0;
  std::memset(g_sourceNames[0], 'a', sizeof g_sourceNames[0]);  // no terminating zero
  // Fills the neighbouring name with another letter, so reading past the 64 bytes of the first
  // would show up as b.
  std::memset(g_sourceNames[1], 'b', sizeof g_sourceNames[1]);
  // Far outside the table; the text then names file 0, whose 64 letters must be followed directly
  // by the line break.
  g_curFileIndex = 999;
  g_hdrOpcode = 250;
  ShowError("t", "c");
  EXPECT_NE(LastBox().text.find("ファイル:" + std::string(64, 'a') + "\n"), std::string::npos);
}

TEST_F(ErrorBoxTest, LongTextsAreCutOnWholeCharacters) {
  std::string text;
  text += 'x';
  for (int i = 0; i < 600; ++i) text += "\x82\xA0";  // "あ" x 600: 1201 bytes
  ShowError(text.c_str(), "c");
  const std::string& shown = LastBox().text;
  // One single byte and 511 pairs make 1 + 2 * 511 = 1023, so the cut falls exactly between
  // characters.
  EXPECT_EQ(shown.size(), 1023u) << "1024 bytes with the zero, and no half character";
  EXPECT_EQ(shown.back(), '\xA0');
}

TEST_F(ErrorBoxTest, ConfirmAbortYesEndsTheGameNoGoesOn) {
  // The answer has to be queued before the box opens, since the call returns only once it is
  // answered.
  h::QueueBoxAnswer(plat::kIdNo);
  ConfirmAbort("version %d of %s", 3, "a.TIM");
  EXPECT_EQ(g_quitRequest, 0);
  EXPECT_EQ(LastBox().text, "version 3 of a.TIM");
  EXPECT_EQ(LastBox().caption, "中断しますか?");
  EXPECT_EQ(LastBox().flags, plat::kBoxYesNo | plat::kBoxIconQuestion);
  h::QueueBoxAnswer(plat::kIdYes);
  ConfirmAbort("%s", std::string(300, 'y').c_str());
  EXPECT_EQ(g_quitRequest, 1);
  // The 300 letters are cut to 255, leaving room for the zero in 256 bytes.
  EXPECT_EQ(LastBox().text.size(), 255u);
}

}  // namespace
