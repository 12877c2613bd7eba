// The FreeType glyph source: outlines rendered with 256 grey levels and
// reduced to the 65 coverage levels the text renderer blends with, placed by
// the font's cell height the way the game's fonts are asked for (the cell,
// not the em, is the size). Glyphs are kept per face, size and code.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <map>
#include <string>
#include <tuple>

#include "platform/glyph.h"
#include "platform/text.h"

namespace plat::glyph {
namespace {

// Larger cells come only from bad data; a glyph of that size would need
// megabytes.
constexpr int kMaxSize = 1024;
// When the kept glyphs pass this many bytes they are all dropped.
constexpr size_t kCacheBudget = size_t{32} << 20;

struct Font {
  FT_Face face = nullptr;  // null when the face's font cannot be opened
  long cellUnits = 1;      // ascent + descent in font units: what the size scales to
  long ascentUnits = 0;
  int sizedFor = 0;        // the size the face is set to now
};

class FreeTypeSource final : public Source {
 public:
  ~FreeTypeSource() override {
    for (auto& [name, font] : fonts_) {
      if (font.face) FT_Done_Face(font.face);
    }
    if (library_) FT_Done_FreeType(library_);
  }

  int Ascent(const char* faceCp932, int size) override {
    const Font& font = FontOf(faceCp932);
    if (!font.face) return 0;
    return static_cast<int>((2LL * font.ascentUnits * size + font.cellUnits) / (2LL * font.cellUnits));
  }

  const Glyph* GetGlyph(const char* faceCp932, int size, int code) override {
    if (size < 1 || size > kMaxSize) return nullptr;
    Font& font = FontOf(faceCp932);
    if (!font.face) return nullptr;
    const Key key{&font, size, code};
    auto found = glyphs_.find(key);
    if (found == glyphs_.end()) {
      if (cachedBytes_ > kCacheBudget) {
        glyphs_.clear();
        cachedBytes_ = 0;
      }
      Glyph glyph = Render(font, size, code);
      cachedBytes_ += sizeof(Glyph) + glyph.coverage.size();
      found = glyphs_.emplace(key, std::move(glyph)).first;
    }
    return found->second.height > 0 ? &found->second : nullptr;
  }

 private:
  using Key = std::tuple<const Font*, int, int>;

  Font& FontOf(const char* faceCp932) {
    auto found = fonts_.find(faceCp932);
    if (found != fonts_.end()) return found->second;
    Font& font = fonts_[faceCp932];
    const FontMatch match = FindFont(faceCp932);
    if (match.file.empty()) return font;
    if (!library_ && FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      return font;
    }
    if (FT_New_Face(library_, match.file.c_str(), match.index, &font.face) != 0) {
      font.face = nullptr;
      return font;
    }
    // A cell height is the Windows ascent plus descent of the OS/2 table
    // when the font has one, else the horizontal header's.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(font.face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
      font.ascentUnits = os2->usWinAscent;
      font.cellUnits = long{os2->usWinAscent} + os2->usWinDescent;
    } else if (font.face->ascender - font.face->descender > 0) {
      font.ascentUnits = font.face->ascender;
      font.cellUnits = font.face->ascender - font.face->descender;
    } else {
      font.ascentUnits = font.face->units_per_EM;
      font.cellUnits = font.face->units_per_EM > 0 ? font.face->units_per_EM : 1;
    }
    return font;
  }

  // Renders one character; a glyph of height 0 when there is nothing to draw.
  static Glyph Render(Font& font, int size, int code) {
    Glyph glyph;
    const char32_t character = CodeToUnicode(code);
    if (character == 0) return glyph;
    FT_Face face = font.face;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0) return glyph;
    if (font.sizedFor != size) {
      // The em in 26.6 pixels that makes ascent + descent come to size.
      const FT_F26Dot6 em = (64LL * size * face->units_per_EM + font.cellUnits / 2) / font.cellUnits;
      if (FT_Set_Char_Size(face, 0, em, 72, 72) != 0) return glyph;
      font.sizedFor = size;
    }
    // Outlines only: the embedded 1-bit strikes of CJK fonts would replace
    // the anti-aliased shapes.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) return glyph;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return glyph;
    const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 1;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.originY = slot->bitmap_top;
    glyph.aWidth = slot->bitmap_left;
    glyph.pitch = (glyph.width + 3) & ~3;
    glyph.coverage.assign(static_cast<size_t>(glyph.pitch) * glyph.height, 0);
    // A negative pitch means the rows are stored bottom row first.
    const ptrdiff_t stride = bitmap.pitch;
    const unsigned char* top = stride >= 0 ? bitmap.buffer : bitmap.buffer - stride * (glyph.height - 1);
    for (int i = 0; i < glyph.height; ++i) {
      const unsigned char* from = top + stride * i;
      uint8_t* to = glyph.coverage.data() + static_cast<size_t>(i) * glyph.pitch;
      for (int j = 0; j < glyph.width; ++j) to[j] = static_cast<uint8_t>((from[j] * 64 + levels / 2) / levels);
    }
    return glyph;
  }

  FT_Library library_ = nullptr;
  std::map<std::string, Font, std::less<>> fonts_;  // by the game's face name (CP932)
  std::map<Key, Glyph> glyphs_;
  size_t cachedBytes_ = 0;
};

Source* g_source = nullptr;

Source& FreeTypeGlyphs() {
  static FreeTypeSource source;
  return source;
}

// The first code point of UTF-8 text that holds exactly one; 0 otherwise.
char32_t SingleCodePoint(const std::string& utf8) {
  if (utf8.empty()) return 0;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (utf8.size() != length) return 0;
  if (length == 1) return lead;
  char32_t value = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) value = (value << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  return value;
}

}  // namespace

Source& CurrentSource() { return g_source ? *g_source : FreeTypeGlyphs(); }

void SetSource(Source* source) { g_source = source; }

char32_t CodeToUnicode(int code) {
  if (code <= 0 || code > 0xFFFF) return 0;
  char bytes[2];
  size_t count = 0;
  if (code > 0xFF) bytes[count++] = static_cast<char>(code >> 8);
  bytes[count++] = static_cast<char>(code & 0xFF);
  const char32_t character = SingleCodePoint(Cp932ToUtf8(std::string_view(bytes, count)));
  // The converter writes U+FFFD for a byte sequence that is no character.
  return character == 0xFFFD ? 0 : character;
}

}  // namespace plat::glyph
