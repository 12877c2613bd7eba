// Test tones for the sound writers and tests: interleaved 16-bit samples.
#pragma once
#include <cstdint>
#include <vector>

namespace soundtools {

// A sine of the given frequency on every channel (each channel a little
// detuned, so that a swapped or dropped channel shows), frames x channels
// samples at the given peak amplitude.
std::vector<int16_t> ToneSamples(long frames, int channels, int rate, double hz, int amplitude);

// Little-endian bytes of 16-bit samples, as a WAVE data chunk holds them.
std::vector<uint8_t> SampleBytes(const std::vector<int16_t>& samples);

}  // namespace soundtools
