// The full-page blits and blends (800 x 600) beside memcpy of one page and
// beside pixman's nearest operation on the same pixels. bench/README.md
// has the figures and what each pixman counterpart is.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "graphics/pixels/BlendRows.h"
#include "graphics/pixels/G_Image.h"

#if MIREFALL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

// Page, mask and composite sizes all come from these two constants, so the byte rates of the
// benchmarks can be compared directly. A page is 800 * 600 * 4 = 1,920,000 bytes.
constexpr int kW = 800, kH = 600;
constexpr size_t kPageBytes = size_t{kW} * kH * 4;

enum class AlphaKind { kOpaque, kKeyed, kBlended, kRule };

// A page of noise-free but varied colours with the given alpha pattern:
// keyed as a sprite (a disc of 255 on 0), blended as a disc with a soft
// 32-pixel edge, the rule as a diagonal gradient.
void MakePage(G_Image* page, AlphaKind kind, uint32_t seed) {
  page->Create(kW, kH);
  // A fixed seed gives the same pixels on every run, because the standard fixes the output
  // sequence of mt19937.
  std::mt19937 random(seed);
  for (int y = 0; y < kH; ++y) {
    uint8_t* p = page->Row(y);
    for (int x = 0; x < kW; ++x, p += 4) {
      // The cast keeps the sum modulo 256, so the colour ramps repeat across the page: x = 300
      // with a random 5 gives 305, stored as 49.
      p[0] = static_cast<uint8_t>(x + random() % 8);
      p[1] = static_cast<uint8_t>(y + random() % 8);
      p[2] = static_cast<uint8_t>((x ^ y) + random() % 8);
      const int dx = x - kW / 2, dy = y - kH / 2;
      // The distance from the page centre (400, 300), cut to a whole number; the two disc patterns
      // below compare against it.
      const int r = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
      switch (kind) {
        case AlphaKind::kOpaque:
          p[3] = 255;
          break;
        case AlphaKind::kKeyed:
          p[3] = r < 250 ? 255 : 0;
          break;
        case AlphaKind::kBlended:
          // The edge falls by 8 per pixel: r = 221 gives 247, r = 251 gives 7, and from 252 on it
          // is 0. The outer test has to stop at 252, as 255 - 8 * 32 is -1 and would wrap to 255
          // in a byte.
          p[3] = static_cast<uint8_t>(r < 220 ? 255 : (r < 252 ? 255 - 8 * (r - 220) : 0));
          break;
        case AlphaKind::kRule:
          // Multiplying before dividing keeps the gradient in whole numbers. The last pixel gives
          // (799 + 599) * 255 / 1400 = 254, so the rule runs from 0 to 254.
          p[3] = static_cast<uint8_t>((x + y) * 255 / (kW + kH));
          break;
      }
    }
  }
  // Comes after the loops, when the alpha bytes have their final values.
  page->AnalyzeAlpha(0);
}

// One set of pages serves all the benchmarks. Several of them write to target or result and none
// restores it, so the pixels a benchmark starts from depend on which ones ran before it.
struct Pages {
  G_Image opaque, keyed, blended, rule, target, result;
  std::vector<uint8_t> coverage;  // a page of glyph levels 0..64
  Pages() {
    MakePage(&opaque, AlphaKind::kOpaque, 1);
    MakePage(&keyed, AlphaKind::kKeyed, 2);
    MakePage(&blended, AlphaKind::kBlended, 3);
    MakePage(&rule, AlphaKind::kRule, 4);
    MakePage(&target, AlphaKind::kOpaque, 5);
    MakePage(&result, AlphaKind::kOpaque, 6);
    std::mt19937 random(7);
    coverage.resize(size_t{kW} * kH);
    for (uint8_t& v : coverage) v = static_cast<uint8_t>(random() % 65);
  }
};

// Built on the first call and kept until the program ends, so the pixel pointers handed to pixman
// stay valid.
Pages& P() {
  static Pages pages;
  return pages;
}

// Counts one page per iteration however many pages the operation reads, so a mix of two pages is
// rated by its output.
void Finish(benchmark::State& state) { state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPageBytes); }

// Our blits run at the instruction-set level of the argument: 1 SSE2, 2 AVX2.
bool UseLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  // The check must come before the level is set, or the blit could run instructions the processor
  // does not have. On false the caller has to return without entering its loop.
  if (level > static_cast<int>(rows::BestVectorLevel())) {
    state.SkipWithError("the processor lacks this instruction set");
    return false;
  }
  rows::SetVectorLevel(static_cast<rows::VectorLevel>(level));
  return true;
}

