// The in-window UI of the real backend, drawn by the software renderer into
// an offscreen window: boxes, the popup menu, the menu bar and dialogs,
// driven by SDL events as a player's input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/display_mode.h"
#include "platform/sdl/sdl_window.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "resources/Resources.h"
#include "support/sdl_ui_driver.h"

namespace {

using namespace sdl_ui_driver;

class SdlUiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    alarm(60);  // a modal loop that never ends fails the run instead of holding it
    window = OpenWindow();
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void SetUp() override {
    ASSERT_NE(window, nullptr);
    Drain();
    S().received.clear();
  }
  void TearDown() override { plat::ui::SetMenuBar(window, nullptr); }

  static plat::Window* window;
};

plat::Window* SdlUiTest::window = nullptr;

TEST_F(SdlUiTest, BoxesAnswerReturnAndEscapeAndDeactivateTheirOwner) {
  const struct {
    unsigned flags;
    SDL_Scancode key;
    int answer;
  } cases[] = {
      {plat::kBoxOkCancel | plat::kBoxIconQuestion, SDL_SCANCODE_RETURN, plat::kIdOk},
      {plat::kBoxOkCancel | plat::kBoxIconQuestion, SDL_SCANCODE_ESCAPE, plat::kIdCancel},
      {plat::kBoxYesNo, SDL_SCANCODE_RETURN, plat::kIdYes},
      {plat::kBoxYesNo, SDL_SCANCODE_ESCAPE, plat::kIdNo},
      {plat::kBoxOk | plat::kBoxIconError, SDL_SCANCODE_ESCAPE, plat::kIdOk},
  };
  for (const auto& c : cases) {
    S().received.clear();
    uint32_t centre = 0;
    WhenDrawn([&] {
      centre = Pixel(400, 320);
      Key(c.key);
    });
    EXPECT_EQ(plat::MessageBox(window, "終了しますか", "終了確認", c.flags), c.answer) << c.flags;
    EXPECT_NE(centre, 0u) << "the box was drawn over the black frame";
    ASSERT_GE(S().received.size(), 4u);
    EXPECT_EQ(S().received.front().message, plat::kMsgActivateApp);
    EXPECT_EQ(S().received.front().wparam, 0u) << "deactivated first, as by the game's own box";
    EXPECT_EQ(S().received.back().message, plat::kMsgNcActivate);
    EXPECT_EQ(S().received.back().wparam, 1u);
  }
}

TEST_F(SdlUiTest, ThePopupMenuIsDrawnAtThePointAndChoosesWithTheLeftButton) {
  const plat::ui::MenuPopup& popup = FindMenu("IDR_MENU_2S")->popups[0];
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window->sdl, &wx, &wy);
  uint32_t inside = 0, outside = 0;
  ImVec2 pos;
  WhenDrawn([&] {
    ImGuiWindow* menu = FindUiWindow("##Popup");
    ASSERT_NE(menu, nullptr);
    pos = menu->Pos;
    inside = Pixel(static_cast<int>(pos.x + menu->Size.x / 2), static_cast<int>(pos.y + 4));
    outside = Pixel(static_cast<int>(pos.x) - 20, static_cast<int>(pos.y) - 20);
    // The fourth item, "タイトル画面へ戻る": rows of one line and the item spacing.
    const float row = ImGui::GetFontSize() + GImGui->Style.ItemSpacing.y;
    Click(pos.x + 30, pos.y + GImGui->Style.WindowPadding.y + row * 3 + row / 2);
  });
  const int chosen = plat::ui::TrackPopupMenu(window, popup, wx + 200, wy + 150);
  EXPECT_NEAR(pos.x, 200, 2);
  EXPECT_NEAR(pos.y, 150, 2);
  EXPECT_NE(inside, 0u);
  EXPECT_EQ(outside, 0u);
  EXPECT_EQ(chosen, 40007);
  Drain();
  EXPECT_TRUE(Received(plat::kMsgCommand, 40007)) << "the choice arrives as a command";
  EXPECT_FALSE(Received(plat::kMsgLButtonUp, 0)) << "the click stayed in the menu";
}

