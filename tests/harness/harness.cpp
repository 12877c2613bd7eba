#include "harness/harness.h"

#include "app/App.h"
#include "app/Frame.h"
#include "app/WndProc.h"
#include "devtools/Watch.h"
#include "platform/audio_headless.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "png_io.h"
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"
#include "shell/Input.h"
#include "shell/Timer.h"
#include "sound/G_BgmStream.h"

namespace harness {

// The state an earlier run in the same process left behind.
static void ResetShell() {
  g_hMainWnd = nullptr;
  g_quitRequest = 0;
  g_windowShown = 0;
  g_frameShown = 0;
  g_moviePlaying = 0;
  g_appActive = 0;
  g_modalOpen = 0;
  g_bgmPausedByDeactivate = 0;
  g_desktopModeSwitched = 0;
  g_evLDown = g_evLUp = g_evRDown = g_evRUp = 0;
  g_keyReturn = g_keySpace = g_keyLeft = g_keyRight = 0;
  g_mouseLHeld = g_mouseRHeld = 0;
  g_tickPending = 0;
  g_waitCounter = 0;
  g_waitTimerBusy = 0;
  g_scriptTimer = 0;
  g_gameState = 1;  // a new run starts by loading the title script
}

Game::Game(const std::string& dataDir, uint32_t seed) {
  plat::headless::Reset();
  plat::audio::ResetManualDevice();
  ResetShell();
  std::string dir = dataDir;
  if (dir.empty() || dir.back() != '/') dir += '/';
  Watch_Reset();
  if (!SetBaseDirectory(plat::Utf8ToCp932(dir))) {
    m_ended = true;
    return;
  }
  m_started = StartGame();
  m_ended = !m_started;
  // The start-up seeded the generator from the clock; nothing drew from it
  // yet (no script has run).
  SetRandSeed(seed);
}

Game::~Game() {
  if (m_ended) return;
  plat::DestroyWindow(g_hMainWnd);
  Run(1000);
}

bool Game::Step() {
  if (m_ended) return false;
  if (beforeStep) beforeStep(m_tick);
  TimerProc(g_timerId, 0, 0, 0, 0);
  // The music worker refills at the notifications of the last render; wait
  // for it so that the sound does not depend on thread timing.
  const std::vector<int16_t> frames = plat::audio::RenderManual(441);
  if (keepSound) m_sound.insert(m_sound.end(), frames.begin(), frames.end());
  if (g_bgmStream) g_bgmStream->WaitWorkerIdle(1000);
  int exitCode = 0;
  if (MessageLoopPass(&exitCode) != 0) {
    Shutdown();
    m_exitCode = exitCode;
    m_ended = true;
  }
  ++m_tick;
  return !m_ended;
}

int Game::Run(int n) {
  int steps = 0;
  while (steps < n && Step()) ++steps;
  return steps;
}

void Game::Click(int x, int y, bool left, int settle) {
  plat::headless::SetCursor(x, y);
  Run(2);
  plat::headless::PressButton(left);
  Run(2);
  plat::headless::ReleaseButton(left);
  Run(settle);
}

bool WriteFrontImage(const std::string& path) {
  return tools::WritePng(path, tools::OpaqueFromBgra(plat::headless::FrontImage().data(), 800, 600));
}

}  // namespace harness
