// The vector forms of the row loops, written once over an instruction set
// V (BlendRowsSse2.cpp, BlendRowsAvx2.cpp). Each returns how many pixels it
// did, a multiple of V::kPixels; the scalar form does the rest of the row.
//
// They work on 16-bit lanes without shuffles: the even bytes of a pixel
// (blue, red) are masked in place, the odd bytes (green, alpha) shifted
// down, and the halves merged back with a mask. A weight held in the low
// half of a pixel's 32-bit lane is the odd-byte weight (green w, alpha 0);
// in both halves, the even-byte weight. An alpha weight of 0 keeps the
// destination's alpha.
//
// Included by one file per instruction set, inside an unnamed namespace,
// so that each gets its own copy compiled for its own processor.
#pragma once
#include <cstdint>

#include "graphics/pixels/BlendRowsTable.h"

template <class V>
struct VectorRows {
  using R = typename V::Reg;

  static R AlphaBytes() { return V::Set32(static_cast<int>(0xFF000000u)); }
  static R LowBytes() { return V::Set16(0x00FF); }
  static R HighBytes() { return V::Set16(static_cast<short>(0xFF00)); }
  static R EvenWeights(R odd) { return V::Or(odd, V::Sll32(odd, 16)); }
  static R PixelAlpha(R px) { return V::Srl32(px, 24); }
  static R Select(R mask, R ifSet, R ifClear) { return V::Or(V::And(mask, ifSet), V::AndNot(mask, ifClear)); }
  // All ones in the pixels whose alpha byte is 0.
  static R Hidden(R s) { return V::CmpEq32(V::And(s, AlphaBytes()), V::Zero()); }

  // Per byte (d (256 - w) + s w) >> 8; the sum never exceeds 255 x 256.
  static R Mix(R d, R s, R wEven, R wOdd) {
    const R k256 = V::Set16(256);
    const R even = V::Srl16(
        V::Add16(V::Mul16(V::And(d, LowBytes()), V::Sub16(k256, wEven)), V::Mul16(V::And(s, LowBytes()), wEven)), 8);
    const R odd =
        V::And(V::Add16(V::Mul16(V::Srl16(d, 8), V::Sub16(k256, wOdd)), V::Mul16(V::Srl16(s, 8), wOdd)), HighBytes());
    return V::Or(even, odd);
  }

  // x / 255, truncated, exact for every 16-bit x (0x8081 / 2^23); and the
  // same moved to the high byte of the lane.
  static R Div255High(R x) { return V::MulHiU16(x, V::Set16(static_cast<short>(0x8081))); }
  static R Div255(R x) { return V::Srl16(Div255High(x), 7); }
  static R Div255ToHighByte(R x) { return V::And(V::Sll16(Div255High(x), 1), HighBytes()); }

  static int CopyKeyedSetAlpha(uint8_t* d, const uint8_t* s, int n) {
    int i = 0;
    for (; i + V::kPixels <= n; i += V::kPixels) {
      const R sv = V::Load(s + 4 * i);
      V::Store(d + 4 * i, Select(Hidden(sv), V::Load(d + 4 * i), V::Or(sv, AlphaBytes())));
    }
    return i;
  }

  static int CopyKeyed(uint8_t* d, const uint8_t* s, int n) {
    int i = 0;
    for (; i + V::kPixels <= n; i += V::kPixels) {
      const R sv = V::Load(s + 4 * i);
      const R dv = V::Load(d + 4 * i);
      V::Store(d + 4 * i, Select(Hidden(sv), dv, Select(AlphaBytes(), dv, sv)));
    }
    return i;
  }

  static int BlendByPixelAlpha(uint8_t* d, const uint8_t* s, int n) {
    int i = 0;
    for (; i + V::kPixels <= n; i += V::kPixels) {
      const R sv = V::Load(s + 4 * i);
      const R a = PixelAlpha(sv);
      V::Store(d + 4 * i, Mix(V::Load(d + 4 * i), sv, EvenWeights(a), a));
    }
    return i;
  }