void BM_Memcpy(benchmark::State& state) {
  for (auto _ : state) {
    std::memcpy(P().target.Bits(), P().opaque.Bits(), kPageBytes);
    // Makes the compiler treat the copied bytes as used, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_Memcpy);

void BM_Copy(benchmark::State& state) {
  for (auto _ : state) P().opaque.Copy(&P().target, 0, 0, 0, 0, 0, 0);
  Finish(state);
}
BENCHMARK(BM_Copy);

void BM_DrawKeyed(benchmark::State& state) {
  if (!UseLevel(state)) return;
  for (auto _ : state) P().keyed.Draw(&P().target, 0, 0, 0, 0, 0, 0);
  Finish(state);
}
BENCHMARK(BM_DrawKeyed)->Arg(1)->Arg(2);

void BM_DrawAlpha(benchmark::State& state) {
  if (!UseLevel(state)) return;
  // The 128 corresponds to the solid mask half (0x8080) on the pixman side.
  for (auto _ : state) P().opaque.DrawAlpha(&P().target, 128, 0, 0, 0, 0, 0, 0);
  Finish(state);
}
BENCHMARK(BM_DrawAlpha)->Arg(1)->Arg(2);

void BM_DrawAlphaModeBlended(benchmark::State& state) {
  if (!UseLevel(state)) return;
  for (auto _ : state) P().blended.DrawAlphaMode(&P().target, 200, 0, 0, 0, 0, 0, 0);
  Finish(state);
}
BENCHMARK(BM_DrawAlphaModeBlended)->Arg(1)->Arg(2);

void BM_CrossFade(benchmark::State& state) {
  if (!UseLevel(state)) return;
  for (auto _ : state) P().opaque.CrossFade(&P().target, &P().result, 100, 0, 0, 0, 0, 0, 0);
  Finish(state);
}
BENCHMARK(BM_CrossFade)->Arg(1)->Arg(2);

void BM_RuleWipe(benchmark::State& state) {
  if (!UseLevel(state)) return;
  for (auto _ : state) P().rule.RuleWipe(&P().target, &P().result, 100, 0, 0, 0, 0, 0, 0);
  Finish(state);
}
BENCHMARK(BM_RuleWipe)->Arg(1)->Arg(2);

void BM_BlendGlyph(benchmark::State& state) {
  if (!UseLevel(state)) return;
  // The whole page is drawn as a single 800 x 600 glyph with a row pitch of 800 levels. The colour
  // 255, 240, 200 is the one in pixman's ink.
  for (auto _ : state) P().target.BlendGlyph(P().coverage.data(), 0, 0, kW, kH, kW, 255, 240, 200);
  Finish(state);
}
BENCHMARK(BM_BlendGlyph)->Arg(1)->Arg(2);

#if MIREFALL_HAVE_PIXMAN

// The pixman image points at the page's own pixels without copying them, so the page must outlive
// it. The format decides whether byte 3 counts: x8r8g8b8 ignores it and a8r8g8b8 uses it as alpha.
pixman_image_t* Wrap(const G_Image& image, pixman_format_code_t format) {
  return pixman_image_create_bits(format, kW, kH, reinterpret_cast<uint32_t*>(image.Bits()), image.Stride());
}

// Used as a mask, where only alpha matters, so the colour stays black. Pixman's channels have 16
// bits: an 8-bit value times 257 keeps its ratio, as 200 * 257 / 65535 equals 200 / 255.
pixman_image_t* Solid(uint16_t alpha) {
  const pixman_color_t colour{0, 0, 0, alpha};
  return pixman_image_create_solid_fill(&colour);
}

struct PixmanPages {
  pixman_image_t *opaque, *keyed, *blended, *target, *result, *coverage, *ruleMask;
  pixman_image_t *half, *alpha200, *weight100, *ink;
  std::vector<uint8_t> ruleBytes;
  PixmanPages() {
    opaque = Wrap(P().opaque, PIXMAN_x8r8g8b8);
    keyed = Wrap(P().keyed, PIXMAN_a8r8g8b8);
    blended = Wrap(P().blended, PIXMAN_a8r8g8b8);
    target = Wrap(P().target, PIXMAN_a8r8g8b8);
    result = Wrap(P().result, PIXMAN_a8r8g8b8);
    // Pixman reads the glyph levels as alpha out of 255, so the top level of 64 covers about a
    // quarter here.
    coverage = pixman_image_create_bits(PIXMAN_a8, kW, kH, reinterpret_cast<uint32_t*>(P().coverage.data()), kW);
    // The rule's weights as an a8 mask (pixman has no per-pixel weight rule).
    ruleBytes.resize(size_t{kW} * kH);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) ruleBytes[size_t{kW} * y + x] = P().rule.Row(y)[4 * x + 3];
    }
    // The image keeps a raw pointer into ruleBytes, so the vector must not be resized after this.
    // Pixman needs a stride that is a multiple of 4, which 800 is.
    ruleMask = pixman_image_create_bits(PIXMAN_a8, kW, kH, reinterpret_cast<uint32_t*>(ruleBytes.data()), kW);
    half = Solid(0x8080);
    alpha200 = Solid(200 * 257);
    weight100 = Solid(100 * 257);
    const pixman_color_t white{0xFFFF, 0xF0F0, 0xC8C8, 0xFFFF};
    ink = pixman_image_create_solid_fill(&white);
  }
};