TEST_F(SdlUiTest, AClickOutsideOrEscapeDismissesThePopupMenu) {
  const plat::ui::MenuPopup& popup = FindMenu("IDR_MENU_2")->popups[0];
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window->sdl, &wx, &wy);
  WhenDrawn([] { Click(700, 500); });
  EXPECT_EQ(plat::ui::TrackPopupMenu(window, popup, wx + 100, wy + 100), 0);
  WhenDrawn([] { Key(SDL_SCANCODE_ESCAPE); });
  EXPECT_EQ(plat::ui::TrackPopupMenu(window, popup, wx + 100, wy + 100), 0);
  // A greyed item ("SYSTEM" of this menu) chooses nothing: Escape ends it.
  WhenDrawn([] {
    ImGuiWindow* menu = FindUiWindow("##Popup");
    const float row = ImGui::GetFontSize() + GImGui->Style.ItemSpacing.y;
    Click(menu->Pos.x + 30, menu->Pos.y + GImGui->Style.WindowPadding.y + row * 2 + row / 2);
    WhenDrawn([] { Key(SDL_SCANCODE_ESCAPE); });
  });
  EXPECT_EQ(plat::ui::TrackPopupMenu(window, popup, wx + 100, wy + 100), 0);
  Drain();
  EXPECT_FALSE(Received(plat::kMsgCommand, 40006));
  EXPECT_FALSE(Received(plat::kMsgLButtonDown, 0)) << "the dismissing click went to the menu";
}

TEST_F(SdlUiTest, TheMenuBarSitsAboveTheGameAreaAndSendsCommands) {
  plat::ui::SetMenuBar(window, FindMenu(104));
  Drain();
  const int bar = plat::GetFrameMetrics().menu;
  EXPECT_EQ(window->gameTop, bar);
  EXPECT_NE(Pixel(400, bar / 2), 0u) << "the bar is drawn";
  EXPECT_EQ(Pixel(400, bar + 5), 0u) << "the game area below it shows the frame";
  // A click in the game area comes in the game area's coordinates.
  ClickAndSettle(100, 150);
  bool down = false;
  for (const plat::Message& m : S().received) {
    if (m.message == plat::kMsgLButtonDown) {
      down = true;
      EXPECT_EQ(plat::SignedLowWord(m.lparam), 100);
      EXPECT_EQ(plat::SignedHighWord(m.lparam), 150 - bar);
    }
  }
  EXPECT_TRUE(down);
  // Open "デバッグ用" with a click made as the pointer arrives; a click in
  // the game area closes it. Neither click is the game's.
  S().received.clear();
  ClickAndSettle(20, bar / 2.0f);
  ASSERT_NE(FindUiWindow("##Menu_"), nullptr) << "the menu opened";
  ClickAndSettle(400, 300);
  EXPECT_EQ(FindUiWindow("##Menu_"), nullptr) << "the menu closed";
  // Open it again and choose its first item.
  ClickAndSettle(20, bar / 2.0f);
  ImGuiWindow* menu = FindUiWindow("##Menu_");
  ASSERT_NE(menu, nullptr) << "the menu opened";
  ClickAndSettle(menu->Pos.x + 30, menu->Pos.y + GImGui->Style.WindowPadding.y + ImGui::GetFontSize() / 2 + 2);
  EXPECT_TRUE(Received(plat::kMsgCommand, 40001));
  for (const uint32_t click : {plat::kMsgLButtonDown, plat::kMsgLButtonUp}) {
    EXPECT_FALSE(Received(click, 0)) << "clicks on the bar and its menus are the bar's";
  }
}

// A dialog with each kind of control; its procedure records the commands.
std::vector<int> g_commands;
std::string g_editAtEnd;

intptr_t DialogProc(plat::Window* dialog, uint32_t message, plat::WParam wparam, plat::LParam) {
  namespace ui = plat::ui;
  if (message == ui::kMsgInitDialog) {
    ui::SetItemText(dialog, 1002, "変数名");
    ui::SetItemText(dialog, 1003, "12");
    for (int i = 0; i < 30; ++i) ui::ListInsert(dialog, 1000, -1, ("行 " + std::to_string(i)).c_str());
    ui::ListSetSelection(dialog, 1000, 4);
  } else if (message == plat::kMsgCommand) {
    const int id = plat::LowWord(wparam);
    g_commands.push_back(id);
    g_editAtEnd = ui::GetItemText(dialog, 1003);
    if (id == plat::kIdOk || id == plat::kIdCancel) ui::EndDialog(dialog, id);
  }
  return 0;
}

