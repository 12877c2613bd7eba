// Without an output device the game goes on silent: the boxes once, then
// every sound call does nothing and returns at once, the exit included.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/WndProc.h"
#include "platform/audio_headless.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "sound/G_BgmStream.h"
#include "sound/G_Sound.h"
#include "sound/Sound.h"
#include "support/temp_dir.h"

namespace {

namespace audio = plat::audio;
namespace h = plat::headless;

// Makes device creation fail, then drives the facade and the music stream from start to shutdown,
// checking that no call after the start adds a box or asks the game to quit.
TEST(NoDeviceTest, TheGameGoesOnSilent) {
  h::Reset();
  g_gameState = 5;
  g_appActive = 1;
  audio::SetManualFailure(audio::ManualFailure::kNoDevice);
  EXPECT_EQ(Sound_Init(), 0);
  ASSERT_EQ(h::Boxes().size(), 2u);
  EXPECT_EQ(h::Boxes()[0].text, std::string("DirectSound オブジェクトの作成に失敗しました"));
  EXPECT_EQ(h::Boxes()[1].text, std::string("DirectSound の初期化に失敗しました"));
  EXPECT_EQ(h::Boxes()[1].caption, "Error");
  EXPECT_EQ(g_bgmStream->Init(g_sound.getDirectSound()), -2);

  Sound_InitVolumeTable();
  // A voice channel at volume 0 loads nothing anyway, so it is raised to make the missing device
  // the reason for the silence.
  g_channelVolume[1] = 10000;
  Sound_Play(0, "bgm\\missing.voi", 1);
  Sound_Play(1, "voice\\missing.voi", 0);
  Sound_Play(2, "se\\missing.wav", 1);
  Sound_Replay(3);
  Sound_Resume(0);
  Sound_Resume(4);
  Sound_SetFade(0, 2);
  Sound_SetFade(2, 2);
  Sound_UpdateFades();
  g_bgmStream->Pause();
  g_bgmStream->Resume();
  EXPECT_EQ(Sound_IsPlaying(0), 0);
  EXPECT_EQ(Sound_IsPlaying(2), 0);
  // Still the two boxes from Sound_Init: the missing files are not reported, though with a device
  // a missing WAVE file brings a box and a quit request.
  EXPECT_EQ(h::Boxes().size(), 2u);
  EXPECT_EQ(g_quitRequest, 0);

  g_bgmStream->Release();
  Sound_Shutdown();
  audio::ResetManualDevice();
}

}  // namespace
