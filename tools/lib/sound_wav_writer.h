// Writer of RIFF WAVE files, with the options that make broken ones for
// tests: any format fields, a 16- or 18-byte format chunk, a chunk before
// the format chunk, and a data size that claims more than the file holds.
#pragma once
#include <cstdint>
#include <vector>

namespace soundtools {

struct WavSpec {
  uint16_t formatTag = 1;     // 1 PCM
  uint16_t channels = 2;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  int blockAlign = -1;        // -1: channels x bits / 8
  int fmtBytes = 16;          // 16, or 18 with an extra-size field of 0
  bool listFirst = false;     // a "LIST" chunk before "fmt "
  int64_t declaredData = -1;  // -1: the data's own size; else the size the header claims
};

std::vector<uint8_t> MakeWav(const WavSpec& spec, const std::vector<uint8_t>& data);

}  // namespace soundtools