  static int BlendKeyed(uint8_t* d, const uint8_t* s, int n, int A) {
    const R wOdd = V::Set32(A), wEven = V::Set32(A | A << 16);
    int i = 0;
    for (; i + V::kPixels <= n; i += V::kPixels) {
      const R sv = V::Load(s + 4 * i);
      const R hidden = Hidden(sv);
      const int hiddenBits = V::MoveMask(hidden);
      if (hiddenBits == V::kAllBits) continue;  // sprites have long runs of alpha 0
      const R dv = V::Load(d + 4 * i);
      const R mixed = Mix(dv, sv, wEven, wOdd);
      V::Store(d + 4 * i, hiddenBits ? Select(hidden, dv, mixed) : mixed);
    }
    return i;
  }

  static int BlendByScaledAlpha(uint8_t* d, const uint8_t* s, int n, int A) {
    const R a16 = V::Set16(static_cast<short>(A));
    const R k255 = V::Set16(255);
    int i = 0;
    for (; i + V::kPixels <= n; i += V::kPixels) {
      const R sv = V::Load(s + 4 * i);
      const R dv = V::Load(d + 4 * i);
      // C is 0 for the alpha bytes, which keeps d's alpha: d 255 / 255.
      const R cOdd = Div255(V::Mul16(PixelAlpha(sv), a16));
      const R cEven = EvenWeights(cOdd);
      const R even = Div255(
          V::Add16(V::Mul16(V::And(dv, LowBytes()), V::Sub16(k255, cEven)), V::Mul16(V::And(sv, LowBytes()), cEven)));
      const R odd =
          Div255ToHighByte(V::Add16(V::Mul16(V::Srl16(dv, 8), V::Sub16(k255, cOdd)), V::Mul16(V::Srl16(sv, 8), cOdd)));
      V::Store(d + 4 * i, V::Or(even, odd));
    }
    return i;
  }

  static int CrossFade(uint8_t* r, const uint8_t* o, const uint8_t* s, int n, int t) {
    const R wOdd = V::Set32(t), wEven = V::Set32(t | t << 16);
    int i = 0;
    for (; i + V::kPixels <= n; i += V::kPixels) {
      const R mixed = Mix(V::Load(o + 4 * i), V::Load(s + 4 * i), wEven, wOdd);
      V::Store(r + 4 * i, Select(AlphaBytes(), V::Load(r + 4 * i), mixed));
    }
    return i;
  }

  static int RuleWipe(uint8_t* r, const uint8_t* o, const uint8_t* s, int n, int t) {
    const R base = V::Set16(static_cast<short>(256 + 8 * t));
    const R k255 = V::Set16(255);
    const R lowHalves = V::Set32(0xFFFF);
    int i = 0;
    for (; i + V::kPixels <= n; i += V::kPixels) {
      const R sv = V::Load(s + 4 * i);
      // W = clamp(256 + 8t - 8a, 0, 255), which is the three cases of the rule.
      const R w = V::And(V::Min16(V::Max16(V::Sub16(base, V::Sll32(PixelAlpha(sv), 3)), V::Zero()), k255), lowHalves);
      const R mixed = Mix(V::Load(o + 4 * i), sv, EvenWeights(w), w);
      V::Store(r + 4 * i, Select(AlphaBytes(), V::Load(r + 4 * i), mixed));
    }
    return i;
  }

  static int BlendGlyph(uint8_t* d, const uint8_t* coverage, int n, uint32_t bgr0) {
    const R one = V::Set32(1);
    const R k255 = V::Set32(255);
    const R c = V::Set32(static_cast<int>(bgr0 & 0xFFFFFFu));
    int i = 0;
    for (; i + V::kPixels <= n; i += V::kPixels) {
      if (V::LevelsAreZero(coverage + i)) continue;  // most of a glyph cell is empty
      const R v = V::Levels(coverage + i);           // a level per 32-bit lane
      // (4v - 1) in 8 bits, and no weight where v is 0.
      const R w = V::AndNot(V::CmpEq32(v, V::Zero()), V::And(V::Sub32(V::Sll32(v, 2), one), k255));
      V::Store(d + 4 * i, Mix(V::Load(d + 4 * i), c, EvenWeights(w), w));
    }
    return i;
  }

  static RowKernels Table() {
    return {CopyKeyedSetAlpha,  CopyKeyed, BlendByPixelAlpha, BlendKeyed,
            BlendByScaledAlpha, CrossFade, RuleWipe,          BlendGlyph};
  }
};
