// Display modes over SDL: the desktop's own mode, and the game's 800x600
// full-screen mode, shown as a full-screen window that the renderer scales
// to the monitor. The monitor's mode itself is never changed.
#include "platform/display_mode.h"

#include "platform/sdl/sdl_window.h"

namespace plat {
namespace {

constexpr int kGameWidth = 800;
constexpr int kGameHeight = 600;

bool g_gameMode = false;
unsigned g_changes = 0;
Rect g_windowPlace;  // where the window was before the full-screen mode

display::Mode Desktop() {
  SDL_DisplayMode mode;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    return {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format))};
  }
  return {1024, 768, 24};
}

display::Mode GameMode() { return {kGameWidth, kGameHeight, Desktop().bitsPerPixel}; }

bool Same(const display::Mode& a, const display::Mode& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel;
}

}  // namespace

bool sdl::ScreenIsGameMode() { return g_gameMode; }

namespace display {

bool EnumMode(int index, Mode* out) {
  if (index == 0) *out = Desktop();
  else if (index == 1) *out = GameMode();
  else return false;
  return true;
}

int BitsPerPixel(Window*) { return Desktop().bitsPerPixel; }

bool ChangeMode(const Mode& mode) {
  if (Same(mode, Desktop())) {
    RestoreMode();
    return true;
  }
  if (!Same(mode, GameMode())) return false;
  if (g_gameMode) return true;
  Window* w = sdl::GameWindow();
  if (w == nullptr) return false;
  const Rect place = GetWindowRect(w);
  if (SDL_SetWindowFullscreen(w->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
  g_windowPlace = place;
  w->rect = place;  // from now on the window's place in the game's screen
  g_gameMode = true;
  ++g_changes;
  return true;
}

void RestoreMode() {
  if (!g_gameMode) return;
  g_gameMode = false;
  ++g_changes;
  Window* w = sdl::GameWindow();
  if (w == nullptr) return;
  SDL_SetWindowFullscreen(w->sdl, 0);
  // The window goes back where it was on the desktop (the game laid it over
  // the 800x600 screen's corner meanwhile, a place of that screen only).
  const Rect& place = g_windowPlace;
  MoveWindow(w, place.left, place.top, place.right - place.left, place.bottom - place.top);
}

Mode CurrentMode() { return g_gameMode ? GameMode() : Desktop(); }
unsigned ModeChangeCount() { return g_changes; }

Rect WorkArea() {
  if (g_gameMode) return Rect{0, 0, kGameWidth, kGameHeight};
  SDL_Rect r{0, 0, 1024, 768};
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetDisplayUsableBounds(0, &r);
  return Rect{r.x, r.y, r.x + r.w, r.y + r.h};
}

Rect ClientScreenRect(Window* window) {
  if (!IsWindowAlive(window) || window->sdl == nullptr) return Rect{};
  const FrameMetrics m = GetFrameMetrics();
  if (g_gameMode) {
    const Rect r = window->rect;
    return Rect{r.left + m.frameX, r.top + m.frameY + m.caption + window->gameTop, r.right - m.frameX, r.bottom - m.frameY};
  }
  int x = 0, y = 0;
  SDL_GetWindowPosition(window->sdl, &x, &y);
  return Rect{x, y + window->gameTop, x + kGameWidth, y + window->gameTop + kGameHeight};
}

}  // namespace display
}  // namespace plat
