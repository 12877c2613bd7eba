// PNG files for the tools and the tests (host paths, UTF-8).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Pixels top-down, 4 bytes each in the order R, G, B, A.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

bool WritePng(const std::string& path, const RgbaImage& image);
// Any PNG, expanded to 8-bit RGBA.
bool ReadPng(const std::string& path, RgbaImage* image);
// Top-down B, G, R, A (the front image of a window, whose fourth byte is not
// shown) to opaque RGBA, as the window shows it.
RgbaImage OpaqueFromBgra(const uint8_t* bgra, int width, int height);

}  // namespace tools
