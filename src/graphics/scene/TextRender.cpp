#include "graphics/scene/TextRender.h"

#include <cstdint>
#include <cstring>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_TextLayer.h"
#include "platform/glyph.h"
#include "shell/Helpers.h"

namespace {

const char kDefaultFace[] = "ＭＳ ゴシック";
constexpr int kSpace = 0x20;
constexpr int kWideSpace = 0x8140;

int sjisCode(const unsigned char* lead) { return lead[0] * 256 + lead[1]; }

// Walks the text on the grid and hands every glyph that has something to
// draw to draw(glyph, left, top) with the top-left of its black box.
template <typename DrawGlyph>
void WalkText(const char* text, int startX, int y, int size, const char* face, DrawGlyph draw) {
  if (!face) face = kDefaultFace;
  plat::glyph::Source& glyphs = plat::glyph::CurrentSource();
  // Positions and sizes come from data files and scripts: the pen moves in
  // 64 bits, and a glyph whose box lies beyond the int range is not drawn
  // (it could not touch any image).
  const int64_t baseline = int64_t{y} + glyphs.Ascent(face, size);
  int64_t x = startX;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const size_t length = std::strlen(text);
  for (size_t i = 0; i < length;) {
    int code;
    int advance;
    if (IsSjisLeadByte(bytes[i])) {
      // A lead byte last in the text pairs with the terminating NUL, which
      // makes a code without a character.
      code = sjisCode(bytes + i);
      ++i;
      advance = size;
    } else {
      code = bytes[i];
      advance = size / 2;
    }
    ++i;
    if (code == kSpace) {
      x += size / 2;
      continue;
    }
    if (code == kWideSpace) {
      x += size;
      continue;
    }
    if (const plat::glyph::Glyph* glyph = glyphs.GetGlyph(face, size, code)) {
      const int64_t left = x + glyph->aWidth, top = baseline - glyph->originY;
      if (left >= INT32_MIN && left <= INT32_MAX && top >= INT32_MIN && top <= INT32_MAX) {
        draw(*glyph, static_cast<int>(left), static_cast<int>(top));
      }
    }
    x += advance;
  }
}

}  // namespace

void drawString(G_Image* image, const char* text, int x, int y, int size, int r, int g, int b, const char* face) {
  WalkText(text, x, y, size, face, [&](const plat::glyph::Glyph& glyph, int left, int top) {
    image->BlendGlyph(glyph.coverage.data(), left, top, glyph.width, glyph.height, glyph.pitch, r, g, b);
  });
}

void drawStringLayer(G_Image* image, const char* text, int x, int y, int size, int r, int g, int b,
                     const char* face, G_TextLayer* layer) {
  WalkText(text, x, y, size, face, [&](const plat::glyph::Glyph& glyph, int left, int top) {
    image->PaintGlyph(glyph.coverage.data(), left, top, glyph.width, glyph.height, glyph.pitch, r, g, b);
    layer->AddGlyph(left, top, glyph.width, glyph.height);
  });
}
