/*
 * Paints a fish from its section with polygons, ellipses and lines. The parts are laid out in a
 * space of the fish's own, measured in body lengths, and FishSpace.At turns each point into canvas
 * pixels, so one set of numbers serves any size and angle. Profile gives the outline that
 * BodyPart, the fins, the gill and the eye all build on. Tail and fins go down before the body,
 * which hides their roots.
 */
#include "fish.h"

#include <cmath>

namespace sample {
namespace {

constexpr float kPi = 3.14159265f;
// Along the fish, the snout is at -0.5 and the body ends at 0.34; the rest up to 0.5 is left to
// the tail.
constexpr float kHead = -0.5f, kTailBase = 0.34f;

struct Shape {
  float height = 0.3f;  // body height / length
  float blunt = 0;
  std::string tail = "fork";
};

// Half the body's height at t (0 snout .. 1 tail base), in lengths.
float Profile(const Shape& s, float t) {
  // The sine swells from 0 at the snout to its full value at t = 0.5^(4/3), about 0.4, and returns
  // to 0; the 0.22 * t term leaves 22% of the height at the tail base, so the stalk keeps some
  // thickness.
  float p = 0.22f * t + (1 - 0.22f * t) * std::sin(kPi * std::pow(t, 0.75f));
  // A blunt of 1 starts the snout at 60% of the full height instead of at a point.
  p = std::max(p, s.blunt * (1 - t) * 0.6f);
  return p * s.height / 2;
}

// u runs from snout to tail and v from back to belly, both scaled by the length. At angle pi / 2
// the snout at u = -0.5 lands half a length above the centre: head up.
class FishSpace {
 public:
  FishSpace(float cx, float cy, float length, float angle)
      : cx_(cx), cy_(cy), l_(length), c_(std::cos(angle)), s_(std::sin(angle)) {}
  Point At(float u, float v) const { return {cx_ + (u * c_ - v * s_) * l_, cy_ + (u * s_ + v * c_) * l_}; }
  float Scale() const { return l_; }

 private:
  float cx_, cy_, l_, c_, s_;
};

// The body between t0 and t1 (0..1), from the top edge's fraction f0 to f1
// (-1 top .. 1 bottom).
std::vector<Point> BodyPart(const FishSpace& f, const Shape& s, float t0, float t1, float f0, float f1) {
  std::vector<Point> p;
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = t0 + (t1 - t0) * i / kSteps;
    p.push_back(f.At(kHead + t * (kTailBase - kHead), f0 * Profile(s, t)));
  }
  // Goes back along the second edge, so the 50 points form one ring that does not cross itself.
  for (int i = kSteps; i >= 0; --i) {
    const float t = t0 + (t1 - t0) * i / kSteps;
    p.push_back(f.At(kHead + t * (kTailBase - kHead), f1 * Profile(s, t)));
  }
  return p;
}

}  // namespace

