// The blits between two images: Draw by the alpha mode, the clipped redraw,
// the copies and the two global-alpha draws.
#include <algorithm>
#include <cstring>

#include "graphics/pixels/BlendRows.h"
#include "graphics/pixels/BlitBatch.h"
#include "graphics/pixels/BlitClip.h"
#include "graphics/pixels/G_Image.h"

namespace {

// The row loops in the form a RowBlit holds.
void CopyRow(uint8_t* d, const uint8_t* s, int n, int) { std::memmove(d, s, static_cast<size_t>(n) * 4); }
// These wrappers give the loops without a weight the RowFn signature by dropping the last
// argument.
void CopyKeyedSetAlphaRow(uint8_t* d, const uint8_t* s, int n, int) { rows::CopyKeyedSetAlpha(d, s, n); }
void CopyKeyedRow(uint8_t* d, const uint8_t* s, int n, int) { rows::CopyKeyed(d, s, n); }
void BlendByPixelAlphaRow(uint8_t* d, const uint8_t* s, int n, int) { rows::BlendByPixelAlpha(d, s, n); }
void BlendKeyedRow(uint8_t* d, const uint8_t* s, int n, int a) { rows::BlendKeyed(d, s, n, a); }
void BlendByScaledAlphaRow(uint8_t* d, const uint8_t* s, int n, int a) { rows::BlendByScaledAlpha(d, s, n, a); }

// Runs row over the lines of a clipped rectangle of src into dst.
void Lines(const G_Image& src, G_Image& dst, const BlitRect& r, RowBlit::RowFn row, int weight = 0) {
  // RunBlit may only record this when dst has an open batch. The record is copied, but it still
  // points to src.
  RowBlit blit;
  blit.row = row;
  blit.weight = weight;
  blit.source = &src;
  blit.r = r;
  RunBlit(dst, blit);
}

bool Clip(const G_Image& src, const G_Image* dst, int sx, int sy, int w, int h, int dx, int dy, BlitRect* r) {
  // dst is tested first because its size is read for the clip. An empty result also gives false,
  // so callers return 0 in both cases.
  return dst && ClipBlit(src.Width(), src.Height(), dst->Width(), dst->Height(), sx, sy, w, h, dx, dy, r);
}

}  // namespace

// Returns 1 once some area is left after the clip, even for a mode without a case below, where
// nothing is drawn.
int G_Image::Draw(G_Image* dest, int sx, int sy, int w, int h, int dx, int dy) {
  BlitRect r;
  if (!Clip(*this, dest, sx, sy, w, h, dx, dy, &r)) return 0;
  switch (m_alphaMode) {
    case kAlphaNotAnalysed:
    case kAlphaOpaque:
      // Pixels of alpha 0 are skipped in these modes too; the others become opaque in the
      // destination.
      Lines(*this, *dest, r, CopyKeyedSetAlphaRow);
      break;
    case kAlphaKeyed:
      Lines(*this, *dest, r, CopyKeyedRow);
      break;
    case kAlphaBlended:
      Lines(*this, *dest, r, BlendByPixelAlphaRow);
      break;
    default:
      break;
  }
  return 1;
}

int G_Image::DrawClipped(G_Image* dest, int sx, int sy, int w, int h, int dx, int dy, int cx, int cy, int cw, int ch) {
  BlitRect r;
  if (!Clip(*this, dest, sx, sy, w, h, dx, dy, &r)) return 0;
  long long left, top, right, bottom;
  if (!IntersectRect(r.dx, r.dy, r.w, r.h, cx, cy, cw, ch, &left, &top, &right, &bottom)) return 0;
  // The source start moves by as much as the destination start, so this must come before r.dx and
  // r.dy are replaced. With r.dx 10, r.sx 0 and left 25, r.sx becomes 15.
  r.sx += static_cast<int>(left - r.dx);
  r.sy += static_cast<int>(top - r.dy);
  r.dx = static_cast<int>(left);
  r.dy = static_cast<int>(top);
  r.w = static_cast<int>(right - left);
  r.h = static_cast<int>(bottom - top);
  switch (m_alphaMode) {
    case kAlphaNotAnalysed:
    case kAlphaOpaque:
    case kAlphaKeyed:
      // Unlike Draw, the first two modes keep the destination alpha here.
      Lines(*this, *dest, r, CopyKeyedRow);
      break;
    case kAlphaBlended:
      Lines(*this, *dest, r, BlendByPixelAlphaRow);
      break;
    default:
      break;
  }
  return 1;
}

