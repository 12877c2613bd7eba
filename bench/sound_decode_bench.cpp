// Whole-file .voi decoding against libvorbisfile's ov_read alone on the same
// stream: the decoder should add next to nothing (goal: 1.05x or less).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sound/VoiDecoder.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"

namespace {

// A 3-second stereo voice line, written once.
const std::string& VoiPath() {
  // The lambda runs once, on the first call, so both benchmarks read the same stream.
  static const std::string path = [] {
    char pattern[] = "/tmp/mirefall-bench-XXXXXX";
    // mkstemp creates the file and fills in the pattern's X's; the descriptor is closed because
    // WriteBytes takes the name.
    const int fd = ::mkstemp(pattern);
    if (fd >= 0) ::close(fd);
    const auto samples = soundtools::ToneSamples(3 * 44100, 2, 44100, 440, 12000);
    soundtools::WriteBytes(pattern, soundtools::MakeVoi(soundtools::EncodeOggVorbis(samples, 2, 44100, 0.4f)));
    return std::string(pattern);
  }();
  return path;
}

// Each pass decodes the whole file into a new image and frees it, so the image's release is timed
// too.
void BM_DecodeVoiToWave(benchmark::State& state) {
  int64_t bytes = 0;
  for (auto _ : state) {
    uint8_t* image = nullptr;
    const int size = DecodeVoiToWave(VoiPath().c_str(), 2, &image);
    if (size < 0) state.SkipWithError("decode failed");
    bytes += size;
    FreeVoiWave(&image);
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DecodeVoiToWave)->Unit(benchmark::kMillisecond);

void BM_OvReadAlone(benchmark::State& state) {
  int64_t bytes = 0;
  // Room for the whole stream: 3 s x 44100 frames x 4 bytes (two 16-bit channels) = 529200 bytes,
  // allocated outside the timed loop.
  std::vector<char> out(3 * 44100 * 4);
  for (auto _ : state) {
    FILE* f = std::fopen(VoiPath().c_str(), "rb");
    OggVorbis_File vf;
    if (f == nullptr || ov_open(f, &vf, nullptr, 0) < 0) {
      state.SkipWithError("open failed");
      break;
    }
    long total = 0;
    for (;;) {
      int bitstream = 0;
      // One call returns only part of the stream, so each appends at total. Zero means the end and
      // a negative value an error; both stop the loop.
      const long n = ov_read(&vf, out.data() + total, static_cast<int>(out.size() - total), 0, 2, 1, &bitstream);
      if (n <= 0) break;
      total += n;
    }
    // Also closes f, which ov_open took over, so there is no fclose.
    ov_clear(&vf);
    bytes += total;
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_OvReadAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
