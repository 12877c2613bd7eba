// #GetName and its dialog: the names are accepted only when both are given,
// at most six bytes each and free of half-width symbols; Escape checks like OK.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/window.h"
#include "scenario/store/ScenarioLoader.h"
#include "screens/Screens.h"
#include "shell/StateBlock.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;
namespace h = plat::headless;
using Step = h::DialogStep;

constexpr int kFamily = 1012, kGiven = 1004, kMessage = 1013;

TEST(NameDialog, HalfWidthSymbols) {
  struct Case {
    const char* text;
    int symbol;
  };
  const Case cases[] = {
      {"A-B", 1}, {"A/B", 0}, {"a b", 0}, {"x9", 0}, {"a@", 1}, {"[", 1}, {"~", 1},
      {"\xB1\xB2\xB3\xB4\xB5\xB6", 0},  // half-width katakana
      {"\x81\x7E", 0},                  // the trail byte of a full-width character is no symbol
      {"山田", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NameDlg_HasHalfWidthSymbol(c.text), c.symbol) << c.text;
}

TEST(NameDialog, ShowsTheFirstFailedCheckAndEndsOnValidNames) {
  struct Case {
    std::string family, given, message;
  };
  const Case failures[] = {
      {"", "", "姓が未入力です"},
      {"山田太郎", "花", "姓が全角３文字以上です"},
      {"abcdefg", "花", "姓が全角３文字以上です"},
      {"山田", "", "名が未入力です"},
      {"山田", "abcdefg", "名が全角３文字以上です"},
      {"A-B", "花", "姓に半角記号が含まれています"},
      {"山田", "a!", "名に半角記号が含まれています"},
  };
  for (const Case& c : failures) {
    VmGame vm("#GetName\n#SwVar 1 1\n#Wait 1000\n");
    ASSERT_TRUE(vm.StartStory());
    // A failed check keeps the dialog open; Escape then accepts valid names.
    h::QueueDialogAnswer({Step::SetText(kFamily, c.family), Step::SetText(kGiven, c.given), Step::Press(plat::kIdOk),
                          Step::SetText(kFamily, "山田太"), Step::SetText(kGiven, "花"),
                          Step::Press(plat::kIdCancel)});
    vm.game().Step();
    ASSERT_FALSE(h::Dialogs().empty());
    const h::DialogRecord& record = h::Dialogs().back();
    EXPECT_EQ(record.name, "IDD_DIALOG_NAME");
    EXPECT_EQ(record.endCode, 1);
    EXPECT_EQ(record.texts.at(kMessage), c.message) << c.family << " / " << c.given;
    EXPECT_STREQ(g_playerFamilyName, "山田太");
    EXPECT_STREQ(g_playerGivenName, "花");
    EXPECT_EQ(g_switches[1], 1);
  }
}

}  // namespace
