/*
 * Encodes small GIF and JPEG files in memory with giflib and libjpeg. EncodeGif makes the colour
 * map and opens a writer whose output AppendGif collects, then WriteFrames puts the screen, the
 * optional transparency block and the frames in file order. EncodeJpeg hands the rows of a G_Image
 * straight to libjpeg and copies out the buffer that the library filled.
 */
#include "picture_fixtures.h"

#include <gif_lib.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

// jpeglib.h uses FILE and size_t without declaring them.
#include <jpeglib.h>

#include "graphics/pixels/G_Image.h"

namespace tools {
namespace {

// UserData is the vector that EncodeGif gave to EGifOpen. giflib takes a return value other than
// length as a failed write.
int AppendGif(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

bool WriteFrames(GifFileType* gif, const GifSpec& spec, ColorMapObject* map) {
  if (EGifPutScreenDesc(gif, spec.screenWidth, spec.screenHeight, 8, spec.background, map) != GIF_OK) return false;
  if (spec.transparent >= 0) {
    // Flag 1 says that a transparent colour is given, the two zeros are the frame delay, and the
    // last byte is the palette index. The block applies to the image that follows it, so it must
    // come before the image descriptor.
    const GifByteType control[4] = {1, 0, 0, static_cast<GifByteType>(spec.transparent)};
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) != GIF_OK) return false;
  }
  if (EGifPutImageDesc(gif, spec.left, spec.top, spec.width, spec.height, spec.interlaced, nullptr) != GIF_OK) {
    return false;
  }
  // Interlaced lines are written in the order of the four passes.
  static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < (spec.interlaced ? 4 : 1); ++pass) {
    // With a height of 10, the interlaced order is 0 8, then 4, then 2 6, then 1 3 5 7 9. Without
    // interlacing there is one pass over all lines from 0.
    for (int y = spec.interlaced ? kStart[pass] : 0; y < spec.height; y += spec.interlaced ? kStep[pass] : 1) {
      // The line is copied because EGifPutLine wants a writable buffer and spec is const.
      std::vector<GifPixelType> line(spec.indices.begin() + static_cast<long>(y) * spec.width,
                                     spec.indices.begin() + static_cast<long>(y + 1) * spec.width);
      if (EGifPutLine(gif, line.data(), spec.width) != GIF_OK) return false;
    }
  }
  if (spec.secondFrame) {
    if (EGifPutImageDesc(gif, 0, 0, spec.screenWidth, spec.screenHeight, false, nullptr) != GIF_OK) return false;
    std::vector<GifPixelType> line(static_cast<size_t>(spec.screenWidth), 0);
    for (int y = 0; y < spec.screenHeight; ++y) {
      if (EGifPutLine(gif, line.data(), spec.screenWidth) != GIF_OK) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeGif(const GifSpec& spec) {
  std::vector<uint8_t> out;
  const int entries = static_cast<int>(spec.palette.size() / 3);
  // giflib returns null here unless the count is a power of two, so a palette of 3 entries gives
  // an empty result.
  ColorMapObject* map = GifMakeMapObject(entries, nullptr);
  if (!map) return out;
  for (int i = 0; i < entries; ++i) {
    map->Colors[i] = {spec.palette[3 * i], spec.palette[3 * i + 1], spec.palette[3 * i + 2]};
  }
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGif, &error);
  if (gif) {
    // The transparency block belongs to GIF89a, and the version is written with the screen
    // descriptor, so it must be chosen before WriteFrames.
    EGifSetGifVersion(gif, true);
    if (!WriteFrames(gif, spec, map)) out.clear();
    if (EGifCloseFile(gif, &error) != GIF_OK) out.clear();
  }
  // giflib keeps its own copy of the map, so this one must be freed here even after the file is
  // closed.
  GifFreeMapObject(map);
  return out;
}

std::vector<uint8_t> EncodeJpeg(const G_Image& picture, int quality, bool progressive) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);  // the inputs are ours: a fault ends the program
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer, libjpeg allocates the memory itself. Buffer and size are final
  // only after jpeg_finish_compress, and the caller must free the buffer.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(picture.Width());
  info.image_height = static_cast<JDIMENSION>(picture.Height());
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  // The defaults depend on the input colour space and reset the other settings, so this call comes
  // after the former and before quality and progression.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = picture.Row(static_cast<int>(info.next_scanline));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

}  // namespace tools
