// The right-click menu: which menu each game state and replay mode shows,
// when it is offered, and how its choice comes back; the menu resources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/App.h"
#include "app/G_Display.h"
#include "app/WndProc.h"
#include "harness/script.h"
#include "platform/headless.h"
#include "resources/Resources.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "screens/Screens.h"
#include "support/temp_dir.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;

// Runs a game whose script only waits, so that the tests can set the state globals by hand and
// nothing in the story moves on. The game is a member, so each test gets a new one, while the
// globals outlive it and are put back in TearDown.
class ContextMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vm.game().Started());
    vm.game().Run(3);
    // Both flags must be set or a right click shows no menu; OfferedOnlyWhileTheScriptAllowsIt
    // goes through the four combinations.
    g_conTextFlag = 1;
    g_scriptActive = 1;
  }
  void TearDown() override {
    g_gameState = 3;
    g_replayMode = 0;
    g_msgOrChoiceFrame = 0;
  }
  // A right click at a screen point, as the window system reports it.
  static void RightClickAt(int x, int y) {
    // SendMessage returns only after the window procedure has handled the message, so the menu
    // record can be read straight after the call.
    plat::SendMessage(g_hMainWnd, plat::kMsgContextMenu, 0, plat::MakeLParam(x, y));
  }
  static plat::Message Take() {
    plat::Message m;
    // An empty queue gives a default message, which the callers recognise by comparing it with
    // kMsgNull.
    if (!plat::PeekMessage(&m, true)) m = plat::Message{};
    return m;
  }

  testing_support::VmGame vm{"#Wait 100000\n#End\n"};
};

TEST_F(ContextMenuTest, EachStateShowsItsMenu) {
  struct Case {
    int state, replayMode, msgOrChoice;
    // The id of the item at index 3 tells the menus apart; 40007 is shared by two of them, which
    // differ in whether the item at index 2 is grey.
    int fourthId;  // 0: no menu
    bool systemGrayed;
  };
  const Case cases[] = {
      {0, 0, 1, 40007, false},  // the story while a message or choice runs: "IDR_MENU_2S"
      {0, 0, 0, 40007, true},   // the story between messages: "IDR_MENU_2"
      {0, 2, 1, 40007, false},  // the replay mode counts only in state 23
      {23, 0, 1, 40007, true},  // free fishing: "IDR_MENU_2"
      {23, 1, 0, 40013, true},  // the gift menu: "IDR_MENU_2GI"
      {23, 2, 0, 40012, false}, // an event replay: "IDR_MENU_2EV"
      {23, 3, 1, 0, false},     // no menu for another mode
      {23, -1, 1, 0, false},
  };
  for (const Case& c : cases) {
    g_gameState = c.state;
    g_replayMode = c.replayMode;
    g_msgOrChoiceFrame = c.msgOrChoice;
    // The list of recorded menus keeps growing through the loop, so each row compares with the
    // count taken just before its click.
    const size_t before = h::Menus().size();
    RightClickAt(300, 200);
    const std::string label = "state " + std::to_string(c.state) + " mode " + std::to_string(c.replayMode);
    if (c.fourthId == 0) {
      EXPECT_EQ(h::Menus().size(), before) << label;
      continue;
    }
    ASSERT_EQ(h::Menus().size(), before + 1) << label;
    const h::MenuRecord& menu = h::Menus().back();
    ASSERT_EQ(menu.items.size(), 5u) << label;
    EXPECT_EQ(menu.items[0].text, "SAVE");
    EXPECT_TRUE(menu.items[0].grayed) << label;
    EXPECT_TRUE(menu.items[1].grayed) << label;
    EXPECT_EQ(menu.items[2].grayed, c.systemGrayed) << label;
    EXPECT_EQ(menu.items[3].id, c.fourthId) << label;
    EXPECT_EQ(menu.items[4].id, 40008) << label;
    EXPECT_EQ(menu.x, 300);
    EXPECT_EQ(menu.y, 200);
  }
}

