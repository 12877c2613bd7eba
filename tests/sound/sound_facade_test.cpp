// The channel facade over the real bank and music player on the manual
// device: the level table, fades, texts, inactive cases and the channel
// records a save carries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/WndProc.h"
#include "platform/audio_headless.h"
#include "platform/headless.h"
#include "platform/timer.h"
#include "scenario/vm/GameState.h"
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

namespace audio = plat::audio;
namespace h = plat::headless;

class FacadeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    audio::ResetManualDevice();
    ASSERT_EQ(Sound_Init(), 1);
    ASSERT_EQ(g_bgmStream->Init(g_sound.getDirectSound()), 0);
  }
  static void TearDownTestSuite() {
    g_bgmStream->Release();
    Sound_Shutdown();
  }

  void SetUp() override {
    std::snprintf(g_baseDir, sizeof g_baseDir, "%s/", m_dir.path().c_str());
    const auto tone = soundtools::ToneSamples(4410, 2, 44100, 440, 8000);
    soundtools::WriteBytes(m_dir.Make("se/loop.wav"), soundtools::MakeWav({}, soundtools::SampleBytes(tone)));
    const auto ogg = soundtools::EncodeOggVorbis(tone, 2, 44100);
    soundtools::WriteBytes(m_dir.Make("se/tse057.voi"), soundtools::MakeVoi(ogg));
    soundtools::WriteBytes(m_dir.Make("bgm/tm01.voi"), soundtools::MakeVoi(ogg, 16));
    m_dir.Make("se/other.ogg", "x");

    h::Reset();
    g_gameState = 5;
    g_quitRequest = 0;
    g_appActive = 1;
    g_bgmPausedByDeactivate = 0;
    std::memset(&g_settings, 0, sizeof g_settings);
    g_settings[6] = 1;
    g_settings[7] = 9;
    g_settings[8] = 1;
    g_settings[9] = 9;
    g_voiceChar = 0;
    g_settings[11] = 1;
    g_settings[23] = 9;
    Sound_InitVolumeTable();
    for (int c = 0; c < kSoundChannels; ++c) {
      Sound_SetFade(c, -1);
      g_channelWasPlaying[c] = 0;
    }
  }

  // Ticks of Sound_UpdateFades until the channel stops (at most limit).
  static int TicksToStop(int channel, int limit = 400) {
    for (int tick = 1; tick <= limit; ++tick) {
      Sound_UpdateFades();
      if (!Sound_IsPlaying(channel)) return tick;
    }
    return -1;
  }

  testing_support::TempDir m_dir;
};

TEST_F(FacadeTest, LevelsMapToVolumes) {
  const int table[10] = {0, 7600, 7900, 8200, 8500, 8800, 9100, 9400, 9700, 10000};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(g_volumeTable[i], table[i]) << i;
  struct Case {
    int level;
    int volume;
  };
  // Levels from the settings file outside 0..9 are held to it.
  const Case cases[] = {{-1, 0}, {0, 1}, {1, 7600}, {5, 8800}, {9, 10000}, {12, 10000}, {-7, 1}};
  for (const Case& c : cases) {
    Sound_SetChannelVolume(3, c.level);
    EXPECT_EQ(g_channelVolume[3], c.volume) << c.level;
  }

  g_settings[6] = 0;  // music off
  g_settings[9] = 3;
  g_settings[12] = 1;  // character 1's voice on at level 0
  g_settings[24] = 0;
  g_voiceChar = 1;
  Sound_ApplySettings();
  EXPECT_EQ(g_channelVolume[0], 0);
  for (int c = 2; c <= 5; ++c) EXPECT_EQ(g_channelVolume[c], 8200);
  EXPECT_EQ(g_channelVolume[1], 1);
  for (int character : {-1, 2, 12, 400}) {  // none, voice off, unknown characters
    Sound_SetVoiceVolumeFor(character);
    EXPECT_EQ(g_channelVolume[1], 0) << character;
  }
  EXPECT_EQ(Sound_IsChannelEnabled(1), 0);
  Sound_EnableChannel(1);
  EXPECT_EQ(g_channelVolume[1], 1);
  EXPECT_EQ(Sound_IsChannelEnabled(1), 1);
  EXPECT_EQ(Sound_IsChannelEnabled(4), 1);
}

