// The largest file the game opens as sound. Music and voices are Ogg Vorbis
// streams of minutes, effects short WAVE files: a bigger file is damaged or
// not a sound, and scanning or reading it whole would stall the game (the
// decoder looks through a file's every byte for its pages). Such a file is
// handled as one that holds no sound.
#pragma once
#include <cstdint>
#include <cstdio>

constexpr int64_t kMaxSoundFileBytes = 64 << 20;

// True when the open file is no longer than kMaxSoundFileBytes; the file is
// back at its start afterwards.
inline bool SoundFileFits(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  std::rewind(file);
  return size >= 0 && size <= kMaxSoundFileBytes;
}
