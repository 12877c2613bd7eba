// The debug dialogs in the real window, worked with the mouse and typed
// text as a developer works them: the switch list with its value editor over
// it and the watch window beside it, and the jump list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/WndProc.h"
#include "devtools/DebugDialogs.h"
#include "devtools/JumpDialog.h"
#include "devtools/JumpList.h"
#include "devtools/Watch.h"
#include "scenario/store/ScenarioLoader.h"
#include "support/sdl_ui_driver.h"

namespace {

using namespace sdl_ui_driver;

// Templates' places (dialog units) of the controls clicked here.
const plat::ui::ControlTemplate kChange{1, plat::ui::ControlKind::kDefaultButton, "", 129, 184, 50, 14};
const plat::ui::ControlTemplate kClose{2, plat::ui::ControlKind::kButton, "", 190, 184, 50, 14};
const plat::ui::ControlTemplate kWatch{1006, plat::ui::ControlKind::kButton, "", 7, 184, 50, 14};
const plat::ui::ControlTemplate kValueOk{1, plat::ui::ControlKind::kDefaultButton, "", 99, 33, 50, 14};
const plat::ui::ControlTemplate kValueEdit{1003, plat::ui::ControlKind::kEdit, "", 15, 55, 40, 14};
const plat::ui::ControlTemplate kJump{1, plat::ui::ControlKind::kDefaultButton, "", 121, 184, 50, 14};

// A click on a line of the list box of the dialog shown in front.
void ClickListLine(int line) {
  ImGuiWindow* list = nullptr;
  for (ImGuiWindow* w : GImGui->Windows) {
    if (w->Active && w->ParentWindow && w->ParentWindow == FrontUiWindow()) list = w;
  }
  ASSERT_NE(list, nullptr);
  const float row = ImGui::GetFontSize() + GImGui->Style.ItemSpacing.y;
  Click(list->Pos.x + 40, list->Pos.y + GImGui->Style.WindowPadding.y + row * line + row / 2);
}

// The dialog is in front of every other UI window and wholly on the screen.
void ExpectInFrontAndOnScreen(const char* resourceName) {
  ImGuiWindow* front = FrontUiWindow();
  ASSERT_NE(front, nullptr);
  EXPECT_NE(std::string(front->Name).find(resourceName), std::string::npos) << front->Name << " is in front";
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  EXPECT_GE(front->Pos.x, 0);
  EXPECT_GE(front->Pos.y, 0);
  EXPECT_LE(front->Pos.x + front->Size.x, screen.x);
  EXPECT_LE(front->Pos.y + front->Size.y, screen.y) << "the buttons at the bottom are shown";
}

bool GameSawAClick() {
  for (const plat::Message& m : S().received) {
    if (m.message >= plat::kMsgLButtonDown && m.message <= plat::kMsgRButtonDblClk) return true;
  }
  return false;
}

class SdlDebugDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    alarm(60);  // a modal loop that never ends fails the run instead of holding it
    g_hMainWnd = OpenWindow();
    ASSERT_NE(g_hMainWnd, nullptr) << SDL_GetError();
  }
  void SetUp() override {
    ASSERT_NE(g_hMainWnd, nullptr);
    Watch_Reset();
    for (int sw = 0; sw < 5; ++sw) {
      std::snprintf(g_switchNames[sw], kTableNameLength, "sw%d", sw);
      g_switches[sw] = sw * 10;
    }
    Drain();
    S().received.clear();
  }
};

