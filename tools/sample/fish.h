// Fish drawn from the parameters of a fish section: body outline, colours,
// pattern, fins and eye, at any place, length and angle.
#pragma once
#include "canvas.h"
#include "source.h"

namespace sample {

// The fish with its middle at (cx, cy), its length in pixels, turned by
// angle (radians; 0 faces left).
void DrawFish(Canvas& c, const Section& fish, float cx, float cy, float length, float angle);

}  // namespace sample
