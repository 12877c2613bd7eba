/*
 * Builds a RIFF WAVE image in memory. The body is laid out first, because the RIFF size field
 * before it needs its final length.
 */
#include "sound_wav_writer.h"

namespace soundtools {
namespace {

void Put(std::vector<uint8_t>* out, uint32_t v, int bytes) {
  // Low byte first: 44100 in 4 bytes gives 44 AC 00 00.
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutId(std::vector<uint8_t>* out, const char* id) { out->insert(out->end(), id, id + 4); }

}  // namespace

std::vector<uint8_t> MakeWav(const WavSpec& spec, const std::vector<uint8_t>& data) {
  // Only a negative blockAlign is computed, so 0 can be written as given. 2 channels of 16 bits
  // give 4.
  const uint32_t align = spec.blockAlign >= 0 ? static_cast<uint32_t>(spec.blockAlign)
                                              : static_cast<uint32_t>(spec.channels * spec.bits / 8);
  std::vector<uint8_t> body;
  PutId(&body, "WAVE");
  if (spec.listFirst) {
    PutId(&body, "LIST");
    // 12 is the INFO id, the ISFT id and the size field of an empty ISFT chunk, 4 bytes each.
    Put(&body, 12, 4);
    PutId(&body, "INFO");
    PutId(&body, "ISFT");
    Put(&body, 0, 4);
  }
  PutId(&body, "fmt ");
  Put(&body, static_cast<uint32_t>(spec.fmtBytes), 4);
  Put(&body, spec.formatTag, 2);
  Put(&body, spec.channels, 2);
  Put(&body, spec.rate, 4);
  Put(&body, spec.rate * align, 4);
  Put(&body, align, 2);
  Put(&body, spec.bits, 2);
  if (spec.fmtBytes >= 18) Put(&body, 0, 2);
  for (int i = 18; i < spec.fmtBytes; ++i) body.push_back(0);
  PutId(&body, "data");
  Put(&body, spec.declaredData >= 0 ? static_cast<uint32_t>(spec.declaredData) : static_cast<uint32_t>(data.size()), 4);
  body.insert(body.end(), data.begin(), data.end());
  // RIFF chunks start on even offsets. The pad byte counts in the RIFF size but not in the data
  // size.
  if (data.size() % 2 != 0) body.push_back(0);

  std::vector<uint8_t> out;
  PutId(&out, "RIFF");
  Put(&out, static_cast<uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace soundtools
