#include "graphics/pixels/BlitClip.h"

#include <algorithm>
#include <cstdint>

namespace {

// One axis of the clip: source start s, length n, destination start d.
bool ClipAxis(int64_t srcSize, int64_t dstSize, int64_t* s, int64_t* n, int64_t* d) {
  if (*d + *n > dstSize) *n = dstSize - *d;
  if (*d < 0) {
    *s -= *d;
    *n += *d;
    *d = 0;
  }
  // A negative source start would read before the picture: start the
  // destination later by the same amount.
  if (*s < 0) {
    *d -= *s;
    *n += *s;
    *s = 0;
  }
  if (*s + *n > srcSize) *n = srcSize - *s;
  return *n > 0;
}

}  // namespace

bool ClipBlit(int srcW, int srcH, int dstW, int dstH, int sx, int sy, int w, int h, int dx, int dy, BlitRect* out) {
  if (w == 0 || h == 0) {
    w = srcW;
    h = srcH;
  }
  int64_t x0 = sx, y0 = sy, cw = w, ch = h, x1 = dx, y1 = dy;
  if (!ClipAxis(srcW, dstW, &x0, &cw, &x1)) return false;
  if (!ClipAxis(srcH, dstH, &y0, &ch, &y1)) return false;
  out->sx = static_cast<int>(x0);
  out->sy = static_cast<int>(y0);
  out->w = static_cast<int>(cw);
  out->h = static_cast<int>(ch);
  out->dx = static_cast<int>(x1);
  out->dy = static_cast<int>(y1);
  return true;
}

bool IntersectRect(long long x, long long y, long long w, long long h, long long cx, long long cy, long long cw,
                   long long ch, long long* left, long long* top, long long* right, long long* bottom) {
  *left = std::max(x, cx);
  *top = std::max(y, cy);
  *right = std::min(x + w, cx + cw);
  *bottom = std::min(y + h, cy + ch);
  return *left < *right && *top < *bottom;
}
