// The .voi readers on any bytes: the whole-file decoder (whose image then
// goes to the bank) and the music player's stream, which must end in a
// clean result, never a crash, hang or endless loop.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/audio_headless.h"
#include "platform/headless.h"
#include "sound/G_BgmStream.h"
#include "sound/G_Sound.h"
#include "sound/VoiDecoder.h"

namespace {

// The file each input is written to, removed at exit.
struct TempFile {
  TempFile() {
    char pattern[] = "/tmp/mirefall-voi-fuzz-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd >= 0) ::close(fd);
    path = pattern;
  }
  ~TempFile() { ::unlink(path.c_str()); }
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TempFile temp;
  const std::string& path = temp.path;
  static G_Sound* bank = [] {
    auto* b = new G_Sound();
    b->Init(nullptr);
    return b;
  }();
  static G_BgmStream* stream = [] {
    auto* s = new G_BgmStream();
    s->Init(bank->getDirectSound());
    s->SetVolume(10000);
    return s;
  }();
  plat::headless::Reset();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  uint8_t* image = nullptr;
  const int imageSize = DecodeVoiToWave(path.c_str(), 2, &image);
  if (imageSize >= 0) {
    bank->LoadWaveMem(1, image, static_cast<uint32_t>(imageSize));
    FreeVoiWave(&image);
  }

  // Three seconds of the stream, looping, tick by tick.
  if (stream->Open(path.c_str()) == 0) {
    stream->Play(1);
    for (int tick = 0; tick < 300; ++tick) {
      plat::audio::RenderManual(441);
      if (!stream->WaitWorkerIdle(10000)) __builtin_trap();  // the worker hangs
    }
    stream->Stop();
  }
  return 0;
}
