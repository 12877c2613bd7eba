// Music, effects and voices synthesised from note and parameter text.
//
// Music section [bgm\NAME.voi]: tempo BPM, beats N (the loop length), then
//   track NAME INSTRUMENT VOLUME PAN    instruments piano, pluck, pad, flute,
//                                       bass, bell, kick, hat
//   notes NAME TOKEN...                 A4/1 (note / beats), r/2 (rest),
//                                       A3+C4+E4/4 (chord); lines append
// The loop is seamless: what rings past its end sounds at its start.
//
// Effect section [se\NAME.wav]: seconds S, then operations that add sound:
//   sweep AT LEN HZ0 HZ1 VOLUME [sine|square|saw]
//   noise AT LEN VOLUME CUTOFF0 CUTOFF1
//   clicks AT LEN RATE VOLUME
//   bubbles AT LEN COUNT VOLUME SEED
//
// Voice section [voice\NAME.voi]: pitch HZ, vowels "a i u e o" (one
// syllable each), syllable SECONDS, rise (pitch change over the line, in
// semitones), breath (noise, 0..1).
#pragma once
#include <cstdint>
#include <vector>

#include "source.h"

namespace sample {

constexpr int kRate = 44100;

// Interleaved stereo 16-bit samples.
std::vector<int16_t> RenderMusic(const Section& s);
std::vector<int16_t> RenderEffect(const Section& s);
std::vector<int16_t> RenderVoice(const Section& s);

}  // namespace sample
