// .voi files: a 32-byte header whose byte 30 is a signed count n of further
// bytes, then an Ogg Vorbis stream at 32 + n. Whole-file decoding into a
// RIFF WAVE image in memory.
#pragma once
#include <cstdint>
#include <cstdio>

constexpr int kVoiHeaderBytes = 32;
constexpr int kWaveImageHeaderBytes = 46;
// The largest PCM image decoded whole (voices and effects are seconds long).
constexpr int64_t kMaxWaveImagePcmBytes = 256 << 20;

// Decodes the whole .voi at path (CP932, full) into a WAVE image (46-byte
// header, then PCM of bytesPerSample 1 (unsigned) or 2 (signed little-endian)
// bytes). Returns the image size and the image in *image (free it with
// FreeVoiWave), or -1 with a message on the standard error stream and
// nothing left allocated or open.
int DecodeVoiToWave(const char* path, int bytesPerSample, uint8_t** image);
void FreeVoiWave(uint8_t** image);
