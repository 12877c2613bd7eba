// The picture generator and the whole-file descrambler of .tic and .tig.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "graphics/pictures/PictureScramble.h"
#include "picture_writer.h"

namespace {

TEST(PictureScrambleTest, TheGeneratorFromSeedZeroGivesTheKnownKeyBytes) {
  TimSeed(0);
  const int expected[] = {0x26, 0x27, 0xF6, 0x85, 0x97, 0x15};
  for (int key : expected) EXPECT_EQ(TimRand() & 0xFF, key);
  TimSeed(0);
  EXPECT_EQ(TimRand(), 38);  // bits 16-30 of 2531011
}

// The descrambler subtracts key byte i (step i + 1 from the built-in seed)
// from byte i, for any length: within the kept key bytes, across their
// growth, and past their limit of 16 MiB.
TEST(PictureScrambleTest, DescrambleSubtractsTheKeyStreamAtAnyLength) {
  const size_t longest = (size_t{16} << 20) + 37;
  std::vector<uint8_t> key(longest);
  TimSeed(kPictureSeed);
  for (uint8_t& k : key) k = static_cast<uint8_t>(TimRand() & 0xFF);
  for (const size_t length : {size_t{0}, size_t{1}, size_t{15}, size_t{17}, size_t{100003}, size_t{3}, longest}) {
    std::vector<uint8_t> buffer(length, 0);
    DescrambleBuffer(buffer.data(), buffer.size());
    size_t wrong = 0;
    for (size_t i = 0; i < length; ++i) wrong += buffer[i] != static_cast<uint8_t>(-key[i]);
    EXPECT_EQ(wrong, 0u) << length;
  }
}

TEST(PictureScrambleTest, TheWriterAndTheReaderAreInverse) {
  std::vector<uint8_t> plain(70001);
  std::mt19937 random(3);
  for (uint8_t& b : plain) b = static_cast<uint8_t>(random());
  std::vector<uint8_t> stored = tools::ScrambleWhole(plain);
  EXPECT_NE(stored, plain);
  DescrambleBuffer(stored.data(), stored.size());
  EXPECT_EQ(stored, plain);
}

}  // namespace