TEST_F(SdlDebugDialogsTest, TheSwitchValueIsChangedWithTheMouseAndTypedDigits) {
  ASSERT_EQ(WatchWnd_Open(g_hMainWnd), 1);
  Drain();
  bool editorShown = false, listShownAgain = false;
  WhenDrawn([&] {
    ExpectInFrontAndOnScreen("IDD_DIALOG_SW");
    ClickListLine(2);
    WhenDrawn([&] {
      ClickControl("IDD_DIALOG_SW", kChange);
      WhenInFront("IDD_DIALOG3", [&] {
        editorShown = FindUiWindow("IDD_DIALOG3") != nullptr;
        ExpectInFrontAndOnScreen("IDD_DIALOG3");
        ClickControl("IDD_DIALOG3", kValueEdit);
        WhenDrawn([&] {
          Key(SDL_SCANCODE_HOME);
          WhenDrawn([&] {
            Type("-7");
            WhenDrawn([&] {
              ClickControl("IDD_DIALOG3", kValueOk);
              // The list opens again after the change, centred as before.
              WhenInFront("IDD_DIALOG_SW", [&] {
                listShownAgain = true;
                ExpectInFrontAndOnScreen("IDD_DIALOG_SW");
                ClickControl("IDD_DIALOG_SW", kWatch);
                WhenDrawn([&] { ClickControl("IDD_DIALOG_SW", kClose); });
              });
            });
          });
        });
      });
    });
  });
  ShowSwitchDialog();
  EXPECT_TRUE(editorShown);
  EXPECT_TRUE(listShownAgain);
  EXPECT_EQ(g_switches[2], -720);
  EXPECT_EQ(Watch_Contains(2), 1) << "the reopened list kept the line";
  EXPECT_EQ(g_modalOpen, 0);
  EXPECT_FALSE(GameSawAClick()) << "the dialogs' clicks are theirs";
  ASSERT_NE(g_watchWnd, nullptr);
  plat::DestroyWindow(g_watchWnd);
  g_watchWnd = nullptr;
}

bool g_closeBoxFailed;

TEST_F(SdlDebugDialogsTest, TheKeyboardAloneChangesAValueAndTheCloseBoxCloses) {
  // One key a frame: Home, Down picks line 1; Return opens the editor; Tab
  // goes to the field and selects its text; typing replaces it; Return.
  WhenInFront("IDD_DIALOG_SW", [] {
    Key(SDL_SCANCODE_HOME);
    WhenDrawn([] {
      Key(SDL_SCANCODE_DOWN);
      WhenDrawn([] {
        Key(SDL_SCANCODE_RETURN);
        WhenInFront("IDD_DIALOG3", [] {
          Key(SDL_SCANCODE_TAB);
          WhenDrawn([] {
            Type("5");
            WhenDrawn([] {
              Key(SDL_SCANCODE_RETURN);
              WhenInFront("IDD_DIALOG_SW", [] {
                ExpectInFrontAndOnScreen("IDD_DIALOG_SW");
                ImGuiWindow* list = FrontUiWindow();
                const float middle = list->Pos.y + ImGui::GetFrameHeight() / 2;
                Click(list->Pos.x + list->Size.x - GImGui->Style.FramePadding.x - ImGui::GetFontSize() / 2, middle);
                WhenDrawn([] {
                  g_closeBoxFailed = true;
                  Key(SDL_SCANCODE_ESCAPE);
                });
              });
            });
          });
        });
      });
    });
  });
  g_closeBoxFailed = false;
  ShowSwitchDialog();
  S().probe = nullptr;
  EXPECT_EQ(g_switches[1], 5);
  EXPECT_FALSE(g_closeBoxFailed) << "the close box closed the list";
}

TEST_F(SdlDebugDialogsTest, TheWatchWindowTakesItsClicksAndTheGameGetsTheRest) {
  Watch_AddNotify(1);
  Watch_AddNotify(3);
  ASSERT_EQ(WatchWnd_Open(g_hMainWnd), 1);
  for (int i = 0; i < 3; ++i) Drain();
  const ImVec2 button = DialogPoint("IDD_DIALOG_MOD", 94 + 25, 168 + 7);
  ClickAndSettle(button.x, button.y);
  EXPECT_EQ(Watch_Contains(1) + Watch_Contains(3), 0) << "全て削除 emptied the list";
  EXPECT_FALSE(GameSawAClick());
  ClickAndSettle(20, 20);  // beside the window
  EXPECT_TRUE(GameSawAClick());
  plat::DestroyWindow(g_watchWnd);
  g_watchWnd = nullptr;
}

TEST_F(SdlDebugDialogsTest, TheJumpListChoosesTheClickedLine) {
  for (int label = 0; label < 4; ++label) {
    std::snprintf(g_labelNameCol1[label], kTableNameLength, "file%d", label);
    std::snprintf(g_labelNameCol2[label], kTableNameLength, "label%d", label);
  }
  int remembered = -1;
  WhenDrawn([] {
    ExpectInFrontAndOnScreen("IDD_DIALOG2");
    ClickListLine(3);
    WhenDrawn([] { ClickControl("IDD_DIALOG2", kJump); });
  });
  EXPECT_EQ(RunJumpDialog(kJumpListLabels, &remembered), 3);
  EXPECT_EQ(remembered, 3);
  EXPECT_FALSE(GameSawAClick());
}

}  // namespace
