// Every blend of the blits against the formula written out plainly, over all
// (destination, source, alpha) byte triples, in each instruction set the
// processor has (and the plain scalar loops). The rows are 259 pixels wide so
// that both the vector loop and the scalar row end are checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/pixels/BlendRows.h"
#include "graphics/pixels/G_Image.h"

namespace {

constexpr int kWidth = 259;  // 256 source values, then 3 more for the row end
constexpr int kAlphaMarker = 0x5C;

// Channel c of a pixel: distinct per channel, so a mixed-up lane shows. Pass
// k gives the three channels the destination bytes 3k, 3k + 1 and 3k + 2, so
// 86 passes meet every destination byte in some channel, each with every
// source byte.
constexpr int kPasses = 86;
int SourceByte(int c, int x) { return (x & 0xFF) ^ (c * 0x33); }
int DestByte(int c, int k) { return (3 * k + c) & 0xFF; }

// Source: column x gives the source bytes, line y is the alpha.
void MakeSource(G_Image* src, int mode) {
  ASSERT_EQ(src->Create(kWidth, 256), 1);
  for (int y = 0; y < 256; ++y) {
    uint8_t* p = src->Row(y);
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 3; ++c) p[4 * x + c] = static_cast<uint8_t>(SourceByte(c, x));
      p[4 * x + 3] = static_cast<uint8_t>(y);
    }
  }
  if (mode != kAlphaNotAnalysed) src->AnalyzeAlpha(mode);
}

void FillDest(G_Image* dst, int k) {
  const size_t pixels = static_cast<size_t>(dst->Width()) * dst->Height();
  for (size_t i = 0; i < pixels; ++i) {
    for (int c = 0; c < 3; ++c) dst->Bits()[4 * i + c] = static_cast<uint8_t>(DestByte(c, k));
    dst->Bits()[4 * i + 3] = kAlphaMarker;
  }
}

const char* LevelName(rows::VectorLevel level) {
  switch (level) {
    case rows::VectorLevel::kScalar:
      return "scalar";
    case rows::VectorLevel::kSse2:
      return "SSE2";
    case rows::VectorLevel::kAvx2:
      return "AVX2";
  }
  return "?";
}

// Every level from the scalar loops up to the best the processor has.
std::vector<rows::VectorLevel> Levels() {
  std::vector<rows::VectorLevel> levels;
  for (int level = 0; level <= static_cast<int>(rows::BestVectorLevel()); ++level) {
    levels.push_back(static_cast<rows::VectorLevel>(level));
  }
  return levels;
}

// Counts the bytes of got that differ from want and describes the first.
struct Mismatches {
  long count = 0;
  std::string first;
  void Compare(const G_Image& got, const std::vector<uint8_t>& want, int k) {
    if (std::memcmp(got.Bits(), want.data(), want.size()) == 0) return;
    for (int y = 0; y < 256; ++y) {
      const size_t row = static_cast<size_t>(got.Row(y) - got.Bits());
      for (int i = 0; i < 4 * kWidth; ++i) {
        const int c = i % 4, x = i / 4;
        if (got.Bits()[row + i] == want[row + i] || count++) continue;
        char text[160];
        std::snprintf(text, sizeof text, "pass %d, x %d, line %d, byte %d: got %d want %d", k, x, y, c,
                      got.Bits()[row + i], want[row + i]);
        first = text;
      }
    }
  }
};

