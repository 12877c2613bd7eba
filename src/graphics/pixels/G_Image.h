// The game's one picture type: a 32-bit B, G, R, A image whose rows are
// stored bottom-up (line y of the picture, 0 at the top, starts at
// Bits() + (Height() - 1 - y) * Stride()), stride 4 x width, no padding.
//
// Blits are members of the source image and take the destination first,
// then the source rectangle and the destination position. A width or height
// of 0 means the whole source. Every rectangle is clipped to both images
// (negative positions on either side included); a blit returns 0 when
// nothing is left to draw, else 1.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/window.h"

class BlitBatch;
struct RowBlit;

// How an image is drawn onto others: a cached classification of its alpha
// bytes, set by AnalyzeAlpha, SetAlphaOfVisible and the loaders only.
enum : int {
  kAlphaNotAnalysed = 0,  // drawn like kAlphaOpaque
  kAlphaOpaque = 1,       // every alpha byte is 255
  kAlphaKeyed = 2,        // alpha bytes only 0 and 255, both present
  kAlphaBlended = 3,      // some alpha byte in 1..254
  kAlphaEmpty = 4,        // every alpha byte is 0: nothing is drawn
};

// The largest picture an image holds; larger sizes (from data files) make
// Create fail and leave the image empty.
inline constexpr int kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 24;

// v limited to 0..255.
int ClampByte(int v);

class G_Image {
 public:
  G_Image();
  ~G_Image();
  G_Image(const G_Image&) = delete;
  G_Image& operator=(const G_Image&) = delete;

  // Frees the pixels; the image is then 0 x 0 and every blit from or into
  // it returns 0. The alpha mode is kept.
  void Release();
  // A zero-filled width x height picture in place of any previous one. A
  // size of 0 or less, or over the limits above, leaves the image empty and
  // returns 0. The alpha mode is kept.
  int Create(int width, int height);
  // The pixel buffer as the platform layer sees it (present, glyphs). Its
  // generation changes with every write through the members; code that
  // writes through Row or Bits does so only right after Create (the
  // loaders).
  plat::MemDC* GetMemDC();

  // Loads the data name's file (shell/DataName.h) by the name's last three
  // letters (TIM, tic, tig, in any case). A missing file, or a name outside
  // the base directory, shows "FILE LOAD ERROR" and keeps the picture; any
  // other failure leaves the image empty. 1 when loaded.
  int Load(const char* name);
  // The three loaders, given the full path; each releases the image first.
  int LoadTim(const char* path);
  int LoadTic(const char* path);
  int LoadTig(const char* path);

  int Width() const { return m_dc.width; }
  int Height() const { return m_dc.height; }
  int Stride() const { return m_dc.width * 4; }
  uint8_t* Bits() const { return m_dc.bits; }
  // The first byte of picture line y (0 is the top line).
  uint8_t* Row(int y) const { return m_dc.bits + static_cast<ptrdiff_t>(m_dc.height - 1 - y) * Stride(); }
  int AlphaMode() const { return m_alphaMode; }

  // forced != 0 sets that mode; 0 classifies the alpha bytes (an empty image
  // keeps its mode).
  void AnalyzeAlpha(int forced);
  // Every alpha byte := alpha; the mode is unchanged.
  int SetAlpha(int alpha);
  // Every alpha byte that is not 0 := alpha; mode 4 for alpha 0 (no pixel
  // touched), else 2 for 255 and 3 for any other value.
  int SetAlphaOfVisible(int alpha);
  // The rectangle (the whole picture from (x, y) when w or h is 0), clipped
  // to the image, := blue b, green g, red r, alpha 0.
  int Fill(int r, int g, int b, int x, int y, int w, int h);
  // The colour of pixel (x, y); 0 and the outputs untouched outside.
  int GetPixel(int x, int y, int* r, int* g, int* b) const;
  // Copy the rectangle to / from a raw buffer of w x h pixels, rows of
  // 4 x w bytes, bottom line first (the save thumbnail layout: 80 x 60 is
  // 19200 bytes). Lines and columns outside the image are skipped, leaving
  // the buffer layout as it is.
  int ReadRaw(void* buffer, int x, int y, int w, int h) const;
  int WriteRaw(const void* buffer, int x, int y, int w, int h);
  // Colour := v = (299 r + 587 g + 114 b) / 1000; alpha kept.
  int Grey();
  // Blue := v - 30, green := v, red := v + 30 (limited to 0..255).
  int Sepia();

