// The present on the SDL backend with the software renderer: a page that
// changed entirely, a page that did not change, one 24 x 24 glyph cell, and
// beside them the full upload and render that every present cost before
// presents looked at what changed. Run under Xvfb (bench/run) to include
// the copy to the X server; with SDL_VIDEODRIVER=offscreen it stops at the
// window surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/sdl_window.h"
#include "platform/window.h"

namespace {

constexpr int kW = 800, kH = 600;

plat::Window* GameWindow() {
  static plat::Window* window = [] {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    const plat::FrameMetrics m = plat::GetFrameMetrics();
    plat::WindowDesc desc;
    desc.title = "present bench";
    desc.width = kW + 2 * m.frameX;
    desc.height = kH + 2 * m.frameY + m.caption;
    plat::Window* w = plat::CreateMainWindow(desc);
    if (w) plat::ShowWindow(w);
    return w;
  }();
  return window;
}

struct Pages {
  Pages() : a(kPageBytes), b(kPageBytes) {
    std::mt19937 random(3);
    for (size_t i = 0; i < kPageBytes; ++i) {
      a[i] = static_cast<uint8_t>(random());
      b[i] = static_cast<uint8_t>(a[i] ^ 0x40);
    }
  }
  static constexpr size_t kPageBytes = size_t{kW} * kH * 4;
  std::vector<uint8_t> a, b;
};

plat::MemDC Dc(std::vector<uint8_t>& bytes) { return plat::MemDC{bytes.data(), kW, kH}; }

void BM_PresentChangedPage(benchmark::State& state) {
  plat::Window* w = GameWindow();
  if (!w) return state.SkipWithError("no window");
  Pages pages;
  bool flip = false;
  for (auto _ : state) {
    plat::Present(w, Dc(flip ? pages.a : pages.b), nullptr, 0);
    flip = !flip;
  }
}
BENCHMARK(BM_PresentChangedPage)->Unit(benchmark::kMicrosecond);

void BM_PresentUnchangedPage(benchmark::State& state) {
  plat::Window* w = GameWindow();
  if (!w) return state.SkipWithError("no window");
  Pages pages;
  plat::Present(w, Dc(pages.a), nullptr, 0);
  for (auto _ : state) plat::Present(w, Dc(pages.a), nullptr, 0);
}
BENCHMARK(BM_PresentUnchangedPage)->Unit(benchmark::kMicrosecond);

// The 24 x 24 cell at (300, 500) of a bottom-up page, in one grey.
void PaintGlyphCell(std::vector<uint8_t>* page, uint8_t value) {
  for (int y = 500; y < 524; ++y) std::memset(page->data() + (static_cast<size_t>(kH - 1 - y) * kW + 300) * 4, value, 24 * 4);
}

// A message being revealed: one 24 x 24 cell changes and is presented as
// the frame step does, as the cell (argument 1, a partial present) or as
// the whole page (0, the frame step's full present).
void BM_PresentGlyphCell(benchmark::State& state) {
  plat::Window* w = GameWindow();
  if (!w) return state.SkipWithError("no window");
  const bool partial = state.range(0) != 0;
  Pages pages;
  plat::Present(w, Dc(pages.a), nullptr, 0);
  const plat::Rect cell{300, 500, 324, 524};
  uint8_t value = 0;
  for (auto _ : state) {
    ++value;
    PaintGlyphCell(&pages.a, value);
    plat::Present(w, Dc(pages.a), partial ? &cell : nullptr, partial ? 1 : 0);
  }
}
BENCHMARK(BM_PresentGlyphCell)->ArgName("partial")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The whole front image uploaded and drawn: what each present did before.
void BM_FullUploadAndRender(benchmark::State& state) {
  plat::Window* w = GameWindow();
  if (!w) return state.SkipWithError("no window");
  for (auto _ : state) plat::sdl::RedrawWindow(w);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer, &info) == 0) state.SetLabel(info.name);
}
BENCHMARK(BM_FullUploadAndRender)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
