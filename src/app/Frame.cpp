/*
 * Turns timer ticks into game steps and pictures. FrameStep makes one pass: FrameUpdate consumes a
 * pending tick, advances input, fades and the game state, and its 1 lets the pass go on to the
 * display check and DisplayFrame. DisplayFrame copies the scene's image to the window, whole or as
 * the text rectangles that changed. KeepWindowFitted is called from GameStateStep, so it runs
 * inside the same tick.
 */
#include "app/Frame.h"

#include <algorithm>
#include <cstdint>

#include "app/App.h"
#include "app/G_Display.h"
#include "app/Movie.h"
#include "app/WndProc.h"
#include "devtools/Watch.h"
#include "fishing/Fishing.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/GameSave.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "shell/Input.h"
#include "shell/Timer.h"
#include "sound/Sound.h"

int g_frameShown;
int g_moviePlaying;

int FrameStep(plat::Window* window) {
  if (g_moviePlaying) {
    if (MoviePoll(0)) g_moviePlaying = 0;
    return 0;
  }
  if (!FrameUpdate()) return 0;
  if (g_display == nullptr) return 0;
  const int hr = g_display->testCooperativeLevel();
  switch (hr) {
    case kDisplayOk:
      DisplayFrame(0);
      return 0;
    case kDisplayNoExclusiveMode:
    case kDisplayExclusiveModeAlreadySet:
      plat::SleepMs(10);
      return 0;
    case kDisplayWrongMode:
      // testCooperativeLevel reports a mode change once, so the display is rebuilt in this very
      // pass; nothing is drawn until a later one.
      return CreateDisplay(window, g_windowed);
    default:
      return hr;
  }
}

int FrameUpdate() {
  g_fishFrameActive = 0;
  g_fishFrameDrawn = 0;
  // Reading and clearing are one atomic step, so a tick raised in between is not lost. Whatever
  // has piled up counts as one update.
  if (g_tickPending.exchange(0) == 0) return 0;
  InputUpdate();
  Sound_UpdateFades();
  // Input and fades have already run: a wait holds back only the game state and the picture.
  if (g_waitCounter.load() != 0) return 0;
  GameStateStep();
  if (g_quitRequest) {
    if (g_watchWnd) plat::DestroyWindow(g_watchWnd);
    plat::DestroyWindow(g_hMainWnd);
    return 0;
  }
  if (g_waitTimerBusy.exchange(0) != 0) return 0;
  return 1;
}

// A rectangle from the scene's data, clipped to the game area in 64 bits.
static bool ClipToGameArea(int64_t x, int64_t y, int64_t w, int64_t h, plat::Rect* out) {
  const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(x + w, 800), bottom = std::min<int64_t>(y + h, 600);
  if (left >= right || top >= bottom) return false;
  *out = plat::Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
  return true;
}

int DisplayFrame(int force) {
  G_Image* image = g_scene ? g_scene->GetDisplayImage() : nullptr;
  if (image == nullptr) {
    ShowError("描画元フレームが見つかりませんでした。", "ERROR:in DisplayFrame()");
    return 0;
  }
  if (!force && g_fishFrameActive && !g_fishFrameDrawn) return 0;
  if (g_resumeFlag) ReloadChannels();
  if (!force && g_glyphPresentPending && !g_resumeFlag) {
    g_glyphPresentPending = 0;
    // Room for 20 character rectangles and the glyph cell. A refused rectangle leaves count as it
    // is, so its slot is used again.
    plat::Rect rects[10 * 2 + 1];
    int count = 0;
    for (int slot = 0; slot < 10; ++slot) {
      for (int layer = 0; layer < 2; ++layer) {
        const CharDirtyRect& d = g_charDirtyRects[slot][layer];
        if (d.flag && ClipToGameArea(d.x, d.y, d.w, d.h, &rects[count])) ++count;
      }
    }
    if (ClipToGameArea(g_glyphCellX, g_glyphCellY, 24, 24, &rects[count])) ++count;
    if (count > 0) plat::Present(g_hMainWnd, *image->GetMemDC(), rects, count);
  } else {
    if (g_display) g_display->waitVBlank();
    plat::Present(g_hMainWnd, *image->GetMemDC(), nullptr, 0);
  }
  g_frameShown = 1;
  // Cleared only here, because both the reload and the choice of a full present above depend on
  // it.
  if (g_resumeFlag) {
    RestartChannels();
    g_resumeFlag = 0;
  }
  return 0;
}

void KeepWindowFitted() {
  if (!g_desktopModeSwitched) return;
  const plat::FrameMetrics m = plat::GetFrameMetrics();
  const plat::Rect r = plat::GetWindowRect(g_hMainWnd);
  const int fittedX = -m.frameX;
  const int fittedY = -(m.frameY + m.caption + (g_debugMode ? m.menu : 0));
  if (r.left != fittedX || r.top != fittedY) FitWindowToScreen(g_hMainWnd);
}

// Presents are plain copies into the window, which never loses them.
int RestoreSurfaces() { return 0; }
