// The script VM on any bytes as a scenario's bytecode, run tick by tick as
// the game runs it: every run ends in an error box, a wait, a change of game
// state or the end of its ticks, never in a crash, hang or sanitizer report.
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/App.h"
#include "game_run.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "platform/headless.h"
#include "records_datafolder.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "shell/ErrorBox.h"
#include "shell/StateBlock.h"
#include "shell/Timer.h"

namespace {

constexpr int kTicks = 300;

// The game objects that the start-up creates (the scene, the choice
// pictures, the work image and the system bar), made from the minimal data
// folder, of which only their pictures and panel are then kept. Without the
// other data files every file a command needs is missing: its error box ends
// the run, and no input spends its ticks writing flag files in a loop.
bool SetUp() {
  const std::string base = fuzzing::StartGameFolder("vm-fuzz");
  if (base.empty()) return false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
    if (entry.path().filename() != "sys") std::filesystem::remove_all(entry.path(), ec);
  }
  for (const auto& entry : std::filesystem::directory_iterator(base + "sys", ec)) {
    const std::string name = entry.path().filename();
    if (name != "select.tig" && name != "adv.tig" && name != "adv.btn") std::filesystem::remove_all(entry.path(), ec);
  }
  return !ec;
}

void LoadCode(const uint8_t* data, size_t size) {
  std::memset(g_scriptCode, 0, static_cast<size_t>(g_scriptCodeSize));
  const size_t n = size < static_cast<size_t>(kScriptCodeCapacity) ? size : kScriptCodeCapacity;
  std::memcpy(g_scriptCode, data, n);
  g_scriptCodeSize = static_cast<int>(n);
  // A whole label table, as the loader reads it, with labels inside and
  // outside the code; switches with small values.
  for (int k = 0; k < kLabelCount; ++k) g_labelOffsets[k] = static_cast<int32_t>((k * 37) % (n + 8));
  g_labelCount = kLabelCount;
  for (int k = 0; k < kSwitchCount; ++k) g_switches[k] = k % 7 - 2;
  g_scriptPc = g_scriptCode;
}

void ResetVm() {
  fuzzing::ResetGameRun(kStateStory);
  g_scriptTimer = 0;
  g_skipMode = 0;
  g_autoMode = 0;
  ScriptStackReset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUp();
  if (!ready) __builtin_trap();
  ResetVm();
  LoadCode(data, size);
  for (int tick = 0; tick < kTicks && !g_quitRequest; ++tick) {
    TimerProc(g_timerId, 0, 0, 0, 0);
    if (g_waitCounter.load() != 0) continue;
    if (g_gameState != 0 && g_gameState != 2 && g_gameState != 23) break;
    ScriptRun();
  }
  return 0;
}
