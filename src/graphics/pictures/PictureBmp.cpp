// BMP files of .tic pictures: uncompressed 1, 4, 8, 24 and 32 bits per
// pixel (32 also with bit-field masks), bottom-up or top-down rows, with the
// core (12-byte) or any later info header. Every offset is checked against
// the data.
#include <cstdint>
#include <cstring>

#include "graphics/pictures/PictureDecoders.h"
#include "graphics/pixels/G_Image.h"

namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;

uint32_t U16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }

// One colour channel of a bit-field mask, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    while (bits < 32 - shift && ((m >> (shift + bits)) & 1)) ++bits;
  }
  uint8_t Of(uint32_t pixel) const {
    if (!bits) return 0;
    const uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
    return static_cast<uint8_t>(v * 255 / ((1u << bits) - 1));
  }
};

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, G_Image* out) {
  out->Release();
  if (size < kFileHeader + 12 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t pixelOffset = U32(data + 10);
  const uint32_t infoSize = U32(data + kFileHeader);
  const uint8_t* info = data + kFileHeader;
  int64_t width, height;
  uint32_t bpp, compression = kRgb, colours = 0;
  size_t paletteEntry;
  if (infoSize == 12) {
    width = U16(info + 4);
    height = U16(info + 6);
    bpp = U16(info + 10);
    paletteEntry = 3;
  } else if (infoSize >= 40 && infoSize <= size - kFileHeader) {
    width = static_cast<int32_t>(U32(info + 4));
    height = static_cast<int32_t>(U32(info + 8));
    bpp = U16(info + 14);
    compression = U32(info + 16);
    colours = U32(info + 32);
    paletteEntry = 4;
  } else {
    return false;
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;

  // The bit-field masks follow a 40-byte header, or are part of a longer one.
  size_t paletteAt = kFileHeader + infoSize;
  uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};  // red, green, blue
  if (compression == kBitFields) {
    if (bpp != 32) return false;
    const size_t masksAt = kFileHeader + 40;
    if (masksAt + 12 > size) return false;
    for (int i = 0; i < 3; ++i) masks[i] = U32(data + masksAt + 4 * i);
    if (infoSize == 40) paletteAt += 12;
  } else if (compression != kRgb) {
    return false;
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;

  uint8_t palette[256][3] = {};  // blue, green, red; entries not in the file stay black
  if (bpp <= 8) {
    const uint32_t most = 1u << bpp;
    const uint32_t count = (colours == 0 || colours > most) ? most : colours;
    for (uint32_t i = 0; i < count; ++i) {
      const size_t at = paletteAt + i * paletteEntry;
      if (at + 3 > size) return false;
      std::memcpy(palette[i], data + at, 3);
    }
  }

  const int64_t stride = (width * bpp + 31) / 32 * 4;
  if (pixelOffset > size || stride * height > static_cast<int64_t>(size - pixelOffset)) return false;
  if (!out->Create(static_cast<int>(width), static_cast<int>(height))) return false;

  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  for (int64_t k = 0; k < height; ++k) {
    const uint8_t* s = data + pixelOffset + k * stride;
    // Stored row k is line k from the top (top-down) or from the bottom.
    uint8_t* d = topDown ? out->Row(static_cast<int>(k)) : out->Bits() + k * out->Stride();
    for (int64_t x = 0; x < width; ++x, d += 4) {
      d[3] = 255;
      if (bpp <= 8) {
        const int64_t bit = x * bpp;
        const int index = (s[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
        std::memcpy(d, palette[index], 3);
      } else if (bpp == 24) {
        std::memcpy(d, s + 3 * x, 3);
      } else {
        const uint32_t pixel = U32(s + 4 * x);
        d[0] = blue.Of(pixel);
        d[1] = green.Of(pixel);
        d[2] = red.Of(pixel);
      }
    }
  }
  return true;
}
