/*
 * Answers small questions about files, Shift-JIS text and ranges, and produces random numbers.
 * Rand advances one global seed, so putting back a seed read with GetRandSeed repeats the same
 * sequence. SjisCopy cuts text through SjisFitLength, which steps by what IsSjisLeadByte says.
 */
#include "shell/Helpers.h"

#include <cstring>
#include <ctime>

#include "platform/files.h"

uint32_t g_randSeed;

int FileExists(const char* path) { return plat::FileExists(path) ? 1 : 0; }

int IsSjisLeadByte(int byte) {
  const int b = byte & 0xFF;
  return ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFE)) ? 1 : 0;
}

int Rand() {
  // The seed wraps modulo 2^32. From seed 0 it becomes 2531011, and 2531011 >> 16 gives 38 as the
  // first result.
  g_randSeed = g_randSeed * 214013u + 2531011u;
  return static_cast<int>((g_randSeed >> 16) & 0x7FFF);
}

int RandRange(int n) { return n > 0 ? Rand() % n : 0; }

void SeedRandFromTime() { g_randSeed = static_cast<uint32_t>(std::time(nullptr)); }
uint32_t GetRandSeed() { return g_randSeed; }
void SetRandSeed(uint32_t seed) { g_randSeed = seed; }

int InRange(int v, int a, int b) {
  // Reversed bounds are swapped and the larger one stays exclusive: (5, 10, 5) gives 1, (10, 10,
  // 5) gives 0.
  if (a > b) return (b <= v && v < a) ? 1 : 0;
  return (a <= v && v < b) ? 1 : 0;
}

const char* FindLastChar(const char* s, int c) {
  const size_t len = std::strlen(s);
  for (size_t i = len; i-- > 1;) {
    if (s[i] == static_cast<char>(c)) return s + i;
  }
  return nullptr;
}

char* FindLastChar(char* s, int c) {
  return const_cast<char*>(FindLastChar(static_cast<const char*>(s), c));
}

size_t SjisFitLength(const char* text, size_t len, size_t capacity) {
  if (capacity == 0) return 0;
  const size_t limit = capacity - 1;
  size_t i = 0;
  while (i < len) {
    const size_t step = (IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < len) ? 2 : 1;
    // With capacity 4 the limit is 3, so two double-byte characters yield 2, not 3.
    if (i + step > limit) break;
    i += step;
  }
  return i;
}

void SjisCopy(char* dst, size_t capacity, const char* src) {
  if (capacity == 0) return;
  const size_t n = SjisFitLength(src, std::strlen(src), capacity);
  std::memcpy(dst, src, n);
  dst[n] = '\0';
}
