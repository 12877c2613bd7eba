// The audio facet on the manual device: volume law, loops, play-once ends,
// resampling, notifications, focus, locks and events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_headless.h"

namespace {

namespace audio = plat::audio;

// Tests of single buffers, the mix of several, events and device failures, checked sample by
// sample. The fixture opens a device for each test, Make16 creates and fills buffers on it, and
// TearDown releases them. Sound moves on only when a test calls RenderManual, so play positions
// and notifications can be checked to the exact frame. Its output is interleaved stereo: frame i
// is out[2 * i] on the left and out[2 * i + 1] on the right. The last two tests need no buffers
// and run without the fixture.
constexpr uint32_t kAllControls =
    audio::kBufferCtrlVolume | audio::kBufferCtrlPan | audio::kBufferCtrlFrequency;

// The dependent fields follow from the arguments: stereo 16-bit at 44100 Hz gives a 4-byte frame
// and 176400 bytes per second. Nothing is checked here, so tests can also build formats the device
// must refuse.
audio::WaveFormat Pcm(int channels, int rate, int bits) {
  audio::WaveFormat f;
  f.formatTag = audio::kFormatPcm;
  f.channels = static_cast<uint16_t>(channels);
  f.samplesPerSec = static_cast<uint32_t>(rate);
  f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
  f.bitsPerSample = static_cast<uint16_t>(bits);
  return f;
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::ResetManualDevice();
    // The active flag belongs to the process, not to the device, and the focus test switches it.
    audio::SetAppActive(true);
    int result = 0;
    m_device = audio::CreateDevice(&result);
    ASSERT_NE(m_device, nullptr);
  }
  void TearDown() override {
    // Buffers go before the device that made them. TearDown also runs when SetUp failed, hence the
    // null check on the device.
    for (audio::Buffer* b : m_buffers) b->Release();
    if (m_device != nullptr) m_device->Release();
  }

  // A buffer holding the given 16-bit samples.
  audio::Buffer* Make16(const std::vector<int16_t>& samples, int channels, int rate,
                        uint32_t flags = kAllControls) {
    audio::BufferDesc desc;
    desc.flags = flags;
    desc.format = Pcm(channels, rate, 16);
    desc.bytes = static_cast<uint32_t>(samples.size() * 2);
    int result = 0;
    audio::Buffer* b = m_device->CreateBuffer(desc, &result);
    // EXPECT and not ASSERT: a fatal assertion can only return from a void function. The caller
    // gets null instead.
    EXPECT_EQ(result, audio::kOk);
    if (b == nullptr) return nullptr;
    Fill(b, samples.data(), desc.bytes);
    m_buffers.push_back(b);
    return b;
  }
  static void Fill(audio::Buffer* b, const void* data, uint32_t bytes) {
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(b->Lock(0, bytes, &p1, &n1, &p2, &n2), audio::kOk);
    // A lock from offset 0 never crosses the end, so the first region must hold everything and the
    // second stays unused. A failed ASSERT leaves only Fill; the calling test runs on.
    ASSERT_EQ(n1, bytes);
    std::memcpy(p1, data, n1);
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), audio::kOk);
  }
  static uint32_t Status(audio::Buffer* b) {
    uint32_t s = 0;
    b->GetStatus(&s);
    return s;
  }

  audio::Device* m_device = nullptr;
  std::vector<audio::Buffer*> m_buffers;
};

TEST_F(MixerTest, VolumeLawAndExactReadBack) {
  struct Case {
    int32_t volume;
    int expected;
  };
  // Gain = 10^(v/2000): -600 is about half, -2000 a tenth, the floor silence.
  const Case cases[] = {{0, 16384}, {-600, 8211}, {-2000, 1638}, {-9999, 0}, {-10000, 0}};
  // At -600 the gain is 0.5012, and 16384 * 0.5012 gives 8211. At -9999 the result is about 0.16,
  // which comes out as 0 just like the floor.
  audio::Buffer* b = Make16(std::vector<int16_t>(64, 16384), 1, 44100);
  ASSERT_NE(b, nullptr);
  for (const Case& c : cases) {
    ASSERT_EQ(b->SetVolume(c.volume), audio::kOk);
    // Starts at 1, a volume no case uses, so a GetVolume that wrote nothing would be noticed.
    int32_t back = 1;
    ASSERT_EQ(b->GetVolume(&back), audio::kOk);
    EXPECT_EQ(back, c.volume);
    b->SetCurrentPosition(0);
    b->Play(audio::kPlayLooping);
    const std::vector<int16_t> out = audio::RenderManual(8);
    b->Stop();
    EXPECT_EQ(out[0], c.expected) << c.volume;
    EXPECT_EQ(out[1], c.expected) << c.volume;  // mono goes to both sides
  }
  // The range is -10000..0 with both ends included. A refused value changes nothing, so the read
  // below still finds the -10000 of the last case.
  EXPECT_EQ(b->SetVolume(1), audio::kErrInvalidArgument);
  EXPECT_EQ(b->SetVolume(-10001), audio::kErrInvalidArgument);
  int32_t back = 0;
  b->GetVolume(&back);
  EXPECT_EQ(back, -10000);
}

