// The system bar's enable table and its skip and auto toggles, on a bar
// panel with the eleven buttons 10000-10010.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/App.h"
#include "graphics/scene/G_Button.h"
#include "harness/harness.h"
#include "records_datafolder.h"
#include "scenario/store/DataFiles.h"
#include "scenario/text/BackLog.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "screens/Screens.h"
#include "screens/SysBar.h"
#include "shell/ConfigBlock.h"
#include "shell/Input.h"
#include "shell/StateBlock.h"
#include "support/temp_dir.h"

namespace {

// A bar of eleven buttons drawn from the minimal folder's bar picture.
std::string ElevenButtonBar() {
  // The table file is the raw memory of a full set of kBtnRecords records. They are zeroed first,
  // so the records after the twelve filled here stay empty.
  std::vector<BtnRecord> table(kBtnRecords);
  std::memset(table.data(), 0, table.size() * sizeof(BtnRecord));
  // Record 0 describes the panel itself, with its picture and its size of 100 x 100. The buttons
  // start at record 1.
  std::strcpy(table[0].text, "bar");
  std::strcpy(table[0].picture, "sys\\adv.tig");
  table[0].width = 100;
  table[0].height = 100;
  for (int n = 0; n < 11; ++n) {
    // The buttons are 8 x 8 squares side by side in id order, so 10010 starts at x = 80 and still
    // lies within the panel's width of 100.
    BtnRecord& r = table[1 + n];
    std::strcpy(r.text, "b");
    r.id = 10000 + n;
    r.width = r.height = 8;
    r.x = 8 * n;
  }
  return std::string(reinterpret_cast<const char*>(table.data()), table.size() * sizeof(BtnRecord));
}

class SysBarTest : public ::testing::Test {
 protected:
  // Order matters here: the folder and the bar file must exist before the game starts on them, and
  // the game must be up before its bar is swapped. The globals are set last, to a plain story
  // state: message 5 is unread and the back-log cursor is on the middle one of three entries, so
  // neither end is reached.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(recordtools::WriteMinimalDataFolder(dir.path(), &error)) << error;
    dir.Make("sys/bar11.btn", ElevenButtonBar());
    g_gameState = 1;
    game = std::make_unique<harness::Game>(dir.path());
    ASSERT_TRUE(game->Started());
    gameBar = g_sysBar;
    g_sysBar = new G_Button();
    ASSERT_EQ(g_sysBar->G_Button_Load("sys\\bar11.btn", 0, 320), 1);
    g_gameState = 0;
    g_skipMode = g_autoMode = g_keyCtrl = 0;
    g_settings[35] = 0;
    g_msgId = 5;
    g_readMarks[5] = 0;
    g_quickSaveExists = 1;
    g_histCount = 3;
    g_histCursor = 1;
  }
  void TearDown() override {
    // The game is destroyed only after TearDown, so it must get its own bar back first. Without
    // this, g_sysBar would still point to the deleted test bar.
    delete g_sysBar;
    g_sysBar = gameBar;
  }
  // Works only because the table lists the ids without gaps from 10000, so id 10003 is index 3.
  const BtnState& Button(int id) { return g_sysBar->button(id - 10000); }

  testing_support::TempDir dir;
  std::unique_ptr<harness::Game> game;
  G_Button* gameBar = nullptr;
};

TEST_F(SysBarTest, EnableTable) {
  struct Case {
    const char* what;
    int state, skip, autoMode, ctrl, rule, read, quick, cursor;
    int expect[11];  // state*10 + type of 10000..10010
  };
  // An expected 30 means state 3 with type 0, and 5 means state 0 with type 5. With the history
  // count of 3 from SetUp, cursor 0 is the oldest entry and 2 the newest.
  const Case cases[] = {
      {"story", 0, 0, 0, 0, 0, 0, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"no quick save", 0, 0, 0, 0, 0, 0, 0, 1, {0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"replay", 23, 0, 0, 0, 0, 0, 1, 1, {30, 30, 0, 0, 30, 30, 0, 0, 0, 0, 0}},
      {"skip", 0, 1, 0, 0, 0, 0, 1, 1, {0, 0, 5, 30, 0, 0, 0, 0, 0, 0, 0}},
      {"ctrl held", 0, 0, 0, 1, 0, 0, 1, 1, {0, 0, 5, 30, 0, 0, 0, 0, 0, 0, 0}},
      {"auto", 0, 0, 1, 0, 0, 0, 1, 1, {0, 0, 30, 5, 0, 0, 0, 0, 0, 0, 0}},
      {"unread, rule 1", 0, 0, 0, 0, 1, 0, 1, 1, {0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"read, rule 1", 0, 0, 0, 0, 1, 1, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"oldest entry", 0, 0, 0, 0, 0, 0, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0}},
      {"newest entry", 0, 0, 0, 0, 0, 0, 1, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_gameState = c.state;
    g_skipMode = c.skip;
    g_autoMode = c.autoMode;
    g_keyCtrl = c.ctrl;
    g_settings[35] = c.rule;
    g_readMarks[5] = static_cast<uint8_t>(c.read);
    g_quickSaveExists = c.quick;
    g_histCursor = c.cursor;
    SysBar_SetButtons();
    for (int n = 0; n < 11; ++n) {
      EXPECT_EQ(Button(10000 + n).state * 10 + Button(10000 + n).type, c.expect[n]) << 10000 + n;
    }
  }
}

// The id is kReadMarkCount itself, one past the last valid index. Under rule 1 the skip button
// must then look as in the unread row of the table above.
TEST_F(SysBarTest, AMessageIdOutsideTheReadMarksCountsAsUnread) {
  g_settings[35] = 1;
  g_msgId = kReadMarkCount;
  SysBar_SetButtons();
  EXPECT_EQ(Button(10002).state, 3);
}

TEST_F(SysBarTest, RequestsActAsPressesOfSkipAndAuto) {
  g_skipMode = 1;
  g_histCursor = 0;
  SysBar_RequestSkipOff();
  EXPECT_EQ(SysBar_Update(), 1);
  EXPECT_EQ(g_skipMode, 0) << "the request turns skip off";
  EXPECT_EQ(g_reqSkipOff, 0);

  g_autoMode = 1;
  SysBar_RequestAutoOff();
  EXPECT_EQ(SysBar_Update(), 1);
  EXPECT_EQ(g_autoMode, 0);

  // Skip and auto exclude each other; skip puts the back-log at its newest.
  g_autoMode = 1;
  // With skip off, the same request flag works the other way and turns skip on. The auto request
  // is cleared so that only one press is pending.
  g_skipMode = 0;
  g_reqAutoOff = 0;
  g_reqSkipOff = 1;  // a press of 10002 while auto runs turns skip on
  EXPECT_EQ(SysBar_Update(), 1);
  EXPECT_EQ(g_skipMode, 1);
  EXPECT_EQ(g_autoMode, 0);
  EXPECT_EQ(g_histCursor, g_histCount - 1);
}

}  // namespace
