/*
 * Reads single pixels of the scene's draw image and compares colours channel by channel, so that
 * screen tests can allow for rounding. DrawImagePixel needs a live scene and does not check its
 * coordinates.
 */
#include "support/colour_checks.h"

#include <cstdlib>

#include "app/App.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"

namespace testing_support {

using recordtools::Colour;

::testing::AssertionResult NearColour(Colour got, Colour want) {
  // The bytes are promoted to int, so the difference may be negative before abs.
  const auto off = [](uint8_t a, uint8_t b) { return std::abs(a - b) > 2; };
  if (!off(got.r, want.r) && !off(got.g, want.g) && !off(got.b, want.b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << ", want "
                                       << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

Colour GreyOf(Colour c) {
  // The weights add up to 1000, so white stays 255; pure red gives 76245 / 1000 = 76.
  const auto v = static_cast<uint8_t>((c.r * 299 + c.g * 587 + c.b * 114) / 1000);
  return {v, v, v};
}

Colour DrawImagePixel(int x, int y) {
  // Pixels take four bytes, stored blue, green, red.
  const uint8_t* p = g_scene->GetDrawImage()->Row(y) + x * 4;
  return {p[2], p[1], p[0]};
}

}  // namespace testing_support
