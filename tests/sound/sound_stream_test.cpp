// Streamed music on the manual device: what is heard against a reference
// decode, looping, playing out, pause and resume, and the worker's protocol
// under the cases that used to lose commands, spin or hang.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_headless.h"
#include "sound/G_BgmStream.h"
#include "sound_ogg_reference.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "support/temp_dir.h"

namespace {

namespace audio = plat::audio;
using soundtools::ToneSamples;

constexpr int kTickFrames = 441;
constexpr int kIdleMs = 5000;

struct Track {
  std::string path;
  std::vector<int16_t> reference;  // interleaved stereo samples
};

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::ResetManualDevice();
    audio::SetAppActive(true);
    int result = 0;
    m_device = audio::CreateDevice(&result);
    ASSERT_NE(m_device, nullptr);
    ASSERT_EQ(m_stream.Init(m_device), 0);
    m_stream.SetVolume(10000);
  }
  void TearDown() override {
    m_stream.Release();
    m_device->Release();
  }

  Track MakeTrack(const std::string& name, double seconds, double hz) {
    const auto ogg = soundtools::EncodeOggVorbis(ToneSamples(static_cast<long>(seconds * 44100), 2, 44100, hz, 9000),
                                                 2, 44100);
    Track t;
    t.path = m_dir.Make(name);
    EXPECT_TRUE(soundtools::WriteBytes(t.path, soundtools::MakeVoi(ogg, 16)));
    const auto ref = soundtools::DecodeOggReference(ogg);
    t.reference.resize(ref.pcm.size() / 2);
    std::memcpy(t.reference.data(), ref.pcm.data(), ref.pcm.size());
    return t;
  }

  // Renders tick by tick as the harness does, letting the worker finish
  // each refill before the next tick.
  std::vector<int16_t> Capture(double seconds) {
    std::vector<int16_t> out;
    const int ticks = static_cast<int>(seconds * 100 + 0.5);
    for (int i = 0; i < ticks; ++i) {
      const std::vector<int16_t> tick = audio::RenderManual(kTickFrames);
      out.insert(out.end(), tick.begin(), tick.end());
      if (!m_stream.WaitWorkerIdle(kIdleMs)) {
        ADD_FAILURE() << "worker still busy at tick " << i;
        break;
      }
    }
    return out;
  }

  static bool AllZero(const std::vector<int16_t>& v, size_t from, size_t to) {
    for (size_t i = from; i < to && i < v.size(); ++i) {
      if (v[i] != 0) return false;
    }
    return true;
  }
  static std::vector<int16_t> Slice(const std::vector<int16_t>& v, size_t from, size_t count) {
    return std::vector<int16_t>(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(from + count));
  }

  testing_support::TempDir m_dir;
  audio::Device* m_device = nullptr;
  G_BgmStream m_stream;
};

TEST_F(StreamTest, PlayedOnceTheFileIsHeardWholeThenSilenceThenTheBufferStops) {
  // Each refill stages one second ahead: the refill at 1 s (the one for
  // 2..3 s) meets the end of a 2.5 s file. Two half events later, at 3 s,
  // the buffer stops: the whole tail is heard, then silence.
  const Track t = MakeTrack("once.voi", 2.5, 440);
  ASSERT_EQ(m_stream.Open(t.path.c_str()), 0);
  m_stream.Play(0);
  const std::vector<int16_t> first = Capture(2.9);
  ASSERT_EQ(Slice(first, 0, t.reference.size()), t.reference);
  EXPECT_TRUE(AllZero(first, t.reference.size(), first.size()));
  EXPECT_EQ(m_stream.GetStatus() & 1, 1);
  Capture(0.2);
  EXPECT_EQ(m_stream.GetStatus(), 0);
}

