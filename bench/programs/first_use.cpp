// The costs a player meets once, the first time something is used in a
// run: the descrambler's key stream, a .tig load (decoder and file cold to
// the process), loading the font, and the first glyph; each beside the
// same work done a second time. One run is one fresh process; bench/run
// starts it many times. Prints one JSON line of microseconds.
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "graphics/pictures/PictureScramble.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/TextRender.h"
#include "graphics_fixtures.h"

namespace {

// (std::chrono does not build with the game's CP932 execution charset.)
double NowMicros() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

template <class Work>
double Micros(Work work) {
  const double start = NowMicros();
  work();
  return NowMicros() - start;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER (a picture bg.tig is written there once)\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const std::string tig = folder + "/bg.tig";
  struct stat st;
  if (::stat(tig.c_str(), &st) != 0) {
    const auto bytes = graphicstools::MakeTig(graphicstools::MakePicture(800, 600, [](int x, int y) {
      return graphicstools::Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255};
    }));
    std::ofstream(tig, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  }
  SetBaseDirectory(folder + "/");
  std::vector<uint8_t> page(800 * 600 * 4, 7);
  const double keyFirst = Micros([&] { DescrambleBuffer(page.data(), page.size()); });
  const double keyAgain = Micros([&] { DescrambleBuffer(page.data(), page.size()); });
  G_Image a, b, target;
  const double tigFirst = Micros([&] { a.Load("bg.tig"); });
  const double tigAgain = Micros([&] { b.Load("bg.tig"); });
  target.Create(800, 600);
  // The first string loads the font and renders its glyph; the second is a
  // new glyph of the loaded font; the third one already rendered.
  const double fontAndGlyph = Micros([&] { drawString(&target, "\x82\xa0", 10, 10, 26, 255, 255, 255); });
  const double newGlyph = Micros([&] { drawString(&target, "\x82\xa2", 40, 10, 26, 255, 255, 255); });
  const double sameGlyph = Micros([&] { drawString(&target, "\x82\xa2", 70, 10, 26, 255, 255, 255); });
  std::printf(
      "{\"key_stream_first\": %.1f, \"key_stream_again\": %.1f, \"tig_load_first\": %.1f, \"tig_load_again\": %.1f, "
      "\"font_load_and_first_glyph\": %.1f, \"first_glyph_of_loaded_font\": %.1f, \"glyph_again\": %.1f}\n",
      keyFirst, keyAgain, tigFirst, tigAgain, fontAndGlyph, newGlyph, sameGlyph);
  return a.Width() == 800 && b.Width() == 800 ? 0 : 1;
}
