// .TIM pictures: a 1024-byte header whose second half is scrambled, then
// 24-bit rows, bottom line first, scrambled with a 4096-byte key table.
#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/pictures/PictureDecoders.h"
#include "graphics/pictures/PictureScramble.h"
#include "graphics/pixels/G_Image.h"
#include "platform/files.h"
#include "shell/ErrorBox.h"

namespace {

int32_t ReadInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

enum class TimRead { kOk, kFailed, kAborted };

// Reads and decodes path into out, showing the reader's own boxes.
TimRead ReadTimFile(const char* path, G_Image* out) {
  std::vector<uint8_t> file;
  if (!plat::ReadWholeFile(path, &file)) {
    ShowError(path, "FILE LOAD ERROR");
    return TimRead::kFailed;
  }
  switch (DecodeTim(file.data(), file.size(), out)) {
    case TimStatus::kOk:
      return TimRead::kOk;
    case TimStatus::kBad:
      // A header that does not fit the data is reported like an unreadable file.
      ShowError(path, "FILE LOAD ERROR");
      return TimRead::kFailed;
    case TimStatus::kWrongVersion:
      break;
  }
  const int quitBefore = g_quitRequest;
  ConfirmAbort("ファイル[%s]は\nバージョンが違うかTIM形式ではありません。", path);
  // Yes ends the game at once: no further box for this load.
  return (g_quitRequest && !quitBefore) ? TimRead::kAborted : TimRead::kFailed;
}

}  // namespace

TimStatus DecodeTim(const uint8_t* file, size_t size, G_Image* out) {
  out->Release();
  if (size < tim::kHeaderSize) return TimStatus::kBad;
  uint8_t header[tim::kHeaderSize];
  std::memcpy(header, file, sizeof header);
  uint32_t seed = 0;
  for (int i = 3; i >= 0; --i) seed = seed << 8 | header[tim::kSeedOffsets[i]];
  TimSeed(seed);
  for (size_t m = tim::kHalf; m < tim::kHeaderSize; ++m)
    header[m] = static_cast<uint8_t>(header[m] - (TimRand() & 0xFF));
  if (std::memcmp(header + tim::kMagicOffset, tim::kMagic, sizeof tim::kMagic) != 0) return TimStatus::kWrongVersion;
  uint8_t key[tim::kKeyTableSize];
  for (uint8_t& k : key) k = static_cast<uint8_t>(TimRand() & 0xFF);

  const int32_t width = ReadInt32(header + tim::kWidthOffset);
  const int32_t height = ReadInt32(header + tim::kHeightOffset);
  const int32_t rowBytes = ReadInt32(header + tim::kRowBytesOffset);
  if (width <= 0 || height <= 0 || rowBytes != ((int64_t{width} * 3 + 3) & ~int64_t{3}) ||
      int64_t{height} * rowBytes > static_cast<int64_t>(size - tim::kHeaderSize)) {
    return TimStatus::kBad;
  }
  if (!out->Create(width, height)) return TimStatus::kBad;

  const uint8_t* pixels = file + tim::kHeaderSize;
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
  for (int32_t k = 0; k < height; ++k) {
    // Stored row k is the k-th row from the bottom, as in the image.
    const size_t offset = static_cast<size_t>(k) * static_cast<size_t>(rowBytes);
    for (size_t done = 0; done < row.size();) {
      const size_t keyAt = (offset + done) & (tim::kKeyTableSize - 1);
      const size_t n = std::min(row.size() - done, tim::kKeyTableSize - keyAt);
      SubtractKeyBytes(row.data() + done, pixels + offset + done, key + keyAt, n);
      done += n;
    }
    uint8_t* d = out->Bits() + static_cast<size_t>(k) * out->Stride();
    for (int32_t x = 0; x < width; ++x) {
      d[4 * x + 0] = row[3 * x + 0];
      d[4 * x + 1] = row[3 * x + 1];
      d[4 * x + 2] = row[3 * x + 2];
      d[4 * x + 3] = 255;
    }
  }
  return TimStatus::kOk;
}

int G_Image::LoadTim(const char* path) {
  Release();
  switch (ReadTimFile(path, this)) {
    case TimRead::kOk:
      AnalyzeAlpha(0);  // opaque: the decoder wrote alpha 255
      return 1;
    case TimRead::kFailed:
      ShowError(path, "FILE LOAD ERROR");
      return 0;
    case TimRead::kAborted:
      return 0;
  }
  return 0;
}
