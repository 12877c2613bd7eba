// Decoders of picture data held in memory, already descrambled. Each
// replaces the image's picture and returns true, or leaves the image empty
// and returns false on any fault; no box is shown. Sizes are limited as in
// G_Image::Create. Every input is untrusted: reads are bounded by size.
#pragma once
#include <cstddef>
#include <cstdint>

class G_Image;

// A PNG file (.tig): the pixels as libpng gives them with the game's
// transforms (a filler alpha of 0 when the file has no alpha or
// transparency; grey with alpha becomes four-byte pixels too).
bool DecodePng(const uint8_t* data, size_t size, G_Image* out);

// The picture of a .tic file, chosen by its first bytes: BMP ("BM"), JPEG
// (FF D8) or GIF ("GIF8", first frame); alpha 255.
bool DecodeTicData(const uint8_t* data, size_t size, G_Image* out);
bool DecodeBmp(const uint8_t* data, size_t size, G_Image* out);
bool DecodeJpeg(const uint8_t* data, size_t size, G_Image* out);
bool DecodeGif(const uint8_t* data, size_t size, G_Image* out);

// A whole .TIM file (still scrambled: it carries its own seed); alpha 255.
enum class TimStatus {
  kOk,
  kBad,           // short, or a header value that does not fit the data
  kWrongVersion,  // the magic text is not "TIM Data Ver 1.00"
};
TimStatus DecodeTim(const uint8_t* file, size_t size, G_Image* out);

// The .TIM layout, shared with the writer of the game's data.
namespace tim {
inline constexpr size_t kHeaderSize = 1024;
inline constexpr size_t kHalf = 512;                          // the second half is scrambled
inline constexpr size_t kSeedOffsets[4] = {18, 42, 98, 118};  // least significant first
inline constexpr size_t kWidthOffset = 584;
inline constexpr size_t kHeightOffset = 668;
inline constexpr size_t kRowBytesOffset = 698;
inline constexpr size_t kMagicOffset = 734;
inline constexpr char kMagic[] = "TIM Data Ver 1.00";  // compared with its NUL
inline constexpr size_t kKeyTableSize = 4096;
}  // namespace tim
