// PNG files of every kind the .tig reader must handle, made in memory (the
// test fixtures and the fuzz corpus).
#pragma once
#include <cstdint>
#include <vector>

namespace tools {

struct PngSpec {
  int width = 0;
  int height = 0;
  int colourType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<uint8_t> palette;       // R, G, B per entry (colour type 3)
  std::vector<uint8_t> paletteAlpha;  // tRNS of a palette picture; empty: none
  // tRNS of a grey or RGB picture: the transparent sample value(s) (one for
  // grey, R, G, B for RGB); empty: none.
  std::vector<uint16_t> transparentColour;
  // The rows as PNG stores them, top line first: packed samples, 16-bit
  // samples big-endian.
  std::vector<std::vector<uint8_t>> rows;
};

// The PNG file; empty when libpng refuses the description.
std::vector<uint8_t> EncodePng(const PngSpec& spec);

}  // namespace tools
