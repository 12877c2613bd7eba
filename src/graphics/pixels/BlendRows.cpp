/*
 * Runs the per-pixel work of copying, blending, fading and glyph drawing over one row. Each public
 * function first calls its entry in a table of vector loops, which returns how many pixels it
 * finished, and a scalar loop carries on from that index to n. The table sits in one shared
 * static, filled on first use for the best level and replaced by SetVectorLevel. Both parts of a
 * row must follow the same arithmetic, so a changed formula here needs the same change in
 * VectorRows.
 */
#include "graphics/pixels/BlendRows.h"

#include "graphics/pixels/BlendRowsTable.h"

namespace rows {
namespace {

// ---- the scalar forms, one pixel at a time: the reference ----

inline int Mix256(int d, int s, int w) { return (d * (256 - w) + s * w) >> 8; }

// Leaves d[3] alone, which is how the blends keep the destination alpha. At w 255 a trace of d
// stays: d 0 and s 255 give 65025 >> 8 = 254.
inline void MixColour(uint8_t* d, const uint8_t* s, int w) {
  d[0] = static_cast<uint8_t>(Mix256(d[0], s[0], w));
  d[1] = static_cast<uint8_t>(Mix256(d[1], s[1], w));
  d[2] = static_cast<uint8_t>(Mix256(d[2], s[2], w));
}

inline void MixInto(uint8_t* r, const uint8_t* o, const uint8_t* s, int w) {
  r[0] = static_cast<uint8_t>(Mix256(o[0], s[0], w));
  r[1] = static_cast<uint8_t>(Mix256(o[1], s[1], w));
  r[2] = static_cast<uint8_t>(Mix256(o[2], s[2], w));
}

// A soft edge 32 levels wide. With t 100, a 99 gives 255, a 110 gives 256 - 80 = 176, a 131 gives
// 8 and a 132 gives 0; a 100 would give 256 and is capped.
inline int RuleWeight(int a, int t) {
  if (a < t) return 255;
  if (a < t + 32) {
    const int w = 256 - 8 * (a - t);
    return w > 255 ? 255 : w;
  }
  return 0;
}

// The vector loops do nothing at the scalar level.
int None(uint8_t*, const uint8_t*, int) { return 0; }
int NoneA(uint8_t*, const uint8_t*, int, int) { return 0; }
int NoneMix(uint8_t*, const uint8_t*, const uint8_t*, int, int) { return 0; }
int NoneGlyph(uint8_t*, const uint8_t*, int, uint32_t) { return 0; }

RowKernels KernelsFor(VectorLevel level) {
#if defined(__x86_64__)
  if (level == VectorLevel::kAvx2) return Avx2RowKernels();
  if (level == VectorLevel::kSse2) return Sse2RowKernels();
#endif
  // A count of 0 leaves the whole row to the scalar loops. The entries must stand in the field
  // order of RowKernels.
  return {None, None, None, NoneA, NoneA, NoneMix, NoneMix, NoneGlyph};
}

RowKernels& Kernels() {
  static RowKernels kernels = KernelsFor(BestVectorLevel());
  return kernels;
}

}  // namespace

VectorLevel BestVectorLevel() {
#if defined(__x86_64__)
  return __builtin_cpu_supports("avx2") ? VectorLevel::kAvx2 : VectorLevel::kSse2;
#else
  return VectorLevel::kScalar;
#endif
}

// The level is not checked against the processor, so it must not exceed what BestVectorLevel()
// returns.
void SetVectorLevel(VectorLevel level) { Kernels() = KernelsFor(level); }

void CopyKeyedSetAlpha(uint8_t* d, const uint8_t* s, int n) {
  for (int i = Kernels().copyKeyedSetAlpha(d, s, n); i < n; ++i) {
    const uint8_t* sp = s + 4 * i;
    uint8_t* dp = d + 4 * i;
    if (sp[3] != 0) {
      dp[0] = sp[0];
      dp[1] = sp[1];
      dp[2] = sp[2];
      dp[3] = 255;
    }
  }
}

void CopyKeyed(uint8_t* d, const uint8_t* s, int n) {
  for (int i = Kernels().copyKeyed(d, s, n); i < n; ++i) {
    const uint8_t* sp = s + 4 * i;
    uint8_t* dp = d + 4 * i;
    if (sp[3] != 0) {
      dp[0] = sp[0];
      dp[1] = sp[1];
      dp[2] = sp[2];
    }
  }
}

void BlendByPixelAlpha(uint8_t* d, const uint8_t* s, int n) {
  // Alpha 0 gives d unchanged, so no test is needed.
  for (int i = Kernels().blendByPixelAlpha(d, s, n); i < n; ++i) MixColour(d + 4 * i, s + 4 * i, s[4 * i + 3]);
}

void BlendKeyed(uint8_t* d, const uint8_t* s, int n, int A) {
  for (int i = Kernels().blendKeyed(d, s, n, A); i < n; ++i) {
    if (s[4 * i + 3] != 0) MixColour(d + 4 * i, s + 4 * i, A);
  }
}

void BlendByScaledAlpha(uint8_t* d, const uint8_t* s, int n, int A) {
  // Alpha 0 gives C = 0 and d unchanged, so no test is needed.
  for (int i = Kernels().blendByScaledAlpha(d, s, n, A); i < n; ++i) {
    const uint8_t* sp = s + 4 * i;
    uint8_t* dp = d + 4 * i;
    // C is truncated before it serves as the weight: alpha 128 with A 128 gives 64, then d 100 and
    // s 200 give (19100 + 12800) / 255 = 125.
    const int c = sp[3] * A / 255;
    for (int k = 0; k < 3; ++k) dp[k] = static_cast<uint8_t>((dp[k] * (255 - c) + sp[k] * c) / 255);
  }
}

void CrossFade(uint8_t* r, const uint8_t* o, const uint8_t* s, int n, int t) {
  for (int i = Kernels().crossFade(r, o, s, n, t); i < n; ++i) MixInto(r + 4 * i, o + 4 * i, s + 4 * i, t);
}

void RuleWipe(uint8_t* r, const uint8_t* o, const uint8_t* s, int n, int t) {
  for (int i = Kernels().ruleWipe(r, o, s, n, t); i < n; ++i) {
    MixInto(r + 4 * i, o + 4 * i, s + 4 * i, RuleWeight(s[4 * i + 3], t));
  }
}

void BlendGlyph(uint8_t* d, const uint8_t* coverage, int n, uint32_t bgr0) {
  const uint8_t colour[3] = {static_cast<uint8_t>(bgr0), static_cast<uint8_t>(bgr0 >> 8),
                             static_cast<uint8_t>(bgr0 >> 16)};
  for (int i = Kernels().blendGlyph(d, coverage, n, bgr0); i < n; ++i) {
    const int v = coverage[i];
    // The test is needed because v 0 would give -1 & 0xFF = 255, full colour. Level 1 gives 3 and
    // level 64 gives 255.
    if (v != 0) MixColour(d + 4 * i, colour, (4 * v - 1) & 0xFF);
  }
}

}  // namespace rows