const plat::ui::DialogTemplate kDialog{
    "IDD_TEST",
    "スイッチ設定ダイアログ",
    247,
    205,
    true,
    {{1, plat::ui::ControlKind::kDefaultButton, "OK", 129, 184, 50, 14},
     {2, plat::ui::ControlKind::kButton, "ｷｬﾝｾﾙ", 190, 184, 50, 14},
     {1000, plat::ui::ControlKind::kListBox, "", 7, 7, 233, 140},
     {1002, plat::ui::ControlKind::kStatic, "Static", 7, 152, 76, 8},
     {1003, plat::ui::ControlKind::kEdit, "", 7, 166, 60, 14},
     {1006, plat::ui::ControlKind::kButton, "監視する", 7, 184, 50, 14}}};

TEST_F(SdlUiTest, DialogsTakeKeysClicksAndTyping) {
  g_commands.clear();
  WhenDrawn([] { Key(SDL_SCANCODE_RETURN); });
  EXPECT_EQ(plat::ui::DialogBox(window, kDialog, DialogProc, 0), 1) << "Return presses the default button";
  WhenDrawn([] { Key(SDL_SCANCODE_ESCAPE); });
  EXPECT_EQ(plat::ui::DialogBox(window, kDialog, DialogProc, 0), 2);

  // A click on "監視する", then typing into the edit field, then OK.
  g_commands.clear();
  uint32_t centre = 0;
  const auto& c = kDialog.controls;
  WhenDrawn([&] {
    centre = Pixel(400, 310);
    ClickControl("IDD_TEST", c[5]);
    WhenDrawn([&] {
      ClickControl("IDD_TEST", c[4]);
      WhenDrawn([&] {
        Type("3");
        WhenDrawn([&] { ClickControl("IDD_TEST", c[0]); });
      });
    });
  });
  EXPECT_EQ(plat::ui::DialogBox(window, kDialog, DialogProc, 0), 1);
  EXPECT_NE(centre, 0u);
  EXPECT_EQ(g_commands, (std::vector<int>{1006, 1}));
  EXPECT_EQ(g_editAtEnd, "123");
}

TEST_F(SdlUiTest, AnEditFieldKeepsWhatWasTypedAndOnlyWhatCp932Holds) {
  // Escape while typing: the dialog gets the typed text with the command,
  // not the text from before the edit.
  const auto& edit = kDialog.controls[4];
  const struct {
    const char* typed;
    const char* expected;
  } cases[] = {
      {"4", "124"},
      {"5\xF0\x9F\x90\x9F" "6", "1256"},  // a character without a CP932 form is not taken
      {"\xE2\x91\xA0\xE3\x81\x82", "12\x87\x40\x82\xA0"},  // circled 1 and あ are
  };
  for (const auto& t : cases) {
    g_commands.clear();
    WhenDrawn([&] {
      ClickControl("IDD_TEST", edit);
      // The clicks come quickly: one may have been a double click, which
      // selects the text.
      WhenDrawn([&] {
        Key(SDL_SCANCODE_END);
        WhenDrawn([&] {
          Type(t.typed);
          WhenDrawn([] { Key(SDL_SCANCODE_ESCAPE); });
        });
      });
    });
    EXPECT_EQ(plat::ui::DialogBox(window, kDialog, DialogProc, 0), 2);
    EXPECT_EQ(g_commands, (std::vector<int>{2}));
    EXPECT_EQ(g_editAtEnd, t.expected) << t.typed;
  }
}

TEST_F(SdlUiTest, TheGamesFullScreenModeKeepsTheWindowsPlaceForTheGame) {
  const unsigned changes = plat::display::ModeChangeCount();
  plat::display::Mode mode;
  ASSERT_TRUE(plat::display::EnumMode(1, &mode));
  EXPECT_EQ(mode.width, 800);
  EXPECT_EQ(mode.height, 600);
  EXPECT_EQ(mode.bitsPerPixel, plat::display::BitsPerPixel(window));
  const plat::Rect before = plat::GetWindowRect(window);
  ASSERT_TRUE(plat::display::ChangeMode(mode));
  EXPECT_NE(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(plat::display::CurrentMode().width, 800);
  EXPECT_EQ(plat::GetWindowRect(window).left, before.left);
  plat::MoveWindow(window, -4, -27, 812, 635);
  EXPECT_EQ(plat::GetWindowRect(window).left, -4);
  EXPECT_EQ(plat::display::ClientScreenRect(window).left, 0);
  plat::display::RestoreMode();
  EXPECT_EQ(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(plat::display::ModeChangeCount(), changes + 2);
  plat::MoveWindow(window, before.left, before.top, before.right - before.left, before.bottom - before.top);
}

}  // namespace