TEST_F(MixerTest, LoopingWrapsWithoutAGapAndPlayOnceStopsAtItsEnd) {
  // The right side is the negated left and no sample is 0, so swapped sides, a slipped frame and a
  // gap would each show.
  std::vector<int16_t> ramp;
  for (int i = 0; i < 100; ++i) {
    ramp.push_back(static_cast<int16_t>(i + 1));
    ramp.push_back(static_cast<int16_t>(-(i + 1)));
  }
  audio::Buffer* b = Make16(ramp, 2, 44100);
  b->Play(audio::kPlayLooping);
  EXPECT_EQ(Status(b), audio::kStatusPlaying | audio::kStatusLooping);
  // 250 frames are two and a half passes over 100 frames, which leaves the position at frame 50,
  // or byte 200.
  std::vector<int16_t> out = audio::RenderManual(250);
  for (int i = 0; i < 250; ++i) {
    ASSERT_EQ(out[2 * i], i % 100 + 1) << i;
    ASSERT_EQ(out[2 * i + 1], -(i % 100 + 1)) << i;
  }
  b->Stop();
  uint32_t play = 0;
  b->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 50u * 4);  // Stop keeps the position

  // Plays on from frame 50 without looping: 50 frames are left, samples 51 to 100, and output
  // frame 50 is the first silent one.
  b->Play(0);
  EXPECT_EQ(Status(b), audio::kStatusPlaying);
  out = audio::RenderManual(80);
  EXPECT_EQ(out[0], 51);
  EXPECT_EQ(out[2 * 49], 100);
  EXPECT_EQ(out[2 * 50], 0);  // the end: nothing after it
  EXPECT_EQ(Status(b), 0u);
  b->GetCurrentPosition(&play, nullptr);
  // A buffer that played out rests at its full length, 100 frames of 4 bytes, and does not return
  // to 0.
  EXPECT_EQ(play, 400u);
}

TEST_F(MixerTest, OtherRatesAndFormatsAreResampled) {
  // 22050 Hz mono: every source frame lasts two output frames.
  audio::Buffer* slow = Make16(std::vector<int16_t>(100, 1000), 1, 22050);
  slow->Play(0);
  std::vector<int16_t> out = audio::RenderManual(300);
  // All source samples are 1000, so counting the non-zero output frames measures how long the
  // buffer sounded.
  int sounding = 0;
  for (int i = 0; i < 300; ++i) sounding += out[2 * i] != 0 ? 1 : 0;
  EXPECT_EQ(sounding, 200);
  EXPECT_EQ(Status(slow), 0u);

  // A frequency change doubles the speed of the same data.
  slow->SetFrequency(44100);
  uint32_t hz = 0;
  slow->GetFrequency(&hz);
  EXPECT_EQ(hz, 44100u);
  // The buffer has played to its end, so it must be rewound before it can be heard again.
  slow->SetCurrentPosition(0);
  slow->Play(0);
  out = audio::RenderManual(300);
  sounding = 0;
  for (int i = 0; i < 300; ++i) sounding += out[2 * i] != 0 ? 1 : 0;
  EXPECT_EQ(sounding, 100);

  // 8-bit data is unsigned around 0x80.
  audio::BufferDesc desc;
  desc.flags = kAllControls;
  desc.format = Pcm(1, 44100, 8);
  desc.bytes = 4;
  int result = 0;
  audio::Buffer* b8 = m_device->CreateBuffer(desc, &result);
  ASSERT_NE(b8, nullptr);
  m_buffers.push_back(b8);
  // Each byte becomes (value - 0x80) * 256: 0xC0 is 64 * 256 = 16384, 0x40 is -16384, and 0xFF is
  // 127 * 256 = 32512.
  const uint8_t bytes[4] = {0x80, 0xC0, 0x40, 0xFF};
  Fill(b8, bytes, 4);
  b8->Play(0);
  out = audio::RenderManual(4);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 16384);
  EXPECT_EQ(out[4], -16384);
  EXPECT_EQ(out[6], 32512);
}

