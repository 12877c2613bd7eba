/*
 * Turns sections of note and parameter text into interleaved 16-bit stereo at kRate. RenderMusic,
 * RenderEffect and RenderVoice each size a Buffer from the section, mix into it frame by frame
 * through Buffer::Add, and hand it to ToSamples, which scales the loudest sample to a fixed peak.
 * Volumes therefore set the balance inside one section, not its final loudness. Music wraps its
 * tails round the loop, while effects and voices are cut at the buffer's end. The noise seeds come
 * from the text or from constants, so the same section gives the same samples.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

namespace sample {
namespace {

constexpr double kPi = 3.14159265358979;

// Falls back to the section's own line when the key has no line, as when a default value is in
// use.
std::string Where(const Section& s, const Line* l) { return s.file + ":" + std::to_string(l ? l->number : s.number); }

// A linear congruential generator; the unsigned arithmetic wraps modulo 2^32 by design. The caller
// owns the state, so separate sounds do not disturb each other's sequence.
uint32_t Next(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state;
}
// Drops the low 8 bits, the least random ones of such a generator, and maps the other 24 to -1 up
// to but not including 1.
double Uniform(uint32_t& state) { return (Next(state) >> 8) / double(1 << 24) * 2 - 1; }

// A4 = 440; names C D E F G A B with # or b, octave digit.
double NoteHz(const std::string& name, const std::string& where) {
  // Semitones from A within one octave. Octaves change at C, so C to G lie below the A of the same
  // number.
  static const std::map<char, int> steps = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
  if (name.size() < 2 || !steps.count(name[0])) throw SourceError{where + ": not a note: " + name};
  int semis = steps.at(name[0]);
  size_t i = 1;
  if (name[i] == '#') semis += 1, ++i;
  else if (name[i] == 'b') semis -= 1, ++i;
  // Exactly one digit must remain after the optional accidental, so "A", "A#" and "A10" are all
  // refused.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
    throw SourceError{where + ": not a note: " + name};
  // C5 gives -9 + 12 = 3 semitones above A4, about 523.25 Hz.
  semis += (name[i] - '4') * 12;
  return 440.0 * std::pow(2.0, semis / 12.0);
}

// Stereo float buffer that wraps around (a loop) or clips at its end.
struct Buffer {
  std::vector<double> left, right;
  bool wrap = false;
  explicit Buffer(size_t frames, bool loop) : left(frames), right(frames), wrap(loop) {}
  void Add(long i, double v, double pan) {
    if (left.empty()) return;
    // The remainder of a negative index is negative in C++, hence the second addition and modulo:
    // with 100 frames, -1 becomes 99 and 205 becomes 5.
    if (wrap) i = ((i % static_cast<long>(left.size())) + static_cast<long>(left.size())) % static_cast<long>(left.size());
    else if (i < 0 || i >= static_cast<long>(left.size())) return;
    // Constant-power panning with pan from -1 (left) to 1 (right): the squares of the two gains
    // sum to 1, and the centre gives each side about 0.707.
    left[i] += v * std::sqrt(0.5 * (1 - pan));
    right[i] += v * std::sqrt(0.5 * (1 + pan));
  }
};

// One note of an instrument into the buffer at frame start.
void PlayNote(Buffer& b, const std::string& instrument, double hz, long start, double seconds, double volume,
              double pan, uint32_t seed, const std::string& where) {
  const long held = static_cast<long>(seconds * kRate);
  uint32_t state = seed;
  // The delay line's length sets the pitch: at 440 Hz it holds 44100 / 440 = 100 frames after
  // truncation. The minimum of 2 keeps a distinct neighbour for the averaging.
  if (instrument == "pluck") {
    // A plucked string: a delay line of noise, averaged each pass.
    const int period = std::max(2, static_cast<int>(kRate / hz));
    std::vector<double> line(period);
    for (double& v : line) v = Uniform(state);
    // Rings for up to a second after the key is let go; the release factor below fades that part
    // with a time constant of 0.08 s.
    const long length = held + kRate;
    double last = 0;
    for (long i = 0; i < length; ++i) {
      const int k = static_cast<int>(i % period);
      const double v = line[k];
      // Averaging with the next cell dulls the high partials on every pass, and 0.996 makes the
      // whole string die away. The neighbour must still hold its older value, except at the wrap
      // to cell 0.
      line[k] = 0.996 * 0.5 * (v + line[(k + 1) % period]);
      last = 0.7 * last + 0.3 * v;
      const double release = i > held ? std::exp(-(i - held) / (0.08 * kRate)) : 1;
      b.Add(start + i, last * volume * release, pan);
    }
    return;
  }
  if (instrument == "kick" || instrument == "hat") {
    const bool kick = instrument == "kick";
    const long length = static_cast<long>((kick ? 0.35 : 0.08) * kRate);
    double phase = 0, low = 0;
    for (long i = 0; i < length; ++i) {
      const double t = double(i) / kRate;
      double v;
      if (kick) {
        // The pitch falls from 140 Hz towards 50 Hz. Adding up phase per frame keeps the wave
        // continuous while the frequency moves.
        phase += 2 * kPi * (50 + 90 * std::exp(-t * 30)) / kRate;
        v = std::sin(phase) * std::exp(-t * 9);
      } else {
        const double n = Uniform(state);
        low = 0.6 * low + 0.4 * n;
        // Subtracting the low-passed noise leaves the high part, which makes the hiss.
        v = (n - low) * std::exp(-t * 60);
      }
      b.Add(start + i, v * volume, pan);
    }
    return;
  }
  // Times in seconds. A decay of 0 means the note holds its level until release instead of fading
  // from the start.
  double attack, release, decay;
  if (instrument == "piano") attack = 0.005, release = 0.3, decay = 1.6;
  else if (instrument == "pad") attack = 0.6, release = 1.2, decay = 0;
  else if (instrument == "flute") attack = 0.08, release = 0.15, decay = 0;
  else if (instrument == "bass") attack = 0.01, release = 0.12, decay = 0.9;
  else if (instrument == "bell") attack = 0.002, release = 1.5, decay = 1.2;
  else throw SourceError{where + ": unknown instrument " + instrument};
  const long length = held + static_cast<long>(release * kRate);
  const double detune = instrument == "pad" ? 1.004 : 1;
  for (long i = 0; i < length; ++i) {
    const double t = double(i) / kRate;
    double env = std::min(1.0, t / attack);
    if (decay > 0) env *= std::exp(-t / decay);
    // The release time spans four time constants, so the note is down to about 2% (e^-4) where the
    // loop stops, and the cut is hardly audible.
    if (i > held) env *= std::exp(-(i - held) / (release * kRate / 4));
    const double w = 2 * kPi * hz * t;
    double v;
    if (instrument == "piano") v = std::sin(w) + 0.4 * std::sin(2 * w) * std::exp(-t * 3) + 0.15 * std::sin(3 * w);
    else if (instrument == "pad") v = 0.5 * (std::sin(w) + std::sin(w * detune)) + 0.2 * std::sin(2 * w * detune) + 0.1 * std::sin(3 * w);
    else if (instrument == "flute") v = std::sin(w + 0.02 * std::sin(2 * kPi * 5 * t) * hz / 100) + 0.1 * std::sin(2 * w) + 0.03 * Uniform(state);
    else if (instrument == "bass") v = std::sin(w) + 0.3 * std::sin(2 * w);
    else v = std::sin(w + 1.8 * std::exp(-t * 2) * std::sin(3.5 * w));  // bell
    b.Add(start + i, v * env * volume, pan);
  }
}

std::vector<int16_t> ToSamples(const Buffer& b, double peak) {
  // The tiny floor keeps a silent buffer from dividing by zero; it comes out as zeros.
  double top = 1e-9;
  for (size_t i = 0; i < b.left.size(); ++i) top = std::max({top, std::fabs(b.left[i]), std::fabs(b.right[i])});
  const double scale = peak * 32767 / top;
  std::vector<int16_t> out(b.left.size() * 2);
  for (size_t i = 0; i < b.left.size(); ++i) {
    out[2 * i] = static_cast<int16_t>(std::lround(b.left[i] * scale));
    out[2 * i + 1] = static_cast<int16_t>(std::lround(b.right[i] * scale));
  }
  return out;
}

}  // namespace

std::vector<int16_t> RenderMusic(const Section& s) {
  const double tempo = s.Number("tempo", 90);
  const double beats = s.Number("beats", 32);
  const double beat = 60.0 / tempo;
  // At the defaults, 32 beats of 60 / 90 s make a loop of about 21.3 s. Tempo and beats are looked
  // up before the lines are walked, so their place in the section does not matter.
  Buffer b(static_cast<size_t>(beats * beat * kRate), true);
  struct Track {
    std::string instrument;
    double volume, pan;
    // The track's position in beats. It carries over between notes lines, and declaring the track
    // again resets it to 0.
    double at = 0;
  };
  std::map<std::string, Track> tracks;
  uint32_t seed = 1;
  for (const Line& l : s.lines) {
    const std::string where = s.file + ":" + std::to_string(l.number);
    if (l.key == "track") {
      if (l.values.size() != 4) throw SourceError{where + ": track NAME INSTRUMENT VOLUME PAN"};
      tracks[l.values[0]] = Track{l.values[1], ParseNumber(l.values[2], where), ParseNumber(l.values[3], where)};
    } else if (l.key == "notes") {
      if (l.values.empty() || !tracks.count(l.values[0])) throw SourceError{where + ": notes of an unknown track"};
      Track& t = tracks[l.values[0]];
      for (size_t i = 1; i < l.values.size(); ++i) {
        const std::string& token = l.values[i];
        const size_t slash = token.find('/');
        if (slash == std::string::npos) throw SourceError{where + ": a note is NOTE/BEATS: " + token};
        const double length = ParseNumber(token.substr(slash + 1), where);
        const std::string pitch = token.substr(0, slash);
        if (pitch != "r") {
          std::stringstream parts(pitch);
          for (std::string note; std::getline(parts, note, '+');) {
            // Drums ignore pitch, so their note name is not checked and may be any word but "r",
            // which is a rest.
            const double hz = t.instrument == "kick" || t.instrument == "hat" ? 0 : NoteHz(note, where);
            // Notes sound for 95% of their length, which separates repeated ones. Each gets its
            // own seed, so the noise differs between notes of a chord. All notes of a chord start
            // at the same t.at, which moves on only after the last.
            PlayNote(b, t.instrument, hz, static_cast<long>(t.at * beat * kRate), length * beat * 0.95, t.volume,
                     t.pan, seed++, where);
          }
        }
        t.at += length;
      }
      // The small tolerance absorbs rounding when fractional beats are summed. Only note lengths
      // count here; a release may ring past the end and wraps to the start.
      if (t.at > beats + 1e-9) throw SourceError{where + ": track " + l.values[0] + " runs past the loop's beats"};
    } else if (l.key != "tempo" && l.key != "beats" && l.key != "title") {
      throw SourceError{where + ": unknown line " + l.key};
    }
  }
  return ToSamples(b, 0.7);
}

std::vector<int16_t> RenderEffect(const Section& s) {
  Buffer b(static_cast<size_t>(s.Number("seconds", 1) * kRate), false);
  for (const Line& l : s.lines) {
    const std::string where = s.file + ":" + std::to_string(l.number);
    auto num = [&](size_t i) {
      if (i >= l.values.size()) throw SourceError{where + ": " + l.key + ": too few values"};
      return ParseNumber(l.values[i], where);
    };
    if (l.key == "seconds") continue;
    const long at = static_cast<long>(num(0) * kRate), length = static_cast<long>(num(1) * kRate);
    if (l.key == "sweep") {
      const double hz0 = num(2), hz1 = num(3), volume = num(4);
      const std::string wave = l.values.size() > 5 ? l.values[5] : "sine";
      double phase = 0;
      for (long i = 0; i < length; ++i) {
        const double f = double(i) / length;
        // Phase is accumulated from the current frequency; multiplying a changing frequency by
        // time would bend the sweep too far.
        phase += 2 * kPi * (hz0 + (hz1 - hz0) * f) / kRate;
        const double p = std::fmod(phase, 2 * kPi) / (2 * kPi);
        const double v = wave == "square" ? (p < 0.5 ? 0.6 : -0.6) : wave == "saw" ? 2 * p - 1 : std::sin(phase);
        const double env = std::min(1.0, i / (0.005 * kRate)) * (1 - f) * (1 - f);
        b.Add(at + i, v * env * volume, 0);
      }
    } else if (l.key == "noise") {
      const double volume = num(2), c0 = num(3), c1 = num(4);
      // Seeded by the line number, so two noise lines in a file differ, and moving a line changes
      // its noise.
      uint32_t state = static_cast<uint32_t>(l.number);
      double low = 0;
      for (long i = 0; i < length; ++i) {
        const double f = double(i) / length;
        // One-pole low-pass coefficient for a cutoff gliding from c0 to c1; 1000 Hz gives about
        // 0.13.
        const double k = 1 - std::exp(-2 * kPi * (c0 + (c1 - c0) * f) / kRate);
        low += k * (Uniform(state) - low);
        const double env = std::min(1.0, i / (0.01 * kRate)) * std::pow(1 - f, 1.5);
        b.Add(at + i, low * env * volume * 3, 0);
      }
    } else if (l.key == "clicks") {
      const double rate = num(2), volume = num(3);
      for (double t = 0; t < num(1); t += 1 / rate) {
        const long start = at + static_cast<long>(t * kRate);
        for (long i = 0; i < 200; ++i) b.Add(start + i, std::sin(i * 0.9) * std::exp(-i / 40.0) * volume, 0);
      }
    } else if (l.key == "bubbles") {
      const int count = static_cast<int>(num(2));
      const double volume = num(3);
      uint32_t state = static_cast<uint32_t>(num(4));
      for (int n = 0; n < count; ++n) {
        // Each bubble draws twice, start then pitch, so a higher count with the same seed keeps
        // the earlier bubbles as they were. The arithmetic maps -1..1 to 0..1.
        const long start = at + static_cast<long>((Uniform(state) * 0.5 + 0.5) * length);
        const double hz = 500 + 700 * (Uniform(state) * 0.5 + 0.5);
        double phase = 0;
        for (long i = 0; i < 3000; ++i) {
          // The pitch climbs to twice hz over the bubble's 3000 frames, about 68 ms.
          phase += 2 * kPi * hz * (1 + i / 3000.0) / kRate;
          b.Add(start + i, std::sin(phase) * std::exp(-i / 600.0) * volume, 0);
        }
      }
    } else {
      throw SourceError{where + ": unknown effect operation " + l.key};
    }
  }
  return ToSamples(b, 0.8);
}

std::vector<int16_t> RenderVoice(const Section& s) {
  static const std::map<std::string, std::array<double, 3>> formants = {
      {"a", {800, 1200, 2500}}, {"i", {300, 2300, 3000}}, {"u", {350, 1250, 2400}},
      {"e", {500, 1900, 2600}}, {"o", {500, 850, 2500}},  {"n", {280, 1000, 2300}}};
  const double pitch = s.Number("pitch", 220), syllable = s.Number("syllable", 0.14);
  const double rise = s.Number("rise", 0), breath = s.Number("breath", 0.05);
  std::vector<std::string> vowels;
  std::stringstream words(s.Text("vowels", "a"));
  for (std::string v; words >> v;) {
    if (!formants.count(v)) throw SourceError{Where(s, s.Find("vowels")) + ": unknown vowel " + v};
    vowels.push_back(v);
  }
  const long perSyllable = static_cast<long>(syllable * kRate);
  const long total = perSyllable * static_cast<long>(vowels.size());
  // Leaves a tenth of a second after the last syllable: the first half carries the fade-out, the
  // rest stays silent.
  Buffer b(static_cast<size_t>(total + kRate / 10), false);
  // Glottal pulses through three resonators whose centres glide between
  // the syllables' vowels.
  double phase = 0;
  double state[3][2] = {};
  uint32_t noise = 7;
  for (long i = 0; i < total + kRate / 20; ++i) {
    // The clamp keeps k on the last vowel during the tail, where i / perSyllable would reach the
    // vowel count and index past the end.
    const double pos = std::min(double(i) / perSyllable, vowels.size() - 1e-6);
    const size_t k = static_cast<size_t>(pos);
    const double frac = pos - k;
    const auto& f0 = formants.at(vowels[k]);
    const auto& f1 = formants.at(vowels[std::min(k + 1, vowels.size() - 1)]);
    // Holds the vowel for 70% of the syllable, then moves to the next: at 0.85 the glide is 0.5,
    // so "a" to "i" has its second resonance at 1750 Hz. The last vowel glides to itself.
    const double glide = frac > 0.7 ? (frac - 0.7) / 0.3 : 0;
    const double hz = pitch * std::pow(2.0, rise * (double(i) / total) / 12) * (1 + 0.01 * std::sin(i * 2 * kPi * 5.5 / kRate));
    phase += hz / kRate;
    const double p = phase - std::floor(phase);
    // Phase counts cycles here, not radians. The pulse is half a sine over the first 40% of each
    // cycle, then zero, with breath noise added throughout.
    const double source = (p < 0.4 ? std::sin(kPi * p / 0.4) : 0) + breath * Uniform(noise);
    // Each syllable swells and fades a little, the line as a whole too.
    const double within = frac;
    double env = std::min(1.0, within / 0.15) * (within > 0.85 ? (1 - within) / 0.15 + 0.4 : 1.0);
    if (i >= total) env *= std::max(0.0, 1 - double(i - total) / (kRate / 20));
    double out = 0;
    for (int r = 0; r < 3; ++r) {
      const double centre = f0[r] + (f1[r] - f0[r]) * glide;
      const double bw = 80 + 40 * r;
      const double radius = std::exp(-kPi * bw / kRate);
      // Two-pole resonator: the radius, below 1 for any positive bandwidth, keeps it stable and
      // sets how long it rings, and the cosine sets its centre. The state carries over between
      // syllables so that the glide stays smooth.
      const double a1 = 2 * radius * std::cos(2 * kPi * centre / kRate), a2 = -radius * radius;
      const double y = (1 - radius) * source + a1 * state[r][0] + a2 * state[r][1];
      state[r][1] = state[r][0];
      state[r][0] = y;
      out += y / (r + 1);
    }
    b.Add(i, out * env, 0);
  }
  return ToSamples(b, 0.75);
}

}  // namespace sample
