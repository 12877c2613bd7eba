// The sound commands in the game, on the headless manual audio device:
// channels, loops, volumes from the settings, skipping, fades and the music
// file check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/audio_headless.h"
#include "platform/headless.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/ScriptCommands.h"
#include "shell/ConfigBlock.h"
#include "shell/StateBlock.h"
#include "sound/G_BgmStream.h"
#include "sound/G_Sound.h"
#include "sound/Sound.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "sound_wav_writer.h"
#include "support/vm_game.h"

namespace {

using testing_support::VmGame;
namespace h = plat::headless;

// Runs short scripts in a headless game, then checks the sound globals, the channel volumes and
// the mix that comes out. Each test goes through Start, which makes the files, starts the story
// and only then sets the levels, so the commands run by the test's own ticks meet those levels.
// Music is channel 0, the voice is channel 1, and effect slot n is channel n + 2. The three
// constants are indices into g_settings; the last is the base to which a character's number is
// added.
constexpr int kMusicLevel = 7, kEffectsLevel = 9, kVoiceLevel = 23;

class VmSound : public ::testing::Test {
 protected:
  // The story, then a long wait so that the sounds are looked at while it runs.
  void Start(const std::string& commands) {
    // Without this, make_unique would build the new game while the old one still lives, since the
    // pointer is replaced only afterwards. It matters where one test calls Start repeatedly.
    vm.reset();  // one game at a time
    vm = std::make_unique<VmGame>(commands + "#Wait 100000\n");
    const auto tone = soundtools::ToneSamples(44100, 2, 44100, 440, 8000);
    const auto voi = soundtools::MakeVoi(soundtools::EncodeOggVorbis(tone, 2, 44100));
    for (const char* name : {"bgm/tm01.voi", "bgm/TM02.VOI", "voice/mina01.voi"}) soundtools::WriteBytes(vm->dir().Make(name), voi);
    soundtools::WriteBytes(vm->dir().Make("se/hit.wav"), soundtools::MakeWav({}, soundtools::SampleBytes(tone)));
    // The file has to exist, so that the refusal of it is about the extension and not about a
    // missing file.
    vm->dir().Make("bgm/tm03.wav", "not music");
    ASSERT_TRUE(vm->StartStory());
    // Levels that tell the channels apart: music 5, effects 4, character 2's voice 3.
    g_settings[kMusicLevel] = 5;
    g_settings[kEffectsLevel] = 4;
    g_settings[kVoiceLevel + 2] = 3;
    // Comes after all three writes, so that the volumes are taken from the new levels.
    Sound_ApplySettings();
  }
  // Null until Start has run, so a test calls Start before it touches the game.
  std::unique_ptr<VmGame> vm;
};

TEST_F(VmSound, MusicVoiceAndEffectsPlayOnTheirChannelsAtTheSettingsVolumes) {
  Start(
      "#BgmStart \"bgm\\tm01.voi\" 1\n"
      "#SwVar 5 2\n"
      "#VoiceStart 5 \"voice\\mina01.voi\" 0\n"
      "#SeStart 1 \"se\\hit.wav\" 1\n");
  vm->game().Run(2);
  EXPECT_TRUE(h::Boxes().empty()) << h::Boxes().front().text;
  EXPECT_EQ(Sound_IsPlaying(0), 1);
  EXPECT_EQ(std::string(g_channelFile[0]), "bgm\\tm01.voi");
  EXPECT_EQ(g_channelLoop[0], 1);
  EXPECT_EQ(g_bgmStream->GetVolume(), g_volumeTable[5]);

  // Operand 5 names the switch, which holds 2, so the voice level is the one at index 23 + 2 = 25,
  // set to 3 in Start.
  EXPECT_EQ(g_voiceChar, 2) << "the character comes from switch 5, not the operand";
  EXPECT_EQ(g_savedVoiceChar, 2);
  EXPECT_EQ(std::string(g_voiceFile), "voice\\mina01.voi");
  EXPECT_EQ(Sound_IsPlaying(1), 1);
  EXPECT_EQ(g_sound.GetVolume(1), g_volumeTable[3]);

  EXPECT_EQ(g_seLoopFlags[1], 1);
  EXPECT_EQ(Sound_IsPlaying(3), 1) << "slot 1 is channel 3";
  EXPECT_EQ(g_sound.GetVolume(3), g_volumeTable[4]);

  const std::vector<int16_t> mix = plat::audio::RenderManual(4410);
  // The peak is taken over absolute values, and the cast to int leaves room for -32768, whose
  // magnitude does not fit in 16 bits.
  int peak = 0;
  for (int16_t sample : mix) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  EXPECT_GT(peak, 1000) << "the device hears them";
}

TEST_F(VmSound, SkippingPlaysNoVoiceNorStartedEffectButLoadedOnes) {
  Start(
      "#SwVar 5 2\n"
      "#VoiceStart 5 \"voice\\mina01.voi\" 0\n"
      "#SeLoad 0 \"se\\hit.wav\" 1\n"
      "#SeStart 2 \"se\\hit.wav\" 0\n"
      "#SeStartLoop 3 \"se\\hit.wav\" 1\n");
  g_skipMode = 1;
  vm->game().Run(2);
  // The skip flag is a global and not part of the fixture, so it is put back here.
  g_skipMode = 0;
  EXPECT_EQ(std::string(g_voiceFile), "voice\\mina01.voi") << "the back-log keeps the voice";
  EXPECT_EQ(g_voiceChar, 2);
  EXPECT_EQ(Sound_IsPlaying(1), 0);
  // Slot 0 came from #SeLoad, which plays even while skipping; slots 2 and 3, on channels 4 and 5,
  // stay silent.
  EXPECT_EQ(Sound_IsPlaying(2), 1);
  EXPECT_EQ(Sound_IsPlaying(4), 0);
  EXPECT_EQ(Sound_IsPlaying(5), 0);
  EXPECT_EQ(g_seLoopFlags[0], 1);
  EXPECT_EQ(g_seLoopFlags[2], 0);
  // The loop flag is kept although the effect itself was not started.
  EXPECT_EQ(g_seLoopFlags[3], 1);
}

TEST_F(VmSound, StopsFadeOrCutAtOnce) {
  Start(
      "#BgmStart \"bgm\\TM02.VOI\" 1\n"
      "#SeStart 0 \"se\\hit.wav\" 1\n"
      "#SeStart 3 \"se\\hit.wav\" 1\n"
      "#BgmStop 3\n"
      "#SeStop 0 -1\n"
      "#SeStop 3 1\n");
  vm->game().Run(2);
  EXPECT_TRUE(h::Boxes().empty()) << "an upper-case .VOI is music too";
  EXPECT_EQ(Sound_IsPlaying(2), 0) << "fade -1 stops at once";
  EXPECT_EQ(g_fadeSpeed[0], 3);
  EXPECT_EQ(g_fadeSpeed[5], 1);
  // The fades run with the ticks, so the stopped music and slot 3 are given sixty more before they
  // must be silent.
  vm->game().Run(60);
  EXPECT_EQ(Sound_IsPlaying(0), 0);
  EXPECT_EQ(Sound_IsPlaying(5), 0);
}

TEST_F(VmSound, BadMusicNamesAndSlotsEndTheGameInABox) {
  const struct {
    const char* command;
    const char* caption;
    const char* text;  // a path is shown after the base folder
    bool isPath;
  } cases[] = {
      {"#BgmStart \"bgm\\tm03.wav\" 0", "BGMの拡張子はVOIのみです。", "bgm\\tm03.wav", true},
      {"#BgmStartLoop \"bgm\\none.voi\" 1", "FILE LOAD ERROR", "bgm\\none.voi", true},
      {"#BgmStart \"..\\tm01.voi\" 1", "FILE LOAD ERROR", "..\\tm01.voi", true},
      {"#SeStart 4 \"se\\hit.wav\" 0", "スクリプトエラー", "効果音のスロット番号(4)が範囲(0～3)外です", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // A new game for each case, because the case before has ended its own and exactly one box is
    // expected.
    Start(std::string(c.command) + "\n");
    vm->game().Run(5);
    ASSERT_EQ(h::Boxes().size(), 1u);
    EXPECT_EQ(h::Boxes()[0].caption, c.caption);
    const std::string& text = h::Boxes()[0].text;
    // Only the first line of the box is compared; with no line break, find gives npos and substr
    // takes the whole text.
    EXPECT_EQ(text.substr(0, text.find('\n')), (c.isPath ? std::string(g_baseDir) : std::string()) + c.text);
    EXPECT_EQ(Sound_IsPlaying(0), 0);
    EXPECT_TRUE(vm->game().Ended());
  }
}

}  // namespace
