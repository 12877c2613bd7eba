/*
 * Paints pictures from text sections: each line's key picks a drawing operation and its values are
 * that operation's arguments, read in order through Args. PaintPicture settles the size, makes the
 * canvas and passes it to PaintOps, which runs the lines from top to bottom. Later lines paint
 * over earlier ones, and water, tint and vignette rework what is already there, so the order of
 * lines matters. An include line sends PaintOps into another section of the Library on the same
 * canvas. Scattered things take their places from a seed in the line, and faults in the sources
 * end in a SourceError.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>

#include "figure.h"
#include "fish.h"

namespace sample {
namespace {

constexpr float kPi = 3.14159265f;

// The arguments of one operation, read in order with checks.
class Args {
 public:
  // Holds a reference to the line, so the line must outlive the reader. The place is built once as
  // file:number for the error messages.
  Args(const Line& l, const Section& s) : l_(l), where_(s.file + ":" + std::to_string(l.number)) {}
  const std::string& Where() const { return where_; }
  bool More() const { return i_ < l_.values.size(); }
  // The other readers all come through here, so this is the one place that moves on and checks for
  // running out.
  const std::string& Word() {
    if (!More()) throw SourceError{where_ + ": " + l_.key + ": too few values"};
    return l_.values[i_++];
  }
  float Num() { return static_cast<float>(ParseNumber(Word(), where_)); }
  // The fallback counts only when the line has ended, so optional values can be left off from the
  // end but not skipped in the middle.
  float Num(float fallback) { return More() ? Num() : fallback; }
  // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3. The value passes
  // through a float, which holds whole numbers exactly up to 16777216.
  int Int() { return static_cast<int>(std::lround(Num())); }
  int Int(int fallback) { return More() ? Int() : fallback; }
  Rgba Colour() { return ParseColour(Word(), where_); }
  // Takes all that is left, so no End is needed after it. An odd count fails in Word with "too few
  // values".
  std::vector<Point> Points() {
    std::vector<Point> p;
    while (More()) {
      const float x = Num();
      p.push_back({x, Num()});
    }
    return p;
  }
  // Operations with a fixed list of values call this before they draw, so a surplus value stops
  // the line before it has painted.
  void End() const {
    if (More()) throw SourceError{where_ + ": " + l_.key + ": too many values"};
  }

 private:
  const Line& l_;
  std::string where_;
  size_t i_ = 0;
};

// Unsigned arithmetic wraps at 2^32, and the upper 24 bits become a number from 0 up to, but not
// including, 1. A state of 0 gives about 0.236 first. The caller's state moves on with each call,
// so an extra call in a loop shifts everything drawn after it.
float Rand(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return (state >> 8) / float(1 << 24);
}

// The strength falls with the square of the remaining distance: halfway out a quarter of the alpha
// is left. The test for d >= 1 is needed in the corners of the box, where the square would grow
// again.
void Glow(Canvas& c, float x, float y, float r, const Rgba& colour) {
  c.Paint(static_cast<int>(x - r), static_cast<int>(y - r), static_cast<int>(x + r) + 1, static_cast<int>(y + r) + 1,
          [&](int px, int py) {
            const float d = std::hypot(px + 0.5f - x, py + 0.5f - y) / r;
            const float a = d >= 1 ? 0 : (1 - d) * (1 - d);
            return WithAlpha(colour, colour.a * a);
          });
}

// A ridge line across the picture: baseline y minus noise of the amplitude.
float Ridge(float x, float base, float amplitude, uint32_t seed, float roughness) {
  // A roughness of 1 stretches one step of the noise over 160 pixels, 2 over 80. The fixed second
  // coordinate keeps to a single row of the noise, so the ridge depends on x alone.
  return base - amplitude * Fractal(x / (160 / roughness), 0.5f, seed, 4);
}

void Hills(Canvas& c, Args& a) {
  const Rgba colour = a.Colour();
  // Values are read into variables first because declarators run from left to right, while C++
  // leaves the order of arguments inside a call open.
  const float base = a.Num(), amplitude = a.Num();
  const uint32_t seed = a.Int();
  const float rough = a.Num(1);
  a.End();
  c.Paint(0, 0, c.Width(), c.Height(), [&](int x, int y) {
    const float top = Ridge(x + 0.5f, base, amplitude, seed, rough);
    // Softens the edge over one pixel: with the ridge at 100.3, row 99 gets 0, row 100 gets 0.7
    // and row 101 gets 1.
    const float cover = std::clamp(y + 1 - top, 0.0f, 1.0f);
    // Lighter towards the ridge, as if lit from the sky.
    const float shade = 1.0f + 0.15f * std::clamp(1 - (y - top) / 80, 0.0f, 1.0f);
    return WithAlpha(Shade(colour, shade), colour.a * cover);
  });
}

void Trees(Canvas& c, Args& a) {
  const Rgba colour = a.Colour();
  const float base = a.Num(), height = a.Num();
  const int count = a.Int();
  uint32_t state = a.Int();
  const float x0 = a.Num(0), x1 = a.Num(static_cast<float>(c.Width()));
  a.End();
  // Each tree takes three random numbers in a fixed order, so a higher count adds trees without
  // moving the earlier ones.
  for (int i = 0; i < count; ++i) {
    const float x = x0 + Rand(state) * (x1 - x0);
    const float h = height * (0.6f + 0.6f * Rand(state));
    const float w = h * 0.35f;
    const float y = base + Rand(state) * 10;
    // Tiers go from the bottom up, each narrower and overlapping the one below. With h = 100 and
    // the foot at 400 they span 325 to 380, 295 to 350 and 265 to 320, so the tip stands 1.35 h
    // above the foot.
    for (int tier = 0; tier < 3; ++tier) {
      const float ty = y - h * (0.3f + 0.3f * tier), tw = w * (1 - 0.25f * tier);
      c.Polygon({{x, ty - h * 0.45f}, {x - tw, ty + h * 0.1f}, {x + tw, ty + h * 0.1f}}, colour);
    }
    // The trunk starts at the lower edge of the bottom tier, 0.2 h above the foot.
    c.FillRect(x - w * 0.08f, y - h * 0.2f, x + w * 0.08f, y + 2, Shade(colour, 0.7f));
  }
}

void Clouds(Canvas& c, Args& a) {
  const float y0 = a.Num(), y1 = a.Num();
  const Rgba colour = a.Colour();
  const float amount = a.Num();
  const uint32_t seed = a.Int();
  a.End();
  c.Paint(0, static_cast<int>(y0), c.Width(), static_cast<int>(y1), [&](int x, int y) {
    // Zero at both edges of the strip and 1 in the middle, so the layer has no hard border.
    const float band = std::sin(kPi * (y - y0) / (y1 - y0));
    // Wide, flat clouds: the noise is stretched sideways.
    const float n = Fractal(x / 220.0f, y / 60.0f, seed, 5);
    // The amount sets the threshold: at 0.4, noise below 0.6 leaves clear sky, and the factor 3
    // brings full cover at about 0.93.
    const float v = std::clamp((n - (1 - amount)) * 3, 0.0f, 1.0f) * band;
    return WithAlpha(Shade(colour, 1 + 0.2f * (1 - (y - y0) / (y1 - y0))), colour.a * v);
  });
}

void Mist(Canvas& c, Args& a) {
  const Rgba colour = a.Colour();
  const float y0 = a.Num(), y1 = a.Num(), amount = a.Num();
  const uint32_t seed = a.Int();
  a.End();
  c.Paint(0, static_cast<int>(y0), c.Width(), static_cast<int>(y1), [&](int x, int y) {
    const float band = std::sin(kPi * (y - y0) / (y1 - y0));
    const float n = Fractal(x / 300.0f, y / 40.0f, seed, 4);
    // There is no threshold as in the clouds: where the noise is 0 the mist keeps 0.4 of its
    // strength, so it thins out without holes.
    return WithAlpha(colour, colour.a * amount * band * (0.4f + 0.9f * n));
  });
}

// Water from line y down: the picture above mirrored with ripples, under a
// gradient of the water's own colour, with bright glints.
void Water(Canvas& c, Args& a) {
  const float top = a.Num();
  const Rgba far = a.Colour(), near = a.Colour();
  const uint32_t seed = a.Int();
  const float mirror = a.Num(0.55f);
  a.End();
  const int t = static_cast<int>(top);
  // Only what earlier lines have painted is mirrored. Sky and hills must therefore stand before
  // the water line, and a boat given after it has no reflection.
  const Canvas above = c.Crop(0, 0, c.Width(), t);
  for (int y = t; y < c.Height(); ++y) {
    // Runs from about 0 at the shore towards 1 at the bottom. The lower limit keeps the divisor
    // from shrinking to a fraction when top falls within the last row.
    const float depth = (y - top) / std::max(1.0f, c.Height() - top);
    for (int x = 0; x < c.Width(); ++x) {
      // The ripples widen towards the viewer: the factor grows from 4 pixels at the shore to
      // nearly 34 at the bottom.
      const float wobble = (Noise(x / 40.0f, y / 3.0f, seed) - 0.5f) * (4 + 30 * depth);
      // With top at 300, row 310 shows row 290. Where the water is taller than the picture above
      // it, the clamp repeats the topmost row.
      const int sy = std::clamp(static_cast<int>(2 * top - y + wobble * 0.3f), 0, t - 1);
      const int sx = std::clamp(static_cast<int>(x + wobble), 0, c.Width() - 1);
      Rgba reflected = above.Get(sx, sy);
      const Rgba body = Mix(far, near, std::pow(depth, 0.7f));
      // The reflection weakens with depth: the default 0.55 drops towards 0.22 at the bottom,
      // where the water's own colour prevails.
      Rgba out = Mix(body, Shade(reflected, 0.85f), mirror * (1 - 0.6f * depth));
      const float glint = Noise(x / 9.0f, y / 1.5f, seed + 7);
      // Just the peaks of a second noise, with its own seed, become glints. They fade out towards
      // the bottom.
      if (glint > 0.86f) out = Mix(out, Rgba{1, 1, 1, 1}, (glint - 0.86f) * 2.5f * (1 - depth));
      out.a = 1;
      c.Set(x, y, out);
    }
  }
  // A soft bright line where the water meets the far shore.
  c.FillRect(0, top, c.Width(), top + 1, Rgba{1, 1, 1, 0.25f});
}

void Reeds(Canvas& c, Args& a) {
  const Rgba colour = a.Colour();
  const float x0 = a.Num(), x1 = a.Num(), base = a.Num(), height = a.Num();
  const int count = a.Int();
  uint32_t state = a.Int();
  a.End();
  for (int i = 0; i < count; ++i) {
    const float x = x0 + Rand(state) * (x1 - x0);
    const float h = height * (0.5f + 0.5f * Rand(state));
    const float lean = (Rand(state) - 0.5f) * h * 0.3f;
    const Rgba shade = Shade(colour, 0.8f + 0.4f * Rand(state));
    c.Line({x, base}, {x + lean, base - h}, 2.2f, shade);
    // The random number is drawn whether or not the reed gets a head, so each reed uses five and
    // the following reeds keep their places.
    if (Rand(state) < 0.4f)
      c.Ellipse(x + lean, base - h + 8, 3.5f, 11, Shade(colour, 0.6f));
  }
}

void Pier(Canvas& c, Args& a) {
  const Rgba colour = a.Colour();
  const float x0 = a.Num(), x1 = a.Num(), y = a.Num(), thick = a.Num(14);
  a.End();
  // The posts come first so that the dark strip under the deck lies over their tops. y is the
  // underside of the deck, and with the default thickness of 14 the posts reach 70 pixels down.
  for (float x = x0 + 10; x < x1; x += 60) c.FillRect(x, y, x + 9, y + thick * 5, Shade(colour, 0.6f));
  c.FillRect(x0, y - thick, x1, y, colour);
  for (float x = x0; x < x1; x += 24) c.FillRect(x, y - thick, x + 1.5f, y, Shade(colour, 0.7f));
  c.FillRect(x0, y, x1, y + 3, Shade(colour, 0.5f));
}

void Boat(Canvas& c, Args& a) {
  const Rgba colour = a.Colour();
  const float x = a.Num(), y = a.Num(), w = a.Num();
  a.End();
  // x is the middle and y the bottom of the hull. A width of 200 gives a hull 24 pixels high,
  // narrowing from 200 at the rim to 156 at the bottom.
  c.Polygon({{x - w / 2, y - w * 0.12f}, {x + w / 2, y - w * 0.12f}, {x + w * 0.38f, y}, {x - w * 0.4f, y}}, colour);
  c.FillRect(x - w / 2, y - w * 0.13f, x + w / 2, y - w * 0.11f, Shade(colour, 1.3f));
}

void Planks(Canvas& c, Args& a) {
  const Rgba colour = a.Colour();
  const float y0 = a.Num(), y1 = a.Num(), spacing = a.Num();
  const uint32_t seed = a.Int(1);
  // The word can only follow a written seed, because the value after the spacing is read as a
  // number.
  const bool vertical = a.More() && a.Word() == "vertical";
  a.End();
  c.Paint(0, static_cast<int>(y0), c.Width(), static_cast<int>(y1), [&](int x, int y) {
    const float u = vertical ? x : y, v = vertical ? y : x;
    const int board = static_cast<int>(u / spacing);
    // u runs across the boards and v along them. The noise is stretched along v for long grain,
    // and the board number shifts it so that the grain does not run on over a joint.
    const float grain = Fractal(v / 90.0f, board * 3.1f + u / 6.0f, seed, 3);
    // The last term gives neighbouring boards different tones, going through the steps 0, 2, 4, 1,
    // 3.
    float f = 0.85f + 0.3f * grain + 0.08f * ((board * 37) % 5) / 5.0f;
    // Replaces the tone at the start of each board with a dark joint: with a spacing of 40, pixels
    // 0 and 1, then 40 and 41.
    if (std::fmod(u, spacing) < 1.5f) f = 0.55f;
    return Shade(colour, f);
  });
}

void Window(Canvas& c, Args& a) {
  const float x = a.Num(), y = a.Num(), w = a.Num(), h = a.Num();
  const Rgba frame = a.Colour(), top = a.Colour(), bottom = a.Colour();
  a.End();
  // The pane is painted first, then the frame, bars and sill on top. Whatever should show in front
  // of the pane, such as rain, belongs in a later line.
  c.Paint(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w), static_cast<int>(y + h),
          [&](int, int py) { return Mix(top, bottom, (py - y) / h); });
  c.Frame(x - 6, y - 6, x + w + 6, y + h + 6, 2, 10, frame);
  c.FillRect(x + w / 2 - 3, y, x + w / 2 + 3, y + h, frame);
  c.FillRect(x, y + h / 2 - 3, x + w, y + h / 2 + 3, frame);
  c.FillRect(x - 14, y + h + 4, x + w + 14, y + h + 14, Shade(frame, 1.2f));
}

void Lamp(Canvas& c, Args& a) {
  const float x = a.Num(), y = a.Num();
  const Rgba colour = a.Colour();
  a.End();
  // The light goes first so that the cord, shade and bulb stay clear on top of it.
  Glow(c, x, y + 20, 260, WithAlpha(colour, 0.45f));
  c.Line({x, 0}, {x, y}, 2, Rgba{0.15f, 0.12f, 0.1f, 1});
  c.Polygon({{x - 26, y + 28}, {x + 26, y + 28}, {x + 12, y}, {x - 12, y}}, Rgba{0.25f, 0.2f, 0.15f, 1});
  c.Ellipse(x, y + 32, 12, 8, Shade(colour, 1.4f));
}

void Stars(Canvas& c, Args& a) {
  const int count = a.Int();
  uint32_t state = a.Int();
  const float y1 = a.Num(300);
  a.End();
  for (int i = 0; i < count; ++i) {
    // The brightness also sets the size: 0.4 gives a radius of 1.6, and values near 1 give almost
    // 2.2.
    const float x = Rand(state) * c.Width(), y = Rand(state) * y1, b = 0.4f + 0.6f * Rand(state);
    c.Ellipse(x, y, 1.2f + b, 1.2f + b, Rgba{1, 1, 0.9f, b}, 1.2f);
  }
}

// Rain streaks over the picture, or only inside the rectangle given (a window).
void Rain(Canvas& c, Args& a) {
  const int count = a.Int();
  uint32_t state = a.Int();
  const Rgba colour = a.Colour();
  const float x0 = a.Num(0), y0 = a.Num(0), x1 = a.Num(static_cast<float>(c.Width())),
              y1 = a.Num(static_cast<float>(c.Height()));
  a.End();
  // The streaks get a canvas of their own, so that the crop below cuts them off cleanly at the
  // edges of the rectangle.
  Canvas streaks(c.Width(), c.Height());
  for (int i = 0; i < count; ++i) {
    // Streaks lean left as they fall, a length of 20 by 6 pixels. Starting up to 40 pixels beyond
    // the right edge keeps that side from looking bare.
    const float x = x0 + Rand(state) * (x1 - x0 + 40), y = y0 + Rand(state) * (y1 - y0), l = 10 + 16 * Rand(state);
    streaks.Line({x, y}, {x - l * 0.3f, y + l}, 1.2f, colour);
  }
  c.Draw(streaks.Crop(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)),
         static_cast<int>(x0), static_cast<int>(y0));
}

void Tint(Canvas& c, Args& a) {
  const Rgba colour = a.Colour();
  const float amount = a.Num();
  a.End();
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      Rgba p = c.Get(x, y);
      // A white tint changes nothing. With an amount of 0.5, a channel of 0.8 under a tint of 0.5
      // becomes 0.6; alpha stays as it was.
      const Rgba multiplied{p.r * colour.r, p.g * colour.g, p.b * colour.b, p.a};
      c.Set(x, y, Mix(p, multiplied, amount));
    }
}

void Vignette(Canvas& c, Args& a) {
  const float amount = a.Num();
  a.End();
  const float cx = c.Width() / 2.0f, cy = c.Height() / 2.0f;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      // Scaled by half the width and height, so the shape follows the picture: about 0.71 at the
      // middle of an edge and 1 in a corner. As d is squared below, an amount of 0.4 darkens these
      // by 0.2 and 0.4.
      const float d = std::hypot((x - cx) / cx, (y - cy) / cy) / 1.414f;
      Rgba p = c.Get(x, y);
      c.Set(x, y, WithAlpha(Shade(p, 1 - amount * d * d), p.a));
    }
}

// The grey picture of a rule wipe: dark pixels change first.
void Rule(Canvas& c, Args& a) {
  const std::string kind = a.Word();
  // The number of strips for blinds and the seed for noise; the other kinds ignore it. With 8
  // blinds on 600 rows each strip has 75, so row 100 gets 25 / 75 = 0.33.
  const float n = a.Num(8);
  a.End();
  const float w = c.Width(), h = c.Height();
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      float v = 0;
      if (kind == "diagonal") v = (x / w + y / h) / 2;
      else if (kind == "radial") v = std::hypot(x - w / 2, y - h / 2) / std::hypot(w / 2, h / 2);
      else if (kind == "blinds") v = std::fmod(y, h / n) / (h / n);
      else if (kind == "horizontal") v = x / w;
      else if (kind == "noise") v = Fractal(x / 60.0f, y / 60.0f, static_cast<uint32_t>(n), 4);
      else throw SourceError{a.Where() + ": rule: unknown kind " + kind};
      v = std::clamp(v, 0.0f, 1.0f);
      c.Set(x, y, Rgba{v, v, v, 1});
    }
}

void TextOp(Canvas& c, Args& a, bool centred) {
  // A centred line carries no x, so its first value is already y.
  const float x = centred ? 0 : a.Num();
  const float y = a.Num();
  const int size = a.Int();
  const Rgba colour = a.Colour();
  const std::string text = a.Word();
  std::string face;
  bool shadow = false;
  // The closing words may come in either order. Anything but "shadow" is taken as the face, and
  // the last one given wins.
  while (a.More()) {
    const std::string w = a.Word();
    if (w == "shadow") shadow = true;
    else face = w;
  }
  const int left = centred ? (c.Width() - Canvas::TextWidth(text, size)) / 2 : static_cast<int>(x);
  c.Text(left, static_cast<int>(y), size, text, colour, face, shadow);
}

void FigureOp(Canvas& c, Args& a, const Library& lib) {
  const Section& who = lib.Get(a.Word(), a.Where());
  Pose pose;
  pose.expression = a.Word();
  const float x = a.Num(), y = a.Num(), height = a.Num();
  if (a.More()) pose.eyes = a.Int();
  a.End();
  const Canvas figure = DrawFigure(who, pose);
  // The width follows from the height in the proportions of the full figure, which is drawn at its
  // own size and then scaled.
  const int w = static_cast<int>(std::lround(kFigureWidth * height / kFigureHeight));
  c.Draw(figure.Scaled(w, static_cast<int>(height)), static_cast<int>(x), static_cast<int>(y));
}

void FishOp(Canvas& c, Args& a, const Library& lib) {
  const Section& fish = lib.Get(a.Word(), a.Where());
  const float x = a.Num(), y = a.Num(), length = a.Num(), angle = a.Num(0);
  a.End();
  DrawFish(c, fish, x, y, length, angle * kPi / 180);
}

}  // namespace

// Names must differ across everything added to one library. On a repeated name emplace keeps the
// first section, and the error gives the place of the second.
void Library::Add(const Section& s) {
  if (!sections_.emplace(s.name, s).second)
    throw SourceError{s.file + ":" + std::to_string(s.number) + ": [" + s.name + "] is given twice"};
}

const Section& Library::Get(const std::string& name, const std::string& where) const {
  const auto it = sections_.find(name);
  if (it == sections_.end()) throw SourceError{where + ": no section [" + name + "]"};
  return it->second;
}

// Puts the lines of each included section where its include line stood, at any depth, so the
// painting order stays the same.
Section Expand(const Section& s, const Library& lib) {
  Section out = s;
  out.lines.clear();
  for (const Line& l : s.lines) {
    if (l.key != "include") {
      out.lines.push_back(l);
      continue;
    }
    if (l.values.size() != 1) throw SourceError{s.file + ":" + std::to_string(l.number) + ": include NAME"};
    const Section inner = Expand(lib.Get(l.values[0], s.file + ":" + std::to_string(l.number)), lib);
    // The size of an included section is dropped, so the outer section alone decides how large the
    // picture is.
    for (const Line& i : inner.lines)
      if (i.key != "size") out.lines.push_back(i);
  }
  return out;
}

void PictureSize(const Section& s, int* w, int* h) {
  *w = 800;
  *h = 600;
  // Looks at the section's own lines without following includes, in keeping with Expand.
  if (const Line* l = s.Find("size")) {
    Args a(*l, s);
    *w = a.Int();
    *h = a.Int();
    a.End();
  }
}

void PaintOps(Canvas& c, const Section& s, const Library& lib) {
  for (const Line& l : s.lines) {
    Args a(l, s);
    const std::string& op = l.key;
    // These keys draw nothing and their values are not checked here. Skipping "size" also lets a
    // section with its own size be included in another.
    if (op == "size" || op == "kind" || op == "button" || op == "holder" || op == "grid" || op == "save" ||
        op == "overlay" || op == "label" || op == "sheet" || op == "thumb") {
      continue;  // read by the panel maker
    } else if (op == "include") {
      const Section& part = lib.Get(a.Word(), a.Where());
      a.End();
      // The included lines are painted at once, unshifted, before the lines that follow the
      // include.
      PaintOps(c, part, lib);
    } else if (op == "fill") {
      const Rgba colour = a.Colour();
      a.End();
      c.FillRect(0, 0, c.Width(), c.Height(), colour);
    } else if (op == "band") {
      const float y0 = a.Num(), y1 = a.Num();
      const Rgba top = a.Colour(), bottom = a.Colour();
      a.End();
      c.VerticalGradient(y0, y1, top, bottom);
    } else if (op == "glow") {
      const float x = a.Num(), y = a.Num(), r = a.Num();
      const Rgba colour = a.Colour();
      a.End();
      Glow(c, x, y, r, colour);
    } else if (op == "sun" || op == "moon") {
      const float x = a.Num(), y = a.Num(), r = a.Num();
      const Rgba colour = a.Colour();
      a.End();
      // The halo goes under the disc: a radius of 40 gives a halo of 240 for the sun and 160 for
      // the moon.
      Glow(c, x, y, r * (op == "sun" ? 6 : 4), WithAlpha(colour, op == "sun" ? 0.55f : 0.3f));
      c.Ellipse(x, y, r, r, colour, 1.5f);
      if (op == "moon") {
        c.Ellipse(x - r * 0.3f, y - r * 0.2f, r * 0.18f, r * 0.15f, WithAlpha(Shade(colour, 0.85f), 0.6f));
        c.Ellipse(x + r * 0.25f, y + r * 0.3f, r * 0.12f, r * 0.1f, WithAlpha(Shade(colour, 0.85f), 0.6f));
      }
    } else if (op == "stars") {
      Stars(c, a);
    } else if (op == "clouds") {
      Clouds(c, a);
    } else if (op == "hills") {
      Hills(c, a);
    } else if (op == "trees") {
      Trees(c, a);
    } else if (op == "water") {
      Water(c, a);
    } else if (op == "mist") {
      Mist(c, a);
    } else if (op == "reeds") {
      Reeds(c, a);
    } else if (op == "pier") {
      Pier(c, a);
    } else if (op == "boat") {
      Boat(c, a);
    } else if (op == "planks") {
      Planks(c, a);
    } else if (op == "window") {
      Window(c, a);
    } else if (op == "lamp") {
      Lamp(c, a);
    } else if (op == "rain") {
      Rain(c, a);
    } else if (op == "tint") {
      Tint(c, a);
    } else if (op == "vignette") {
      Vignette(c, a);
    } else if (op == "rule") {
      Rule(c, a);
    } else if (op == "rect") {
      const Rgba colour = a.Colour();
      const float x0 = a.Num(), y0 = a.Num(), x1 = a.Num(), y1 = a.Num();
      a.End();
      c.FillRect(x0, y0, x1, y1, colour);
    } else if (op == "roundrect") {
      const Rgba colour = a.Colour();
      const float x0 = a.Num(), y0 = a.Num(), x1 = a.Num(), y1 = a.Num(), r = a.Num();
      a.End();
      c.RoundRect(x0, y0, x1, y1, r, colour);
    } else if (op == "frame") {
      const Rgba colour = a.Colour();
      const float x0 = a.Num(), y0 = a.Num(), x1 = a.Num(), y1 = a.Num(), r = a.Num(), w = a.Num();
      a.End();
      c.Frame(x0, y0, x1, y1, r, w, colour);
    } else if (op == "ellipse") {
      const Rgba colour = a.Colour();
      const float x = a.Num(), y = a.Num(), rx = a.Num(), ry = a.Num(), soft = a.Num(1);
      a.End();
      c.Ellipse(x, y, rx, ry, colour, soft);
    } else if (op == "poly") {
      const Rgba colour = a.Colour();
      c.Polygon(a.Points(), colour);
    } else if (op == "line") {
      const Rgba colour = a.Colour();
      const float x0 = a.Num(), y0 = a.Num(), x1 = a.Num(), y1 = a.Num(), w = a.Num();
      a.End();
      c.Line({x0, y0}, {x1, y1}, w, colour);
    } else if (op == "text") {
      TextOp(c, a, false);
    } else if (op == "textc") {
      TextOp(c, a, true);
    } else if (op == "figure") {
      FigureOp(c, a, lib);
    } else if (op == "fish") {
      FishOp(c, a, lib);
    } else {
      // A misspelt key stops the run instead of being passed over, so a new key needs a branch
      // above or a place in the list of skipped ones.
      throw SourceError{a.Where() + ": unknown operation " + op};
    }
  }
}

Canvas PaintPicture(const Section& s, const Library& lib) {
  int w, h;
  // The size has to be known first, as many operations take their extent or defaults from the
  // canvas.
  PictureSize(s, &w, &h);
  Canvas c(w, h);
  PaintOps(c, s, lib);
  return c;
}

}  // namespace sample
