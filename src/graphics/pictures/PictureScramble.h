// The scrambling of the picture files. .tic and .tig files are whole
// pictures with key byte i added to byte i, the key bytes coming from the
// generator seeded with kPictureSeed; .TIM files use a per-file seed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The built-in seed of every .tic and .tig file: the writers of the game's
// data (tools/) use this same constant.
inline constexpr uint32_t kPictureSeed = 0x3A8F05C4u;

// The picture generator: state := state x 214013 + 2531011; a step returns
// bits 16-30 of the new state. Picture code uses the low 8 bits (the key
// byte). Separate from the game's own random numbers.
void TimSeed(uint32_t seed);
int TimRand();

// byte i -= key byte i of kPictureSeed (step i + 1), in place.
void DescrambleBuffer(uint8_t* buffer, size_t length);
// dst[i] := src[i] - key[i] for n bytes (dst may be src).
void SubtractKeyBytes(uint8_t* dst, const uint8_t* src, const uint8_t* key, size_t n);
// The whole file at path (a full game path), descrambled; false when it
// cannot be read.
bool ReadScrambledPicture(const char* path, std::vector<uint8_t>* out);
