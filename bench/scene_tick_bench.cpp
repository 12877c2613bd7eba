// The scene's share of a worst-case 10 ms tick on a full scene: ten large
// characters (soft-edged, drawn by pixel alpha) fading in while they move,
// one frame of a rule wipe, and a message tick in which all ten characters'
// part layers step and one character of text is drawn. bench/README.md
// ("Scene") has the figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/scene/G_Scene.h"
#include "graphics/scene/TextRender.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "scenario/text/MessageWindow.h"
#include "app/App.h"
#include "shell/Timer.h"

namespace {

using graphicstools::Rgba;

constexpr int kBodyW = 320, kBodyH = 560;
constexpr size_t kPageBytes = 800 * 600 * 4;

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// A data folder with a background, a 64 x 64 rule and one character whose
// body has a soft 24-pixel edge and whose two layers have 4 cells each.
std::string MakeFolder() {
  char pattern[] = "/tmp/mirefall-scene-bench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return "";
  const std::string folder = pattern;
  ::mkdir((folder + "/char").c_str(), 0755);
  Write(folder + "/bg.tig", graphicstools::MakeTig(graphicstools::MakePicture(800, 600, [](int x, int y) {
          return Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255};
        })));
  Write(folder + "/rule.tig", graphicstools::MakeTig(graphicstools::MakePicture(64, 64, [](int x, int y) {
          return Rgba{0, 0, static_cast<uint8_t>((x + y) * 2), 255};
        })));
  Write(folder + "/char/body.tig",
        graphicstools::MakeTig(graphicstools::MakePicture(kBodyW + 128, kBodyH, [](int x, int y) {
          const int edge = std::min(std::min(x, kBodyW - 1 - x), std::min(y, kBodyH - 1 - y));
          const uint8_t alpha = x >= kBodyW ? 255 : static_cast<uint8_t>(edge >= 24 ? 255 : edge < 0 ? 0 : edge * 10);
          return Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 128, alpha};
        })));
  graphicstools::ChLabelSpec pose{"normal", "body.tig", {0, 0, kBodyW, kBodyH}, {}};
  pose.layers[0] = {kBodyW, 0, 64, 32, 120, 80, 2, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
  pose.layers[1] = {kBodyW, 64, 32, 16, 140, 150, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
  Write(folder + "/char/body.ch",
        graphicstools::MakeTable(graphicstools::ChKind(), graphicstools::DescribeCh({pose})));
  return folder;
}

// A scene with the background and ten characters spread across the page,
// appearing (fading in while they slide) or already shown.
struct FullScene {
  explicit FullScene(bool shown) {
    static const std::string folder = MakeFolder();
    SetBaseDirectory(folder + "/");
    g_gameState = 3;
    scene.Reset();
    scene.LoadBg("bg.tig");
    for (int slot = 0; slot < kCharSlots; ++slot) {
      scene.LoadChar(slot, slot, "body", "normal");
      scene.CharIn(slot, slot * 50 - 100, 20, slot * 50, 40);
    }
    if (shown) scene.TransRedraw(255);
    scene.FlipPage();
    scene.LoadRule("rule.tig");
    scene.SetTransition(kTransFade, 0);
  }
  G_Scene scene;
};

// Every part layer of every character steps in this tick, and the message
// window draws one character.
void MessageTick(G_Scene& scene) {
  for (SharedInt& c : g_animCounters) c = 0;
  scene.RedrawDirtyChars();
  drawString(scene.GetDrawImage(), "あ", 300, 500, 26, 255, 255, 255);
}

void BM_TenCharactersFading(benchmark::State& state) {
  FullScene full(false);
  for (auto _ : state) benchmark::DoNotOptimize(full.scene.TransRedraw(128));
}
BENCHMARK(BM_TenCharactersFading)->Unit(benchmark::kMicrosecond);

void BM_RuleWipeFrame(benchmark::State& state) {
  FullScene full(false);
  for (auto _ : state) benchmark::DoNotOptimize(full.scene.TransFade(128));
}
BENCHMARK(BM_RuleWipeFrame)->Unit(benchmark::kMicrosecond);

void BM_MessageTick(benchmark::State& state) {
  FullScene full(true);
  g_talkAnim = 0;
  g_msgState = 1;
  for (auto _ : state) MessageTick(full.scene);
}
BENCHMARK(BM_MessageTick)->Unit(benchmark::kMicrosecond);

// All three in one tick (no single script command does all of them; this
// bounds what a tick can ask of the scene).
void BM_WorstTick(benchmark::State& state) {
  FullScene fading(false), shown(true);
  g_talkAnim = 0;
  g_msgState = 1;
  for (auto _ : state) {
    fading.scene.TransRedraw(128);
    fading.scene.TransFade(128);
    MessageTick(shown.scene);
  }
}
BENCHMARK(BM_WorstTick)->Unit(benchmark::kMicrosecond);

void BM_PageMemcpy(benchmark::State& state) {
  std::vector<uint8_t> from(kPageBytes, 1), to(kPageBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kPageBytes);
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(BM_PageMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
