// What the fuzz targets that run the game share: a game folder made from
// the minimal data folder, with the objects the start-up creates, and the
// reset every input starts from.
#pragma once
#include <stdlib.h>

#include <string>

#include "app/App.h"
#include "graphics/scene/G_Scene.h"
#include "platform/headless.h"
#include "records_datafolder.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/WaitStates.h"
#include "scenario_asm.h"
#include "shell/ErrorBox.h"
#include "shell/Timer.h"

namespace fuzzing {

// A new folder /tmp/mirefall-<name>-XXXXXX with the minimal data folder (and
// the story assembled from source, when one is given), made the game's base
// directory, with the game objects created; its path ends in '/'. Empty when
// any step failed.
inline std::string StartGameFolder(const std::string& name, const char* story = nullptr) {
  std::string pattern = "/tmp/mirefall-" + name + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  const std::string base = pattern + "/";
  std::string error;
  if (!recordtools::WriteMinimalDataFolder(base, &error)) return {};
  if (story && !scenariotools::AssembleToFiles(story, base + "story", &error)) return {};
  if (!SetBaseDirectory(base)) return {};
  CreateGameObjects();
  return g_quitRequest ? std::string() : base;
}

// Where every input starts: no boxes, no quit asked, the game in the state,
// nothing waiting or counting down, debug mode off (its watch check looks at
// every switch before every command: a looping input would take minutes).
inline void ResetGameRun(int gameState) {
  plat::headless::Reset();
  g_quitRequest = 0;
  g_gameState = gameState;
  g_waitState = kWaitNone;
  g_waitCounter = 0;
  g_transCounter = 0;
  g_transitionLength = 0;
  g_debugMode = 0;
}

}  // namespace fuzzing
