// The in-window UI of the real backend, drawn by the software renderer into
// an offscreen window: boxes, the popup menu, the menu bar and dialogs,
// driven by SDL events as a player's input.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/display_mode.h"
#include "platform/sdl/sdl_window.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "resources/Resources.h"

namespace {

constexpr uint32_t kMsgProbe = plat::kMsgUser + 1;

std::vector<plat::Message> g_received;
// Run once a few UI frames of a modal element have been drawn.
std::function<void()> g_probe;
int g_probeFrame = -1;

intptr_t TestProc(plat::Window* window, uint32_t message, plat::WParam wparam, plat::LParam lparam) {
  if (message == kMsgProbe) {
    // Posted again until the element has been drawn a few times.
    if (g_probeFrame < 0) g_probeFrame = ImGui::GetFrameCount();
    if (ImGui::GetFrameCount() < g_probeFrame + 3) {
      plat::PostMessage(window, kMsgProbe, 0, 0);
    } else if (g_probe) {
      auto probe = std::move(g_probe);
      g_probe = nullptr;
      probe();
    }
    return 0;
  }
  g_received.push_back(plat::Message{window, message, wparam, lparam});
  return 0;
}

class SdlUiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    alarm(60);  // a modal loop that never ends fails the run instead of holding it
    const plat::FrameMetrics m = plat::GetFrameMetrics();
    plat::WindowDesc desc;
    desc.title = "Mirefall";
    desc.proc = TestProc;
    desc.width = 800 + 2 * m.frameX;
    desc.height = 600 + 2 * m.frameY + m.caption + m.menu;  // room for the menu bar
    window = plat::CreateMainWindow(desc);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    plat::ShowWindow(window);
  }
  void SetUp() override {
    ASSERT_NE(window, nullptr);
    Drain();
    g_received.clear();
    g_probeFrame = -1;
  }
  void TearDown() override { plat::ui::SetMenuBar(window, nullptr); }

  static void Drain() {
    plat::Message m;
    while (plat::PeekMessage(&m, true)) plat::DispatchMessage(m);
  }
  // Runs probe once the next modal element has been drawn a few frames.
  static void WhenDrawn(std::function<void()> probe) {
    g_probe = std::move(probe);
    g_probeFrame = -1;
    plat::PostMessage(window, kMsgProbe, 0, 0);
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  static void Key(SDL_Scancode code) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = SDL_GetWindowID(window->sdl);
      e.key.keysym.scancode = code;
      e.key.keysym.sym = SDL_GetKeyFromScancode(code);
      Push(e);
    }
  }
  static void MoveTo(float x, float y) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = SDL_GetWindowID(window->sdl);
    move.motion.x = static_cast<int>(x);
    move.motion.y = static_cast<int>(y);
    Push(move);
  }
  // A left click at a point of the window (logical pixels).
  static void Click(float x, float y) {
    MoveTo(x, y);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = SDL_GetWindowID(window->sdl);
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(x);
      e.button.y = static_cast<int>(y);
      Push(e);
    }
  }
  // Outside a modal element the UI takes a click only where the pointer
  // already rested, as a player's pointer does before clicking.
  static void HoverAndClick(float x, float y) {
    MoveTo(x, y);
    Drain();
    Drain();
    Click(x, y);
    for (int i = 0; i < 4; ++i) Drain();
  }
  // The colour of a pixel of what the window shows now.
  static uint32_t Pixel(int x, int y) {
    uint32_t pixel = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(window->renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel & 0xFFFFFF;
  }
  // The UI window whose name holds the text (a popup: "##Popup").
  static ImGuiWindow* FindUiWindow(const char* part) {
    for (ImGuiWindow* w : GImGui->Windows) {
      if (w->Active && std::string(w->Name).find(part) != std::string::npos) return w;
    }
    return nullptr;
  }
  static bool Received(uint32_t message, int id) {
    for (const plat::Message& m : g_received) {
      if (m.message == message && plat::LowWord(m.wparam) == id) return true;
    }
    return false;
  }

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
    g_received.clear();
    uint32_t centre = 0;
    WhenDrawn([&] {
      centre = Pixel(400, 320);
      Key(c.key);
    });
    EXPECT_EQ(plat::MessageBox(window, "終了しますか", "終了確認", c.flags), c.answer) << c.flags;
    EXPECT_NE(centre, 0u) << "the box was drawn over the black frame";
    ASSERT_GE(g_received.size(), 4u);
    EXPECT_EQ(g_received.front().message, plat::kMsgActivateApp);
    EXPECT_EQ(g_received.front().wparam, 0u) << "deactivated first, as by the game's own box";
    EXPECT_EQ(g_received.back().message, plat::kMsgNcActivate);
    EXPECT_EQ(g_received.back().wparam, 1u);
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
  HoverAndClick(100, 150);
  bool down = false;
  for (const plat::Message& m : g_received) {
    if (m.message == plat::kMsgLButtonDown) {
      down = true;
      EXPECT_EQ(plat::SignedLowWord(m.lparam), 100);
      EXPECT_EQ(plat::SignedHighWord(m.lparam), 150 - bar);
    }
  }
  EXPECT_TRUE(down);
  // Open "デバッグ用" and choose its first item.
  HoverAndClick(20, bar / 2.0f);
  ImGuiWindow* menu = FindUiWindow("##Menu_");
  ASSERT_NE(menu, nullptr) << "the menu opened";
  g_received.clear();
  HoverAndClick(menu->Pos.x + 30, menu->Pos.y + GImGui->Style.WindowPadding.y + ImGui::GetFontSize() / 2 + 2);
  EXPECT_TRUE(Received(plat::kMsgCommand, 40001));
  EXPECT_FALSE(Received(plat::kMsgLButtonDown, 0)) << "clicks on the bar's menus are the bar's";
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
  WhenDrawn([&] {
    centre = Pixel(400, 310);
    ImGuiWindow* d = FindUiWindow("###dialog");
    ASSERT_NE(d, nullptr);
    const float u = ImGui::GetFontSize() / 8, top = d->Pos.y + ImGui::GetFrameHeight();
    Click(d->Pos.x + (7 + 25) * u, top + (184 + 7) * u);
    WhenDrawn([=] {
      Click(d->Pos.x + (7 + 30) * u, top + (166 + 7) * u);
      WhenDrawn([=] {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        text.text.windowID = SDL_GetWindowID(window->sdl);
        std::strcpy(text.text.text, "3");
        Push(text);
        WhenDrawn([=] { Click(d->Pos.x + (129 + 25) * u, top + (184 + 7) * u); });
      });
    });
  });
  EXPECT_EQ(plat::ui::DialogBox(window, kDialog, DialogProc, 0), 1);
  EXPECT_NE(centre, 0u);
  EXPECT_EQ(g_commands, (std::vector<int>{1006, 1}));
  EXPECT_EQ(g_editAtEnd, "123");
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
