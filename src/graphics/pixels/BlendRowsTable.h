// The vector forms of the row loops of one instruction set, as a table
// (BlendRows.cpp picks one; see BlendRowsVector.h).
#pragma once
#include <cstdint>

struct RowKernels {
  int (*copyKeyedSetAlpha)(uint8_t* d, const uint8_t* s, int n);
  int (*copyKeyed)(uint8_t* d, const uint8_t* s, int n);
  int (*blendByPixelAlpha)(uint8_t* d, const uint8_t* s, int n);
  int (*blendKeyed)(uint8_t* d, const uint8_t* s, int n, int A);
  int (*blendByScaledAlpha)(uint8_t* d, const uint8_t* s, int n, int A);
  int (*crossFade)(uint8_t* r, const uint8_t* o, const uint8_t* s, int n, int t);
  int (*ruleWipe)(uint8_t* r, const uint8_t* o, const uint8_t* s, int n, int t);
  int (*blendGlyph)(uint8_t* d, const uint8_t* coverage, int n, uint32_t bgr0);
};

// Defined only on processors that have the instruction set.
RowKernels Sse2RowKernels();
RowKernels Avx2RowKernels();
