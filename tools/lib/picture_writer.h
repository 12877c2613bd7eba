// Writers of the game's picture files: the scrambled .tic and .tig, and
// .TIM with a per-file seed. Options spoil a .TIM on purpose for tests.
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/pictures/PictureScramble.h"

class G_Image;

namespace tools {

// Stored byte i := plain byte i + key byte i of the generator from seed.
std::vector<uint8_t> ScrambleWhole(std::vector<uint8_t> plain, uint32_t seed = kPictureSeed);

struct TimOptions {
  uint32_t seed = 0;
  bool wrongMagic = false;  // "TIM Data Ver 1.01"
  int32_t rowBytes = -1;    // the header's row bytes; -1: the right value
  int64_t bodyBytes = -1;   // pixel bytes written; -1: all of them
};

// The picture's colours (alpha is dropped) as a .TIM file.
std::vector<uint8_t> MakeTim(const G_Image& picture, const TimOptions& options = {});

// The picture's colours as a 24-bit bottom-up BMP file.
std::vector<uint8_t> MakeBmp24(const G_Image& picture);

}  // namespace tools
