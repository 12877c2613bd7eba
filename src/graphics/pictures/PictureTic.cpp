// .tic pictures: a scrambled BMP, JPEG or GIF file.
#include <cstring>
#include <vector>

#include "graphics/pictures/PictureDecoders.h"
#include "graphics/pictures/PictureScramble.h"
#include "graphics/pixels/G_Image.h"
#include "shell/ErrorBox.h"

bool DecodeTicData(const uint8_t* data, size_t size, G_Image* out) {
  // Each size test comes before the bytes it covers are read, so short or empty data falls through
  // to the release below.
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size, out);
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return DecodeJpeg(data, size, out);
  if (size >= 4 && std::memcmp(data, "GIF8", 4) == 0) return DecodeGif(data, size, out);
  out->Release();
  return false;
}

int G_Image::LoadTic(const char* path) {
  Release();
  std::vector<uint8_t> file;
  // The signature is readable only after descrambling, so reading comes first; a failed read skips
  // the decoder, and either failure shows the same box.
  if (!ReadScrambledPicture(path, &file) || !DecodeTicData(file.data(), file.size(), this)) {
    ShowError(path, "FILE LOAD ERROR");
    return 0;
  }
  AnalyzeAlpha(0);  // opaque: the decoders write alpha 255
  return 1;
}
