// mirefall-wav: writes a PCM WAVE test tone, optionally broken in the ways
// a reader must survive.
//   mirefall-wav OUT.wav [--seconds S] [--rate R] [--channels C] [--bits 8|16]
//                [--hz F] [--amplitude A] [--tag T] [--align N] [--fmt18]
//                [--list-first] [--declare BYTES]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "sound_wav_writer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: mirefall-wav OUT.wav [--seconds S] [--rate R] [--channels C] [--bits 8|16]\n"
               "                    [--hz F] [--amplitude A] [--tag T] [--align N] [--fmt18]\n"
               "                    [--list-first] [--declare BYTES]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The output name must come first; a leading dash means an option was put in its place.
  if (argc < 2 || argv[1][0] == '-') return Usage();
  soundtools::WavSpec spec;
  double seconds = 1.0, hz = 440.0;
  int amplitude = 12000;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    // The two options without a value are handled before the check for one, so either may end the
    // command line.
    if (option == "--fmt18") {
      spec.fmtBytes = 18;
    } else if (option == "--list-first") {
      spec.listFirst = true;
    } else if (!hasValue) {
      return Usage();
    } else if (option == "--seconds") {
      seconds = std::atof(argv[++i]);
    } else if (option == "--rate") {
      spec.rate = static_cast<uint32_t>(std::atol(argv[++i]));
    } else if (option == "--channels") {
      spec.channels = static_cast<uint16_t>(std::atoi(argv[++i]));
    } else if (option == "--bits") {
      spec.bits = static_cast<uint16_t>(std::atoi(argv[++i]));
    } else if (option == "--hz") {
      hz = std::atof(argv[++i]);
    } else if (option == "--amplitude") {
      amplitude = std::atoi(argv[++i]);
    } else if (option == "--tag") {
      spec.formatTag = static_cast<uint16_t>(std::atoi(argv[++i]));
    } else if (option == "--align") {
      spec.blockAlign = std::atoi(argv[++i]);
    } else if (option == "--declare") {
      // Sets the data size the header claims, apart from the number of bytes produced.
      spec.declaredData = std::atoll(argv[++i]);
    } else {
      return Usage();
    }
  }
  // Only what the tone itself needs is checked. Tag, alignment and declared size go through as
  // given, since wrong ones are wanted for testing readers.
  if (seconds < 0 || spec.rate == 0 || spec.channels == 0 || (spec.bits != 8 && spec.bits != 16)) return Usage();
  // Zero seconds is allowed and asks for a tone of no frames. Otherwise a part frame is dropped:
  // 0.5 s at 11025 Hz gives 5512.
  const long frames = static_cast<long>(seconds * spec.rate);
  const std::vector<int16_t> tone = soundtools::ToneSamples(frames, spec.channels, static_cast<int>(spec.rate), hz, amplitude);
  std::vector<uint8_t> data;
  if (spec.bits == 8) {
    // Keeps the high byte and shifts it to the unsigned range of 8-bit WAVE: 0 becomes 128, 12000
    // becomes 46 + 128 = 174, and -32768 becomes 0.
    for (int16_t s : tone) data.push_back(static_cast<uint8_t>((s >> 8) + 128));
  } else {
    data = soundtools::SampleBytes(tone);
  }
  if (!soundtools::WriteBytes(argv[1], soundtools::MakeWav(spec, data))) {
    std::fprintf(stderr, "mirefall-wav: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