int G_Image::Copy(G_Image* dest, int sx, int sy, int w, int h, int dx, int dy) {
  BlitRect r;
  if (!Clip(*this, dest, sx, sy, w, h, dx, dy, &r)) return 0;
  // A clipped width equal to both image widths means both x starts are 0. The direct move bypasses
  // RunBlit, so neither image may have an open batch, or recorded blits would run out of order.
  // The block starts at the last line's address, which relies on later lines lying lower in
  // memory.
  if (r.w == Width() && r.w == dest->Width() && !m_batch && !dest->m_batch) {
    dest->Changed();
    // Whole rows of equal stride: the lines are one block in both images.
    std::memmove(dest->Row(r.dy + r.h - 1), Row(r.sy + r.h - 1), static_cast<size_t>(r.h) * Stride());
    return 1;
  }
  Lines(*this, *dest, r, CopyRow);
  return 1;
}

int G_Image::Copy2x(G_Image* dest, int sx, int sy, int w, int h, int dx, int dy) {
  if (!dest) return 0;
  // One zero is enough to replace both sizes: w 0 with h 5 takes the full height as well.
  if (w == 0 || h == 0) {
    w = Width();
    h = Height();
  }
  // Clip the source rectangle to the source (a skipped source pixel moves
  // the destination by two), then the doubled rectangle to the destination.
  long long x0 = sx, y0 = sy, cw = w, ch = h, x1 = dx, y1 = dy;
  // With sx -3, w 8 and dx 10, five source columns remain and the destination starts at 16.
  if (x0 < 0) {
    cw += x0;
    x1 -= 2 * x0;
    x0 = 0;
  }
  if (y0 < 0) {
    ch += y0;
    y1 -= 2 * y0;
    y0 = 0;
  }
  cw = std::min(cw, Width() - x0);
  ch = std::min(ch, Height() - y0);
  if (cw <= 0 || ch <= 0) return 0;
  long long left, top, right, bottom;
  if (!IntersectRect(x1, y1, 2 * cw, 2 * ch, 0, 0, dest->Width(), dest->Height(), &left, &top, &right, &bottom)) {
    return 0;
  }
  // Comes after the early returns, so a call that draws nothing does not reach it.
  dest->Changed();
  for (long long line = top; line < bottom; ++line) {
    uint8_t* d = dest->Row(static_cast<int>(line));
    if (line > top && ((line - y1) & 1)) {
      // The second line of a doubled source line repeats the first.
      std::memcpy(d + 4 * left, dest->Row(static_cast<int>(line - 1)) + 4 * left,
                  static_cast<size_t>(right - left) * 4);
      continue;
    }
    const uint8_t* s = Row(static_cast<int>(y0 + (line - y1) / 2)) + 4 * x0;
    for (long long x = left; x < right; ++x) std::memcpy(d + 4 * x, s + 4 * ((x - x1) >> 1), 4);
  }
  return 1;
}

int G_Image::DrawAlpha(G_Image* dest, int alpha, int sx, int sy, int w, int h, int dx, int dy) {
  BlitRect r;
  if (!Clip(*this, dest, sx, sy, w, h, dx, dy, &r)) return 0;
  const int a = std::clamp(alpha, 0, 256);  // weights outside 0..256 would not be a blend
  if (a == 0) return 0;
  // Full weight is a plain keyed copy, since (d * 0 + s * 256) >> 8 is s. BlendKeyed takes only
  // 1..255.
  if (a == 256) {
    Lines(*this, *dest, r, CopyKeyedRow);
  } else {
    Lines(*this, *dest, r, BlendKeyedRow, a);
  }
  return 1;
}

int G_Image::DrawAlphaMode(G_Image* dest, int alpha, int sx, int sy, int w, int h, int dx, int dy) {
  BlitRect r;
  if (!Clip(*this, dest, sx, sy, w, h, dx, dy, &r)) return 0;
  // The limit is 255 here, not 256, because the scaled blend uses 255 - C as a weight. At 255 C
  // equals the pixel's own alpha.
  const int a = std::clamp(alpha, 0, 255);
  if (a == 0) return 0;
  switch (m_alphaMode) {
    case kAlphaNotAnalysed:
    case kAlphaOpaque:
    case kAlphaKeyed:
      Lines(*this, *dest, r, BlendKeyedRow, a);
      break;
    case kAlphaBlended:
      Lines(*this, *dest, r, BlendByScaledAlphaRow, a);
      break;
    default:
      break;
  }
  return 1;
}
