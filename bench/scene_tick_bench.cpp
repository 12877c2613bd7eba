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
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "graphics/pixels/BlendRows.h"
#include "graphics/pixels/BlitBatch.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/TextRender.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "shell/Timer.h"

namespace {

using graphicstools::Rgba;

constexpr int kBodyW = 320, kBodyH = 560;
constexpr size_t kPageBytes = 800 * 600 * 4;

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// The caches are emptied before each timed tick of the "cold" runs: a
// real tick finds little of the last one's pictures there once the rest of
// the game and the system have run for 10 ms.
void EvictCaches() {
  static std::vector<uint8_t> sweep(64u << 20);
  for (size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<uint8_t>(sweep[i] + 1);
  benchmark::ClobberMemory();
}

// A data folder with a background, a 64 x 64 rule and ten characters, each
// from its own picture (as a real scene's are): a body with a soft 24-pixel
// edge and two layers of 4 cells each.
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
  for (int c = 0; c < kCharSlots; ++c) {
    const std::string name = "body" + std::to_string(c);
    Write(folder + "/char/" + name + ".tig",
          graphicstools::MakeTig(graphicstools::MakePicture(kBodyW + 128, kBodyH, [c](int x, int y) {
            const int edge = std::min(std::min(x, kBodyW - 1 - x), std::min(y, kBodyH - 1 - y));
            const uint8_t alpha = x >= kBodyW ? 255 : static_cast<uint8_t>(edge >= 24 ? 255 : edge < 0 ? 0 : edge * 10);
            return Rgba{static_cast<uint8_t>(x + c), static_cast<uint8_t>(y), static_cast<uint8_t>(128 + c), alpha};
          })));
    graphicstools::ChLabelSpec pose{"normal", name + ".tig", {0, 0, kBodyW, kBodyH}, {}};
    pose.layers[0] = {kBodyW, 0, 64, 32, 120, 80, 2, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
    pose.layers[1] = {kBodyW, 64, 32, 16, 140, 150, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
    Write(folder + "/char/" + name + ".ch",
          graphicstools::MakeTable(graphicstools::ChKind(), graphicstools::DescribeCh({pose})));
  }
  return folder;
}

// The folder, removed at exit.
const std::string& Folder() {
  static const struct Owned {
    std::string path = MakeFolder();
    ~Owned() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

// A scene with the background and ten characters spread across the page,
// appearing (fading in while they slide) or already shown.
struct FullScene {
  explicit FullScene(bool shown) {
    SetBaseDirectory(Folder() + "/");
    g_gameState = 3;
    scene.Reset();
    scene.LoadBg("bg.tig");
    for (int slot = 0; slot < kCharSlots; ++slot) {
      scene.LoadChar(slot, slot, ("body" + std::to_string(slot)).c_str(), "normal");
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

// Arguments shared by the scene benchmarks: the vector level (1 SSE2, 2
// AVX2), whether blits into a page run together (1) or one by one (0, the
// plain path), and whether the caches are emptied before each tick (1).
struct Setup {
  explicit Setup(benchmark::State& state) : cold(state.range(2) != 0) {
    rows::SetVectorLevel(static_cast<rows::VectorLevel>(state.range(0)));
    BlitBatch::SetEnabled(state.range(1) != 0);
  }
  ~Setup() {
    rows::SetVectorLevel(rows::BestVectorLevel());
    BlitBatch::SetEnabled(true);
  }
  void BeforeTick(benchmark::State& state) const {
    if (!cold) return;
    state.PauseTiming();
    EvictCaches();
    state.ResumeTiming();
  }
  bool cold;
};

void SceneArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"level", "batch", "cold"});
  for (int level : {1, 2}) {
    for (int batch : {0, 1}) {
      for (int cold : {0, 1}) b->Args({level, batch, cold});
    }
  }
  b->Unit(benchmark::kMicrosecond);
}

void BM_TenCharactersFading(benchmark::State& state) {
  const Setup setup(state);
  FullScene full(false);
  for (auto _ : state) {
    setup.BeforeTick(state);
    benchmark::DoNotOptimize(full.scene.TransRedraw(128));
  }
}
BENCHMARK(BM_TenCharactersFading)->Apply(SceneArgs);

void BM_RuleWipeFrame(benchmark::State& state) {
  const Setup setup(state);
  FullScene full(false);
  for (auto _ : state) {
    setup.BeforeTick(state);
    benchmark::DoNotOptimize(full.scene.TransFade(128));
  }
}
BENCHMARK(BM_RuleWipeFrame)->Apply(SceneArgs);

void BM_MessageTick(benchmark::State& state) {
  const Setup setup(state);
  FullScene full(true);
  g_talkAnim = 0;
  g_msgState = 1;
  for (auto _ : state) {
    setup.BeforeTick(state);
    MessageTick(full.scene);
  }
}
BENCHMARK(BM_MessageTick)->Apply(SceneArgs);

// All three in one tick (no single script command does all of them; this
// bounds what a tick can ask of the scene).
void BM_WorstTick(benchmark::State& state) {
  const Setup setup(state);
  FullScene fading(false), shown(true);
  g_talkAnim = 0;
  g_msgState = 1;
  for (auto _ : state) {
    setup.BeforeTick(state);
    fading.scene.TransRedraw(128);
    fading.scene.TransFade(128);
    MessageTick(shown.scene);
  }
}
BENCHMARK(BM_WorstTick)->Apply(SceneArgs);

// The character transition's drawing alone, with the ten characters' bodies
// and cells taken from K separate pictures (K = 1..10): how the cost grows
// as fewer of the pictures stay in the caches. Caches are not emptied.
void BM_TenCharactersFromKPictures(benchmark::State& state) {
  rows::SetVectorLevel(static_cast<rows::VectorLevel>(state.range(1)));
  BlitBatch::SetEnabled(state.range(2) != 0);
  const int k = static_cast<int>(state.range(0));
  G_Image pictures[kCharSlots];
  SetBaseDirectory(Folder() + "/");
  for (int i = 0; i < k; ++i) pictures[i].Load(("char\\body" + std::to_string(i) + ".tig").c_str());
  G_Image bg, page;
  bg.Load("bg.tig");
  page.Create(800, 600);
  for (auto _ : state) {
    BlitBatch batch(&page);
    bg.Copy(&page, 0, 0, 0, 0, 0, 0);
    for (int c = 0; c < kCharSlots; ++c) {
      G_Image& p = pictures[c % k];
      const int x = c * 50 - 50, y = 30;
      p.DrawAlphaMode(&page, 128, 0, 0, kBodyW, kBodyH, x, y);
      p.DrawAlphaMode(&page, 128, kBodyW, 0, 64, 32, x + 120, y + 80);
      p.DrawAlphaMode(&page, 128, kBodyW, 64, 32, 16, x + 140, y + 150);
    }
  }
  rows::SetVectorLevel(rows::BestVectorLevel());
  BlitBatch::SetEnabled(true);
}
BENCHMARK(BM_TenCharactersFromKPictures)
    ->ArgNames({"pictures", "level", "batch"})
    ->ArgsProduct({{1, 2, 4, 6, 7, 8, 10}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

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
