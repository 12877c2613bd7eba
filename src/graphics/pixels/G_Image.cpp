/*
 * Owns an image's pixel buffer and does the work that needs no second image: allocating,
 * classifying alpha, filling, exchanging raw rectangles and recolouring. Create goes through
 * Release, and the size is set only once a buffer exists, so a failed Create leaves 0 x 0 and the
 * whole-image loops run zero times. Functions that write pixels call Changed, which moves the
 * generation on. The alpha mode is stored apart from the pixels, so Fill, WriteRaw and SetAlpha
 * leave it as it was.
 */
#include "graphics/pixels/G_Image.h"

#include <strings.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/pixels/BlitClip.h"
#include "shell/DataName.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"

int ClampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The counter is shared by all images, so two images never get the same number; being atomic, it
// keeps this true across threads.
void G_Image::Changed() {
  static std::atomic<uint64_t> generations{0};
  m_dc.generation = ++generations;
}

G_Image::G_Image() = default;
G_Image::~G_Image() { Release(); }

void G_Image::Release() {
  std::free(m_dc.bits);
  m_dc = plat::MemDC{};
  // The assignment above also resets the generation, so the new number has to be taken after it.
  Changed();
}

int G_Image::Create(int width, int height) {
  // Panel and sprite sizes come from data files: a bad size gives an empty
  // image (on which every blit returns 0) rather than a short buffer.
  Release();
  // 4096 x 4096 is exactly kMaxImagePixels and passes; 4097 x 4096 does not.
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      int64_t{width} * height > kMaxImagePixels) {
    return 0;
  }
  m_dc.bits = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(width) * height, 4));
  if (!m_dc.bits) return 0;
  m_dc.width = width;
  m_dc.height = height;
  Changed();
  return 1;
}

// The pointer stays the same for the image's life, but the bits it leads to are replaced by Create
// and Release.
plat::MemDC* G_Image::GetMemDC() { return &m_dc; }

int G_Image::Load(const char* name) {
  std::string path;
  // This exit comes before any loader runs, which is why the old picture survives it.
  if (!DataFilePath(name, &path) || !FileExists(path.c_str())) {
    ShowError(path.c_str(), "FILE LOAD ERROR");
    return 0;
  }
  const char* kind = path.size() >= 3 ? path.c_str() + path.size() - 3 : "";
  if (strcasecmp(kind, "TIM") == 0) return LoadTim(path.c_str());
  if (strcasecmp(kind, "tic") == 0) return LoadTic(path.c_str());
  if (strcasecmp(kind, "tig") == 0) return LoadTig(path.c_str());
  Release();
  return 0;
}

void G_Image::AnalyzeAlpha(int forced) {
  if (forced != 0) {
    m_alphaMode = forced;
    return;
  }
  if (Width() <= 0 || Height() <= 0) return;
  const uint8_t* p = m_dc.bits;
  const size_t pixels = static_cast<size_t>(Width()) * Height();
  bool seen0 = false, seen255 = false;
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t a = p[4 * i + 3];
    if (a == 0) {
      seen0 = true;
    } else if (a == 255) {
      seen255 = true;
    } else {
      m_alphaMode = kAlphaBlended;  // one value in 1..254 decides
      return;
    }
  }
  // No byte in 1..254 was found, so the two flags cover all remaining cases.
  m_alphaMode = (seen0 && seen255) ? kAlphaKeyed : (seen255 ? kAlphaOpaque : kAlphaEmpty);
}

int G_Image::SetAlpha(int alpha) {
  Changed();
  const size_t pixels = static_cast<size_t>(Width()) * Height();
  for (size_t i = 0; i < pixels; ++i) m_dc.bits[4 * i + 3] = static_cast<uint8_t>(alpha);
  return 1;
}

