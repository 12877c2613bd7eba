// The name dialog in the real window, typed into as a player does: Escape
// checks what was typed exactly as OK does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/App.h"
#include "app/WndProc.h"
#include "platform/ui_internal.h"
#include "screens/Screens.h"
#include "support/sdl_ui_driver.h"

namespace {

using namespace sdl_ui_driver;

const plat::ui::ControlTemplate kFamily{1012, plat::ui::ControlKind::kEdit, "", 15, 23, 71, 13};
const plat::ui::ControlTemplate kGiven{1004, plat::ui::ControlKind::kEdit, "", 91, 23, 71, 13};

const char* Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string MessageLine() {
  const auto dialogs = plat::ui::LiveDialogs();
  return dialogs.empty() ? std::string() : plat::ui::GetItemText(dialogs.back()->window, 1013);
}

// Clicks the field and types the text at its end, then runs next.
void TypeInto(const plat::ui::ControlTemplate& field, const char* utf8, std::function<void()> next) {
  ClickControl("IDD_DIALOG_NAME", field);
  WhenDrawn([=] {
    Key(SDL_SCANCODE_END);
    WhenDrawn([=] {
      Type(utf8);
      WhenDrawn(next);
    });
  });
}

class SdlNameDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    alarm(60);  // a modal loop that never ends fails the run instead of holding it
    g_hMainWnd = OpenWindow();
    ASSERT_NE(g_hMainWnd, nullptr) << SDL_GetError();
  }
};

TEST_F(SdlNameDialogTest, EscapeInANameBoxChecksWhatWasTyped) {
  std::string afterGivenMissing, afterFish;
  WhenDrawn([&] {
    TypeInto(kFamily, Utf8(u8"山田"), [&] {
      // Escape while the cursor is in the family box: the given name is missing.
      Key(SDL_SCANCODE_ESCAPE);
      WhenDrawn([&] {
        afterGivenMissing = MessageLine();
        // A character without a Shift-JIS form is not taken.
        TypeInto(kGiven, Utf8(u8"\U0001F41F"), [&] {
          Key(SDL_SCANCODE_ESCAPE);
          WhenDrawn([&] {
            afterFish = MessageLine();
            TypeInto(kGiven, Utf8(u8"太郎"), [] { Key(SDL_SCANCODE_ESCAPE); });
          });
        });
      });
    });
  });
  EXPECT_EQ(NameDlg_Open(), 1);
  EXPECT_EQ(afterGivenMissing, "名が未入力です");
  EXPECT_EQ(afterFish, "名が未入力です");
  EXPECT_STREQ(g_nameDlgFamily, "山田");
  EXPECT_STREQ(g_nameDlgGiven, "太郎");
  EXPECT_EQ(g_modalOpen, 0);
}

TEST_F(SdlNameDialogTest, ReturnKeepsTheFocusInTheFieldBeingEdited) {
  std::string afterReturn;
  WhenDrawn([&] {
    TypeInto(kFamily, Utf8(u8"山田"), [&] {
      Key(SDL_SCANCODE_RETURN);
      WhenDrawn([&] {
        afterReturn = MessageLine();
        // Without a click: the family box still has the focus.
        Key(SDL_SCANCODE_BACKSPACE);
        WhenDrawn([&] {
          Type(Utf8(u8"川"));
          WhenDrawn([&] { TypeInto(kGiven, Utf8(u8"太郎"), [] { Key(SDL_SCANCODE_RETURN); }); });
        });
      });
    });
  });
  EXPECT_EQ(NameDlg_Open(), 1);
  EXPECT_EQ(afterReturn, "名が未入力です");
  EXPECT_STREQ(g_nameDlgFamily, "山川");
  EXPECT_STREQ(g_nameDlgGiven, "太郎");
}

TEST_F(SdlNameDialogTest, AKeyPressedBeforeTheDialogOpenedDoesNotReachIt) {
  // The last frame drawn had no Return held (a box answered with Escape).
  WhenDrawn([] { Key(SDL_SCANCODE_ESCAPE); });
  plat::MessageBox(W(), "", "", plat::kBoxOk);
  // Return pressed before the dialog opens (the player going on through the
  // story), still waiting in the window system's queue.
  Key(SDL_SCANCODE_RETURN);
  std::string onOpening;
  WhenDrawn([&] {
    onOpening = MessageLine();
    TypeInto(kFamily, Utf8(u8"山田"), [] { TypeInto(kGiven, Utf8(u8"花"), [] { Key(SDL_SCANCODE_RETURN); }); });
  });
  EXPECT_EQ(NameDlg_Open(), 1);
  EXPECT_EQ(onOpening, "姓名共に全角３文字以内です");
  EXPECT_STREQ(g_nameDlgFamily, "山田");
}

}  // namespace
