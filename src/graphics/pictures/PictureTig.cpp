// .tig pictures: scrambled PNG files, decoded with libpng's low-level API.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/pictures/PictureDecoders.h"
#include "graphics/pictures/PictureScramble.h"
#include "graphics/pixels/G_Image.h"
#include "shell/ErrorBox.h"

namespace {

struct PngCursor {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void PngReadCallback(png_structp png, png_bytep output, png_size_t length) {
  PngCursor* cursor = static_cast<PngCursor*>(png_get_io_ptr(png));
  if (length > cursor->size - cursor->at) png_error(png, "read past the end of the data");
  std::memcpy(output, cursor->data + cursor->at, length);
  cursor->at += length;
}

// libpng's faults end the decode through the setjmp below; nothing is printed.
void PngFault(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// The libpng calls from the header to the last row. libpng leaves this frame
// by longjmp on a fault, so it holds no object with a destructor; the row
// table it takes is handed out through *rows for the caller to free.
bool ReadPngRows(png_structp png, png_infop info, PngCursor* cursor, G_Image* out, png_bytep** rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, cursor, PngReadCallback);
  // Every chunk's CRC is still checked; zlib's Adler-32 over the inflated
  // rows only repeats that check and costs a fifth of the decode.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, type = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);

  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_expand(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand(png);
  if (depth > 8) png_set_strip_16(png);
  // Grey with alpha too: otherwise its two-byte pixels would not fill the
  // four-byte rows.
  if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if ((type & PNG_COLOR_MASK_ALPHA) == 0) png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;

  if (!out->Create(static_cast<int>(width), static_cast<int>(height))) return false;
  *rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (!*rows) return false;
  // The picture arrives top line first; the image stores it bottom-up.
  for (png_uint_32 k = 0; k < height; ++k) (*rows)[k] = out->Row(static_cast<int>(k));
  png_read_image(png, *rows);
  return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, G_Image* out) {
  out->Release();
  if (png_sig_cmp(data, 0, std::min<size_t>(size, 8)) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFault, PngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngCursor cursor{data, size, 0};
  png_bytep* rows = nullptr;
  const bool ok = ReadPngRows(png, info, &cursor, out, &rows);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) out->Release();
  return ok;
}

int G_Image::LoadTig(const char* path) {
  Release();
  std::vector<uint8_t> file;
  if (!ReadScrambledPicture(path, &file) || !DecodePng(file.data(), file.size(), this)) {
    ShowError(path, "FILE LOAD ERROR");
    return 0;
  }
  AnalyzeAlpha(0);
  return 1;
}
