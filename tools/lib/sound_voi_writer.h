// Writer of .voi files: a 32-byte header whose byte 30 is a signed count of
// further bytes before the stream, then an Ogg Vorbis stream made with
// libvorbisenc.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundtools {

// Encodes interleaved 16-bit samples (frames x channels) as Ogg Vorbis at the
// given VBR quality (-0.1 .. 1.0). The stream serial number is fixed, so the
// same samples always give the same bytes. Empty on an encoder failure.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate,
                                     float quality = 0.1f);

// The .voi image of an Ogg stream. extra (-32..127) goes into byte 30: a
// positive count is followed by that many filler bytes before the stream; a
// negative one points into the header, and the stream follows the 32 bytes.
std::vector<uint8_t> MakeVoi(const std::vector<uint8_t>& ogg, int extra = 0);

// Writes bytes to a host path (UTF-8); false on failure.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Reads a whole host file; false on failure.
bool ReadBytes(const std::string& path, std::vector<uint8_t>* bytes);

}  // namespace soundtools
