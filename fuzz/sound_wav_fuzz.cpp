// The bank's RIFF WAVE reader on any bytes: a clean load (then a short play
// through the mixer) or a quiet or boxed refusal, never a crash.
#include <cstddef>
#include <cstdint>

#include "platform/audio_headless.h"
#include "platform/headless.h"
#include "sound/G_Sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static G_Sound* bank = [] {
    auto* b = new G_Sound();
    b->Init(nullptr);
    return b;
  }();
  plat::headless::Reset();
  if (bank->LoadWaveMem(2, data, static_cast<uint32_t>(size)) == 1) {
    bank->Play(2, 1, 10000);
    plat::audio::RenderManual(2048);
    bank->Stop(2);
  }
  return 0;
}
