// Saves and the save screen, in the real game run headless (the harness):
// writing one save, and opening the save screen on a page of ten used
// slots (headers and thumbnails drawn) with all 100 slots in use. Each
// iteration is a whole screen open: Menu_Enter, state 11, and the steps
// until the screen has drawn its page.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/GameSave.h"
#include "scenario/vm/GameState.h"
#include "screens/Menu.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"
#include "screens/SysBar.h"
#include "support/temp_dir.h"
#include "support/vm_game.h"

namespace {

using graphicstools::BtnSpec;

// A save panel of the game's shape: ten tabs, back, ten slots of 380 x 88
// in two columns, and the two page buttons.
std::vector<uint8_t> SlotPanel() {
  std::vector<BtnSpec> records{{"p", "sys\\slots.tig", 0, 0, 0, 800, 600, 0, 0, 0, 0}};
  for (int i = 0; i < 10; ++i) records.push_back({"t", "", 10000 + i, 0, 0, 30, 20, 1, 1, 20 + 40 * i, 20});
  records.push_back({"b", "", 10010, 0, 0, 60, 20, 1, 1, 700, 20});
  for (int i = 0; i < 10; ++i) {
    records.push_back({"s", "", 20000 + i, 0, 0, 380, 88, 1, 1, 10 + 395 * (i / 5), 50 + 90 * (i % 5)});
  }
  records.push_back({"e", "", 11000, 0, 0, 380, 95, 1, 1, 0, 500});
  records.push_back({"u", "", 11001, 0, 0, 380, 95, 1, 1, 400, 500});
  return graphicstools::MakeTable(graphicstools::BtnKind(), graphicstools::DescribeBtn(records));
}

std::string Story() {
  return testing_support::Utf8(
      u8"#SetChapter 3\n"
      u8"#SetChapterStr \"第三章\"\n"
      u8"#TalkStart \"\" \"沼に朝霧が立ちこめている。\"\n"
      u8"#TalkEnd\n"
      u8"#End\n");
}

// The game in its story with every slot used.
struct SavedGame {
  SavedGame() : vm(Story()) {
    const std::vector<uint8_t> picture = graphicstools::MakeTig(graphicstools::MakePicture(
        800, 600, [](int x, int y) { return graphicstools::Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255}; }));
    const std::vector<uint8_t> panel = SlotPanel();
    vm.dir().Make("sys/slots.tig", std::string(picture.begin(), picture.end()));
    vm.dir().Make("sys/save.btn", std::string(panel.begin(), panel.end()));
    started = vm.StartStory();
    if (!started) return;
    vm.RunStory(60);
    std::memset(g_saveThumb, 0x5A, sizeof g_saveThumb);
    SaveSlotHeader header{};
    header.used = 1;
    header.chapterNo = 3;
    for (int slot = 0; slot < kSaveSlotCount; ++slot) SaveGameToSlot(slot, header, g_saveThumb, sizeof g_saveThumb);
  }
  testing_support::VmGame vm;
  bool started = false;
};

SavedGame& Game() {
  static SavedGame game;
  return game;
}

void BM_SaveGameWrite(benchmark::State& state) {
  if (!Game().started) return state.SkipWithError("the game did not start");
  int slot = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SaveGame(slot));
    slot = (slot + 1) % kSaveSlotCount;
  }
}
BENCHMARK(BM_SaveGameWrite)->Unit(benchmark::kMicrosecond);

// Opening the save screen from the story and going back: the open draws
// the page of ten used slots.
void BM_SaveScreenOpen100Used(benchmark::State& state) {
  SavedGame& game = Game();
  if (!game.started) return state.SkipWithError("the game did not start");
  for (auto _ : state) {
    g_saveLoadReturnState = 0;
    Menu_Enter();
    g_gameState = 11;
    game.vm.game().Run(2);
    if (g_gameState != 12) return state.SkipWithError("the save screen did not open");
    // The first slot's thumbnail is drawn 8 pixels into its button.
    if (plat::headless::FrontImage()[((50 + 8 + 30) * 800 + 10 + 8 + 40) * 4] != 0x5A) {
      return state.SkipWithError("the page does not show the used slots");
    }
    state.PauseTiming();
    game.vm.game().Click(710, 30);  // back
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveScreenOpen100Used)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
