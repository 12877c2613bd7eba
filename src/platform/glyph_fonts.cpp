// Faces to font files through fontconfig, and the start-up check that the
// fonts found can draw Japanese.
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string_view>

#include "platform/glyph.h"
#include "platform/text.h"

namespace plat::glyph {
namespace {

struct FaceSetting {
  std::string_view face;  // UTF-8
  const char* variable;
  const char* family;
  const char* role;       // for the error message
};

// The two faces the game names and the families that stand in for them.
constexpr FaceSetting kFaceSettings[] = {
    {"ＭＳ ゴシック", "MIREFALL_FONT", "IPAGothic", "text"},
    {"ＭＳ Ｐゴシック", "MIREFALL_PFONT", "IPAPGothic", "dialog"},
};

// Hiragana "a": a font that has it draws Japanese; a fallback such as
// DejaVu, which fontconfig gives for a missing family, does not.
constexpr FcChar32 kJapaneseProbe = 0x3042;

const FaceSetting* SettingOf(std::string_view faceUtf8) {
  for (const FaceSetting& setting : kFaceSettings) {
    if (setting.face == faceUtf8) return &setting;
  }
  return nullptr;
}

std::string FamilyOf(const char* faceCp932) {
  const std::string face = Cp932ToUtf8(faceCp932);
  const FaceSetting* setting = SettingOf(face);
  if (!setting) return face;
  const char* chosen = std::getenv(setting->variable);
  return chosen && *chosen ? chosen : setting->family;
}

std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

}  // namespace

FontMatch FindFont(const char* faceCp932) {
  FontMatch match;
  match.family = FamilyOf(faceCp932);
  // fontconfig's state is freed at exit, so that leak checkers see none.
  static const bool ready = FcInit() && std::atexit(FcFini) == 0;
  if (!ready) return match;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(match.family.c_str()));
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) return match;
  match.found = StringOf(font, FC_FAMILY);
  match.file = StringOf(font, FC_FILE);
  FcPatternGetInteger(font, FC_INDEX, 0, &match.index);
  FcCharSet* charset = nullptr;
  match.japanese = FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch &&
                   FcCharSetHasChar(charset, kJapaneseProbe);
  FcPatternDestroy(font);
  return match;
}

bool CheckFonts(std::string* errorCp932) {
  for (const FaceSetting& setting : kFaceSettings) {
    const FontMatch match = FindFont(Utf8ToCp932(setting.face).c_str());
    if (match.japanese) continue;
    std::string message = "No Japanese font for the game's " + std::string(setting.role) + ": ";
    if (match.file.empty()) {
      message += "fontconfig finds no font at all for " + match.family + ".";
    } else {
      message += "fontconfig gives " + match.found + " (" + match.file + ") for " + match.family +
                 ", which has no Japanese glyphs.";
    }
    message += "\nInstall the Debian package fonts-ipafont-gothic, or set " + std::string(setting.variable) +
               " to the family of an installed Japanese font.";
    if (errorCp932) *errorCp932 = Utf8ToCp932(message);
    return false;
  }
  return true;
}

}  // namespace plat::glyph
