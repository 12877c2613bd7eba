// Any bytes as a .TIM file (its header carries its own seed).
#include <cstddef>
#include <cstdint>

#include "graphics/pictures/PictureDecoders.h"
#include "graphics/pixels/G_Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  G_Image image;
  if (DecodeTim(data, size, &image) == TimStatus::kOk) image.AnalyzeAlpha(0);  // reads every pixel written
  return 0;
}
