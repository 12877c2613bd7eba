// The window's persistent front image: what both backends show.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/window.h"

namespace plat {

inline constexpr int kFrontWidth = 800;
inline constexpr int kFrontHeight = 600;

// Brings the rectangles of source (client coordinates; the whole picture
// when count is 0), clipped to both, into front (kFrontWidth x kFrontHeight,
// top-down B, G, R, A), flipping the picture's bottom-up rows. Only pixels
// that differ are written. Returns what changed: one rectangle per run of
// changed lines (the span from the first to the last changed pixel over
// those lines), top to bottom; none when front already showed it all.
std::vector<Rect> UpdateFrontImage(uint8_t* front, const MemDC& source, const Rect* rects, int count);

}  // namespace plat
