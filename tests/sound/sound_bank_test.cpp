// The sound bank on the manual device: set-up and its failures, WAVE files
// good and broken, slots played, stopped and resumed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio_headless.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "sound/G_Sound.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "sound_wav_writer.h"
#include "support/temp_dir.h"

namespace {

namespace audio = plat::audio;
namespace h = plat::headless;
using soundtools::MakeWav;
using soundtools::WavSpec;

// The bank's slots as the tests use them: slot 2 is effect 0 in the bank's own messages, so slot 1
// appears there as -1.
constexpr int kVoice = 1;
constexpr int kEffect = 2;

// Gives each test a new bank on a device that makes sound only when RenderManual asks for it, so
// playing positions are exact and do not depend on time.
class BankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::Reset();
    audio::ResetManualDevice();
    audio::SetAppActive(true);
    g_gameState = 5;
    g_quitRequest = 0;
  }
  void TearDown() override { audio::ResetManualDevice(); }

  // Returns the full path, which the error boxes are compared with. Without a name the same file
  // is overwritten each time, so load it before writing the next.
  std::string Write(const std::vector<uint8_t>& bytes, const std::string& name = "s.wav") {
    const std::string path = m_dir.Make(name);
    EXPECT_TRUE(soundtools::WriteBytes(path, bytes));
    return path;
  }
  // Makes a constant signal, with the frame count multiplied by the channels: 100 stereo frames
  // are 200 samples or 400 bytes.
  static std::vector<uint8_t> Pcm16(int frames, int channels, int16_t value) {
    return soundtools::SampleBytes(std::vector<int16_t>(static_cast<size_t>(frames) * channels, value));
  }

  testing_support::TempDir m_dir;
  G_Sound m_bank;
};

TEST_F(BankTest, InitKeepsTheFirstTenDevicesAndShowsTheFailingStep) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back("device " + std::to_string(i));
  // A name too long for its field: 63 characters are kept and the string still ends properly.
  names[0] = std::string(100, 'x');
  audio::SetManualDeviceNames(names);
  ASSERT_EQ(m_bank.Init(nullptr), 1);
  EXPECT_TRUE(h::Boxes().empty());
  DeviceList list;
  m_bank.GetDeviceList(&list);
  EXPECT_EQ(list.count, 10);
  EXPECT_EQ(std::string(list.descriptions[0]), std::string(63, 'x'));
  EXPECT_EQ(std::string(list.descriptions[9]), "device 9");
  EXPECT_NE(m_bank.getDirectSound(), nullptr);
  // The device is closed again before the failure cases, which each try to open one with a bank of
  // their own.
  m_bank.Shutdown();
  EXPECT_EQ(m_bank.getDirectSound(), nullptr);
  EXPECT_FALSE(audio::IsManualDeviceOpen());

  struct Case {
    audio::ManualFailure failure;
    const char* text;
  };
  const Case cases[] = {{audio::ManualFailure::kNoSoundSystem, "デバイスの検索に失敗しました"},
                        {audio::ManualFailure::kNoDevice, "DirectSound オブジェクトの作成に失敗しました"}};
  for (const Case& c : cases) {
    h::Reset();
    audio::SetManualFailure(c.failure);
    G_Sound bank;
    EXPECT_EQ(bank.Init(nullptr), 0);
    ASSERT_EQ(h::Boxes().size(), 1u);
    EXPECT_EQ(h::Boxes()[0].text, c.text);
    EXPECT_EQ(h::Boxes()[0].caption, "Error");
    // Without a device nothing loads or plays, and nothing more is said.
    EXPECT_EQ(bank.LoadWave(kEffect, Write(MakeWav(WavSpec{}, Pcm16(10, 2, 1))).c_str()), 0);
    // With no device, playing an empty slot is silent, whereas on a working device it shows a box,
    // as PlayStopAndResumeASlot checks.
    bank.Play(kEffect, 0, 10000);
    bank.Resume(kVoice, 10000);
    EXPECT_EQ(h::Boxes().size(), 1u);
    EXPECT_EQ(g_quitRequest, 0);
  }
}

