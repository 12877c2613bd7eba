// The row loops in SSE2 (every x86-64 processor).
#if defined(__x86_64__)
#include <emmintrin.h>

#include <cstring>

#include "graphics/pixels/BlendRowsTable.h"

namespace {

// The same set of operations over 128-bit registers. A step covers four pixels, so up to three are
// left to the scalar loop.
struct Sse2 {
  using Reg = __m128i;
  static constexpr int kPixels = 4;
  // Sixteen bytes give sixteen mask bits and the upper half of the int stays 0, so -1 would never
  // match here.
  static constexpr int kAllBits = 0xFFFF;
  static Reg Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(uint8_t* p, Reg v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static Reg Zero() { return _mm_setzero_si128(); }
  static Reg Set16(short v) { return _mm_set1_epi16(v); }
  static Reg Set32(int v) { return _mm_set1_epi32(v); }
  static Reg And(Reg a, Reg b) { return _mm_and_si128(a, b); }
  static Reg AndNot(Reg a, Reg b) { return _mm_andnot_si128(a, b); }
  static Reg Or(Reg a, Reg b) { return _mm_or_si128(a, b); }
  static Reg Add16(Reg a, Reg b) { return _mm_add_epi16(a, b); }
  static Reg Sub16(Reg a, Reg b) { return _mm_sub_epi16(a, b); }
  static Reg Sub32(Reg a, Reg b) { return _mm_sub_epi32(a, b); }
  // Keeps the low 16 bits of each product, while MulHiU16 keeps the high 16 of the unsigned
  // product, which the division by 255 is built on.
  static Reg Mul16(Reg a, Reg b) { return _mm_mullo_epi16(a, b); }
  static Reg MulHiU16(Reg a, Reg b) { return _mm_mulhi_epu16(a, b); }
  static Reg Min16(Reg a, Reg b) { return _mm_min_epi16(a, b); }
  static Reg Max16(Reg a, Reg b) { return _mm_max_epi16(a, b); }
  static Reg Srl16(Reg a, int n) { return _mm_srli_epi16(a, n); }
  static Reg Sll16(Reg a, int n) { return _mm_slli_epi16(a, n); }
  static Reg Srl32(Reg a, int n) { return _mm_srli_epi32(a, n); }
  static Reg Sll32(Reg a, int n) { return _mm_slli_epi32(a, n); }
  static Reg CmpEq32(Reg a, Reg b) { return _mm_cmpeq_epi32(a, b); }
  static int MoveMask(Reg a) { return _mm_movemask_epi8(a); }
  static bool LevelsAreZero(const uint8_t* levels) {
    uint32_t four;
    // The copy allows any alignment and takes exactly the four levels of this step.
    std::memcpy(&four, levels, 4);
    return four == 0;
  }
  static Reg Levels(const uint8_t* levels) {
    uint32_t four;
    std::memcpy(&four, levels, 4);
    const Reg zero = _mm_setzero_si128();
    // SSE2 has no direct widening from bytes to 32 bits, so zeros are interleaved twice: bytes 5,
    // 0, 64, 1 become 16-bit and then 32-bit lanes 5, 0, 64, 1.
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero), zero);
  }
};

#include "graphics/pixels/BlendRowsVector.h"

}  // namespace

RowKernels Sse2RowKernels() { return VectorRows<Sse2>::Table(); }

#endif