TEST_F(MixerTest, MixIsClampedAndPanned) {
  audio::Buffer* a = Make16(std::vector<int16_t>(32, 30000), 1, 44100);
  audio::Buffer* b = Make16(std::vector<int16_t>(32, 30000), 1, 44100);
  a->Play(audio::kPlayLooping);
  b->Play(audio::kPlayLooping);
  std::vector<int16_t> out = audio::RenderManual(4);
  // The sum, 60000, is held at the 16-bit maximum and does not wrap to a negative sample.
  EXPECT_EQ(out[0], 32767);
  b->Stop();
  a->SetPan(audio::kPanRight);
  out = audio::RenderManual(4);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 30000);
  // A negative pan leaves the left side alone and lowers the right by the volume law: 30000 *
  // 0.5012 is about 15036.
  a->SetPan(-600);
  out = audio::RenderManual(4);
  EXPECT_EQ(out[0], 30000);
  EXPECT_NEAR(out[1], 15036, 1);
}

TEST_F(MixerTest, BuffersWithoutGlobalFocusFallSilentWhileInactiveButMoveOn) {
  // The levels 100 and 10 show in the sum which buffer is heard: 10 is the global one alone, 110
  // is both.
  audio::Buffer* local = Make16(std::vector<int16_t>(1000, 100), 1, 44100);
  audio::Buffer* global = Make16(std::vector<int16_t>(1000, 10), 1, 44100, kAllControls | audio::kBufferGlobalFocus);
  local->Play(0);
  global->Play(0);
  audio::SetAppActive(false);
  std::vector<int16_t> out = audio::RenderManual(10);
  audio::SetAppActive(true);
  EXPECT_EQ(out[0], 10);
  uint32_t play = 0;
  local->GetCurrentPosition(&play, nullptr);
  // Ten frames of 2 bytes went by while the buffer was silent.
  EXPECT_EQ(play, 20u);
  out = audio::RenderManual(1);
  EXPECT_EQ(out[0], 110);
}

TEST_F(MixerTest, NotificationsFireAtTheStartAndAtTheMiddle) {
  // Two seconds of 4-byte frames, 88200 in all, so the middle notification lies at frame 44100.
  constexpr uint32_t kBytes = 352800;
  audio::BufferDesc desc;
  desc.flags = audio::kBufferCtrlVolume | audio::kBufferCtrlPositionNotify | audio::kBufferGlobalFocus;
  desc.format = Pcm(2, 44100, 16);
  desc.bytes = kBytes;
  int result = 0;
  audio::Buffer* b = m_device->CreateBuffer(desc, &result);
  ASSERT_NE(b, nullptr);
  m_buffers.push_back(b);
  audio::Event atStart, atMiddle;
  const audio::Notification n[2] = {{0, &atStart}, {kBytes / 2, &atMiddle}};
  ASSERT_EQ(b->SetNotificationPositions(2, n), audio::kOk);
  b->Play(audio::kPlayLooping);
  EXPECT_EQ(b->SetNotificationPositions(2, n), audio::kErrFailed);  // only while stopped

  audio::RenderManual(1);
  EXPECT_TRUE(atStart.IsSet());
  EXPECT_FALSE(atMiddle.IsSet());
  // Waiting also clears the event; otherwise the later check that it is not set would fail.
  atStart.Wait();
  // Now 44100 frames are played and the position stands exactly on the middle. The event comes
  // only with the next frame, the one at that offset.
  audio::RenderManual(44099);
  EXPECT_FALSE(atMiddle.IsSet());
  audio::RenderManual(1);
  EXPECT_TRUE(atMiddle.IsSet());
  atMiddle.Wait();
  audio::RenderManual(44099);
  EXPECT_FALSE(atStart.IsSet());
  audio::RenderManual(1);  // around the end back to 0
  EXPECT_TRUE(atStart.IsSet());
  EXPECT_FALSE(atMiddle.IsSet());
}

TEST_F(MixerTest, LockGivesTwoRegionsAcrossTheEnd) {
  audio::Buffer* b = Make16(std::vector<int16_t>(8, 0), 1, 44100);  // 16 bytes
  void* p1 = nullptr;
  void* p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  // From byte 12 of 16 only 4 bytes are left, so the other 4 come from the start of the buffer.
  ASSERT_EQ(b->Lock(12, 8, &p1, &n1, &p2, &n2), audio::kOk);
  EXPECT_EQ(n1, 4u);
  EXPECT_EQ(n2, 4u);
  void* q1 = nullptr;
  uint32_t m1 = 0;
  EXPECT_EQ(b->Lock(0, 2, &q1, &m1, nullptr, nullptr), audio::kErrFailed);  // one lock at a time
  const int16_t tail[2] = {7, 8}, head[2] = {1, 2};
  std::memcpy(p1, tail, 4);
  std::memcpy(p2, head, 4);
  ASSERT_EQ(b->Unlock(p1, n1, p2, n2), audio::kOk);
  b->Play(audio::kPlayLooping);
  const std::vector<int16_t> out = audio::RenderManual(8);
  const int16_t expected[8] = {1, 2, 0, 0, 0, 0, 7, 8};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[2 * i], expected[i]) << i;
  // An offset equal to the buffer size is already outside; the last valid one is 15.
  EXPECT_EQ(b->Lock(16, 1, &p1, &n1, &p2, &n2), audio::kErrInvalidArgument);
}