PixmanPages& X() {
  static PixmanPages pages;
  return pages;
}

void BM_PixmanSrc(benchmark::State& state) {
  for (auto _ : state)
    pixman_image_composite32(PIXMAN_OP_SRC, X().opaque, nullptr, X().target, 0, 0, 0, 0, 0, 0, kW, kH);
  Finish(state);
}
BENCHMARK(BM_PixmanSrc);

void BM_PixmanOverKeyed(benchmark::State& state) {
  for (auto _ : state)
    pixman_image_composite32(PIXMAN_OP_OVER, X().keyed, nullptr, X().target, 0, 0, 0, 0, 0, 0, kW, kH);
  Finish(state);
}
BENCHMARK(BM_PixmanOverKeyed);

void BM_PixmanOverSolidMask(benchmark::State& state) {
  for (auto _ : state)
    pixman_image_composite32(PIXMAN_OP_OVER, X().opaque, X().half, X().target, 0, 0, 0, 0, 0, 0, kW, kH);
  Finish(state);
}
BENCHMARK(BM_PixmanOverSolidMask);

void BM_PixmanOverBlendedSolidMask(benchmark::State& state) {
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, X().blended, X().alpha200, X().target, 0, 0, 0, 0, 0, 0, kW, kH);
  }
  Finish(state);
}
BENCHMARK(BM_PixmanOverBlendedSolidMask);

void BM_PixmanCrossFade(benchmark::State& state) {
  for (auto _ : state) {
    // The old page is copied first because OVER mixes into what result already holds; without the
    // copy, each iteration would blend onto the previous mix. At weight 100 a new value of 200
    // over an old 50 gives 200 * 100 / 255 + 50 * 155 / 255, about 109.
    pixman_image_composite32(PIXMAN_OP_SRC, X().target, nullptr, X().result, 0, 0, 0, 0, 0, 0, kW, kH);
    pixman_image_composite32(PIXMAN_OP_OVER, X().opaque, X().weight100, X().result, 0, 0, 0, 0, 0, 0, kW, kH);
  }
  Finish(state);
}
BENCHMARK(BM_PixmanCrossFade);

void BM_PixmanRuleWipe(benchmark::State& state) {
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, X().target, nullptr, X().result, 0, 0, 0, 0, 0, 0, kW, kH);
    // The weight now varies by pixel: where the mask is 0 the old page stays, and at 254 the new
    // one almost replaces it.
    pixman_image_composite32(PIXMAN_OP_OVER, X().opaque, X().ruleMask, X().result, 0, 0, 0, 0, 0, 0, kW, kH);
  }
  Finish(state);
}
BENCHMARK(BM_PixmanRuleWipe);

// The single-pass yardsticks of the two mixes: the new page through the
// weight straight onto the old one in place (2 pages read, 1 written, where
// the game reads 3 and writes 1 as it keeps the old page).
void BM_PixmanCrossFadeOnePass(benchmark::State& state) {
  for (auto _ : state) {
    // With no copy in between, target moves closer to opaque on each iteration; the work per pass
    // stays one full-page composite.
    pixman_image_composite32(PIXMAN_OP_OVER, X().opaque, X().weight100, X().target, 0, 0, 0, 0, 0, 0, kW, kH);
  }
  Finish(state);
}
BENCHMARK(BM_PixmanCrossFadeOnePass);

void BM_PixmanRuleWipeOnePass(benchmark::State& state) {
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, X().opaque, X().ruleMask, X().target, 0, 0, 0, 0, 0, 0, kW, kH);
  }
  Finish(state);
}
BENCHMARK(BM_PixmanRuleWipeOnePass);

void BM_PixmanGlyph(benchmark::State& state) {
  for (auto _ : state)
    pixman_image_composite32(PIXMAN_OP_OVER, X().ink, X().coverage, X().target, 0, 0, 0, 0, 0, 0, kW, kH);
  Finish(state);
}
BENCHMARK(BM_PixmanGlyph);

#endif

}  // namespace

BENCHMARK_MAIN();