TEST_F(ContextMenuTest, OfferedOnlyWhileTheScriptAllowsIt) {
  const struct {
    int conText, scriptActive;
    bool shown;
  } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {0, 0, false}};
  for (const auto& c : cases) {
    g_conTextFlag = c.conText;
    g_scriptActive = c.scriptActive;
    const size_t before = h::Menus().size();
    RightClickAt(10, 10);
    // The label prints the two flags side by side, so "10" means that the first was set and the
    // second was not.
    EXPECT_EQ(h::Menus().size(), before + (c.shown ? 1 : 0)) << c.conText << c.scriptActive;
  }
}

TEST_F(ContextMenuTest, TheChoiceArrivesAsACommand) {
  // Messages left over from the start-up steps are thrown away, so that the next one taken can
  // only come from the click.
  while (Take().message != plat::kMsgNull) {
  }
  g_gameState = 23;
  g_replayMode = 2;
  // The answer has to be queued before the click, because the menu opens and closes inside
  // RightClickAt.
  h::QueueMenuAnswer(40012);
  RightClickAt(10, 10);
  // The choice is not acted on within the click: it is queued as a command message with the item's
  // id in the low word of wparam.
  const plat::Message command = Take();
  EXPECT_EQ(command.message, plat::kMsgCommand);
  EXPECT_EQ(plat::LowWord(command.wparam), 40012);
  // A greyed item cannot be chosen, nor can a dismissed menu choose.
  h::QueueMenuAnswer(40004);
  // The first click meets the queued 40004, the second finds no answer waiting and counts as
  // dismissed. Neither may leave a command in the queue.
  RightClickAt(10, 10);
  RightClickAt(10, 10);
  EXPECT_EQ(Take().message, plat::kMsgNull);
  EXPECT_EQ(h::Menus().back().answer, 0);
}

TEST_F(ContextMenuTest, ARightClickInTheWindowOpensTheMenuAtThatScreenPoint) {
  // The click here goes through the running game instead of a direct message, so the hook sets
  // both flags again before the steps, in case the game changes them on the way.
  vm.game().beforeStep = [](int) {
    g_conTextFlag = 1;
    g_scriptActive = 1;
  };
  h::SetCursor(250, 140);
  h::PressButton(false);
  h::ReleaseButton(false);
  const size_t before = h::Menus().size();
  vm.game().Run(6);
  ASSERT_EQ(h::Menus().size(), before + 1);
  const plat::Rect client = g_display->bounds();
  // The cursor was placed in window coordinates but the menu wants a screen point, so the origin
  // of the game area is added: with the area at left 100, the menu would open at x 350.
  EXPECT_EQ(h::Menus().back().x, client.left + 250);
  EXPECT_EQ(h::Menus().back().y, client.top + 140);
  EXPECT_EQ(g_evRUp, 0) << "the release was latched by a tick";
}

TEST(HarnessScript, MenuAnswers) {
  h::Reset();
  std::vector<harness::ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(harness::ParseScript("0 menu 40008\n1 menu none\n", &events, &error)) << error;
  const plat::ui::MenuPopup& popup = FindMenu("IDR_MENU_2")->popups[0];
  // Only the events of the given step are applied, so step 0 queues 40008 alone and the "none"
  // waits for step 1.
  harness::ApplyEvents(events, 0, ".");
  EXPECT_EQ(plat::ui::TrackPopupMenu(nullptr, popup, 0, 0), 40008);
  harness::ApplyEvents(events, 1, ".");
  // "none" takes a place in the queue like a real answer. The menu therefore returns 0 although
  // 40007 is already waiting behind it.
  h::QueueMenuAnswer(40007);  // after the "none"
  EXPECT_EQ(plat::ui::TrackPopupMenu(nullptr, popup, 0, 0), 0);
  // Ids must be numbers from 1 up that fit the 16-bit low word of a command; 70000 is above 65535.
  for (const char* bad : {"0 menu 0\n", "0 menu x\n", "0 menu 70000\n", "0 menu\n"}) {
    std::vector<harness::ScriptEvent> none;
    EXPECT_FALSE(harness::ParseScript(bad, &none, &error)) << bad;
  }
}

