// The settings block of "data\sys\sys.dat": 38 ints addressed by index.
#pragma once
#include <cstdint>

struct ConfigBlock {
  int32_t value[38];
  int32_t& operator[](int i) { return value[i]; }
  const int32_t& operator[](int i) const { return value[i]; }
};
static_assert(sizeof(ConfigBlock) == 152);

extern ConfigBlock g_settings;
