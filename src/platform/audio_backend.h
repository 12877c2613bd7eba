// What the two backends (SDL and the manual device) give the mixer, and what
// the mixer gives them. Internal to the platform layer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat::audio {

// Mixes every playing buffer into frames of 44100 Hz interleaved stereo,
// signalling the notifications the span reached. Called by the backend.
void Render(int16_t* out, int frames);

namespace backend {

// The output devices' names (UTF-8); false when the sound system cannot start.
bool ListDevices(std::vector<std::string>* names);
// Opens the output device, which from then on calls Render; false on failure.
bool Open();
// Closes it: Render is not called any more when this returns.
void Close();

}  // namespace backend
}  // namespace plat::audio
