// The per-row loops of the blits: n pixels of 4 bytes (blue, green, red,
// alpha) from left to right. Each has a plain scalar form, which is the
// reference and handles the row ends, and vector forms (SSE2, and AVX2 where
// the processor has it) for the bulk of a row. "keyed" means: only where the
// source alpha is not 0.
#pragma once
#include <cstdint>

namespace rows {

// Colour copied where keyed, destination alpha := 255 (Draw, modes 0 and 1).
void CopyKeyedSetAlpha(uint8_t* d, const uint8_t* s, int n);
// Colour copied where keyed, destination alpha kept.
void CopyKeyed(uint8_t* d, const uint8_t* s, int n);
// Colour := (d (256 - a) + s a) >> 8 by each source pixel's alpha a.
void BlendByPixelAlpha(uint8_t* d, const uint8_t* s, int n);
// Colour := (d (256 - A) + s A) >> 8 where keyed; A in 1..255.
void BlendKeyed(uint8_t* d, const uint8_t* s, int n, int A);
// C := a A / 255, colour := (d (255 - C) + s C) / 255; A in 1..255.
void BlendByScaledAlpha(uint8_t* d, const uint8_t* s, int n, int A);
// r colour := (o (256 - t) + s t) >> 8; r alpha kept; t in 0..255.
void CrossFade(uint8_t* r, const uint8_t* o, const uint8_t* s, int n, int t);
// As CrossFade with W = clamp(256 - 8 (a - t), 0, 255) from s's alpha a.
void RuleWipe(uint8_t* r, const uint8_t* o, const uint8_t* s, int n, int t);
// Where the coverage v is not 0: alpha = (4v - 1) & 255, colour :=
// (d (256 - alpha) + c alpha) >> 8 with c the colour bytes of bgr0.
void BlendGlyph(uint8_t* d, const uint8_t* coverage, int n, uint32_t bgr0);

// The instruction set the loops use: the best the processor has, unless a
// test asks for a lower one to check that form too.
enum class VectorLevel { kScalar, kSse2, kAvx2 };
VectorLevel BestVectorLevel();
void SetVectorLevel(VectorLevel level);

}  // namespace rows
