// Bitmap 107: a 32x32 picture of 8 bits a pixel whose 145 colours are the
// display's palette (shades of the marsh, from peat to sky).
#include <strings.h>
#include <vector>

#include "resources/Resources.h"

namespace {

constexpr int kSize = 32;
constexpr int kColours = 145;
constexpr int kHeaderBytes = 40;

void Put32(std::vector<uint8_t>* out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*out)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> MakeBitmap() {
  std::vector<uint8_t> bmp(kHeaderBytes + kColours * 4 + kSize * kSize, 0);
  Put32(&bmp, 0, kHeaderBytes);
  Put32(&bmp, 4, kSize);
  Put32(&bmp, 8, kSize);
  bmp[12] = 1;  // planes
  bmp[14] = 8;  // bits per pixel
  Put32(&bmp, 20, kSize * kSize);
  Put32(&bmp, 32, kColours);  // colours used
  // Peat, moss, reeds, water, sky: four ramps of 36 steps and the last key.
  static const uint8_t kKeys[5][3] = {{20, 24, 16}, {60, 96, 40}, {180, 170, 90}, {40, 110, 120}, {210, 225, 230}};
  for (int i = 0; i < kColours; ++i) {
    const int ramp = i / 36 < 4 ? i / 36 : 3;
    const int step = i - ramp * 36;
    uint8_t* entry = bmp.data() + kHeaderBytes + i * 4;
    for (int c = 0; c < 3; ++c) {
      const int from = kKeys[ramp][c], to = kKeys[ramp + 1][c];
      entry[2 - c] = static_cast<uint8_t>(from + (to - from) * step / 36);  // stored blue, green, red
    }
  }
  uint8_t* pixels = bmp.data() + kHeaderBytes + kColours * 4;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) pixels[y * kSize + x] = static_cast<uint8_t>((x + y) * (kColours - 1) / (2 * kSize - 2));
  }
  return bmp;
}

}  // namespace

const uint8_t* FindBitmap(const char* name, size_t* size) {
  static const std::vector<uint8_t> bitmap = MakeBitmap();
  if (name == nullptr || strcasecmp(name, "#107") != 0) return nullptr;
  *size = bitmap.size();
  return bitmap.data();
}