void DrawFish(Canvas& c, const Section& fish, float cx, float cy, float length, float angle) {
  const std::string where = fish.file + ":" + std::to_string(fish.number);
  Shape s;
  s.height = static_cast<float>(fish.Number("height", 0.3));
  s.blunt = static_cast<float>(fish.Number("blunt", 0));
  s.tail = fish.Text("tail", "fork");
  const Rgba back = ParseColour(fish.Text("back", "#506070"), where);
  const Rgba belly = ParseColour(fish.Text("belly", "#e0e0e0"), where);
  const Rgba fins = ParseColour(fish.Text("fins", "#708090"), where);
  const FishSpace f(cx, cy, length, angle);
  const float soft = std::max(1.0f, length / 300);

  // Tail.
  const float stalk = Profile(s, 1);
  const float spread = s.height * 0.5f;
  std::vector<Point> tail;
  if (s.tail == "fork") {
    tail = {f.At(kTailBase - 0.02f, -stalk), f.At(0.5f, -spread), f.At(0.43f, 0), f.At(0.5f, spread),
            f.At(kTailBase - 0.02f, stalk)};
  } else if (s.tail == "round") {
    for (int i = 0; i <= 12; ++i) {
      const float a = -kPi / 2 + kPi * i / 12;
      tail.push_back(f.At(kTailBase + 0.13f * std::cos(a), spread * 0.8f * std::sin(a)));
    }
    // The stalk points go at either end of the arc to keep the ring in order. At 0.02 before the
    // tail base, they lie under the body.
    tail.insert(tail.begin(), f.At(kTailBase - 0.02f, -stalk));
    tail.push_back(f.At(kTailBase - 0.02f, stalk));
  } else {
    tail = {f.At(kTailBase - 0.02f, -stalk), f.At(0.49f, -spread * 0.8f), f.At(0.49f, spread * 0.8f),
            f.At(kTailBase - 0.02f, stalk)};
  }
  c.Polygon(tail, fins, soft);
  // Dorsal and belly fins.
  const float dorsal = static_cast<float>(fish.Number("dorsal", 0.6));
  // The fin's foot is at 0.9 of the profile, inside the body painted later, so no gap shows
  // between them.
  c.Polygon({f.At(-0.1f, -Profile(s, 0.47f) * 0.9f), f.At(0.02f, -Profile(s, 0.5f) - s.height * 0.28f * dorsal),
             f.At(0.18f, -Profile(s, 0.78f) * 0.9f)},
            fins, soft);
  c.Polygon({f.At(0.05f, Profile(s, 0.64f) * 0.9f), f.At(0.14f, Profile(s, 0.72f) + s.height * 0.15f),
             f.At(0.2f, Profile(s, 0.8f) * 0.9f)},
            fins, soft);
  // Body: the back colour, the belly over its lower part.
  c.Polygon(BodyPart(f, s, 0, 1, -1, 1), back, soft);
  c.Polygon(BodyPart(f, s, 0.04f, 1, 0.05f, 0.96f), belly, 4 * soft);

  const std::vector<std::string> pattern = fish.Values("pattern", {"none"});
  const std::string kind = pattern.at(0);
  // Other kinds, "none" among them, draw nothing. "band" does not use its count, but it still has
  // to be given.
  if (kind == "stripes" || kind == "spots" || kind == "band") {
    if (pattern.size() < 3) throw SourceError{where + ": pattern " + kind + " takes a count and a colour"};
    const int n = static_cast<int>(ParseNumber(pattern[1], where));
    const Rgba colour = ParseColour(pattern[2], where);
    if (kind == "stripes") {
      for (int i = 0; i < n; ++i) {
        // With n = 4 the stripes start at 0.25, 0.4125, 0.575 and 0.7375 and are 0.075 wide; for
        // any n they end before 0.9.
        const float t0 = 0.25f + 0.65f * i / n;
        c.Polygon(BodyPart(f, s, t0, t0 + 0.3f / n, -0.95f, 0.5f), colour, soft);
      }
    } else if (kind == "band") {
      c.Polygon(BodyPart(f, s, 0.15f, 1, -0.12f, 0.12f), colour, 2 * soft);
    } else {
      // Seeding from the count alone gives the same spots on each drawing of the fish. The upper
      // 24 bits become a fraction of 1, placing t in 0.25..0.95 and v in -0.9..0, the upper half.
      uint32_t state = static_cast<uint32_t>(n) * 7919u;
      for (int i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        const float t = 0.25f + 0.7f * (state >> 8) / float(1 << 24);
        state = state * 1664525u + 1013904223u;
        const float v = -0.9f + 0.9f * (state >> 8) / float(1 << 24);
        const Point p = f.At(kHead + t * (kTailBase - kHead), v * Profile(s, t));
        c.Ellipse(p.x, p.y, length * 0.018f, length * 0.018f, colour, soft);
      }
    }
  }
  // Shine along the back.
  c.Polygon(BodyPart(f, s, 0.15f, 0.8f, -0.75f, -0.55f), Rgba{1, 1, 1, 0.18f}, 2 * soft);
  // Pectoral fin, gill and eye.
  c.Polygon({f.At(-0.24f, 0.02f * s.height), f.At(-0.1f, 0.12f * s.height), f.At(-0.12f, -0.04f * s.height)},
            WithAlpha(fins, 0.9f), soft);
  const Point g0 = f.At(-0.3f, -Profile(s, 0.22f) * 0.7f), g1 = f.At(-0.27f, 0), g2 = f.At(-0.3f, Profile(s, 0.22f) * 0.7f);
  c.Line(g0, g1, length * 0.008f, Shade(back, 0.6f));
  c.Line(g1, g2, length * 0.008f, Shade(back, 0.6f));
  const Point eye = f.At(-0.4f, -Profile(s, 0.12f) * 0.3f);
  // Below a height of about 0.37 the floor of 0.022 applies, so slim fish keep a visible eye: 4.4
  // px at a length of 200.
  const float er = length * std::max(0.022f, s.height * 0.06f);
  c.Ellipse(eye.x, eye.y, er, er, Rgba{0.95f, 0.9f, 0.7f, 1}, soft);
  c.Ellipse(eye.x, eye.y, er * 0.6f, er * 0.6f, Rgba{0.05f, 0.05f, 0.05f, 1}, soft);
  // The glint is offset in canvas pixels, not along the fish, so it stays at the upper left
  // however the fish is turned.
  c.Ellipse(eye.x - er * 0.25f, eye.y - er * 0.25f, er * 0.2f, er * 0.2f, Rgba{1, 1, 1, 1}, soft);
  const Point m0 = f.At(-0.49f, 0.01f), m1 = f.At(-0.43f, 0.03f * s.height + 0.01f);
  c.Line(m0, m1, length * 0.006f, Shade(back, 0.5f));
  if (fish.Find("whiskers")) {
    c.Line(f.At(-0.48f, 0.01f), f.At(-0.58f, 0.08f), length * 0.005f, Shade(back, 0.5f));
    c.Line(f.At(-0.47f, 0.02f), f.At(-0.55f, 0.12f), length * 0.005f, Shade(back, 0.5f));
  }
}

}  // namespace sample
