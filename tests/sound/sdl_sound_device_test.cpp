// The real output device on SDL: the callback pulls the mix (SDL's dummy
// driver, in real time), and with no usable driver everything fails cleanly
// so that the game goes on silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/audio.h"
#include "sound/G_BgmStream.h"

namespace {

namespace audio = plat::audio;

bool WaitSet(audio::Event* event, int ms) {
  for (int waited = 0; waited < ms; waited += 5) {
    if (event->IsSet()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(SdlSoundDeviceTest, TheCallbackMixesAndNotifies) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(audio::EnumerateDevices([](int, const char*, const char*, void*) { return true; }, nullptr), audio::kOk);
  int result = 0;
  audio::Device* device = audio::CreateDevice(&result);
  ASSERT_NE(device, nullptr) << result;
  audio::BufferDesc desc;
  desc.flags = audio::kBufferCtrlVolume | audio::kBufferCtrlPositionNotify | audio::kBufferGlobalFocus;
  desc.format = {audio::kFormatPcm, 2, 44100, 176400, 4, 16, 0};
  desc.bytes = 8820;  // 50 ms
  audio::Buffer* buffer = device->CreateBuffer(desc, &result);
  ASSERT_NE(buffer, nullptr);
  audio::Event atStart, atMiddle;
  const audio::Notification n[2] = {{0, &atStart}, {desc.bytes / 2, &atMiddle}};
  ASSERT_EQ(buffer->SetNotificationPositions(2, n), audio::kOk);
  buffer->Play(audio::kPlayLooping);
  EXPECT_TRUE(WaitSet(&atStart, 2000));
  EXPECT_TRUE(WaitSet(&atMiddle, 2000));
  uint32_t status = 0;
  buffer->GetStatus(&status);
  EXPECT_EQ(status, audio::kStatusPlaying | audio::kStatusLooping);
  device->Release();  // the callback has stopped when this returns
  buffer->Release();
}

TEST(SdlSoundDeviceTest, NoUsableDriverFailsAtOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(audio::EnumerateDevices([](int, const char*, const char*, void*) { return true; }, nullptr),
            audio::kErrFailed);
  int result = 0;
  EXPECT_EQ(audio::CreateDevice(&result), nullptr);
  EXPECT_EQ(result, audio::kErrNoDevice);
  // The music player then has no buffer and no worker: nothing waits.
  G_BgmStream stream;
  EXPECT_EQ(stream.Init(nullptr), -2);
  EXPECT_EQ(stream.Open("/nowhere.voi"), -1);
  stream.Play(1);
  stream.Stop();
  stream.Release();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