// Alpha is cut to a byte first, so 256 counts as 0. For 0 only the mode changes: the alpha bytes
// still mark the visible pixels, and a later call with 128 brings the same ones back.
int G_Image::SetAlphaOfVisible(int alpha) {
  const uint8_t a = static_cast<uint8_t>(alpha);
  if (a == 0) {
    m_alphaMode = kAlphaEmpty;
    return 1;
  }
  if (Width() <= 0 || Height() <= 0) return 1;
  Changed();
  const size_t pixels = static_cast<size_t>(Width()) * Height();
  for (size_t i = 0; i < pixels; ++i) {
    uint8_t& byte = m_dc.bits[4 * i + 3];
    if (byte != 0) byte = a;
  }
  m_alphaMode = a == 255 ? kAlphaKeyed : kAlphaBlended;
  return 1;
}

// Unlike ReadRaw and WriteRaw, this returns 1 even when the rectangle misses the image.
int G_Image::Fill(int r, int g, int b, int x, int y, int w, int h) {
  if (w == 0 || h == 0) {
    w = Width();
    h = Height();
  }
  long long left, top, right, bottom;
  if (!IntersectRect(x, y, w, h, 0, 0, Width(), Height(), &left, &top, &right, &bottom)) return 1;
  Changed();
  // Blue sits in the lowest byte, so on a little-endian machine the copy below writes B, G, R, 0.
  const uint32_t pixel =
      static_cast<uint32_t>(b & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 | static_cast<uint32_t>(r & 0xFF) << 16;
  for (long long line = top; line < bottom; ++line) {
    uint8_t* row = Row(static_cast<int>(line)) + 4 * left;
    for (long long i = 0; i < right - left; ++i) std::memcpy(row + 4 * i, &pixel, 4);
  }
  return 1;
}

int G_Image::GetPixel(int x, int y, int* r, int* g, int* b) const {
  if (x < 0 || x >= Width() || y < 0 || y >= Height()) return 0;
  const uint8_t* p = Row(y) + 4 * x;
  *b = p[0];
  *g = p[1];
  *r = p[2];
  return 1;
}

int G_Image::ReadRaw(void* buffer, int x, int y, int w, int h) const {
  long long left, top, right, bottom;
  if (!buffer || !IntersectRect(x, y, w, h, 0, 0, Width(), Height(), &left, &top, &right, &bottom)) return 0;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  for (long long line = top; line < bottom; ++line) {
    const long long bufferRow = static_cast<long long>(y) + h - 1 - line;  // bottom line first
    std::memcpy(out + (bufferRow * w + (left - x)) * 4, Row(static_cast<int>(line)) + 4 * left,
                static_cast<size_t>(right - left) * 4);
  }
  return 1;
}

int G_Image::WriteRaw(const void* buffer, int x, int y, int w, int h) {
  long long left, top, right, bottom;
  if (!buffer || !IntersectRect(x, y, w, h, 0, 0, Width(), Height(), &left, &top, &right, &bottom)) return 0;
  Changed();
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  for (long long line = top; line < bottom; ++line) {
    const long long bufferRow = static_cast<long long>(y) + h - 1 - line;
    std::memcpy(Row(static_cast<int>(line)) + 4 * left, in + (bufferRow * w + (left - x)) * 4,
                static_cast<size_t>(right - left) * 4);
  }
  return 1;
}

namespace {
// The weights add up to 1000, so the result stays within 0..255 and white remains 255.
inline int Luma(const uint8_t* p) { return (p[2] * 299 + p[1] * 587 + p[0] * 114) / 1000; }
}  // namespace

int G_Image::Grey() {
  Changed();
  const size_t pixels = static_cast<size_t>(Width()) * Height();
  for (size_t i = 0; i < pixels; ++i) {
    uint8_t* p = m_dc.bits + 4 * i;
    const uint8_t v = static_cast<uint8_t>(Luma(p));
    p[0] = p[1] = p[2] = v;
  }
  return 1;
}

// A luma of 240 gives blue 210, green 240 and red 255 after the limit; alpha is kept.
int G_Image::Sepia() {
  Changed();
  const size_t pixels = static_cast<size_t>(Width()) * Height();
  for (size_t i = 0; i < pixels; ++i) {
    uint8_t* p = m_dc.bits + 4 * i;
    const int v = Luma(p);
    p[0] = static_cast<uint8_t>(ClampByte(v - 30));
    p[1] = static_cast<uint8_t>(v);
    p[2] = static_cast<uint8_t>(ClampByte(v + 30));
  }
  return 1;
}
