// The fishing game's worst tick on the sample fishing files: the fight with
// a strong ripple, the line across the water, the tension bar, the HUD and
// a partner remark that starts (its face picture loaded) in that tick. It
// runs inside one 10 ms frame step; the goal is at most a quarter of it,
// as for the scene tick. bench/README.md ("Fishing") has the figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "app/App.h"
#include "app/WndProc.h"
#include "fishing/Fishing.h"
#include "fishing/FishingData.h"
#include "fishing/FishingHud.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "fishing_tables.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "shell/ConfigBlock.h"
#include "shell/Input.h"
#include "shell/Timer.h"

namespace {

std::string MakeFolder() {
  char pattern[] = "/tmp/mirefall-fishing-bench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return "";
  std::string error;
  return fishingtools::WriteFishingData(pattern, &error) ? pattern : "";
}

// A trip hooked on the sample point's fish 1 (the strong puller), far out.
struct Fight {
  Fight() {
    static const std::string folder = MakeFolder();
    SetBaseDirectory(folder + "/");
    plat::headless::Reset();
    g_gameState = 3;
    g_appActive = 1;
    g_scene = new G_Scene;
    g_workImage = new G_Image;
    std::strcpy(g_fishPointName, "fish\\point1.dat");
    std::strcpy(g_fishPartnerName, "fish\\mina.dat");
    g_fishRuleName[0] = '\0';
    g_fishExMode = 0;
    g_settings[37] = 1;
    Fishing_ResetState();
    Fishing_Start();
    g_fishTrip.fish = 1;
    Fishing_SetupPull();
    g_fishParts->state = 7;
    g_fishStateFrames[7] = 1;
    g_fishTrip.fightTime = 1000000;
  }
  ~Fight() {
    Fishing_ResetState();
    delete g_workImage;
    g_workImage = nullptr;
    delete g_scene;
    g_scene = nullptr;
  }
  // Puts the fish back far out, strong, with a remark due in this tick.
  void Tick() {
    FishTrip& t = g_fishTrip;
    t.lureX = 150;
    t.lureY = 260;
    Fishing_FishMove(true, 0);
    t.tension = 300;  // short of the red zone (from 60 at this pull)
    t.previousPull = t.pullTarget = 170;
    t.rippleCountdown = 1;
    t.strongPulls = 0;
    t.remarkInterval = 1;
    g_fishParts->state = 7;
    g_mouseLHeld = 1;
    g_fishTick.store(0);
    Fishing_Update();
  }
};

void BM_FishingWorstTick(benchmark::State& state) {
  Fight fight;
  for (auto _ : state) fight.Tick();
  state.counters["share_of_10ms"] = benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FishingWorstTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