TEST_F(StreamTest, ALoopStartsAgainWithNoGap) {
  const Track t = MakeTrack("loop.voi", 1.4, 660);
  ASSERT_EQ(m_stream.Open(t.path.c_str()), 0);
  m_stream.Play(1);
  const std::vector<int16_t> out = Capture(4.5);
  const size_t n = t.reference.size();
  ASSERT_GE(out.size(), 3 * n);
  EXPECT_EQ(Slice(out, 0, n), t.reference);
  EXPECT_EQ(Slice(out, n, n), t.reference);
  EXPECT_EQ(Slice(out, 2 * n, n), t.reference);
  EXPECT_EQ(m_stream.GetStatus(), static_cast<int>(audio::kStatusPlaying | audio::kStatusLooping));
}

TEST_F(StreamTest, PauseAndStopThenResumePlayOnWithoutLoss) {
  const Track t = MakeTrack("long.voi", 4.0, 500);
  ASSERT_EQ(m_stream.Open(t.path.c_str()), 0);
  m_stream.Play(1);
  std::vector<int16_t> heard = Capture(1.37);
  m_stream.Pause();
  EXPECT_EQ(m_stream.GetStatus(), 0);
  EXPECT_TRUE(AllZero(Capture(0.5), 0, SIZE_MAX));
  m_stream.Resume();
  std::vector<int16_t> more = Capture(0.8);
  heard.insert(heard.end(), more.begin(), more.end());
  m_stream.Stop();
  EXPECT_TRUE(AllZero(Capture(0.3), 0, SIZE_MAX));
  m_stream.Resume();
  more = Capture(1.0);
  heard.insert(heard.end(), more.begin(), more.end());
  EXPECT_EQ(heard, Slice(t.reference, 0, heard.size()));
}

TEST_F(StreamTest, NewMusicRightAfterAPlayedOutTrackIsNotLost) {
  // The music room: a track played once has ended (the refill for 1..2 s
  // met its end), its stop countdown runs, and the player stops it and
  // starts the next one before the next half event.
  const Track a = MakeTrack("a.voi", 1.5, 440);
  const Track b = MakeTrack("b.voi", 3.0, 880);
  ASSERT_EQ(m_stream.Open(a.path.c_str()), 0);
  m_stream.Play(0);
  Capture(0.5);
  m_stream.Stop();
  ASSERT_EQ(m_stream.Open(b.path.c_str()), 0);
  m_stream.Play(1);
  const std::vector<int16_t> out = Capture(2.5);
  EXPECT_EQ(out, Slice(b.reference, 0, out.size()));
  EXPECT_EQ(m_stream.GetStatus() & 1, 1);
}

TEST_F(StreamTest, ReleaseDuringThePlayOutReturns) {
  const Track a = MakeTrack("a.voi", 1.0, 440);
  ASSERT_EQ(m_stream.Open(a.path.c_str()), 0);
  m_stream.Play(0);
  Capture(1.2);
  auto done = std::async(std::launch::async, [&] { m_stream.Release(); });
  if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "Release hangs";
    std::_Exit(1);
  }
  EXPECT_EQ(m_stream.GetStatus(), 0);
  EXPECT_EQ(m_stream.Open(a.path.c_str()), -1);  // no worker any more: at once
}

TEST_F(StreamTest, ALoopThatCannotStartAgainEndsInsteadOfSpinning) {
  // A stream of no samples, and a file removed while it plays.
  const auto empty = soundtools::EncodeOggVorbis({}, 2, 44100);
  const std::string emptyPath = m_dir.Make("empty.voi");
  ASSERT_TRUE(soundtools::WriteBytes(emptyPath, soundtools::MakeVoi(empty)));
  ASSERT_EQ(m_stream.Open(emptyPath.c_str()), 0);
  m_stream.Play(1);
  EXPECT_TRUE(AllZero(Capture(2.2), 0, SIZE_MAX));
  EXPECT_EQ(m_stream.GetStatus(), 0);

  const Track t = MakeTrack("gone.voi", 0.6, 440);
  ASSERT_EQ(m_stream.Open(t.path.c_str()), 0);
  ASSERT_EQ(std::remove(t.path.c_str()), 0);
  m_stream.Play(1);
  // The open file plays once more (the decoder holds it), then cannot be
  // opened again: the stream plays out and stops.
  const std::vector<int16_t> out = Capture(3.2);
  EXPECT_EQ(Slice(out, 0, t.reference.size()), t.reference);
  EXPECT_TRUE(AllZero(out, t.reference.size(), out.size()));
  EXPECT_EQ(m_stream.GetStatus(), 0);
}

