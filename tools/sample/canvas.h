// A picture being painted: straight RGBA floats, shapes drawn anti-aliased
// from their signed distance, text through the game's own glyph renderer,
// and the result encoded as the game's .tig picture.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "source.h"

namespace sample {

struct Point {
  float x = 0, y = 0;
};

// Deterministic value noise in 0..1 (seeded, smooth between lattice points).
float Noise(float x, float y, uint32_t seed);
// Sum of octaves of Noise, 0..1.
float Fractal(float x, float y, uint32_t seed, int octaves);
Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba Shade(const Rgba& c, float factor);  // factor < 1 darker, > 1 lighter
Rgba WithAlpha(Rgba c, float a);

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});
  int Width() const { return w_; }
  int Height() const { return h_; }

  Rgba Get(int x, int y) const;
  void Set(int x, int y, const Rgba& c);
  // Source-over of c with extra coverage 0..1.
  void Blend(int x, int y, const Rgba& c, float coverage = 1);

  // Every pixel of the rectangle from colour(x, y) (source-over).
  void Paint(int x0, int y0, int x1, int y1, const std::function<Rgba(int, int)>& colour);
  void FillRect(float x0, float y0, float x1, float y1, const Rgba& c);
  void VerticalGradient(float y0, float y1, const Rgba& top, const Rgba& bottom);
  // A shape given by its signed distance (negative inside), within a box.
  void Shape(float x0, float y0, float x1, float y1, const Rgba& c, const std::function<float(float, float)>& distance,
             float softness = 1);
  void Ellipse(float cx, float cy, float rx, float ry, const Rgba& c, float softness = 1);
  void RoundRect(float x0, float y0, float x1, float y1, float radius, const Rgba& c, float softness = 1);
  void Polygon(const std::vector<Point>& points, const Rgba& c, float softness = 1);
  void Line(Point a, Point b, float width, const Rgba& c);
  // A stroked outline of a rounded rectangle.
  void Frame(float x0, float y0, float x1, float y1, float radius, float width, const Rgba& c);
  // Text (UTF-8) on the game's grid at size, top-left at x, y; face as the
  // game names it (empty: its default). With shadow, a dark copy 2 px off.
  void Text(int x, int y, int size, const std::string& utf8, const Rgba& c, const std::string& face = "",
            bool shadow = false);
  // Width of a text on the grid: size / 2 per single-byte character, size per double-byte one.
  static int TextWidth(const std::string& utf8, int size);

  // Copies another canvas in at x, y (source-over, or replacing with copy).
  void Draw(const Canvas& other, int x, int y, bool copy = false);
  Canvas Crop(int x, int y, int w, int h) const;
  // Box-filtered scale to the new size.
  Canvas Scaled(int w, int h) const;
  void Grey();

  // The picture as the game's .tig (scrambled PNG with alpha).
  std::vector<uint8_t> Tig() const;
  // The picture as 8-bit RGBA rows, top line first.
  std::vector<uint8_t> Rgba8() const;

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

}  // namespace sample
