/*
 * Computes sine samples straight from the frame index and lays 16-bit samples out as bytes.
 */
#include "sound_tone.h"

#include <cmath>

namespace soundtools {

std::vector<int16_t> ToneSamples(long frames, int channels, int rate, double hz, int amplitude) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  const double twoPi = 6.283185307179586;
  for (long f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      // Channel c runs at hz * (1 + 0.25c), so 440 Hz puts 550 Hz on channel 1. Taking the phase
      // from f keeps rounding errors from adding up.
      const double phase = twoPi * hz * (1.0 + 0.25 * c) * static_cast<double>(f) / rate;
      out[static_cast<size_t>(f) * channels + c] = static_cast<int16_t>(std::lround(amplitude * std::sin(phase)));
    }
  }
  return out;
}

std::vector<uint8_t> SampleBytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    // The unsigned copy keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
    const auto v = static_cast<uint16_t>(samples[i]);
    bytes[2 * i] = static_cast<uint8_t>(v & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
  }
  return bytes;
}

}  // namespace soundtools
