// Small helpers every subsystem shares.
#pragma once
#include <cstddef>
#include <cstdint>

int FileExists(const char* path);
int IsSjisLeadByte(int byte);

// The game's own generator (constants 214013, 2531011).
extern uint32_t g_randSeed;
int Rand();
int RandRange(int n);
void SeedRandFromTime();
uint32_t GetRandSeed();
void SetRandSeed(uint32_t seed);

int InRange(int v, int a, int b);
// The last occurrence of c in s, not looking at index 0; null when none.
char* FindLastChar(char* s, int c);
const char* FindLastChar(const char* s, int c);

// The length of the longest prefix of text (of length len) that fits in
// capacity - 1 bytes without splitting a two-byte Shift-JIS character.
size_t SjisFitLength(const char* text, size_t len, size_t capacity);
// Copies src into dst of the given capacity, cut on a whole character, NUL-terminated.
void SjisCopy(char* dst, size_t capacity, const char* src);