TEST_F(FacadeTest, FadeLengthsBySpeedAndStartingVolume) {
  struct Case {
    int start;
    int speed;
    int ticks;
  };
  const Case cases[] = {{10000, 0, 100}, {10000, 1, 50}, {10000, 2, 25}, {10000, 3, 17},
                        {7600, 0, 52},   {7600, 1, 26},  {7600, 2, 13},  {7600, 3, 9}};
  for (const Case& c : cases) {
    for (int channel : {0, 2}) {
      SCOPED_TRACE(testing::Message() << "channel " << channel << " from " << c.start << " speed " << c.speed);
      g_channelVolume[channel] = c.start;
      Sound_Play(channel, channel == 0 ? "bgm\\tm01.voi" : "se\\loop.wav", 1);
      ASSERT_EQ(Sound_IsPlaying(channel), 1);
      Sound_SetFade(channel, c.speed);
      EXPECT_EQ(TicksToStop(channel), c.ticks);
      EXPECT_EQ(g_fadeSpeed[channel], -1);
      EXPECT_EQ(g_channelVolume[channel], c.start);  // the next start is at full channel volume
    }
  }
  // Speed 3 from full volume: 5200 on the 16th tick, stopped on the 17th.
  Sound_Play(2, "se\\loop.wav", 1);
  Sound_SetFade(2, 3);
  for (int tick = 0; tick < 16; ++tick) Sound_UpdateFades();
  EXPECT_EQ(g_sound.GetVolume(2), 5200);
  Sound_UpdateFades();
  EXPECT_EQ(Sound_IsPlaying(2), 0);
}

