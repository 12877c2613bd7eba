// Any bytes as the descrambled contents of a .tig file (a PNG).
#include <cstddef>
#include <cstdint>

#include "graphics/pictures/PictureDecoders.h"
#include "graphics/pixels/G_Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  G_Image image;
  if (DecodePng(data, size, &image)) image.AnalyzeAlpha(0);  // reads every pixel written
  return 0;
}
