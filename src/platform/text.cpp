#include "platform/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace plat {
namespace {

// glibc's "CP932" keeps 0x5C as the backslash and 0x7E as the tilde, which
// the game's paths and texts rely on ("SHIFT_JIS" maps them to yen and overline).
// *replaced (when given) tells whether a replacement was made.
std::string Convert(std::string_view in, const char* to, const char* from, std::string_view replacement,
                    bool* replaced = nullptr) {
  if (replaced) *replaced = false;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  size_t used = 0;
  while (srcLeft > 0) {
    char* dst = out.data() + used;
    size_t dstLeft = out.size() - used;
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    used = out.size() - dstLeft;
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // An invalid or cut sequence: replace one byte and go on.
    if (replaced) *replaced = true;
    out.resize(used);
    out.append(replacement);
    out.resize(out.size() + srcLeft * 4 + 16);
    used += replacement.size();
    ++src;
    --srcLeft;
  }
  iconv_close(cd);
  out.resize(used);
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) { return Convert(cp932, "UTF-8", "CP932", "\xEF\xBF\xBD"); }
std::string Utf8ToCp932(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8", "?"); }

std::string Cp932ToShownUtf8(std::string_view cp932) {
  std::string utf8 = Cp932ToUtf8(cp932);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return utf8;
}

bool HasCp932Form(std::string_view utf8) {
  bool replaced = false;
  Convert(utf8, "CP932", "UTF-8", "?", &replaced);
  return !replaced;
}

}  // namespace plat