TEST_F(StreamTest, OpenStopsWhatPlaysAndFailuresLeaveNothingToPlay) {
  const Track t = MakeTrack("t.voi", 1.0, 440);
  const std::string garbage = m_dir.Make("garbage.voi", std::string(5000, 'g'));
  ASSERT_EQ(m_stream.Open(t.path.c_str()), 0);
  m_stream.Play(1);
  Capture(0.3);
  ASSERT_EQ(m_stream.Open(t.path.c_str()), 0);
  EXPECT_EQ(m_stream.GetStatus(), 0);  // stopped at once
  m_stream.Play(1);
  EXPECT_EQ(m_stream.GetStatus() & 1, 1);

  EXPECT_EQ(m_stream.Open((m_dir.path() + "/missing.voi").c_str()), -1);
  EXPECT_EQ(m_stream.GetStatus(), 0);
  m_stream.Play(1);
  EXPECT_EQ(m_stream.GetStatus(), 0);

  EXPECT_EQ(m_stream.Open(garbage.c_str()), 0);
  m_stream.Play(1);
  EXPECT_EQ(m_stream.GetStatus(), 0);
  EXPECT_TRUE(AllZero(Capture(0.2), 0, SIZE_MAX));
}

TEST_F(StreamTest, VolumeReadsBackAndInitRunsOnce) {
  m_stream.SetVolume(7600);
  EXPECT_EQ(m_stream.GetVolume(), 7600);
  m_stream.SetVolume(1);
  EXPECT_EQ(m_stream.GetVolume(), 1);
  EXPECT_EQ(m_stream.Init(m_device), -1);
}

TEST(StreamWithoutDeviceTest, EveryOperationReturnsAtOnce) {
  G_BgmStream stream;
  EXPECT_EQ(stream.Init(nullptr), -2);
  EXPECT_EQ(stream.Open("/nowhere.voi"), -1);
  stream.Play(1);
  stream.Pause();
  stream.Resume();
  stream.Stop();
  stream.SetVolume(10000);
  EXPECT_EQ(stream.GetVolume(), -1);
  EXPECT_EQ(stream.GetStatus(), 0);
  EXPECT_TRUE(stream.WaitWorkerIdle(0));
  stream.Release();
}

TEST_F(StreamTest, CommandsFromTheMainThreadWhileTheDeviceMixesOnItsOwn) {
  // The real device's thread pulls the mix whenever it likes; commands and
  // refills must not race it (a ThreadSanitizer build checks this).
  const Track a = MakeTrack("a.voi", 0.5, 440);
  const Track b = MakeTrack("b.voi", 0.3, 550);
  std::atomic<bool> running{true};
  std::thread device([&] {
    while (running) audio::RenderManual(1024);
  });
  for (int i = 0; i < 40; ++i) {
    const Track& t = i % 2 == 0 ? a : b;
    EXPECT_EQ(m_stream.Open(t.path.c_str()), 0);
    m_stream.Play(i % 3 == 0 ? 1 : 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (i % 4 == 1) m_stream.Pause();
    if (i % 4 == 2) m_stream.Resume();
    if (i % 5 == 3) m_stream.Stop();
    m_stream.SetVolume(5000 + i * 100);
    EXPECT_EQ(m_stream.GetVolume(), 5000 + i * 100);
  }
  running = false;
  device.join();
}

}  // namespace
