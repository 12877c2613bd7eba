// Pixel checks of the screens: colours on the scene's draw image, compared
// within the rounding of the game's blends.
#pragma once
#include <gtest/gtest.h>

#include "records_fishscreens.h"

namespace testing_support {

// Off by at most 2 in each of red, green and blue.
::testing::AssertionResult NearColour(recordtools::Colour got, recordtools::Colour want);
// The colour as the game's grey effect makes it.
recordtools::Colour GreyOf(recordtools::Colour c);
// The pixel (x, y), line 0 at the top, of the scene's draw image.
recordtools::Colour DrawImagePixel(int x, int y);

}  // namespace testing_support