TEST_F(BankTest, WaveFilesGoodAndBroken) {
  ASSERT_EQ(m_bank.Init(nullptr), 1);
  // Each specification changes only the fields set here and leaves the rest at the defaults, so a
  // refusal can be traced to them.
  WavSpec fmt18;
  fmt18.fmtBytes = 18;
  WavSpec mono8;
  mono8.channels = 1;
  mono8.bits = 8;
  mono8.rate = 22050;
  WavSpec listFirst;
  listFirst.listFirst = true;
  WavSpec floatData;
  floatData.formatTag = 3;
  WavSpec noChannels;
  noChannels.channels = 0;
  WavSpec badAlign;
  // The data holds two channels of 16 bits, which is 4 bytes a frame, so 3 contradicts the other
  // fields.
  badAlign.blockAlign = 3;
  WavSpec noRate;
  noRate.rate = 0;
  WavSpec claimsMore;
  // The header promises 100000 bytes while only 400 follow.
  claimsMore.declaredData = 100000;

  const auto data = Pcm16(100, 2, 1000);
  std::vector<uint8_t> noDataChunk = MakeWav(WavSpec{}, data);
  // The cut leaves 36 bytes, ending exactly where the data chunk would begin.
  noDataChunk.resize(12 + 8 + 16);  // RIFF header and the format chunk only
  std::vector<uint8_t> notRiff = MakeWav(WavSpec{}, data);
  notRiff[0] = 'X';
  // This text also appears for a file with another chunk ahead of the format, although its samples
  // are PCM.
  const std::string notPcm = std::string("WAVEファイルはPCMフォーマットではありません");

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int loaded;
    std::string boxCaption;  // empty: no box
  };
  const Case cases[] = {
      {"16-byte format chunk", MakeWav(WavSpec{}, data), 1, ""},
      {"18-byte format chunk", MakeWav(fmt18, data), 1, ""},
      {"8-bit mono 22050 Hz", MakeWav(mono8, std::vector<uint8_t>(50, 0xC0)), 1, ""},
      {"a chunk before the format", MakeWav(listFirst, data), 0, notPcm},
      {"not PCM", MakeWav(floatData, data), 0, notPcm},
      {"no channels", MakeWav(noChannels, data), 0, ""},
      {"wrong alignment", MakeWav(badAlign, data), 0, ""},
      {"rate 0", MakeWav(noRate, data), 0, ""},
      {"data claims more than the file", MakeWav(claimsMore, data), 0, ""},
      {"no data chunk", noDataChunk, 0, ""},
      {"no sound data", MakeWav(WavSpec{}, {}), 0, ""},
      {"not RIFF", notRiff, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h::Reset();
    const std::string path = Write(c.bytes);
    EXPECT_EQ(m_bank.LoadWave(kEffect, path.c_str()), c.loaded);
    // The slot is shared by all rows, so this also shows that a failed load empties it: the third
    // row fills it and the fourth must leave it reading -1.
    EXPECT_EQ(m_bank.GetVolume(kEffect) != -1, c.loaded == 1);  // an empty slot reads -1
    if (c.boxCaption.empty()) {
      EXPECT_TRUE(h::Boxes().empty());
    } else {
      // For a file, the box's text is the path and its caption the reason.
      ASSERT_EQ(h::Boxes().size(), 1u);
      EXPECT_EQ(h::Boxes()[0].text, path);
      EXPECT_EQ(h::Boxes()[0].caption, c.boxCaption);
    }
  }

  h::Reset();
  const std::string missing = m_dir.path() + "/none.wav";
  EXPECT_EQ(m_bank.LoadWave(kEffect, missing.c_str()), 0);
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].text, missing);
  EXPECT_EQ(h::Boxes()[0].caption, "FILE LOAD ERROR");
}