  // ---- blits (this image is the source) ----
  // By the alpha mode: 0/1 copy colour where alpha != 0 and set the
  // destination alpha to 255; 2 the same keeping the destination alpha;
  // 3 blend by each pixel's alpha; 4 nothing (still 1).
  int Draw(G_Image* dest, int sx, int sy, int w, int h, int dx, int dy);
  // Draw limited to the destination rectangle (cx, cy, cw, ch); modes 0-2
  // keep the destination alpha.
  int DrawClipped(G_Image* dest, int sx, int sy, int w, int h, int dx, int dy, int cx, int cy, int cw, int ch);
  // All four bytes of every pixel.
  int Copy(G_Image* dest, int sx, int sy, int w, int h, int dx, int dy);
  // Every source pixel becomes a 2 x 2 block; the doubled rectangle is
  // clipped to the destination.
  int Copy2x(G_Image* dest, int sx, int sy, int w, int h, int dx, int dy);
  // Global alpha 0..256 where the source alpha is not 0, whatever the mode;
  // 256 copies the colour, 0 returns 0.
  int DrawAlpha(G_Image* dest, int alpha, int sx, int sy, int w, int h, int dx, int dy);
  // Global alpha 0..255 by the mode: 0-2 as DrawAlpha, 3 by alpha x pixel
  // alpha / 255, 4 nothing; 0 returns 0.
  int DrawAlphaMode(G_Image* dest, int alpha, int sx, int sy, int w, int h, int dx, int dy);
  // Called on the new picture: result := mix of oldPicture and this by t
  // (a byte). This and the result are addressed at (sx, sy), the old
  // picture at (dx, dy); the result's alpha is kept.
  int CrossFade(G_Image* oldPicture, G_Image* result, int t, int sx, int sy, int w, int h, int dx, int dy);
  // As CrossFade with a per-pixel weight from this image's alpha (the rule)
  // and t: dark rule pixels change first, with a 32-level soft edge.
  int RuleWipe(G_Image* oldPicture, G_Image* result, int t, int sx, int sy, int w, int h, int dx, int dy);
  // The destination's alpha in (dx, dy, w, h) := this image's blue byte,
  // tiled from the rectangle's top-left. Nothing for an empty tile.
  int AlphaFromTile(G_Image* dest, int w, int h, int dx, int dy);
  // ---- glyphs (this image is the target) ----
  // Coverage levels 0..64 (h rows of pitch bytes, w used) at (x, y): level
  // v > 0 has alpha 4v - 1 (8 bits). BlendGlyph blends the colour in by it,
  // PaintGlyph writes the colour with it as alpha. Clipped to the image.
  int BlendGlyph(const uint8_t* glyph, int x, int y, int w, int h, int pitch, int r, int g, int b);
  int PaintGlyph(const uint8_t* glyph, int x, int y, int w, int h, int pitch, int r, int g, int b);
  // The smoothing reduction (the save thumbnail): the source rectangle (the
  // whole source when sw or sh is 0) into (dx, dy, dw, dh) of dest, each
  // destination pixel the rounded box average of the source pixels it
  // covers, all four bytes alike (alpha is averaged like the colours).
  // 800 x 600 to 80 x 60 averages exact 10 x 10 boxes. Rectangles that do
  // not lie inside their images return 0.
  int StretchToDC(G_Image* dest, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);

 private:
  friend class BlitBatch;
  friend void RunBlit(G_Image& dest, const RowBlit& blit);
  // Called by everything that writes pixels: a new generation.
  void Changed();

  plat::MemDC m_dc;
  int m_alphaMode = kAlphaNotAnalysed;
  BlitBatch* m_batch = nullptr;  // the open batch of blits into this image
};
