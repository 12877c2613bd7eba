#include "platform/front_image.h"

#include <algorithm>
#include <cstring>

namespace plat {

void CopyToFrontImage(uint8_t* front, const MemDC& source, const Rect* rects, int count) {
  if (source.bits == nullptr) return;
  const Rect whole{0, 0, source.width, source.height};
  const int n = count == 0 ? 1 : count;
  for (int i = 0; i < n; ++i) {
    const Rect r = count == 0 ? whole : rects[i];
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min({r.right, source.width, kFrontWidth});
    const int bottom = std::min({r.bottom, source.height, kFrontHeight});
    for (int y = top; y < bottom && left < right; ++y) {
      const uint8_t* from = source.bits + (static_cast<size_t>(source.height - 1 - y) * source.width + left) * 4;
      std::memcpy(front + (static_cast<size_t>(y) * kFrontWidth + left) * 4, from, static_cast<size_t>(right - left) * 4);
    }
  }
}

}  // namespace plat
