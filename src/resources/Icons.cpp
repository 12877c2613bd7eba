// The window icons, drawn at start: a red and white fishing float on the
// evening marsh, in a round badge.
#include <array>
#include <cmath>
#include <vector>

#include "resources/Resources.h"

namespace {

struct Colour {
  float r, g, b;
};

Colour Mix(Colour a, Colour b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// The colour and coverage of the picture at (u, v) in the unit square, v downwards.
float Shade(float u, float v, Colour* out) {
  const float du = u - 0.5f, dv = v - 0.5f;
  if (du * du + dv * dv > 0.48f * 0.48f) return 0.0f;
  constexpr float kWaterLine = 0.6f;
  if (v < kWaterLine) {
    *out = Mix({0.98f, 0.72f, 0.45f}, {0.86f, 0.55f, 0.62f}, v / kWaterLine);  // evening sky
  } else {
    *out = Mix({0.16f, 0.42f, 0.46f}, {0.06f, 0.2f, 0.24f}, (v - kWaterLine) / 0.4f);  // marsh water
    const float ring = std::sqrt(du * du / 0.09f + (v - kWaterLine) * (v - kWaterLine) / 0.004f);
    if (std::fabs(ring - 1.0f) < 0.12f) *out = Mix(*out, {0.8f, 0.9f, 0.92f}, 0.6f);  // ripple
  }
  if (std::fabs(du) < 0.025f && v > 0.22f && v < 0.44f) *out = {0.15f, 0.1f, 0.08f};  // the float's stick
  const float fu = du / 0.15f, fv = (v - 0.56f) / 0.17f;
  if (fu * fu + fv * fv < 1.0f) *out = v < 0.56f ? Colour{0.86f, 0.12f, 0.1f} : Colour{0.96f, 0.96f, 0.94f};
  return 1.0f;
}

// Bottom-up B, G, R, A rows, four samples a pixel for smooth edges.
std::vector<uint8_t> Draw(int size) {
  std::vector<uint8_t> bits(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int s = 0; s < 4; ++s) {
        Colour c{};
        const float cover = Shade((x + 0.25f + 0.5f * (s & 1)) / size, (y + 0.25f + 0.5f * (s >> 1)) / size, &c);
        r += c.r * cover, g += c.g * cover, b += c.b * cover, a += cover;
      }
      uint8_t* p = bits.data() + (static_cast<size_t>(size - 1 - y) * size + x) * 4;
      const float k = a > 0 ? 255.0f / a : 0.0f;
      p[0] = static_cast<uint8_t>(b * k);
      p[1] = static_cast<uint8_t>(g * k);
      p[2] = static_cast<uint8_t>(r * k);
      p[3] = static_cast<uint8_t>(a * 255.0f / 4.0f);
    }
  }
  return bits;
}

}  // namespace

plat::ui::Icon FindIcon(int number) {
  static const std::vector<uint8_t> large = Draw(32);
  static const std::vector<uint8_t> small = Draw(16);
  if (number == 112) return {large.data(), 32};
  if (number == 129) return {small.data(), 16};
  return {};
}
