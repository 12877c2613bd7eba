/*
 * Assembles scripts into a temporary data folder, starts a headless game on it and steps that game
 * from the title into the story. The scenario state lives in globals, which the constructor resets
 * before it creates the game. StartStory has to succeed before RunStory can run any steps.
 */
#include "support/vm_game.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/App.h"
#include "devtools/Watch.h"
#include "records_datafolder.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "scenario_asm.h"
#include "screens/Screens.h"
#include "shell/StateBlock.h"
#include "sound/Sound.h"

namespace testing_support {

VmGame::VmGame(const std::string& story, const std::string& title) {
  std::string error;
  EXPECT_TRUE(recordtools::WriteMinimalDataFolder(m_dir.path(), &error)) << error;
  EXPECT_TRUE(scenariotools::AssembleToFiles(story, m_dir.path() + "/story", &error)) << error;
  if (!title.empty()) {
    EXPECT_TRUE(scenariotools::AssembleToFiles(title, m_dir.path() + "/title/title", &error)) << error;
  }
  // The scenario engine as a new process has it.
  g_gameState = 1;
  g_waitState = 0;
  g_firstRun = 1;
  g_skipMode = g_autoMode = 0;
  g_debugMode = 0;
  g_replayMode = 0;
  g_backState = 0;
  std::memset(g_watchFlags, 0, sizeof g_watchFlags);
  // Comes last, when the files are written and the globals reset.
  m_game = std::make_unique<harness::Game>(m_dir.path());
}

VmGame::~VmGame() {
  // Ended explicitly, because the member would otherwise outlive the sound shutdown below.
  m_game.reset();
  // The game's shutdown leaves the sound device open; the next game of this
  // test program opens it anew.
  Sound_Shutdown();
}

bool VmGame::StartStory() {
  if (!m_game->Started()) {
    ADD_FAILURE() << "the game did not start";
    return false;
  }
  // The step limit turns a title script that never reaches its menu, state 3, into a test failure
  // instead of an endless loop.
  for (int step = 0; step < 100 && g_gameState != 3; ++step) m_game->Step();
  if (g_gameState != 3) {
    ADD_FAILURE() << "the title script did not end in the title menu; game state " << g_gameState;
    return false;
  }
  // State 13 requests the new game; the steps below run until the engine leaves it, and only state
  // 0, the story, counts as success.
  g_gameState = 13;
  for (int step = 0; step < 10 && g_gameState == 13; ++step) m_game->Step();
  if (g_gameState != 0) {
    ADD_FAILURE() << "the new game did not reach the story; game state " << g_gameState;
    return false;
  }
  return true;
}

int VmGame::RunStory(int n) {
  // The state is checked before each step, so nothing runs once the story has been left, and a
  // step that returns false is not counted.
  int steps = 0;
  while (steps < n && g_gameState == 0 && m_game->Step()) ++steps;
  return steps;
}

}  // namespace testing_support
