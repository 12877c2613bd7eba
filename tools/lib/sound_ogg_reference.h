// A reference decode of Ogg Vorbis bytes held in memory, straight through
// libvorbisfile, to compare the game's decoders with.
#pragma once
#include <cstdint>
#include <vector>

namespace soundtools {

struct ReferenceDecode {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  std::vector<uint8_t> pcm;  // 16-bit signed little-endian, interleaved
};

ReferenceDecode DecodeOggReference(const std::vector<uint8_t>& ogg);

}  // namespace soundtools
