// The mixer's cost per 10 ms tick (441 frames) with every channel playing:
// the music stream and five slots in the formats the game meets.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_headless.h"
#include "sound_tone.h"

namespace {

namespace audio = plat::audio;

// The PCM format of one test buffer; a bits value other than 16 is filled as unsigned 8-bit.
struct Source {
  int channels;
  int rate;
  int bits;
};

// Creates a buffer, fills it with a tone and starts it looping. The caller must Release the
// result.
audio::Buffer* MakeLooping(audio::Device* device, const Source& s, double seconds, uint32_t extraFlags) {
  audio::BufferDesc desc;
  desc.flags = audio::kBufferCtrlVolume | audio::kBufferCtrlPan | audio::kBufferCtrlFrequency | extraFlags;
  desc.format.formatTag = audio::kFormatPcm;
  desc.format.channels = static_cast<uint16_t>(s.channels);
  desc.format.samplesPerSec = static_cast<uint32_t>(s.rate);
  desc.format.bitsPerSample = static_cast<uint16_t>(s.bits);
  // Bytes per frame: stereo 16-bit gives 2 * 16 / 8 = 4, mono 8-bit gives 1.
  desc.format.blockAlign = static_cast<uint16_t>(s.channels * s.bits / 8);
  desc.format.avgBytesPerSec = desc.format.samplesPerSec * desc.format.blockAlign;
  const long frames = static_cast<long>(seconds * s.rate);
  desc.bytes = static_cast<uint32_t>(frames * desc.format.blockAlign);
  int result = 0;
  audio::Buffer* b = device->CreateBuffer(desc, &result);
  void* p1 = nullptr;
  void* p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  // The lock starts at 0 and covers the whole buffer, so the tone is written through p1 alone.
  b->Lock(0, desc.bytes, &p1, &n1, &p2, &n2);
  const auto tone = soundtools::ToneSamples(frames, s.channels, s.rate, 330, 8000);
  if (s.bits == 16) {
    std::memcpy(p1, tone.data(), n1);
  } else {
    auto* bytes = static_cast<uint8_t*>(p1);
    // 8-bit PCM is unsigned with silence at 128: a sample of 8000 becomes 31 + 128 = 159.
    for (uint32_t i = 0; i < n1; ++i) bytes[i] = static_cast<uint8_t>((tone[i] >> 8) + 128);
  }
  b->Unlock(p1, n1, p2, n2);
  b->SetVolume(-600);
  // Looping keeps the channel busy for the whole run: a one-second buffer lasts only 100 ticks of
  // 10 ms.
  b->Play(audio::kPlayLooping);
  return b;
}

void BM_MixTickAllChannels(benchmark::State& state) {
  int result = 0;
  audio::Device* device = audio::CreateDevice(&result);
  std::vector<audio::Buffer*> buffers;
  // 441 frames per 10 ms means output at 44100, so the sources at 22050, 11025 and 32000 also
  // bring in rate conversion.
  buffers.push_back(MakeLooping(device, {2, 44100, 16}, 2.0, audio::kBufferGlobalFocus));  // music
  buffers.push_back(MakeLooping(device, {1, 22050, 16}, 3.0, 0));                          // voice
  buffers.push_back(MakeLooping(device, {2, 44100, 16}, 1.0, 0));                          // effects
  buffers.push_back(MakeLooping(device, {1, 44100, 16}, 1.0, 0));
  buffers.push_back(MakeLooping(device, {1, 11025, 8}, 1.0, 0));
  buffers.push_back(MakeLooping(device, {2, 32000, 16}, 1.0, 0));
  for (auto _ : state) {
    std::vector<int16_t> out = audio::RenderManual(441);
    benchmark::DoNotOptimize(out.data());
  }
  // An item is one frame, not one sample, so 44100 items per second would be real time.
  state.SetItemsProcessed(state.iterations() * 441);
  // Buffers go before the device that created them.
  for (audio::Buffer* b : buffers) b->Release();
  device->Release();
}
BENCHMARK(BM_MixTickAllChannels)->Unit(benchmark::kMicrosecond);

// The floor: copying one tick of output, as a mixer of nothing would.
void BM_CopyOneTick(benchmark::State& state) {
  // 441 stereo frames are 882 samples, or 1764 bytes at two bytes each.
  std::vector<int16_t> from(441 * 2, 1), to(441 * 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 2);
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(BM_CopyOneTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