TEST(MenuResources, NamesAreComparedWithoutCase) {
  // These compare pointers: both spellings must lead to the same menu object, not to equal copies.
  // The check for null below keeps the second pair from passing as two failed lookups.
  EXPECT_EQ(FindMenu("idr_menu_2ev"), FindMenu("IDR_MENU_2EV"));
  EXPECT_EQ(FindMenu("IDR_MENU_2gi"), FindMenu("IDR_MENU_2GI"));
  EXPECT_NE(FindMenu("IDR_MENU_2GI"), nullptr);
  EXPECT_EQ(FindMenu("IDR_MENU_3"), nullptr);
  EXPECT_EQ(FindMenu(nullptr), nullptr);
  // The two menus the program never loads are there all the same.
  const plat::ui::Menu* e = FindMenu("IDR_MENU_2E");
  ASSERT_NE(e, nullptr);
  for (const plat::ui::MenuItem& item : e->popups[0].items) EXPECT_FALSE(item.grayed) << item.id;
  ASSERT_NE(FindMenu("IDR_MENU_2G"), nullptr);
  EXPECT_STREQ(FindMenu("IDR_MENU_2")->popups[0].title, "だみー");
}

TEST(MenuResources, TheDebugMenuBar) {
  const plat::ui::Menu* bar = FindMenu(104);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->popups.size(), 2u);
  // Writes a popup as one string, with a dash for each item without text, so that order, ids and
  // separators are checked in a single comparison.
  auto ids = [](const plat::ui::MenuPopup& p) {
    std::string s;
    for (const plat::ui::MenuItem& item : p.items) s += item.text ? std::to_string(item.id) + " " : "- ";
    return s;
  };
  EXPECT_STREQ(bar->popups[0].title, "デバッグ用");
  EXPECT_EQ(ids(bar->popups[0]), "40001 - 40003 - 40009 - ");
  EXPECT_STREQ(bar->popups[1].title, "変数関係");
  EXPECT_EQ(ids(bar->popups[1]), "40002 - 40011 - 40015 ");
  EXPECT_EQ(FindMenu(105), nullptr);
}

TEST(DebugMenuBar, ShownAboveTheGameAreaInDebugMode) {
  // The marker is looked for in the folder the game is started from.
  testing_support::TempDir cwd;
  cwd.Make(testing_support::Utf8(u8"デバッグ/deb_str.bin"));
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(cwd.path().c_str()), 0);
  {
    // The inner block destroys the game while its start folder is still the current one, and
    // before the temporary folder goes away.
    testing_support::VmGame vm{"#End\n"};
    ASSERT_TRUE(vm.game().Started());
    EXPECT_EQ(g_debugMode, 1);
    EXPECT_EQ(h::MenuBar(g_hMainWnd), FindMenu(104));
    const plat::FrameMetrics m = plat::GetFrameMetrics();
    const plat::Rect window = plat::GetWindowRect(g_hMainWnd);
    const plat::Rect game = g_display->bounds();
    // The menu bar's height is added to the frame and caption, so the game area starts lower in
    // the window; the window must be taller by the same amount for the area to keep its 600 lines.
    EXPECT_EQ(game.top - window.top, m.frameY + m.caption + m.menu);
    EXPECT_EQ(game.bottom - game.top, 600) << "the bar does not take from the game area";
  }
  ASSERT_EQ(chdir(previous), 0);
  // The flag is global and would otherwise carry debug mode into tests that run later in the same
  // process.
  g_debugMode = 0;
}

}  // namespace
