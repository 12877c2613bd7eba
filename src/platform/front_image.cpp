/*
 * Copies changed pixels from a picture into the front image and reports where they were. Each
 * rectangle is clipped and compared row by row, and neighbouring changed rows are merged into one
 * band. Later rectangles are compared with the already updated front, so an overlap is not
 * reported twice.
 */
#include "platform/front_image.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// The first and one past the last differing pixel of n pixels; false when
// they are all the same.
bool ChangedSpan(const uint8_t* a, const uint8_t* b, int n, int* first, int* end) {
  // Besides being quick, this ensures that a difference exists, which is what stops the two
  // unbounded scans below.
  if (std::memcmp(a, b, static_cast<size_t>(n) * 4) == 0) return false;
  int i = 0;
  while (std::memcmp(a + 4 * i, b + 4 * i, 4) == 0) ++i;
  int j = n;
  while (std::memcmp(a + 4 * (j - 1), b + 4 * (j - 1), 4) == 0) --j;
  *first = i;
  *end = j;
  return true;
}

}  // namespace

std::vector<Rect> UpdateFrontImage(uint8_t* front, const MemDC& source, const Rect* rects, int count) {
  std::vector<Rect> changed;
  if (source.bits == nullptr) return changed;
  const Rect whole{0, 0, source.width, source.height};
  // With count 0 the single pass uses whole, and rects is never read.
  const int n = count == 0 ? 1 : count;
  for (int i = 0; i < n; ++i) {
    const Rect r = count == 0 ? whole : rects[i];
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min({r.right, source.width, kFrontWidth});
    const int bottom = std::min({r.bottom, source.height, kFrontHeight});
    bool open = false;  // the last rectangle in changed is still growing
    for (int y = top; y < bottom && left < right; ++y) {
      // In a source 600 rows high, y = 0 reads stored row 599.
      const uint8_t* from = source.bits + (static_cast<size_t>(source.height - 1 - y) * source.width + left) * 4;
      uint8_t* to = front + (static_cast<size_t>(y) * kFrontWidth + left) * 4;
      int first = 0, end = 0;
      if (!ChangedSpan(from, to, right - left, &first, &end)) {
        open = false;
        continue;
      }
      std::memcpy(to + 4 * first, from + 4 * first, static_cast<size_t>(end - first) * 4);
      // Starts with no height; the lines below extend it. Spans 10..20 on row 5 and 4..12 on row 6
      // give {4, 5, 20, 7}.
      if (!open) changed.push_back(Rect{left + first, y, left + end, y});
      Rect& band = changed.back();
      band.left = std::min(band.left, left + first);
      band.right = std::max(band.right, left + end);
      band.bottom = y + 1;
      open = true;
    }
  }
  return changed;
}

}  // namespace plat
