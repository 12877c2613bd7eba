// Small GIF and JPEG files for the tests and the fuzz corpus of the .tic
// reader (BMP files come from picture_writer.h, PNG from picture_png_writer.h).
#pragma once
#include <cstdint>
#include <vector>

class G_Image;

namespace tools {

struct GifSpec {
  int screenWidth = 0, screenHeight = 0;
  int background = 0;                            // index into the palette
  int left = 0, top = 0, width = 0, height = 0;  // the first frame
  bool interlaced = false;
  int transparent = -1;          // index, or -1 for none
  std::vector<uint8_t> palette;  // R, G, B per entry; a power of two entries
  std::vector<uint8_t> indices;  // width x height, top line first
  bool secondFrame = false;      // append a second frame of index 0
};

// The GIF file; empty when giflib refuses the description.
std::vector<uint8_t> EncodeGif(const GifSpec& spec);

// The picture's colours as a baseline JPEG of the given quality.
std::vector<uint8_t> EncodeJpeg(const G_Image& picture, int quality, bool progressive = false);

}  // namespace tools