TEST_F(FacadeTest, FadesThatNeverStartAndSpeedsFromTheScript) {
  // Volume 1 (level 0) and an empty slot: the fade stays pending.
  Sound_EnableChannel(1);
  g_channelVolume[1] = 1;
  Sound_Play(1, "se\\loop.wav", 1);
  Sound_SetFade(1, 3);
  EXPECT_EQ(TicksToStop(1, 300), -1);
  EXPECT_EQ(g_fadeSpeed[1], 3);
  Sound_Play(1, "se\\loop.wav", 0);  // a new start clears it
  EXPECT_EQ(g_fadeSpeed[1], -1);

  g_sound.FreeSlot(5);
  Sound_SetFade(5, 2);
  Sound_UpdateFades();
  EXPECT_EQ(g_fadeSpeed[5], 2);

  // An unknown speed means no fade: the channel stops now.
  Sound_Play(3, "se\\loop.wav", 1);
  Sound_SetFade(3, 9);
  EXPECT_EQ(Sound_IsPlaying(3), 0);
  EXPECT_EQ(g_fadeSpeed[3], -1);
  Sound_SetFade(8, 1);  // channels outside 0..5 are ignored
  Sound_Play(-1, "se\\loop.wav", 1);
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(FacadeTest, FileNamesAndTheirBoxes) {
  // Names are matched without regard to case, extension included.
  Sound_Play(2, "se\\TSE057.VOI", 0);
  EXPECT_EQ(Sound_IsPlaying(2), 1);
  EXPECT_TRUE(h::Boxes().empty());

  struct Case {
    int channel;
    std::string file;
    std::string text;
    std::string caption;
  };
  const std::string base = g_baseDir;
  const std::string tooLong(300, 'n');
  const Case cases[] = {
      {3, "se\\missing.wav", base + "se\\missing.wav", "FILE LOAD ERROR"},
      {3, "se\\other.ogg", base + "se\\other.ogg", std::string("サウンドファイルは.wavと.voiのみです")},
      // An empty voice name is the base folder: missing, not a bad extension.
      {1, "", base, "FILE LOAD ERROR"},
      // A name that does not fit the path is missing too; the box shows what fits.
      {4, tooLong, (base + tooLong).substr(0, 259), "FILE LOAD ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.substr(0, 20));
    h::Reset();
    g_quitRequest = 0;
    Sound_Play(c.channel, c.file.c_str(), 1);
    ASSERT_EQ(h::Boxes().size(), 1u);
    EXPECT_EQ(h::Boxes()[0].text, c.text);
    EXPECT_EQ(h::Boxes()[0].caption, c.caption);
    EXPECT_EQ(g_quitRequest, 1);
    // The request is recorded all the same.
    EXPECT_EQ(g_channelLoop[c.channel], 1);
    EXPECT_EQ(std::string(g_channelFile[c.channel]), c.file.substr(0, 259));
  }

  // The voice channel off: nothing is loaded, nothing is said.
  h::Reset();
  Sound_SetVoiceVolumeFor(-1);
  EXPECT_EQ(Sound_Load(1, "se\\missing.wav"), 0);
  EXPECT_TRUE(h::Boxes().empty());

  // A recorded name is played again from its own record, even one from a
  // save that fills the whole field.
  Sound_Play(2, "se\\loop.wav", 1);
  Sound_Stop(2);
  Sound_Play(2, g_channelFile[2], g_channelLoop[2]);
  EXPECT_EQ(std::string(g_channelFile[2]), "se\\loop.wav");
  EXPECT_EQ(Sound_IsPlaying(2), 1);
  std::memset(g_channelFile[3], 'x', sizeof g_channelFile[3]);
  h::Reset();
  Sound_Play(3, g_channelFile[3], 0);
  EXPECT_EQ(g_channelFile[3][259], '\0');
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "FILE LOAD ERROR");
}

// Real sounds with 2 GB of junk after them (sparse files): the game answers
// at once, plays none of them and says, alike for music, a voice and an
// effect, which file is over the size limit.
TEST_F(FacadeTest, SoundFilesWithAHugeTailAreRefusedAtOnceAndSaySo) {
  for (const char* name : {"bgm/tm01.voi", "se/tse057.voi", "se/loop.wav"}) {
    ASSERT_EQ(::truncate((m_dir.path() + "/" + name).c_str(), 2000000000), 0) << name;
  }
  const struct {
    int channel;
    const char* file;
  } cases[] = {{0, "bgm\\tm01.voi"}, {1, "se\\tse057.voi"}, {2, "se\\loop.wav"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    h::Reset();
    g_quitRequest = 0;
    const uint64_t start = plat::MonotonicMs();
    Sound_Play(c.channel, c.file, 1);
    EXPECT_LT(plat::MonotonicMs() - start, 1000u);
    ASSERT_TRUE(g_bgmStream->WaitWorkerIdle(1000));
    audio::RenderManual(441);
    EXPECT_EQ(Sound_IsPlaying(c.channel), 0);
    ASSERT_EQ(h::Boxes().size(), 1u);
    EXPECT_EQ(h::Boxes()[0].text, std::string(g_baseDir) + c.file + "\nサウンドファイルが大きすぎます（64MBまで）");
    EXPECT_EQ(h::Boxes()[0].caption, "FILE LOAD ERROR");
  }
}

TEST_F(FacadeTest, WhileInactiveVoicesAndEffectsDoNotStartAndMusicIsNearlySilent) {
  g_appActive = 0;
  Sound_Play(1, "se\\tse057.voi", 0);
  EXPECT_EQ(Sound_IsPlaying(1), 0);
  EXPECT_NE(g_sound.GetVolume(1), -1);  // loaded all the same
  Sound_Resume(1);
  Sound_Replay(2);
  EXPECT_EQ(Sound_IsPlaying(1), 0);
  Sound_Play(0, "bgm\\tm01.voi", 1);
  EXPECT_EQ(g_bgmStream->GetVolume(), 1);
  EXPECT_EQ(Sound_IsPlaying(0), 1);
  g_appActive = 1;

  // Music off still plays, at volume 0.
  g_settings[6] = 0;
  Sound_ApplySettings();
  Sound_Play(0, "bgm\\tm01.voi", 0);
  EXPECT_EQ(g_bgmStream->GetVolume(), 0);
  EXPECT_EQ(Sound_IsPlaying(0), 1);
}

TEST_F(FacadeTest, ReplayAndResumeUseWhatTheSlotHolds) {
  g_seLoopFlags[1] = 1;
  Sound_Play(3, "se\\loop.wav", 0);
  Sound_Stop(3);
  Sound_Replay(3);  // effect slot 1, looping by its own flag
  EXPECT_EQ(g_sound.GetStatus(3), static_cast<int>(audio::kStatusPlaying | audio::kStatusLooping));
  Sound_Stop(3);
  Sound_Resume(3);
  EXPECT_EQ(Sound_IsPlaying(3), 1);
  EXPECT_EQ(Sound_GetLoopIndex(3), 1);

  g_seLoopFlags[0] = 0;
  Sound_Play(2, "se\\loop.wav", 1);
  Sound_Replay(2);
  EXPECT_EQ(g_sound.GetStatus(2), static_cast<int>(audio::kStatusPlaying));
}

TEST_F(FacadeTest, StoppedMusicIsNotResumedLater) {
  // Paused for a menu (or by losing the focus) while fading: the fade ends
  // in a stop, and nothing may bring the music back afterwards.
  Sound_Play(0, "bgm\\tm01.voi", 1);
  Sound_SetFade(0, 3);
  g_channelWasPlaying[0] = 1;
  g_bgmPausedByDeactivate = 1;
  g_bgmStream->Pause();
  EXPECT_EQ(TicksToStop(0, 1), 1);  // already silent: paused
  for (int tick = 0; tick < 30; ++tick) Sound_UpdateFades();
  EXPECT_EQ(g_fadeSpeed[0], -1);
  EXPECT_EQ(g_channelWasPlaying[0], 0);
  EXPECT_EQ(g_bgmPausedByDeactivate, 0);

  Sound_Play(0, "bgm\\tm01.voi", 1);
  g_channelWasPlaying[0] = 1;
  g_bgmPausedByDeactivate = 1;
  Sound_Stop(0);
  EXPECT_EQ(g_channelWasPlaying[0], 0);
  EXPECT_EQ(g_bgmPausedByDeactivate, 0);
}

}  // namespace