TEST_F(MixerTest, InvalidFormatsAreRefused) {
  struct Case {
    audio::WaveFormat format;
    uint32_t bytes;
    int expected;
  };
  audio::WaveFormat noChannels = Pcm(1, 44100, 16);
  noChannels.channels = 0;
  audio::WaveFormat wrongAlign = Pcm(2, 44100, 16);
  wrongAlign.blockAlign = 2;
  audio::WaveFormat notPcm = Pcm(2, 44100, 16);
  notPcm.formatTag = 3;
  // The rate limits 100 and 200000 are themselves accepted, while 99 and 200001 are not. The size
  // must be a whole, non-zero number of frames: 3 bytes do not fill a 4-byte stereo frame.
  const Case cases[] = {
      {noChannels, 64, audio::kErrBadFormat},   {Pcm(3, 44100, 16), 64, audio::kErrBadFormat},
      {Pcm(2, 44100, 12), 64, audio::kErrBadFormat}, {wrongAlign, 64, audio::kErrBadFormat},
      {Pcm(2, 0, 16), 64, audio::kErrBadFormat},     {Pcm(2, 99, 16), 64, audio::kErrBadFormat},
      {Pcm(2, 200001, 16), 64, audio::kErrBadFormat}, {notPcm, 64, audio::kErrBadFormat},
      {Pcm(2, 44100, 16), 3, audio::kErrInvalidArgument}, {Pcm(2, 44100, 16), 0, audio::kErrInvalidArgument},
      {Pcm(1, 100, 8), 1, audio::kOk},               {Pcm(2, 200000, 16), 4, audio::kOk},
  };
  for (const Case& c : cases) {
    audio::BufferDesc desc;
    desc.flags = kAllControls;
    desc.format = c.format;
    desc.bytes = c.bytes;
    int result = 1;
    audio::Buffer* b = m_device->CreateBuffer(desc, &result);
    EXPECT_EQ(result, c.expected) << c.format.channels << " " << c.format.samplesPerSec << " " << c.bytes;
    EXPECT_EQ(b != nullptr, c.expected == audio::kOk);
    if (b != nullptr) b->Release();
  }
}

TEST(AudioEventTest, WaitAnyTakesTheLowestSetEventOnly) {
  audio::Event a, b, c;
  audio::Event* const events[3] = {&a, &b, &c};
  // Set in reverse order, so the answer 1 shows that the index decides and not which event was set
  // first.
  c.Set();
  b.Set();
  EXPECT_EQ(audio::WaitAny(events, 3), 1);
  EXPECT_TRUE(c.IsSet());
  EXPECT_EQ(audio::WaitAny(events, 3), 2);
  EXPECT_FALSE(c.IsSet());

  // A waiting thread is woken by a later Set; the idle wait sees it block.
  int woke = -1;
  std::thread waiter([&] { woke = audio::WaitAny(events, 3); });
  // Without this wait, Set could run before the thread blocks, and waking a sleeping waiter would
  // go untested.
  EXPECT_TRUE(audio::WaitUntilIdle(events, 3, 5000));
  a.Set();
  waiter.join();
  EXPECT_EQ(woke, 0);
  EXPECT_FALSE(audio::WaitUntilIdle(events, 3, 10));  // nobody waits now
}

TEST(AudioDeviceTest, FailuresOfTheSoundSystemAndOfTheDevice) {
  audio::ResetManualDevice();
  audio::SetManualDeviceNames({"one", "two"});
  std::vector<std::string> seen;
  // The lambda captures nothing and reaches the vector through the context pointer.
  auto collect = [](int index, const char* description, const char* module, void* context) {
    static_cast<std::vector<std::string>*>(context)->push_back(description);
    return true;
  };
  EXPECT_EQ(audio::EnumerateDevices(collect, &seen), audio::kOk);
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));

  audio::SetManualFailure(audio::ManualFailure::kNoSoundSystem);
  EXPECT_EQ(audio::EnumerateDevices(collect, &seen), audio::kErrFailed);
  audio::SetManualFailure(audio::ManualFailure::kNoDevice);
  int result = 0;
  EXPECT_EQ(audio::CreateDevice(&result), nullptr);
  EXPECT_EQ(result, audio::kErrNoDevice);
  EXPECT_FALSE(audio::IsManualDeviceOpen());
  // With no device open, rendering still returns the requested length: 3 silent stereo frames, 6
  // samples.
  EXPECT_EQ(audio::RenderManual(3), std::vector<int16_t>(6, 0));
  // The forced failure is shared by the whole process and must not reach tests that run later.
  audio::ResetManualDevice();
}

}  // namespace
