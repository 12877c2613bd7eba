// mirefall-voi: makes .voi files and decodes them for inspection.
//   mirefall-voi encode IN.wav OUT.voi [--quality Q] [--extra N]
//   mirefall-voi pack IN.ogg OUT.voi [--extra N]
//   mirefall-voi decode IN.voi OUT.wav
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text.h"
#include "sound/RiffReader.h"
#include "sound/VoiDecoder.h"
#include "sound_voi_writer.h"

namespace {

// Returns 2 so that callers can pass it on as the exit code; failures while working give 1.
int Usage() {
  std::fprintf(stderr,
               "usage: mirefall-voi encode IN.wav OUT.voi [--quality Q] [--extra N]\n"
               "       mirefall-voi pack IN.ogg OUT.voi [--extra N]\n"
               "       mirefall-voi decode IN.voi OUT.wav\n");
  return 2;
}

// Built from single bytes, so neither alignment nor the host's byte order matters: 44 AC reads as
// 0xAC44, which is 44100.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | static_cast<uint32_t>(Le16(p + 2)) << 16; }

// The samples of a PCM WAVE file of 8 or 16 bits, as 16-bit samples.
bool ReadWave(const std::vector<uint8_t>& bytes, std::vector<int16_t>* samples, int* channels, int* rate) {
  RiffReader reader(bytes.data(), bytes.size());
  RiffChunk form, format, data;
  // The fields used below lie in the first 16 bytes of the format chunk, so a shorter one is
  // refused before the read.
  if (!reader.FindRiff(FourCC("WAVE"), &form) || !reader.FindChunk(FourCC("fmt "), form, &format) ||
      format.size < 16) {
    return false;
  }
  uint8_t raw[16];
  reader.Read(raw, sizeof raw);
  const int tag = Le16(raw), bits = Le16(raw + 14);
  *channels = Le16(raw + 2);
  *rate = static_cast<int>(Le32(raw + 4));
  // Tag 1 is plain PCM. The channel count must be checked here because it is a divisor at the end.
  if (tag != 1 || (bits != 8 && bits != 16) || *channels < 1 || *channels > 2 || *rate <= 0) return false;
  // Leaves the format chunk, which may be longer than the 16 bytes read, so that the search for
  // the data starts at the next chunk.
  reader.Ascend(format);
  if (!reader.FindChunk(FourCC("data"), form, &data)) return false;
  // The size in the header may exceed what the file holds; the smaller of the two is taken, so a
  // truncated file yields the samples it has.
  std::vector<uint8_t> pcm(std::min<size_t>(data.size, reader.Remaining()));
  reader.Read(pcm.data(), pcm.size());
  samples->clear();
  if (bits == 8) {
    // 8-bit WAVE samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    for (uint8_t b : pcm) samples->push_back(static_cast<int16_t>((b - 128) * 256));
  } else {
    // The bound drops an odd last byte, which is only half a sample.
    for (size_t i = 0; i + 1 < pcm.size(); i += 2) samples->push_back(static_cast<int16_t>(Le16(&pcm[i])));
  }
  // Integer division cuts off an incomplete last frame: 5 stereo samples become 4.
  samples->resize(samples->size() / *channels * *channels);
  return true;
}

// Reads options from index first on. A null quality means the command has no such option, so
// --quality is then refused like an unknown one.
bool ParseOptions(int argc, char** argv, int first, int* extra, float* quality) {
  for (int i = first; i < argc; ++i) {
    if (std::strcmp(argv[i], "--extra") == 0 && i + 1 < argc) {
      *extra = std::atoi(argv[++i]);
      if (*extra < -32 || *extra > 127) return false;
    } else if (std::strcmp(argv[i], "--quality") == 0 && i + 1 < argc && quality != nullptr) {
      *quality = static_cast<float>(std::atof(argv[++i]));
    } else {
      return false;
    }
  }
  return true;
}

int Encode(int argc, char** argv) {
  int extra = 0;
  float quality = 0.4f;
  // The count is tested first, so argv[2] and argv[3] exist by the time they are used.
  if (argc < 4 || !ParseOptions(argc, argv, 4, &extra, &quality)) return Usage();
  std::vector<uint8_t> bytes;
  std::vector<int16_t> samples;
  int channels = 0, rate = 0;
  if (!soundtools::ReadBytes(argv[2], &bytes) || !ReadWave(bytes, &samples, &channels, &rate)) {
    std::fprintf(stderr, "mirefall-voi: %s is not an 8- or 16-bit PCM WAVE file\n", argv[2]);
    return 1;
  }
  const std::vector<uint8_t> ogg = soundtools::EncodeOggVorbis(samples, channels, rate, quality);
  // An empty result from the encoder counts as failure and shares the message for a file that
  // cannot be written.
  if (ogg.empty() || !soundtools::WriteBytes(argv[3], soundtools::MakeVoi(ogg, extra))) {
    std::fprintf(stderr, "mirefall-voi: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}

// Wraps an existing Ogg stream without encoding it again, so there is no quality to choose. Only
// the four-byte "OggS" mark at the start is checked, not the codec inside.
int Pack(int argc, char** argv) {
  int extra = 0;
  if (argc < 4 || !ParseOptions(argc, argv, 4, &extra, nullptr)) return Usage();
  std::vector<uint8_t> ogg;
  if (!soundtools::ReadBytes(argv[2], &ogg) || ogg.size() < 4 || std::memcmp(ogg.data(), "OggS", 4) != 0) {
    std::fprintf(stderr, "mirefall-voi: %s is not an Ogg file\n", argv[2]);
    return 1;
  }
  if (!soundtools::WriteBytes(argv[3], soundtools::MakeVoi(ogg, extra))) {
    std::fprintf(stderr, "mirefall-voi: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}

int Decode(int argc, char** argv) {
  if (argc != 4) return Usage();
  // The game's decoder takes game paths (CP932).
  const std::string path = plat::Utf8ToCp932(argv[2]);
  uint8_t* image = nullptr;
  const int size = DecodeVoiToWave(path.c_str(), 2, &image);
  if (size < 0) {
    std::fprintf(stderr, "\nmirefall-voi: %s does not decode\n", argv[2]);
    return 1;
  }
  // The result is kept rather than acted on at once, so that the image is freed on both outcomes.
  const bool written = soundtools::WriteBytes(argv[3], std::vector<uint8_t>(image, image + size));
  // Channels and rate are read from the WAVE header at bytes 22 and 24, so this must come before
  // the image is freed.
  std::printf("%s: %u channels, %u Hz, %d bytes of samples\n", argv[2], Le16(image + 22), Le32(image + 24),
              size - kWaveImageHeaderBytes);
  FreeVoiWave(&image);
  if (!written) {
    std::fprintf(stderr, "mirefall-voi: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "encode") return Encode(argc, argv);
  if (command == "pack") return Pack(argc, argv);
  if (command == "decode") return Decode(argc, argv);
  return Usage();
}
