// JPEG files of .tic pictures, decoded with libjpeg-turbo from memory.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// jpeglib.h uses FILE and size_t without declaring them.
#include <jpeglib.h>

#include "graphics/pictures/PictureDecoders.h"
#include "graphics/pixels/G_Image.h"

namespace {

// A progressive file can hold any number of scans, each a pass over the
// whole picture; real pictures have a dozen at most.
constexpr int kMaxScans = 256;

struct JpegFault {
  jpeg_error_mgr manager;
  jpeg_progress_mgr progress;
  jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegFault*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr) {}

void JpegProgress(j_common_ptr info) {
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
    JpegErrorExit(info);
  }
}

// libjpeg leaves this frame by longjmp on a fault, so it holds no object
// with a destructor.
bool ReadJpegRows(jpeg_decompress_struct* info, JpegFault* fault, const uint8_t* data, size_t size, G_Image* out) {
  if (setjmp(fault->jump)) return false;
  jpeg_create_decompress(info);
  info->progress = &fault->progress;
  jpeg_mem_src(info, data, static_cast<unsigned long>(size));
  jpeg_read_header(info, TRUE);
  // Checked before the decoder sizes its buffers for the whole picture.
  if (info->image_width > static_cast<JDIMENSION>(kMaxImageSide) ||
      info->image_height > static_cast<JDIMENSION>(kMaxImageSide) ||
      int64_t{info->image_width} * info->image_height > kMaxImagePixels) {
    return false;
  }
  info->out_color_space = JCS_EXT_BGRA;  // alpha bytes 255
  jpeg_start_decompress(info);
  if (!out->Create(static_cast<int>(info->output_width), static_cast<int>(info->output_height))) return false;
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = out->Row(static_cast<int>(info->output_scanline));
    if (jpeg_read_scanlines(info, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(info);
  return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, G_Image* out) {
  out->Release();
  jpeg_decompress_struct info{};
  JpegFault fault{};
  info.err = jpeg_std_error(&fault.manager);
  fault.manager.error_exit = JpegErrorExit;
  fault.manager.output_message = JpegQuiet;
  fault.progress.progress_monitor = JpegProgress;
  const bool ok = ReadJpegRows(&info, &fault, data, size, out);
  jpeg_destroy_decompress(&info);
  if (!ok) out->Release();
  return ok;
}
