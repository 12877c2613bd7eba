/*
 * Paints in software on a grid of float RGBA pixels whose colour is not multiplied by alpha, and
 * exports it as bytes or a scrambled PNG. Ellipses, rounded rectangles, polygons, lines and frames
 * each hand Shape a signed distance function; Shape turns distance into edge coverage and calls
 * Blend, which does the compositing. Rectangles and gradients reach the same Blend through Paint.
 * Get, Set and Blend check bounds themselves, so drawing may run over the canvas edge. The noise
 * functions use no canvas state and depend only on their arguments.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/TextRender.h"
#include "picture_png_writer.h"
#include "picture_writer.h"
#include "platform/text.h"
#include "shell/Helpers.h"

namespace sample {
namespace {

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Unsigned arithmetic wraps, so negative coordinates are fine and the same input gives the same
// value on each run.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// A float holds 24-bit integers exactly; the result runs from 0 to 1, both included.
float Lattice(int x, int y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF); }

}  // namespace

float Noise(float x, float y, uint32_t seed) {
  // floor rather than a plain cast: -0.5 belongs to cell -1, and a cast would give cell 0 and a
  // negative fraction.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  // Smoothstep flattens the slope at cell borders, which hides the grid: 0.25 becomes 0.15625.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  const float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Each octave doubles the frequency and halves the weight. Dividing by the summed weight, 1.75 for
// three octaves, keeps the result in 0 to 1. octaves must be at least 1, or this divides 0 by 0.
float Fractal(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, weight = 0, amp = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(x, y, seed + o * 101) * amp;
    weight += amp;
    amp *= 0.5f;
    x *= 2;
    y *= 2;
  }
  return sum / weight;
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Up to 1, f scales towards black; from 1 to 2 it mixes towards white. A channel of 0.4 with f =
// 1.5 becomes 0.7. Alpha is kept.
Rgba Shade(const Rgba& c, float f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
  const float t = Clamp01(f - 1);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Rgba WithAlpha(Rgba c, float a) {
  c.a = a;
  return c;
}

Canvas::Canvas(int width, int height, Rgba fill) : w_(width), h_(height), px_(static_cast<size_t>(width) * height, fill) {}

Rgba Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
  return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::Set(int x, int y, const Rgba& c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Canvas::Blend(int x, int y, const Rgba& c, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float a = Clamp01(c.a * coverage);
  if (a <= 0) return;
  Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
  // Source-over for colours not multiplied by alpha: each side is weighted by its own alpha, and
  // the sum is divided by the new alpha. Half-opaque white over opaque black gives 0.5 grey with
  // alpha 1; over an empty pixel it stays white with alpha 0.5.
  const float out = a + d.a * (1 - a);
  if (out <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
  d.a = out;
}

// x1 and y1 are exclusive. Clipping comes first, so colour is only called for pixels on the
// canvas.
void Canvas::Paint(int x0, int y0, int x1, int y1, const std::function<Rgba(int, int)>& colour) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, w_);
  y1 = std::min(y1, h_);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Blend(x, y, colour(x, y));
}

// Edges are widened to whole pixels without smoothing: x from 1.2 to 3.4 fills columns 1, 2 and 3.
void Canvas::FillRect(float x0, float y0, float x1, float y1, const Rgba& c) {
  Paint(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1)),
        [&](int, int) { return c; });
}

// The max avoids dividing by zero for an empty span. The last row stops short of bottom: 0 to 4
// gives 0, 0.25, 0.5 and 0.75.
void Canvas::VerticalGradient(float y0, float y1, const Rgba& top, const Rgba& bottom) {
  Paint(0, static_cast<int>(y0), w_, static_cast<int>(std::ceil(y1)),
        [&](int, int y) { return Mix(top, bottom, Clamp01((y - y0) / std::max(1.0f, y1 - y0))); });
}

// distance returns pixels, negative inside. The box must enclose the shape, as nothing beyond its
// margin is tested, and softness must be above 0.
void Canvas::Shape(float x0, float y0, float x1, float y1, const Rgba& c,
                   const std::function<float(float, float)>& distance, float softness) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - softness - 1)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - softness - 1)));
  const int ix1 = std::min(w_, static_cast<int>(std::ceil(x1 + softness + 1)));
  const int iy1 = std::min(h_, static_cast<int>(std::ceil(y1 + softness + 1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const float d = distance(x + 0.5f, y + 0.5f);
      // The edge itself gets half coverage. With softness 1, distance -0.5 is full, 0.25 gives
      // 0.25 and 0.5 gives none.
      const float cover = Clamp01(0.5f - d / softness);
      if (cover > 0) Blend(x, y, c, cover);
    }
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, const Rgba& c, float softness) {
  Shape(cx - rx, cy - ry, cx + rx, cy + ry, c,
        [=](float x, float y) {
          const float nx = (x - cx) / rx, ny = (y - cy) / ry;
          // k is 1 on the outline. Scaling by the smaller radius is exact for circles only: with
          // radii 20 and 10, a point 2 pixels beyond the long end counts as 1 away.
          const float k = std::sqrt(nx * nx + ny * ny);
          return (k - 1) * std::min(rx, ry);
        },
        softness);
}

void Canvas::RoundRect(float x0, float y0, float x1, float y1, float r, const Rgba& c, float softness) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
  Shape(x0, y0, x1, y1, c,
        [=](float x, float y) {
          const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
          const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
          // Distance to the inner box, shrunk by r, less r. The first term acts outside that box
          // and rounds the corners, the second inside it. For a 20 by 20 square with r = 4 the
          // centre gives -10.
          return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        },
        softness);
}

void Canvas::Polygon(const std::vector<Point>& p, const Rgba& c, float softness) {
  if (p.size() < 3) return;
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Point& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  Shape(x0, y0, x1, y1, c,
        [&](float x, float y) {
          float d = 1e9f;
          bool inside = false;
          // j trails i and starts at the last point, so the closing edge is included.
          for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            const float ex = p[i].x - p[j].x, ey = p[i].y - p[j].y;
            const float wx = x - p[j].x, wy = y - p[j].y;
            const float t = Clamp01((wx * ex + wy * ey) / std::max(1e-6f, ex * ex + ey * ey));
            const float dx = wx - ex * t, dy = wy - ey * t;
            d = std::min(d, dx * dx + dy * dy);
            // Each edge crossed by a ray to the right flips inside. The uneven comparison counts a
            // vertex at the ray's height once, not twice. Where the outline overlaps itself, an
            // even number of crossings leaves a hole.
            if ((p[i].y > y) != (p[j].y > y) && x < ex * (y - p[j].y) / (ey == 0 ? 1e-6f : ey) + p[j].x)
              inside = !inside;
          }
          d = std::sqrt(d);
          return inside ? -d : d;
        },
        softness);
}

void Canvas::Line(Point a, Point b, float width, const Rgba& c) {
  const float r = width / 2;
  Shape(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, c,
        [=](float x, float y) {
          const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
          // Clamping t to the segment gives round ends: width 4 from x = 0 to 10 reaches -2 and
          // 12. The lower bound covers a equal to b, which draws a dot.
          const float t = Clamp01((wx * ex + wy * ey) / std::max(1e-6f, ex * ex + ey * ey));
          const float dx = wx - ex * t, dy = wy - ey * t;
          return std::sqrt(dx * dx + dy * dy) - r;
        });
}

void Canvas::Frame(float x0, float y0, float x1, float y1, float r, float width, const Rgba& c) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
  Shape(x0, y0, x1, y1, c, [=](float x, float y) {
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    // Folds RoundRect's distance around the middle of the stroke, so the line lies wholly inside
    // the rectangle. With width 2, d = -1 is the centre, and 0 and -2 are its edges.
    return std::fabs(d + width / 2) - width / 2;
  });
}

int Canvas::TextWidth(const std::string& utf8, int size) {
  const std::string sjis = plat::Utf8ToCp932(utf8);
  int width = 0;
  for (size_t i = 0; i < sjis.size(); ++i) {
    // A double-byte character takes a full cell and its trail byte is skipped, so that it is not
    // measured by itself; other bytes take half a cell.
    if (IsSjisLeadByte(static_cast<unsigned char>(sjis[i]))) {
      width += size;
      ++i;
    } else {
      width += size / 2;
    }
  }
  return width;
}

void Canvas::Text(int x, int y, int size, const std::string& utf8, const Rgba& c, const std::string& face,
                  bool shadow) {
  // The shadow is drawn first so the text lands on top; passing false ends the recursion.
  if (shadow) Text(x + 2, y + 2, size, utf8, Rgba{0, 0, 0, c.a * 0.6f}, face, false);
  const std::string sjis = plat::Utf8ToCp932(utf8);
  const std::string sjisFace = plat::Utf8ToCp932(face);
  const int w = TextWidth(utf8, size) + size, h = size + size / 2;
  // White glyphs on black: the red channel is the coverage.
  G_Image mask;
  mask.Create(w, h);
  uint8_t* bits = mask.Bits();
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    bits[4 * i] = bits[4 * i + 1] = bits[4 * i + 2] = 0;
    bits[4 * i + 3] = 255;
  }
  drawString(&mask, sjis.c_str(), 0, 0, size, 255, 255, 255, sjisFace.empty() ? nullptr : sjisFace.c_str());
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      // The mask's rows are stored bottom first, so the top row is read from the end of the
      // buffer.
      const uint8_t cover = bits[(static_cast<size_t>(h - 1 - row) * w + col) * 4 + 2];
      if (cover) Blend(x + col, y + row, c, cover / 255.0f);
    }
}

// copy replaces pixels along with their alpha, so empty ones erase; otherwise they are blended and
// empty ones change nothing.
void Canvas::Draw(const Canvas& o, int x, int y, bool copy) {
  for (int row = 0; row < o.h_; ++row)
    for (int col = 0; col < o.w_; ++col) {
      if (copy)
        Set(x + col, y + row, o.px_[static_cast<size_t>(row) * o.w_ + col]);
      else
        Blend(x + col, y + row, o.px_[static_cast<size_t>(row) * o.w_ + col]);
    }
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) out.Set(col, row, Get(x + col, y + row));
  return out;
}

Canvas Canvas::Scaled(int w, int h) const {
  Canvas out(w, h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      // Source columns averaged for this pixel: shrinking 10 to 4, column 1 takes 2, 3 and 4. The
      // max keeps at least one when enlarging.
      const int sx0 = col * w_ / w, sx1 = std::max(sx0 + 1, (col + 1) * w_ / w);
      const int sy0 = row * h_ / h, sy1 = std::max(sy0 + 1, (row + 1) * h_ / h);
      Rgba sum{0, 0, 0, 0};
      float n = 0;
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx) {
          const Rgba c = Get(sx, sy);
          // Weighting by alpha keeps the hidden colour of transparent pixels out of the average.
          // Colour is then divided by the alpha sum, alpha by the pixel count.
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
          n += 1;
        }
      if (sum.a > 0) out.Set(col, row, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n});
    }
  return out;
}

void Canvas::Grey() {
  for (Rgba& c : px_) c.r = c.g = c.b = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
}

std::vector<uint8_t> Canvas::Rgba8() const {
  std::vector<uint8_t> out(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i) {
    const Rgba& c = px_[i];
    // Clamped before rounding so the value fits a byte; 0.5 becomes 128.
    out[4 * i] = static_cast<uint8_t>(std::lround(Clamp01(c.r) * 255));
    out[4 * i + 1] = static_cast<uint8_t>(std::lround(Clamp01(c.g) * 255));
    out[4 * i + 2] = static_cast<uint8_t>(std::lround(Clamp01(c.b) * 255));
    out[4 * i + 3] = static_cast<uint8_t>(std::lround(Clamp01(c.a) * 255));
  }
  return out;
}

// Rows go into the PNG top first, and the finished file is scrambled as a whole, as the picture
// tool does for .tig.
std::vector<uint8_t> Canvas::Tig() const {
  tools::PngSpec spec;
  spec.width = w_;
  spec.height = h_;
  const std::vector<uint8_t> pixels = Rgba8();
  for (int y = 0; y < h_; ++y)
    spec.rows.emplace_back(pixels.begin() + static_cast<size_t>(y) * w_ * 4,
                           pixels.begin() + static_cast<size_t>(y + 1) * w_ * 4);
  return tools::ScrambleWhole(tools::EncodePng(spec));
}

}  // namespace sample
