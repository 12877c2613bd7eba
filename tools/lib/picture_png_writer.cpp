/*
 * Encodes a PngSpec as a PNG file in memory with libpng. EncodePng prepares what needs C++
 * objects, the palette and the transparent colour, and WriteAll then makes the writing calls,
 * which may end in a longjmp. AppendBytes collects the output in the vector that EncodePng
 * returns, and a fault empties it.
 */
#include "picture_png_writer.h"

#include <png.h>

#include <csetjmp>

namespace tools {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void Flush(png_structp) {}
void Quiet(png_structp, png_const_charp) {}
// libpng does not allow its error handler to return, so this one jumps to the setjmp in WriteAll,
// which then returns false.
void Fault(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng leaves this frame by longjmp on a fault: no object with a destructor
// is made here.
bool WriteAll(png_structp png, png_infop info, const PngSpec& spec, std::vector<uint8_t>* out, png_colorp palette,
              png_color_16* transparent) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendBytes, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width), static_cast<png_uint_32>(spec.height), spec.bitDepth,
               spec.colourType, spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty()) png_set_PLTE(png, info, palette, static_cast<int>(spec.palette.size() / 3));
  // One form of tRNS is written at most, and paletteAlpha wins over a transparent colour. Both
  // must be set before png_write_info, which writes the chunk.
  if (!spec.paletteAlpha.empty()) {
    png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
  } else if (transparent) {
    png_set_tRNS(png, info, nullptr, 0, transparent);
  }
  png_write_info(png, info);
  // The result is 7 for Adam7 and 1 otherwise. Each pass is given all the full rows, and libpng
  // picks out the pixels that belong to it.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (const auto& row : spec.rows) png_write_row(png, row.data());
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const PngSpec& spec) {
  std::vector<uint8_t> out;
  // The header promises height rows, and WriteAll writes as many as the spec holds, so the two
  // must agree.
  if (static_cast<int>(spec.rows.size()) != spec.height) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fault, Quiet);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  std::vector<png_color> palette(spec.palette.size() / 3);
  for (size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {spec.palette[3 * i], spec.palette[3 * i + 1], spec.palette[3 * i + 2]};
  }
  png_color_16 transparent{};
  const auto& t = spec.transparentColour;
  if (t.size() == 1) transparent.gray = t[0];
  if (t.size() == 3) {
    transparent.red = t[0];
    transparent.green = t[1];
    transparent.blue = t[2];
  }
  if (!info || !WriteAll(png, info, spec, &out, palette.data(), t.empty() ? nullptr : &transparent)) out.clear();
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace tools
