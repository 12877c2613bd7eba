// The row loops in AVX2, eight pixels at a time; chosen at run time on
// processors that have it.
#if defined(__x86_64__)
#include <immintrin.h>

#include <cstring>

#include "graphics/pixels/BlendRowsTable.h"

#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

// The operations VectorRows needs, over 256-bit registers. It must offer the same names and
// meanings as Sse2, since one template is compiled against both.
struct Avx2 {
  using Reg = __m256i;
  static constexpr int kPixels = 8;
  // MoveMask yields one bit per byte; 32 set bits read as a signed int are -1.
  static constexpr int kAllBits = -1;
  // Unaligned access is required: a clipped row can start at any pixel.
  static Reg Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(uint8_t* p, Reg v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  static Reg Zero() { return _mm256_setzero_si256(); }
  static Reg Set16(short v) { return _mm256_set1_epi16(v); }
  static Reg Set32(int v) { return _mm256_set1_epi32(v); }
  static Reg And(Reg a, Reg b) { return _mm256_and_si256(a, b); }
  // Inverts the first operand, not the second: (~a) & b. Select depends on this order.
  static Reg AndNot(Reg a, Reg b) { return _mm256_andnot_si256(a, b); }
  static Reg Or(Reg a, Reg b) { return _mm256_or_si256(a, b); }
  static Reg Add16(Reg a, Reg b) { return _mm256_add_epi16(a, b); }
  static Reg Sub16(Reg a, Reg b) { return _mm256_sub_epi16(a, b); }
  static Reg Sub32(Reg a, Reg b) { return _mm256_sub_epi32(a, b); }
  static Reg Mul16(Reg a, Reg b) { return _mm256_mullo_epi16(a, b); }
  static Reg MulHiU16(Reg a, Reg b) { return _mm256_mulhi_epu16(a, b); }
  // Signed, as is Max16, so that RuleWipe can clamp a negative weight to 0.
  static Reg Min16(Reg a, Reg b) { return _mm256_min_epi16(a, b); }
  static Reg Max16(Reg a, Reg b) { return _mm256_max_epi16(a, b); }
  static Reg Srl16(Reg a, int n) { return _mm256_srli_epi16(a, n); }
  static Reg Sll16(Reg a, int n) { return _mm256_slli_epi16(a, n); }
  static Reg Srl32(Reg a, int n) { return _mm256_srli_epi32(a, n); }
  static Reg Sll32(Reg a, int n) { return _mm256_slli_epi32(a, n); }
  static Reg CmpEq32(Reg a, Reg b) { return _mm256_cmpeq_epi32(a, b); }
  static int MoveMask(Reg a) { return _mm256_movemask_epi8(a); }
  static bool LevelsAreZero(const uint8_t* levels) {
    uint64_t eight;
    std::memcpy(&eight, levels, 8);
    return eight == 0;
  }
  static Reg Levels(const uint8_t* levels) {
    // Reads just eight bytes, one per pixel of the step, so it stays inside the coverage row, and
    // widens each to its own 32-bit lane.
    return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(levels)));
  }
};

#include "graphics/pixels/BlendRowsVector.h"

}  // namespace

// Compiled for AVX2 like the loops themselves, so even this call belongs after the processor
// check.
RowKernels Avx2RowKernels() { return VectorRows<Avx2>::Table(); }

#pragma GCC pop_options

#endif
