// Sums of positions and sizes that come from data files are done in 64 bits
// and pinned to the int range instead of overflowing.
#pragma once
#include <cstdint>

inline int Pinned(long long v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}
