// Activation: the music pauses while the window is inactive, also while one
// of the game's own boxes has the focus, unless the box marks itself modal;
// the two OK/Cancel boxes of the script.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/WndProc.h"
#include "platform/headless.h"
#include "platform/ui.h"
#include "shell/ErrorBox.h"
#include "sound/Sound.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;

// What the music was doing each time the window lost the focus.
std::vector<int> g_pausedWhenInactive;

// Stands in for the main window as the boxes' owner: its activations go to
// the window procedure, and each deactivation is recorded.
intptr_t RecordingProc(plat::Window* window, uint32_t message, plat::WParam wparam, plat::LParam lparam) {
  if (message != plat::kMsgActivateApp && message != plat::kMsgNcActivate) return 0;
  const intptr_t result = MainWndProc(window, message, wparam, lparam);
  if (message == plat::kMsgNcActivate && plat::LowWord(wparam) == 0) {
    g_pausedWhenInactive.push_back(g_bgmPausedByDeactivate && !Sound_IsPlaying(0));
  }
  return result;
}

intptr_t EndAtOnce(plat::Window* dialog, uint32_t message, plat::WParam, plat::LParam) {
  if (message == plat::ui::kMsgInitDialog) plat::ui::EndDialog(dialog, 1);
  return 0;
}

const plat::ui::DialogTemplate kDialog{"TEST", "test", 100, 50, true, {}};

class ActivationTest : public ::testing::Test {
 protected:
  // One game for all: its music player starts once in a process.
  static void SetUpTestSuite() {
    vm = new testing_support::VmGame("#Wait 100000\n#End\n");
    const auto tone = soundtools::ToneSamples(44100, 2, 44100, 440, 8000);
    soundtools::WriteBytes(vm->dir().Make("bgm/tm01.voi"), soundtools::MakeVoi(soundtools::EncodeOggVorbis(tone, 2, 44100)));
  }
  static void TearDownTestSuite() {
    delete vm;
    vm = nullptr;
    h::Reset();
  }
  void SetUp() override {
    ASSERT_TRUE(vm->game().Started());
    vm->game().Run(3);
    Sound_Play(0, "bgm\\tm01.voi", 1);
    ASSERT_EQ(Sound_IsPlaying(0), 1);
    g_pausedWhenInactive.clear();
  }

  static testing_support::VmGame* vm;
};

testing_support::VmGame* ActivationTest::vm = nullptr;

TEST_F(ActivationTest, BoxesPauseTheMusicUnlessTheyMarkThemselvesModal) {
  // The boxes' owner records the music at each deactivation.
  plat::WindowDesc desc;
  desc.proc = RecordingProc;
  plat::Window* recorder = plat::CreateMainWindow(desc);
  plat::Window* main = g_hMainWnd;
  g_hMainWnd = recorder;
  const struct {
    const char* name;
    std::function<void()> open;
    int paused;
  } cases[] = {
      {"error box", [] { ShowError("x", "y"); }, 1},
      {"abort box", [] { ConfirmAbort("%s", "x"); }, 1},
      {"unmarked dialog", [] { plat::ui::DialogBox(g_hMainWnd, kDialog, EndAtOnce, 0); }, 1},
      {"quit box", [] { ConfirmQuit(); }, 0},
      {"title box", [] { ConfirmTitle(); }, 0},
      {"marked dialog",
       [] {
         g_modalOpen = 1;
         plat::ui::DialogBox(g_hMainWnd, kDialog, EndAtOnce, 0);
         g_modalOpen = 0;
       },
       0},
  };
  for (const auto& c : cases) {
    g_pausedWhenInactive.clear();
    c.open();
    ASSERT_FALSE(g_pausedWhenInactive.empty()) << c.name;
    EXPECT_EQ(g_pausedWhenInactive.back(), c.paused) << c.name;
    EXPECT_EQ(Sound_IsPlaying(0), 1) << c.name << ": playing again afterwards";
    EXPECT_EQ(g_bgmPausedByDeactivate, 0) << c.name;
  }
  g_quitRequest = 0;
  g_hMainWnd = main;
  plat::DestroyWindow(recorder);
}

TEST_F(ActivationTest, LosingTheFocusPausesTheMusicOnceAndGainingItResumes) {
  h::SetActive(false);
  EXPECT_EQ(g_bgmPausedByDeactivate, 1);
  EXPECT_EQ(Sound_IsPlaying(0), 0);
  h::SetActive(false);
  EXPECT_EQ(g_bgmPausedByDeactivate, 1);
  h::SetActive(true);
  EXPECT_EQ(g_bgmPausedByDeactivate, 0);
  EXPECT_EQ(Sound_IsPlaying(0), 1);
}

TEST_F(ActivationTest, StoppedMusicIsNotStartedByTheActivation) {
  Sound_Stop(0);
  h::SetActive(false);
  EXPECT_EQ(g_bgmPausedByDeactivate, 0);
  h::SetActive(true);
  EXPECT_EQ(Sound_IsPlaying(0), 0);
}

TEST_F(ActivationTest, TheScriptsOkCancelBoxes) {
  const struct {
    int (*open)();
    const char* text;
    int answer;  // 0: none scripted
    int result;
  } cases[] = {
      {ConfirmQuit, "終了しますか", plat::kIdOk, 1},
      {ConfirmQuit, "終了しますか", plat::kIdCancel, 0},
      {ConfirmQuit, "終了しますか", 0, 0},
      {ConfirmTitle, "タイトル画面へ戻りますか", plat::kIdOk, 1},
      {ConfirmTitle, "タイトル画面へ戻りますか", 0, 0},
  };
  for (const auto& c : cases) {
    if (c.answer) h::QueueBoxAnswer(c.answer);
    EXPECT_EQ(c.open(), c.result) << c.text;
    const h::BoxRecord& box = h::Boxes().back();
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.caption, "終了確認");
    EXPECT_EQ(box.flags, plat::kBoxOkCancel | plat::kBoxIconQuestion);
    EXPECT_EQ(g_modalOpen, 0);
  }
}

}  // namespace
