// The real output device: SDL's audio callback pulls the mix.
#include <SDL.h>

#include "platform/audio.h"
#include "platform/audio_backend.h"

namespace plat::audio::backend {
namespace {

SDL_AudioDeviceID g_device = 0;

void Callback(void* user, Uint8* stream, int len) {
  Render(reinterpret_cast<int16_t*>(stream), len / 4);
}

}  // namespace

bool ListDevices(std::vector<std::string>* names) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  names->clear();
  // A count of -1 means the driver cannot list its devices: none listed.
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    names->push_back(name != nullptr ? name : "");
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return true;
}

bool Open() {
  if (g_device != 0) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Callback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (g_device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(g_device, 0);
  return true;
}

void Close() {
  if (g_device == 0) return;
  SDL_CloseAudioDevice(g_device);  // waits for a running callback
  g_device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace plat::audio::backend
