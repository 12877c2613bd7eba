// Control of the manual output device of the headless backend, for tests and
// the harness: the mix is rendered only when asked, so sound is repeatable.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat::audio {

// Renders frames of the mix (44100 Hz interleaved stereo: 2 x frames
// samples), signalling the notifications reached. Silence while no device
// is open.
std::vector<int16_t> RenderManual(int frames);
bool IsManualDeviceOpen();

// Failures to simulate: the sound system does not start (enumeration fails),
// or the device does not open.
enum class ManualFailure { kNone, kNoSoundSystem, kNoDevice };
void SetManualFailure(ManualFailure failure);
// The device names that enumeration reports (UTF-8); one by default.
void SetManualDeviceNames(const std::vector<std::string>& names);
// Back to the defaults: no failure, the default name.
void ResetManualDevice();

}  // namespace plat::audio
