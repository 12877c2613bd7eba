#include "graphics/pictures/PictureScramble.h"

#include <algorithm>

#include "platform/files.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t kMul = 214013u;
constexpr uint32_t kAdd = 2531011u;

uint32_t g_timState;

// The key bytes of kPictureSeed are the same for every file, so they are
// made once, 16 generator lanes at a time, and kept up to kCacheLimit bytes
// (far more than any picture of the game); longer files continue the
// generator past the cache block by block.
constexpr size_t kLanes = 16;
constexpr size_t kCacheLimit = size_t{16} << 20;

struct KeyLanes {
  uint32_t state[kLanes];  // lane l holds the state of step (position + l + 1)
  uint32_t mul, add;       // one lane step: kLanes generator steps

  KeyLanes() {
    uint32_t s = kPictureSeed;
    for (size_t l = 0; l < kLanes; ++l) {
      s = s * kMul + kAdd;
      state[l] = s;
    }
    mul = 1;
    add = 0;
    for (size_t l = 0; l < kLanes; ++l) {
      mul *= kMul;
      add = add * kMul + kAdd;
    }
  }
  // The next kLanes key bytes.
  void Next(uint8_t* out) {
    for (size_t l = 0; l < kLanes; ++l) {
      out[l] = static_cast<uint8_t>(state[l] >> 16);
      state[l] = state[l] * mul + add;
    }
  }
};

struct KeyCache {
  KeyLanes lanes;
  std::vector<uint8_t> bytes;

  // At least min(length, kCacheLimit) bytes, rounded up to whole lane steps.
  const std::vector<uint8_t>& Reach(size_t length) {
    const size_t want = std::min(length, kCacheLimit);
    if (bytes.size() < want) {
      const size_t target = std::min(kCacheLimit, std::max(want, 2 * bytes.size()));
      size_t have = bytes.size();
      bytes.resize((target + kLanes - 1) / kLanes * kLanes);
      for (; have < bytes.size(); have += kLanes) lanes.Next(bytes.data() + have);
    }
    return bytes;
  }
};

KeyCache& Cache() {
  static KeyCache cache;
  return cache;
}

}  // namespace

void TimSeed(uint32_t seed) { g_timState = seed; }

int TimRand() {
  g_timState = g_timState * kMul + kAdd;
  return static_cast<int>((g_timState >> 16) & 0x7FFF);
}

void SubtractKeyBytes(uint8_t* dst, const uint8_t* src, const uint8_t* key, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_sub_epi8(s, k));
  }
#endif
  for (; i < n; ++i) dst[i] = static_cast<uint8_t>(src[i] - key[i]);
}

void DescrambleBuffer(uint8_t* buffer, size_t length) {
  KeyCache& cache = Cache();
  const std::vector<uint8_t>& key = cache.Reach(length);
  const size_t cached = std::min(length, key.size());
  SubtractKeyBytes(buffer, buffer, key.data(), cached);
  if (cached == length) return;
  // Past the cache: a copy of the lanes goes on from the cache's end.
  KeyLanes lanes = cache.lanes;
  uint8_t block[kLanes];
  for (size_t at = key.size(); at < length; at += kLanes) {
    lanes.Next(block);
    SubtractKeyBytes(buffer + at, buffer + at, block, std::min(kLanes, length - at));
  }
}

bool ReadScrambledPicture(const char* path, std::vector<uint8_t>* out) {
  if (!plat::ReadWholeFile(path, out)) return false;
  DescrambleBuffer(out->data(), out->size());
  return true;
}
