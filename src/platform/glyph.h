// Glyphs for the game's text: the font facet. The game names its faces in
// CP932 ("ＭＳ ゴシック"); each face maps to a fontconfig family, whose
// outlines FreeType renders into 8-bit coverage with the levels 0..64.
//
// The family of each face is a setting: "ＭＳ ゴシック" uses the environment
// variable MIREFALL_FONT, "ＭＳ Ｐゴシック" MIREFALL_PFONT, and without them
// IPAGothic and IPAPGothic (Debian fonts-ipafont-gothic). Any other face name
// is taken as a family name itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat::glyph {

// One rendered character, as the text renderer places it on its cell.
struct Glyph {
  int width = 0;    // black box in pixels
  int height = 0;
  int originY = 0;  // from the baseline up to the black box's top row
  int aWidth = 0;   // from the pen position to the black box's left column
  int pitch = 0;    // bytes per coverage row: width rounded up to a multiple of 4
  std::vector<uint8_t> coverage;  // height rows of pitch bytes, top row first; levels 0..64
};

// Where the text renderer takes its glyphs from. The game uses the FreeType
// source; tests put a source of their own in its place.
class Source {
 public:
  virtual ~Source() = default;
  // Pixels from the top of a text line to its baseline, for a font whose
  // cell height (ascent + descent) is size.
  virtual int Ascent(const char* faceCp932, int size) = 0;
  // The glyph of a character code (a single byte, or lead x 256 + trail) at
  // the cell height size; null when the character has nothing to draw (an
  // empty glyph, a code without a character, a character the font lacks).
  // The glyph stays valid until the next call.
  virtual const Glyph* GetGlyph(const char* faceCp932, int size, int code) = 0;
};

Source& CurrentSource();
// Puts a source in place of the FreeType one; null puts FreeType back.
void SetSource(Source* source);

// The Unicode character of a CP932 code (a single byte, or lead x 256 +
// trail); 0 when the code stands for no character.
char32_t CodeToUnicode(int code);

// The font that a face resolves to on this machine.
struct FontMatch {
  std::string family;  // the family asked for (UTF-8)
  std::string found;   // the family fontconfig gave (UTF-8); empty when none
  std::string file;    // its file (UTF-8); empty when none
  int index = 0;       // the face's index in that file
  bool japanese = false;  // the font has Japanese glyphs
};
FontMatch FindFont(const char* faceCp932);

// True when both faces the game uses resolve to fonts with Japanese glyphs.
// Otherwise false with a message naming the font found and how to fix it,
// in plain English apart from the font names, so that a box can show it
// without any Japanese font. The shell calls this at start-up.
bool CheckFonts(std::string* errorCp932);

}  // namespace plat::glyph
