// The smoothing reduction that makes the save thumbnails: a box filter.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/pixels/G_Image.h"

namespace {

// The sums are taken in 64 bits, so a large x plus w cannot wrap round and pass the test.
bool Inside(const G_Image& image, int x, int y, int w, int h) {
  return w > 0 && h > 0 && x >= 0 && y >= 0 && int64_t{x} + w <= image.Width() && int64_t{y} + h <= image.Height();
}

// Source span [first, last) of destination index i out of n over size.
inline void Span(int64_t i, int64_t n, int64_t size, int64_t* first, int64_t* last) {
  *first = i * size / n;
  *last = (i + 1) * size / n;
  // 2 pixels spread over 4 give the source indices 0, 0, 1, 1. As i < n, first stays below size,
  // so the widened span does not leave the source, and the pixel count is never 0 as a divisor.
  if (*last <= *first) *last = *first + 1;  // enlarging: the nearest pixel
}

}  // namespace

// Works one destination line at a time: sums gathers four channel totals per destination column
// over the source lines y0 to y1 - 1, is divided out into the line, and is cleared for the next.
int G_Image::StretchToDC(G_Image* dest, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
  if (sw == 0 || sh == 0) {
    sw = Width();
    sh = Height();
  }
  if (!dest || !Inside(*this, sx, sy, sw, sh) || !Inside(*dest, dx, dy, dw, dh)) return 0;
  dest->Changed();
  std::vector<uint64_t> sums(static_cast<size_t>(dw) * 4);
  for (int i = 0; i < dh; ++i) {
    int64_t y0, y1;
    Span(i, dh, sh, &y0, &y1);
    std::fill(sums.begin(), sums.end(), 0);
    for (int64_t y = y0; y < y1; ++y) {
      const uint8_t* s = Row(static_cast<int>(sy + y)) + 4 * static_cast<int64_t>(sx);
      for (int j = 0; j < dw; ++j) {
        int64_t x0, x1;
        Span(j, dw, sw, &x0, &x1);
        for (int64_t x = x0; x < x1; ++x) {
          for (int k = 0; k < 4; ++k) sums[4 * j + k] += s[4 * x + k];
        }
      }
    }
    uint8_t* d = dest->Row(dy + i) + 4 * static_cast<int64_t>(dx);
    for (int j = 0; j < dw; ++j) {
      int64_t x0, x1;
      Span(j, dw, sw, &x0, &x1);
      const uint64_t count = static_cast<uint64_t>((x1 - x0) * (y1 - y0));
      // Adding half of count rounds to nearest: 100 pixels with a sum of 12750 give 12800 / 100 =
      // 128, where plain division gives 127.
      for (int k = 0; k < 4; ++k) d[4 * j + k] = static_cast<uint8_t>((sums[4 * j + k] + count / 2) / count);
    }
  }
  return 1;
}