TEST_F(BankTest, ImagesInMemoryHaveTheirOwnTexts) {
  ASSERT_EQ(m_bank.Init(nullptr), 1);
  WavSpec floatData;
  floatData.formatTag = 3;
  const auto image = MakeWav(floatData, Pcm16(10, 2, 1));
  // An image in memory has no path to show, so the reason moves into the text and the caption is a
  // fixed one.
  EXPECT_EQ(m_bank.LoadWaveMem(kVoice, image.data(), static_cast<uint32_t>(image.size())), 0);
  // A null image of size 0 is refused like a file that cannot be read, with its own box.
  EXPECT_EQ(m_bank.LoadWaveMem(kVoice, nullptr, 0), 0);
  ASSERT_EQ(h::Boxes().size(), 2u);
  EXPECT_EQ(h::Boxes()[0].text, std::string("WAVEファイルはPCMフォーマットではありません"));
  EXPECT_EQ(h::Boxes()[0].caption, "VOI ERROR");
  EXPECT_EQ(h::Boxes()[1].text, "from mem");
  EXPECT_EQ(h::Boxes()[1].caption, "FILE LOAD ERROR");

  const auto good = MakeWav(WavSpec{}, Pcm16(10, 2, 1));
  EXPECT_EQ(m_bank.LoadWaveMem(kVoice, good.data(), static_cast<uint32_t>(good.size())), 1);
}

TEST_F(BankTest, PlayStopAndResumeASlot) {
  ASSERT_EQ(m_bank.Init(nullptr), 1);
  // An empty slot: the text gives the effect number, slot - 2.
  m_bank.Play(kVoice, 0, 10000);
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].text, std::string("SEバッファ-1はデータがありません。"));
  EXPECT_EQ(h::Boxes()[0].caption, std::string("SEエラー"));
  EXPECT_EQ(m_bank.GetStatus(kVoice), 0);
  EXPECT_EQ(m_bank.GetVolume(kVoice), -1);
  // Stopping an empty slot or setting its volume shows nothing; the box count at the end of the
  // test is still 1.
  m_bank.Stop(kVoice);
  m_bank.SetVolume(kVoice, 5000);
  EXPECT_EQ(m_bank.GetVolume(99), -1);  // out of range counts as empty

  // Samples 1..100: the position shows in what is rendered.
  std::vector<int16_t> ramp;
  for (int i = 1; i <= 100; ++i) ramp.push_back(static_cast<int16_t>(i));
  const std::string path = Write(MakeWav(WavSpec{1, 1, 44100, 16}, soundtools::SampleBytes(ramp)));
  ASSERT_EQ(m_bank.LoadWave(kEffect, path.c_str()), 1);
  m_bank.Play(kEffect, 1, 7600);
  // DirectSound's status bits for playing, 1, and looping, 4, together.
  EXPECT_EQ(m_bank.GetStatus(kEffect), 5);
  EXPECT_EQ(m_bank.GetVolume(kEffect), 7600);
  EXPECT_EQ(m_bank.GetLoopIndex(kEffect), 1);
  // Full volume leaves the samples unscaled, so the rendered values can be compared with the ramp
  // directly.
  m_bank.SetVolume(kEffect, 10000);
  audio::RenderManual(30);
  m_bank.Stop(kEffect);
  EXPECT_EQ(m_bank.GetStatus(kEffect), 0);
  m_bank.Resume(kEffect, 10000);  // on from sample 31, still looping
  EXPECT_EQ(m_bank.GetStatus(kEffect), 5);
  std::vector<int16_t> out = audio::RenderManual(80);
  // The output is stereo, so frame n starts at index 2 * n. Thirty frames were played before the
  // stop; frames 0 to 69 now carry 31 to 100, and frame 70 is back at 1.
  EXPECT_EQ(out[0], 31);
  EXPECT_EQ(out[2 * 70], 1);  // wrapped

  m_bank.Play(kEffect, 0, 10000);  // once, from the start
  // Asks for 20 frames more than the sound has: frame 100 must be silent and the slot must have
  // stopped by itself.
  out = audio::RenderManual(120);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[2 * 100], 0);
  EXPECT_EQ(m_bank.GetStatus(kEffect), 0);
  EXPECT_EQ(h::Boxes().size(), 1u);
}

}  // namespace
