// The game-save loader on any bytes as "data\d00\game.dat": the load, the
// sound restore of the presenter and the resumed message or choice, run tick
// by tick as the game runs them, end in a refusal, an error box or a waiting
// story, never in a crash, hang or sanitizer report.
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "app/App.h"
#include "game_run.h"
#include "graphics/scene/G_Scene.h"
#include "platform/headless.h"
#include "records_datafolder.h"
#include "scenario/store/GameSave.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "scenario_asm.h"
#include "shell/ErrorBox.h"
#include "shell/StateBlock.h"
#include "shell/Timer.h"

namespace {

constexpr int kTicks = 30;

// A message and a choice, so that both resume kinds run again.
constexpr char kStory[] =
    "#TalkStart \"A\" \"line\"\n#TalkEnd\n"
    "#Select one \"x\" two \"y\"\n#SelectEnd\n"
    "#Label one\n#Wait 10\n#Label two\n#Wait 10\n";

std::string s_base;

// The minimal data folder with the story, and the scene, pictures and panel
// of the game; no window, so an error box ends only the input that raised it. The
// folder holds no sound files: a channel record reaches the error box.
bool SetUp() {
  s_base = fuzzing::StartGameFolder("save-fuzz", kStory);
  return !s_base.empty();
}

// The whole file is replaced, so a short input gives a short save.
bool WriteSave(const uint8_t* data, size_t size) {
  std::ofstream out(s_base + "data/d00/game.dat", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out.flush());
}

void ResetGame() {
  fuzzing::ResetGameRun(kStateStory);
  g_resumeFlag = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUp();
  if (!ready || !WriteSave(data, size)) __builtin_trap();
  ResetGame();
  if (!LoadGame(0)) return 0;
  // What the presenter does around the first frame after a load.
  if (!g_quitRequest) ReloadChannels();
  if (!g_quitRequest) RestartChannels();
  g_resumeFlag = 0;
  for (int tick = 0; tick < kTicks && !g_quitRequest; ++tick) {
    TimerProc(g_timerId, 0, 0, 0, 0);
    if (g_waitCounter.load() != 0) continue;
    if (g_gameState != 0) break;
    ScriptRun();
  }
  return 0;
}
