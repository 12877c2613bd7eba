/*
 * Writes pictures in the game's scrambled formats and as plain BMP. MakeTim and MakeBmp24 share
 * Rows24 for their pixel rows. Scrambling adds bytes from the generator that TimSeed starts and
 * TimRand steps, so the seed must be set just before the first draw, and the order of the draws is
 * part of the format.
 */
#include "picture_writer.h"

#include <algorithm>
#include <cstring>

#include "graphics/pictures/PictureDecoders.h"
#include "graphics/pixels/G_Image.h"

namespace tools {
namespace {

// The lowest byte goes first whatever the host's byte order: 54 is stored as 54 0 0 0.
void PutInt32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The picture's colour rows, bottom line first, each padded to 4 bytes.
std::vector<uint8_t> Rows24(const G_Image& picture, size_t rowBytes) {
  std::vector<uint8_t> rows(rowBytes * picture.Height());
  for (int k = 0; k < picture.Height(); ++k) {
    const uint8_t* s = picture.Row(picture.Height() - 1 - k);
    // A source pixel takes 4 bytes, of which the first 3 are copied in their order; the fourth is
    // dropped.
    for (int x = 0; x < picture.Width(); ++x) std::memcpy(&rows[k * rowBytes + 3 * x], s + 4 * x, 3);
  }
  return rows;
}

}  // namespace

std::vector<uint8_t> ScrambleWhole(std::vector<uint8_t> plain, uint32_t seed) {
  TimSeed(seed);
  // The sum wraps at 256, which subtraction undoes: plain 250 and key 10 are stored as 4.
  for (uint8_t& byte : plain) byte = static_cast<uint8_t>(byte + (TimRand() & 0xFF));
  return plain;
}

std::vector<uint8_t> MakeTim(const G_Image& picture, const TimOptions& options) {
  // Rounds the row up to a multiple of 4: a width of 5 needs 15 bytes and is stored as 16.
  const size_t rowBytes = (static_cast<size_t>(picture.Width()) * 3 + 3) & ~size_t{3};
  std::vector<uint8_t> file(tim::kHeaderSize);
  // The unread header bytes carry a pattern, as any writer may leave there.
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7);
  for (int i = 0; i < 4; ++i) file[tim::kSeedOffsets[i]] = static_cast<uint8_t>(options.seed >> (8 * i));
  uint8_t* header = file.data();
  PutInt32(header + tim::kWidthOffset, static_cast<uint32_t>(picture.Width()));
  PutInt32(header + tim::kHeightOffset, static_cast<uint32_t>(picture.Height()));
  PutInt32(header + tim::kRowBytesOffset,
           static_cast<uint32_t>(options.rowBytes >= 0 ? options.rowBytes : static_cast<int32_t>(rowBytes)));
  std::memcpy(header + tim::kMagicOffset, options.wrongMagic ? "TIM Data Ver 1.01" : tim::kMagic, sizeof tim::kMagic);

  TimSeed(options.seed);
  // This runs after all header fields are set, as it scrambles them in place from kHalf on. The
  // key table takes the next draws of the same sequence, so the two loops cannot change places.
  for (size_t m = tim::kHalf; m < tim::kHeaderSize; ++m)
    header[m] = static_cast<uint8_t>(header[m] + (TimRand() & 0xFF));
  uint8_t key[tim::kKeyTableSize];
  for (uint8_t& k : key) k = static_cast<uint8_t>(TimRand() & 0xFF);

  std::vector<uint8_t> body = Rows24(picture, rowBytes);
  // This can only shorten the body. The header is already written and keeps the full size.
  if (options.bodyBytes >= 0 && static_cast<size_t>(options.bodyBytes) < body.size()) body.resize(options.bodyBytes);
  // The key table repeats along the body; the mask acts as a remainder because the table size is a
  // power of two.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(body[i] + key[i & (tim::kKeyTableSize - 1)]);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

std::vector<uint8_t> MakeBmp24(const G_Image& picture) {
  const size_t rowBytes = (static_cast<size_t>(picture.Width()) * 3 + 3) & ~size_t{3};
  const std::vector<uint8_t> rows = Rows24(picture, rowBytes);
  // The 54 bytes are the 14-byte file header and the 40-byte info header. Fields not set below
  // stay 0, which for the compression field means none.
  std::vector<uint8_t> file(54 + rows.size());
  file[0] = 'B';
  file[1] = 'M';
  PutInt32(&file[2], static_cast<uint32_t>(54 + rows.size()));
  PutInt32(&file[10], 54);
  PutInt32(&file[14], 40);
  PutInt32(&file[18], static_cast<uint32_t>(picture.Width()));
  // A positive height tells readers that the bottom line comes first, as Rows24 delivers it.
  PutInt32(&file[22], static_cast<uint32_t>(picture.Height()));
  file[26] = 1;   // planes
  file[28] = 24;  // bits per pixel
  PutInt32(&file[34], static_cast<uint32_t>(rows.size()));
  std::copy(rows.begin(), rows.end(), file.begin() + 54);
  return file;
}

}  // namespace tools
