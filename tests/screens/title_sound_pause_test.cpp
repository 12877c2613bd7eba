// The pause and resume around menus, on the real bank and music player over
// the manual audio device: the menu pause drops a sound that was fading out,
// the full pause keeps it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "app/App.h"
#include "app/WndProc.h"
#include "platform/audio_headless.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "screens/Menu.h"
#include "shell/ConfigBlock.h"
#include "shell/ErrorBox.h"
#include "sound/G_BgmStream.h"
#include "sound/G_Sound.h"
#include "sound/Sound.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "sound_wav_writer.h"
#include "support/temp_dir.h"

namespace {

class SoundPauseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plat::audio::ResetManualDevice();
    ASSERT_EQ(Sound_Init(), 1);
    ASSERT_EQ(g_bgmStream->Init(g_sound.getDirectSound()), 0);
  }
  static void TearDownTestSuite() {
    g_bgmStream->Release();
    Sound_Shutdown();
  }
  void SetUp() override {
    std::snprintf(g_baseDir, sizeof g_baseDir, "%s/", dir.path().c_str());
    const auto tone = soundtools::ToneSamples(4410, 2, 44100, 440, 8000);
    soundtools::WriteBytes(dir.Make("se/loop.wav"), soundtools::MakeWav({}, soundtools::SampleBytes(tone)));
    soundtools::WriteBytes(dir.Make("bgm/tm01.voi"), soundtools::MakeVoi(soundtools::EncodeOggVorbis(tone, 2, 44100)));
    plat::headless::Reset();
    g_gameState = 5;
    g_quitRequest = 0;
    g_appActive = 1;
    std::memset(&g_settings, 0, sizeof g_settings);
    g_settings[6] = g_settings[8] = 1;  // music and effects on
    g_settings[7] = g_settings[9] = 9;
    g_settings[11] = 1;  // the voice of character 0 on
    g_settings[23] = 9;
    Sound_InitVolumeTable();
    Sound_ApplySettings();
    Sound_SetVoiceVolumeFor(0);
  }
  // Music, a voice and two looping effects, the second fading out.
  void PlayAll() {
    for (int c = 0; c < kSoundChannels; ++c) Sound_SetFade(c, -1);
    Sound_Play(0, "bgm\\tm01.voi", 1);
    Sound_Play(1, "se\\loop.wav", 1);
    Sound_Play(2, "se\\loop.wav", 1);
    Sound_Play(3, "se\\loop.wav", 1);
    Sound_SetFade(3, 3);
    for (int c = 0; c < 4; ++c) ASSERT_EQ(Sound_IsPlaying(c), 1) << c;
  }

  testing_support::TempDir dir;
};

TEST_F(SoundPauseTest, MenuPauseDropsWhatWasFadingAndFullPauseKeepsIt) {
  struct Case {
    const char* what;
    void (*pause)();
    int marked[kSoundChannels];
  };
  const Case cases[] = {{"menu", Sound_PauseForMenu, {1, 1, 1, 0, 0, 0}},
                        {"all", Sound_PauseAll, {1, 1, 1, 1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayAll();
    g_channelWasPlaying[5] = 1;  // a stale mark of an earlier pause is cleared
    c.pause();
    for (int ch = 0; ch < kSoundChannels; ++ch) {
      EXPECT_EQ(g_channelWasPlaying[ch], c.marked[ch]) << ch;
      if (ch > 0) {
        EXPECT_EQ(Sound_IsPlaying(ch), 0) << ch << " is stopped";
      }
    }
    Sound_ResumeAll();
    for (int ch = 1; ch < 4; ++ch) EXPECT_EQ(Sound_IsPlaying(ch), c.marked[ch]) << ch << " after resume";
  }
}

}  // namespace