// Runs op at every level for every pass k and compares every written byte
// with colour(d, s, a) and alpha(destination alpha, a). With a separate
// result image (the transition mixes) the old picture holds the destination
// bytes and the result starts as 0x11 with the marker alpha.
template <class Op, class Colour, class Alpha>
void Sweep(const std::string& name, int mode, bool separateResult, Op op, Colour colour, Alpha alpha) {
  G_Image src, dst, result;
  MakeSource(&src, mode);
  ASSERT_EQ(dst.Create(kWidth, 256), 1);
  ASSERT_EQ(result.Create(kWidth, 256), 1);
  G_Image& written = separateResult ? result : dst;
  const std::vector<rows::VectorLevel> levels = Levels();
  std::vector<Mismatches> mismatches(levels.size());
  std::vector<uint8_t> want(static_cast<size_t>(kWidth) * 256 * 4);
  for (int k = 0; k < kPasses; ++k) {
    for (int y = 0; y < 256; ++y) {
      uint8_t* p = want.data() + (written.Row(y) - written.Bits());
      for (int x = 0; x < kWidth; ++x) {
        for (int c = 0; c < 3; ++c) p[4 * x + c] = static_cast<uint8_t>(colour(DestByte(c, k), SourceByte(c, x), y));
        p[4 * x + 3] = static_cast<uint8_t>(alpha(kAlphaMarker, y));
      }
    }
    for (size_t level = 0; level < levels.size(); ++level) {
      rows::SetVectorLevel(levels[level]);
      FillDest(&dst, k);
      if (separateResult) {
        result.Fill(0x11, 0x11, 0x11, 0, 0, 0, 0);
        result.SetAlpha(kAlphaMarker);
      }
      op(src, dst, result);
      mismatches[level].Compare(written, want, k);
    }
  }
  rows::SetVectorLevel(rows::BestVectorLevel());
  for (size_t level = 0; level < levels.size(); ++level) {
    EXPECT_EQ(mismatches[level].count, 0)
        << name << " (" << LevelName(levels[level]) << "): first " << mismatches[level].first;
  }
}

int Keep(int destAlpha, int) { return destAlpha; }

TEST(BlitBlendTest, DrawByTheAlphaMode) {
  auto draw = [](G_Image& s, G_Image& d, G_Image&) { ASSERT_EQ(s.Draw(&d, 0, 0, 0, 0, 0, 0), 1); };
  for (int mode : {kAlphaNotAnalysed, kAlphaOpaque}) {
    Sweep(
        "Draw mode " + std::to_string(mode), mode, false, draw, [](int d, int s, int a) { return a ? s : d; },
        [](int d, int a) { return a ? 255 : d; });
  }
  Sweep(
      "Draw mode 2", kAlphaKeyed, false, draw, [](int d, int s, int a) { return a ? s : d; }, Keep);
  Sweep(
      "Draw mode 3", kAlphaBlended, false, draw,
      [](int d, int s, int a) { return a ? (d * (256 - a) + s * a) >> 8 : d; }, Keep);
  Sweep(
      "Draw mode 4", kAlphaEmpty, false, draw, [](int d, int, int) { return d; }, Keep);
}

TEST(BlitBlendTest, DrawClippedKeepsTheDestinationAlpha) {
  auto draw = [](G_Image& s, G_Image& d, G_Image&) {
    ASSERT_EQ(s.DrawClipped(&d, 0, 0, 0, 0, 0, 0, 0, 0, kWidth, 256), 1);
  };
  Sweep(
      "DrawClipped mode 1", kAlphaOpaque, false, draw, [](int d, int s, int a) { return a ? s : d; }, Keep);
  Sweep(
      "DrawClipped mode 3", kAlphaBlended, false, draw,
      [](int d, int s, int a) { return (d * (256 - a) + s * a) >> 8; }, Keep);
}

TEST(BlitBlendTest, DrawAlphaWithAGlobalAlpha) {
  for (int A : {1, 2, 127, 128, 200, 255, 256}) {
    Sweep(
        "DrawAlpha " + std::to_string(A), kAlphaBlended, false,
        [A](G_Image& s, G_Image& d, G_Image&) { ASSERT_EQ(s.DrawAlpha(&d, A, 0, 0, 0, 0, 0, 0), 1); },
        [A](int d, int s, int a) { return a == 0 ? d : (A == 256 ? s : (d * (256 - A) + s * A) / 256); }, Keep);
  }
}

