// The window's persistent front image: what both backends show.
#pragma once
#include <cstdint>

#include "platform/window.h"

namespace plat {

inline constexpr int kFrontWidth = 800;
inline constexpr int kFrontHeight = 600;

// Copies the rectangles of source (client coordinates; the whole picture when
// count is 0) into front (kFrontWidth x kFrontHeight, top-down B, G, R, A),
// clipped to both, flipping the picture's bottom-up rows.
void CopyToFrontImage(uint8_t* front, const MemDC& source, const Rect* rects, int count);

}  // namespace plat
