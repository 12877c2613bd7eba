// Loading an 800 x 600 .tig beside libpng alone decoding the same PNG file
// with the same transforms, and the descrambler beside memcpy of the same
// bytes. bench/README.md has the figures.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "graphics/pictures/PictureScramble.h"
#include "graphics/pixels/G_Image.h"
#include "picture_png_writer.h"
#include "picture_writer.h"

namespace {

constexpr int kW = 800, kH = 600;

struct Files {
  std::string png, tig;
  size_t pngBytes = 0;
  Files() {
    // A character-like picture: smooth colours with a little noise and a
    // soft-edged disc of alpha, so that it compresses as real art does.
    tools::PngSpec spec;
    spec.width = kW;
    spec.height = kH;
    std::mt19937 random(11);
    for (int y = 0; y < kH; ++y) {
      spec.rows.emplace_back();
      for (int x = 0; x < kW; ++x) {
        const double r = std::hypot(x - kW / 2.0, y - kH / 2.0);
        const uint8_t a = r < 250 ? 255 : (r < 280 ? static_cast<uint8_t>(255 - (r - 250) * 8) : 0);
        spec.rows.back().insert(spec.rows.back().end(),
                                {static_cast<uint8_t>(x / 4 + random() % 3), static_cast<uint8_t>(y / 3 + random() % 3),
                                 static_cast<uint8_t>((x + y) / 6), a});
      }
    }
    const std::vector<uint8_t> bytes = tools::EncodePng(spec);
    pngBytes = bytes.size();
    const std::vector<uint8_t> scrambled = tools::ScrambleWhole(bytes);
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    png = (dir / "mirefall-bench.png").string();
    tig = (dir / "mirefall-bench.tig").string();
    std::ofstream(png, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(tig, std::ios::binary)
        .write(reinterpret_cast<const char*>(scrambled.data()), static_cast<std::streamsize>(scrambled.size()));
  }
};

Files& F() {
  static Files files;
  return files;
}

void BM_LoadTig(benchmark::State& state) {
  G_Image image;
  for (auto _ : state) {
    if (!image.LoadTig(F().tig.c_str())) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadTig)->Unit(benchmark::kMillisecond);

// libpng reading the plain PNG file with the transforms and options of the
// .tig reader (an RGBA picture needs only the byte order; no Adler-32), into
// rows made by the caller: this frame holds nothing with a destructor.
bool LibpngAlone(const char* path, png_bytep* rows) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  png_set_bgr(png);
  png_read_update_info(png, info);
  png_read_image(png, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return true;
}

void BM_LibpngAlone(benchmark::State& state) {
  std::vector<uint8_t> pixels(static_cast<size_t>(kW) * kH * 4);
  std::vector<png_bytep> rows(kH);
  for (int k = 0; k < kH; ++k) rows[k] = pixels.data() + static_cast<size_t>(kH - 1 - k) * kW * 4;  // bottom-up
  for (auto _ : state) {
    if (!LibpngAlone(F().png.c_str(), rows.data())) state.SkipWithError("decode failed");
  }
}
BENCHMARK(BM_LibpngAlone)->Unit(benchmark::kMillisecond);

// The bytes of one 800 x 600 page, the size of a large uncompressed picture.
constexpr size_t kBytes = size_t{kW} * kH * 4;

void BM_Descramble(benchmark::State& state) {
  std::vector<uint8_t> buffer(kBytes, 7);
  DescrambleBuffer(buffer.data(), buffer.size());  // the key bytes are made once
  for (auto _ : state) {
    DescrambleBuffer(buffer.data(), buffer.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes);
}
BENCHMARK(BM_Descramble);

void BM_MemcpySameBytes(benchmark::State& state) {
  std::vector<uint8_t> from(kBytes, 7), to(kBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes);
}
BENCHMARK(BM_MemcpySameBytes);

}  // namespace

BENCHMARK_MAIN();