TEST(BlitBlendTest, DrawAlphaModeByTheMode) {
  for (int A : {1, 77, 128, 254, 255}) {
    auto draw = [A](G_Image& s, G_Image& d, G_Image&) { ASSERT_EQ(s.DrawAlphaMode(&d, A, 0, 0, 0, 0, 0, 0), 1); };
    Sweep(
        "DrawAlphaMode mode 2 A=" + std::to_string(A), kAlphaKeyed, false, draw,
        [A](int d, int s, int a) { return a ? (d * (256 - A) + s * A) >> 8 : d; }, Keep);
    Sweep(
        "DrawAlphaMode mode 3 A=" + std::to_string(A), kAlphaBlended, false, draw,
        [A](int d, int s, int a) {
          const int c = a * A / 255;
          return a ? (d * (255 - c) + s * c) / 255 : d;
        },
        Keep);
  }
}

TEST(BlitBlendTest, CrossFadeMixesIntoTheResult) {
  for (int t : {0, 1, 128, 254, 255}) {
    Sweep(
        "CrossFade t=" + std::to_string(t), kAlphaBlended, true,
        [t](G_Image& n, G_Image& o, G_Image& r) { ASSERT_EQ(n.CrossFade(&o, &r, t, 0, 0, 0, 0, 0, 0), 1); },
        [t](int o, int n, int) { return (o * (256 - t) + n * t) >> 8; }, Keep);
  }
}

TEST(BlitBlendTest, RuleWipeWeighsByTheRule) {
  for (int t : {0, 1, 100, 200, 224, 255}) {
    Sweep(
        "RuleWipe t=" + std::to_string(t), kAlphaBlended, true,
        [t](G_Image& n, G_Image& o, G_Image& r) { ASSERT_EQ(n.RuleWipe(&o, &r, t, 0, 0, 0, 0, 0, 0), 1); },
        [t](int o, int n, int a) {
          int w = 0;
          if (a < t) {
            w = 255;
          } else if (a < t + 32) {
            w = 256 - 8 * (a - t);
            if (w > 255) w = 255;
          }
          return (o * (256 - w) + n * w) >> 8;
        },
        Keep);
  }
}

// Coverage v (the column) over destination d and colour byte (the line):
// all 256 levels, also those above 64, whose alpha wraps in 8 bits.
TEST(BlitBlendTest, BlendGlyphOverEveryLevel) {
  uint8_t coverage[kWidth];
  for (int x = 0; x < kWidth; ++x) coverage[x] = static_cast<uint8_t>(x);
  G_Image dst;
  ASSERT_EQ(dst.Create(kWidth, 256), 1);
  const std::vector<rows::VectorLevel> levels = Levels();
  std::vector<Mismatches> mismatches(levels.size());
  std::vector<uint8_t> want(static_cast<size_t>(kWidth) * 256 * 4);
  for (int k = 0; k < kPasses; ++k) {
    for (int y = 0; y < 256; ++y) {
      uint8_t* p = want.data() + (dst.Row(y) - dst.Bits());
      for (int x = 0; x < kWidth; ++x) {
        const int v = coverage[x], alpha = (4 * v - 1) & 0xFF;
        for (int c = 0; c < 3; ++c) {
          const int d = DestByte(c, k), colour = SourceByte(c, y);
          p[4 * x + c] = static_cast<uint8_t>(v == 0 ? d : (d * (256 - alpha) + colour * alpha) >> 8);
        }
        p[4 * x + 3] = kAlphaMarker;
      }
    }
    for (size_t level = 0; level < levels.size(); ++level) {
      rows::SetVectorLevel(levels[level]);
      FillDest(&dst, k);
      for (int y = 0; y < 256; ++y) {
        ASSERT_EQ(
            dst.BlendGlyph(coverage, 0, y, kWidth, 1, kWidth, SourceByte(2, y), SourceByte(1, y), SourceByte(0, y)), 1);
      }
      mismatches[level].Compare(dst, want, k);
    }
  }
  rows::SetVectorLevel(rows::BestVectorLevel());
  for (size_t level = 0; level < levels.size(); ++level) {
    EXPECT_EQ(mismatches[level].count, 0) << LevelName(levels[level]) << ": first " << mismatches[level].first;
  }
}

}  // namespace
