// GIF files of .tic pictures: the first frame, decoded with giflib, on the
// logical screen filled with the background colour.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/pictures/PictureDecoders.h"
#include "graphics/pixels/G_Image.h"

namespace {

// Read position in the file bytes; at never passes size, because GifRead advances it only by what
// it copied.
struct GifCursor {
  const uint8_t* data;
  size_t size;
  size_t at;
};

// Input callback for giflib. A request is cut to the bytes left: with 10 left, asking for 16
// copies and returns 10, and giflib sees a short read. A negative length counts as 0.
int GifRead(GifFileType* gif, GifByteType* out, int length) {
  GifCursor* cursor = static_cast<GifCursor*>(gif->UserData);
  const size_t n = std::min(static_cast<size_t>(length < 0 ? 0 : length), cursor->size - cursor->at);
  std::memcpy(out, cursor->data + cursor->at, n);
  cursor->at += n;
  return static_cast<int>(n);
}

void PutColour(uint8_t* d, const GifColorType& c) {
  d[0] = c.Blue;
  d[1] = c.Green;
  d[2] = c.Red;
  d[3] = 255;
}

// The transparent index of a graphic control block, or -1.
int TransparentIndex(const GifByteType* block) { return (block[0] >= 4 && (block[1] & 1)) ? block[4] : -1; }

// Walks the records up to the first image descriptor, fills the screen with the background, then
// draws the frame over it. On false the image may already be created and partly drawn; DecodeGif
// empties it.
bool ReadFirstFrame(GifFileType* gif, G_Image* out) {
  int transparent = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
    if (type == TERMINATE_RECORD_TYPE) return false;  // no picture in the file
    if (type == EXTENSION_RECORD_TYPE) {
      int code;
      GifByteType* block;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
      // The last control block before the image wins; with none, -1 matches no pixel index.
      if (code == GRAPHICS_EXT_FUNC_CODE && block) transparent = TransparentIndex(block);
      // The sub-blocks must be read up to the null that ends them, or the next record type would
      // be read from inside the extension.
      while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) != GIF_OK) return false;
    break;
  }

  const GifImageDesc& frame = gif->Image;
  // The frame's own colour map takes precedence over the screen's.
  const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!map || frame.Width <= 0 || frame.Height <= 0 || frame.Width > kMaxImageSide || frame.Height > kMaxImageSide) {
    return false;
  }
  // A file without a screen size shows its frame alone.
  const bool hasScreen = gif->SWidth > 0 && gif->SHeight > 0;
  const int left = hasScreen ? frame.Left : 0, top = hasScreen ? frame.Top : 0;
  if (!out->Create(hasScreen ? gif->SWidth : frame.Width, hasScreen ? gif->SHeight : frame.Height)) return false;

  GifColorType background{};
  // Without a screen map, or with an index outside it, the background stays black.
  if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
    background = gif->SColorMap->Colors[gif->SBackGroundColor];
  }
  for (int y = 0; y < out->Height(); ++y) {
    uint8_t* d = out->Row(y);
    for (int x = 0; x < out->Width(); ++x) PutColour(d + 4 * x, background);
  }

  // Interlaced frames arrive in four passes of lines.
  static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  const int passes = frame.Interlace ? 4 : 1;
  std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = frame.Interlace ? kStart[pass] : 0; y < frame.Height; y += frame.Interlace ? kStep[pass] : 1) {
      if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) return false;
      const int64_t lineY = int64_t{top} + y;
      // Lines off the screen are dropped only after being read, since the compressed lines can
      // only be taken in sequence.
      if (lineY < 0 || lineY >= out->Height()) continue;
      uint8_t* d = out->Row(static_cast<int>(lineY));
      for (int x = 0; x < frame.Width; ++x) {
        const int64_t px = int64_t{left} + x;
        const int index = line[static_cast<size_t>(x)];
        // Skipped pixels keep the background; an index past the map has no colour to look up.
        if (px < 0 || px >= out->Width() || index == transparent || index >= map->ColorCount) continue;
        PutColour(d + 4 * px, map->Colors[index]);
      }
    }
  }
  return true;
}

}  // namespace

bool DecodeGif(const uint8_t* data, size_t size, G_Image* out) {
  out->Release();
  GifCursor cursor{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&cursor, GifRead, &error);
  if (!gif) return false;
  const bool ok = ReadFirstFrame(gif, out);
  DGifCloseFile(gif, &error);
  if (!ok) out->Release();
  return ok;
}
