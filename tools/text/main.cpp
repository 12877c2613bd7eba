// mirefall-text: draws a string with the game's text renderer onto a plain
// background and writes it as PNG, for checking fonts and layout by eye.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/TextRender.h"
#include "platform/glyph.h"
#include "platform/text.h"
#include "png_io.h"
#include "shell/Helpers.h"

namespace {

// Limits both picture sides as well as the --x and --y offsets; at the limit the four-byte pixels
// take 256 MiB.
constexpr int kMaxPicture = 8192;

struct Options {
  std::string text;  // CP932
  std::string out;
  std::string face;  // CP932; empty: the game's default
  int size = 24;
  std::optional<int> x, y;  // none: a margin of size / 2
  // The parser accepts only 1 and up, so 0 is free to mean that none was given.
  int width = 0, height = 0;  // 0: fit the text
  unsigned color = 0xFFFFFF, background = 0x000000;
  bool sjis = false;
};

int Usage() {
  std::fprintf(stderr,
               "usage: mirefall-text [options] TEXT OUT.png\n"
               "  --size N             cell height in pixels (24)\n"
               "  --color RRGGBB       text colour (ffffff)\n"
               "  --background RRGGBB  background colour (000000)\n"
               "  --x X --y Y          top-left of the first cell (size / 2 each)\n"
               "  --width W --height H picture size (fits the text)\n"
               "  --face NAME          font face as the game names it (the game's default)\n"
               "  --sjis               TEXT is Shift-JIS bytes (otherwise UTF-8)\n"
               "The fonts are those of the game: MIREFALL_FONT chooses another family.\n");
  return 2;
}

// Accepts a whole decimal number within low..high. The end check refuses "", "12px" and the like,
// and *out is untouched on failure. A number too large for long comes back as the type's limit and
// fails the range check.
bool ParseInt(const char* s, int low, int high, int* out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (end == s || *end != '\0' || v < low || v > high) return false;
  *out = static_cast<int>(v);
  return true;
}

// Needs six characters, so short forms such as "fff" are refused. "ff8000" becomes 0xFF8000, with
// red in the highest of the three bytes.
bool ParseColor(const char* s, unsigned* out) {
  char* end = nullptr;
  if (std::strlen(s) != 6) return false;
  const unsigned long v = std::strtoul(s, &end, 16);
  if (*end != '\0') return false;
  *out = static_cast<unsigned>(v);
  return true;
}

// Options and the two positional arguments may come in any order. On false, the options may be
// partly filled and must not be used.
bool ParseArgs(int argc, char** argv, Options* o) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    bool ok = true;
    // Tested before the check for a missing value, because this is the one option that takes none
    // and may come last.
    if (arg == "--sjis") {
      o->sjis = true;
    } else if (!hasValue && arg.rfind("--", 0) == 0) {
      // From here on each known option can read argv[++i] without running past the end.
      return false;
    } else if (arg == "--size") {
      ok = ParseInt(argv[++i], 1, 1024, &o->size);
    } else if (arg == "--x" || arg == "--y") {
      int v = 0;
      ok = ParseInt(argv[++i], -kMaxPicture, kMaxPicture, &v);
      (arg == "--x" ? o->x : o->y) = v;
    } else if (arg == "--width") {
      ok = ParseInt(argv[++i], 1, kMaxPicture, &o->width);
    } else if (arg == "--height") {
      ok = ParseInt(argv[++i], 1, kMaxPicture, &o->height);
    } else if (arg == "--color") {
      ok = ParseColor(argv[++i], &o->color);
    } else if (arg == "--background") {
      ok = ParseColor(argv[++i], &o->background);
    } else if (arg == "--face") {
      // The face always arrives as UTF-8; --sjis affects only the text.
      o->face = plat::Utf8ToCp932(argv[++i]);
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      positional.push_back(arg);
    }
    if (!ok) return false;
  }
  if (positional.size() != 2) return false;
  // Converted only after the loop, so that --sjis also works when it follows the text.
  o->text = o->sjis ? positional[0] : plat::Utf8ToCp932(positional[0]);
  o->out = positional[1];
  return true;
}

// The width of the text on the grid: size / 2 per single-byte character,
// size per double-byte one.
long GridWidth(const std::string& text, int size) {
  long width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // The second byte is skipped, as it can have the value of an ASCII character or of another
    // lead byte and would be counted again. At size 24, one single-byte and one double-byte
    // character give 12 + 24 = 36.
    if (IsSjisLeadByte(static_cast<unsigned char>(text[i]))) {
      width += size;
      ++i;
    } else {
      width += size / 2;
    }
  }
  return width;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, &o)) return Usage();
  std::string fontError;
  // Stops before any drawing when the fonts are not usable. The message is CP932 and is converted
  // for the terminal.
  if (!plat::glyph::CheckFonts(&fontError)) {
    std::fprintf(stderr, "mirefall-text: %s\n", plat::Cp932ToUtf8(fontError).c_str());
    return 1;
  }
  const int margin = o.size / 2;
  const int x = o.x.value_or(margin);
  const int y = o.y.value_or(margin);
  // "AB" at size 24 gives 12 + 24 + 12 = 48 pixels. The lower bound matters for a negative x,
  // which could otherwise leave no width; the upper one cuts very long text at the picture limit.
  const long fitWidth = std::clamp<long>(x + GridWidth(o.text, o.size) + margin, 1, kMaxPicture);
  const long fitHeight = std::clamp<long>(y + o.size + margin, 1, kMaxPicture);
  const int width = o.width ? o.width : static_cast<int>(fitWidth);
  const int height = o.height ? o.height : static_cast<int>(fitHeight);

  G_Image image;
  image.Create(width, height);
  uint8_t* bits = image.Bits();
  // Pixels are stored blue, green, red, alpha, so the lowest byte of the colour goes first. The
  // background must be laid down before the text is drawn over it.
  for (size_t i = 0; i < static_cast<size_t>(width) * height * 4; i += 4) {
    bits[i] = o.background & 0xFF;
    bits[i + 1] = (o.background >> 8) & 0xFF;
    bits[i + 2] = (o.background >> 16) & 0xFF;
    bits[i + 3] = 255;
  }
  // A null face selects the game's default font.
  drawString(&image, o.text.c_str(), x, y, o.size, (o.color >> 16) & 0xFF, (o.color >> 8) & 0xFF, o.color & 0xFF,
             o.face.empty() ? nullptr : o.face.c_str());

  // The image's rows are bottom-up; the PNG's top-down.
  std::vector<uint8_t> topDown(static_cast<size_t>(width) * height * 4);
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    // With 48 rows, output row 0 is copied from row 47.
    std::memcpy(topDown.data() + row * stride, bits + (height - 1 - row) * stride, stride);
  }
  if (!tools::WritePng(o.out, tools::OpaqueFromBgra(topDown.data(), width, height))) {
    std::fprintf(stderr, "mirefall-text: cannot write %s\n", o.out.c_str());
    return 1;
  }
  return 0;
}
