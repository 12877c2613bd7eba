/*
 * Pins down the edge cases of the small shell helpers: Shift-JIS lead bytes and copying, the
 * random generator, range checks and the backward character search. The generator keeps one global
 * seed, so the tests that draw numbers set it first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "shell/Helpers.h"

TEST(Helpers, SjisLeadBytes) {
  // Lead bytes are 0x81 to 0x9F and 0xE0 to 0xFE; the two lists probe both sides of each edge.
  for (int b : {0x80, 0xA0, 0xDF, 0xFF, 0x41, 0x5C}) EXPECT_EQ(IsSjisLeadByte(b), 0) << b;
  for (int b : {0x81, 0x9F, 0xE0, 0xFE, 0x83}) EXPECT_EQ(IsSjisLeadByte(b), 1) << b;
  EXPECT_EQ(IsSjisLeadByte(0x181), 1) << "only the low 8 bits count";
}

TEST(Helpers, RandFollowsTheGeneratorFromSeedZero) {
  SetRandSeed(0);
  // One step from seed 0 gives 2531011, and its bits from 16 up are 38.
  EXPECT_EQ(Rand(), 38);
  EXPECT_EQ(GetRandSeed(), 2531011u);
  SetRandSeed(0xFFFFFFFFu);  // wraps in 32 bits
  const uint32_t expected = 0xFFFFFFFFu * 214013u + 2531011u;
  Rand();
  EXPECT_EQ(GetRandSeed(), expected);
}

TEST(Helpers, RandRangeAdvancesOnlyForPositiveN) {
  SetRandSeed(7);
  EXPECT_EQ(RandRange(1), 0);
  EXPECT_NE(GetRandSeed(), 7u);
  const uint32_t seed = GetRandSeed();
  EXPECT_EQ(RandRange(0), 0);
  EXPECT_EQ(RandRange(-3), 0);
  EXPECT_EQ(GetRandSeed(), seed);
  SetRandSeed(0);
  EXPECT_EQ(RandRange(10), 38 % 10);
}

TEST(Helpers, InRangeIsHalfOpenWhicheverBoundComesFirst) {
  struct Case { int v, a, b, expected; };
  for (const Case& c : {Case{5, 5, 10, 1}, Case{10, 5, 10, 0}, Case{7, 10, 5, 1}, Case{5, 5, 5, 0},
                        Case{10, 10, 5, 0}, Case{4, 5, 10, 0}, Case{5, 10, 5, 1}}) {
    EXPECT_EQ(InRange(c.v, c.a, c.b), c.expected) << c.v << " " << c.a << " " << c.b;
  }
}

TEST(Helpers, FindLastCharSkipsIndexZero) {
  const char* path = "a\\b\\c";
  EXPECT_EQ(FindLastChar(path, '\\'), path + 3);
  EXPECT_EQ(FindLastChar("\\abc", '\\'), nullptr);
  EXPECT_EQ(FindLastChar("", '\\'), nullptr);
  EXPECT_EQ(FindLastChar("x", 'x'), nullptr);
}

TEST(Helpers, SjisCopyCutsOnWholeCharacters) {
  char out[5];
  // The literal is split because \x5C followed directly by c would be read as one longer hex
  // escape.
  SjisCopy(out, sizeof out, "ab\x83\x5C" "c");  // "abソc": 5 bytes do not fit in 4
  EXPECT_STREQ(out, "ab\x83\x5C");
  SjisCopy(out, sizeof out, "abc\x83\x5C");  // the two-byte character would be split
  EXPECT_STREQ(out, "abc");
  SjisCopy(out, sizeof out, "ab");
  EXPECT_STREQ(out, "ab");
}
