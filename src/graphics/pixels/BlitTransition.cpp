// The page-transition mixes (cross-fade, rule wipe) and the rule tiling.
#include <algorithm>

#include "graphics/pixels/BlendRows.h"
#include "graphics/pixels/BlitClip.h"
#include "graphics/pixels/G_Image.h"

namespace {

// The clip of the two mixes: the old picture plays the destination; the
// result is written where the new picture is read, so it is cut to the
// result's size too.
bool ClipMix(const G_Image& newPicture, const G_Image* oldPicture, const G_Image* result, int sx, int sy, int w, int h,
             int dx, int dy, BlitRect* r) {
  if (!oldPicture || !result) return false;
  if (!ClipBlit(newPicture.Width(), newPicture.Height(), oldPicture->Width(), oldPicture->Height(), sx, sy, w, h, dx,
                dy, r)) {
    return false;
  }
  r->w = std::min(r->w, result->Width() - r->sx);
  r->h = std::min(r->h, result->Height() - r->sy);
  return r->w > 0 && r->h > 0;
}

template <class RowFn>
void ForEachMixLine(const G_Image& n, const G_Image& o, G_Image& res, const BlitRect& r, RowFn row) {
  const uint8_t* np = n.Row(r.sy) + 4 * r.sx;
  const uint8_t* op = o.Row(r.dy) + 4 * r.dx;
  uint8_t* rp = res.Row(r.sy) + 4 * r.sx;
  for (int i = 0; i < r.h; ++i) {
    row(rp, op, np, r.w);
    np -= n.Stride();
    op -= o.Stride();
    rp -= res.Stride();
  }
}

}  // namespace

int G_Image::CrossFade(G_Image* oldPicture, G_Image* result, int t, int sx, int sy, int w, int h, int dx, int dy) {
  BlitRect r;
  if (!ClipMix(*this, oldPicture, result, sx, sy, w, h, dx, dy, &r)) return 0;
  result->Changed();
  const int weight = t & 0xFF;
  ForEachMixLine(*this, *oldPicture, *result, r, [weight](uint8_t* rp, const uint8_t* op, const uint8_t* np, int n) {
    rows::CrossFade(rp, op, np, n, weight);
  });
  return 1;
}

int G_Image::RuleWipe(G_Image* oldPicture, G_Image* result, int t, int sx, int sy, int w, int h, int dx, int dy) {
  BlitRect r;
  if (!ClipMix(*this, oldPicture, result, sx, sy, w, h, dx, dy, &r)) return 0;
  result->Changed();
  const int threshold = t & 0xFF;
  ForEachMixLine(*this, *oldPicture, *result, r, [threshold](uint8_t* rp, const uint8_t* op, const uint8_t* np, int n) {
    rows::RuleWipe(rp, op, np, n, threshold);
  });
  return 1;
}

int G_Image::AlphaFromTile(G_Image* dest, int w, int h, int dx, int dy) {
  // An empty rule picture has nothing to tile (and no size to wrap by).
  if (!dest || Width() <= 0 || Height() <= 0) return 0;
  long long left, top, right, bottom;
  if (!IntersectRect(dx, dy, w, h, 0, 0, dest->Width(), dest->Height(), &left, &top, &right, &bottom)) return 0;
  dest->Changed();
  const int tileW = Width(), tileH = Height();
  for (long long line = top; line < bottom; ++line) {
    const uint8_t* tile = Row(static_cast<int>((line - dy) % tileH));
    uint8_t* d = dest->Row(static_cast<int>(line));
    int j = static_cast<int>((left - dx) % tileW);
    for (long long x = left; x < right; ++x) {
      d[4 * x + 3] = tile[4 * j];
      if (++j == tileW) j = 0;
    }
  }
  return 1;
}
