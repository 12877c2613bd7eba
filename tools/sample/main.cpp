// mirefall-sample: makes the sample game's folder from its text sources.
#include <cstdio>
#include <string>

#include "game.h"
#include "platform/glyph.h"
#include "platform/text.h"
#include "source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mirefall-sample SOURCE_DIR OUT_DIR\n");
    return 2;
  }
  std::string fontError;
  // Checked before MakeGame, so a font failure leaves the output folder untouched. The message is
  // converted from CP932 for the console. Exit code 2 means wrong usage, 1 a failure, 0 success.
  if (!plat::glyph::CheckFonts(&fontError)) {
    std::fprintf(stderr, "mirefall-sample: %s\n", plat::Cp932ToUtf8(fontError).c_str());
    return 1;
  }
  try {
    sample::MakeGame(argv[1], argv[2]);
  } catch (const sample::SourceError& e) {
    std::fprintf(stderr, "mirefall-sample: %s\n", e.message.c_str());
    return 1;
  }
  return 0;
}
