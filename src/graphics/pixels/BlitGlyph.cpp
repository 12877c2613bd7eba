// Glyph coverage into an image: the text colour blended in, or painted with
// the coverage as alpha (the text layer). Glyphs are clipped to the image:
// text positions and lengths come from scripts and data.
#include <algorithm>

#include "graphics/pixels/BlendRows.h"
#include "graphics/pixels/BlitClip.h"
#include "graphics/pixels/G_Image.h"

namespace {

// The visible part of a glyph of w x h at (x, y): image columns and lines.
bool ClipGlyph(const G_Image& image, const uint8_t* glyph, int x, int y, int w, int h, int pitch, long long* left,
               long long* top, long long* right, long long* bottom) {
  // A row cannot use more bytes than it has.
  return glyph &&
         IntersectRect(x, y, std::min(w, pitch), h, 0, 0, image.Width(), image.Height(), left, top, right, bottom);
}

}  // namespace

int G_Image::BlendGlyph(const uint8_t* glyph, int x, int y, int w, int h, int pitch, int r, int g, int b) {
  long long left, top, right, bottom;
  if (!ClipGlyph(*this, glyph, x, y, w, h, pitch, &left, &top, &right, &bottom)) return 0;
  Changed();
  const uint32_t colour =
      static_cast<uint32_t>(b & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 | static_cast<uint32_t>(r & 0xFF) << 16;
  for (long long line = top; line < bottom; ++line) {
    const uint8_t* coverage = glyph + (line - y) * pitch + (left - x);
    rows::BlendGlyph(Row(static_cast<int>(line)) + 4 * left, coverage, static_cast<int>(right - left), colour);
  }
  return 1;
}

int G_Image::PaintGlyph(const uint8_t* glyph, int x, int y, int w, int h, int pitch, int r, int g, int b) {
  long long left, top, right, bottom;
  if (!ClipGlyph(*this, glyph, x, y, w, h, pitch, &left, &top, &right, &bottom)) return 0;
  Changed();
  for (long long line = top; line < bottom; ++line) {
    const uint8_t* coverage = glyph + (line - y) * pitch + (left - x);
    uint8_t* d = Row(static_cast<int>(line)) + 4 * left;
    for (long long i = 0; i < right - left; ++i) {
      const int v = coverage[i];
      if (v == 0) continue;
      d[4 * i + 0] = static_cast<uint8_t>(b);
      d[4 * i + 1] = static_cast<uint8_t>(g);
      d[4 * i + 2] = static_cast<uint8_t>(r);
      d[4 * i + 3] = static_cast<uint8_t>(4 * v - 1);
    }
  }
  return 1;
}
