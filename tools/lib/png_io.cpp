/*
 * Writes and reads RGBA PNG files on disk with libpng and converts window pixels to the same
 * layout. WritePng uses the row interface, whose errors arrive by longjmp, while ReadPng uses the
 * png_image interface, which reports them by return value.
 */
#include "png_io.h"

#include <png.h>

#include <cstdio>

namespace tools {

bool WritePng(const std::string& path, const RgbaImage& image) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // An error in a later libpng call comes back to this test and takes the same way out as a failed
  // creation.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(image.pixels.data() + static_cast<size_t>(y) * image.width * 4));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing writes out what is still buffered, so a full disk may show only here.
  return std::fclose(f) == 0;
}

bool ReadPng(const std::string& path, RgbaImage* image) {
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reader, path.c_str())) return false;
  // The requested format makes libpng convert whatever the file holds. PNG_IMAGE_SIZE depends on
  // it, so it must be set before the buffer is sized.
  reader.format = PNG_FORMAT_RGBA;
  image->width = static_cast<int>(reader.width);
  image->height = static_cast<int>(reader.height);
  image->pixels.resize(PNG_IMAGE_SIZE(reader));
  // A row stride of 0 means rows without padding. After a failure here, image already has the new
  // size.
  if (!png_image_finish_read(&reader, nullptr, image->pixels.data(), 0, nullptr)) {
    png_image_free(&reader);
    return false;
  }
  return true;
}

RgbaImage OpaqueFromBgra(const uint8_t* bgra, int width, int height) {
  RgbaImage out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (size_t i = 0; i < out.pixels.size(); i += 4) {
    out.pixels[i] = bgra[i + 2];
    out.pixels[i + 1] = bgra[i + 1];
    out.pixels[i + 2] = bgra[i];
    out.pixels[i + 3] = 255;
  }
  return out;
}

}  // namespace tools
