// The real backend: an SDL window showing the persistent 800x600 front image.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/display_mode.h"
#include "platform/end_signal.h"
#include "platform/front_image.h"
#include "platform/instance_internal.h"
#include "platform/message_queue.h"
#include "platform/sdl/imgui_layer.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text.h"
#include "platform/ui_internal.h"
#include "platform/window.h"

namespace plat {

namespace {

constexpr int kGameWidth = kFrontWidth;
constexpr int kGameHeight = kFrontHeight;
constexpr FrameMetrics kMetrics{4, 4, 23, 20};

// Windows are never freed: a destroyed one only stops being alive, as a
// stale handle does; a dialog's is used again for a later dialog. Kept on
// the heap, so that they are still reachable at exit.
std::vector<Window*>& g_windows = *new std::vector<Window*>;
KeyFilter g_keyFilter = nullptr;

bool g_endSessionPosted = false;

bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // An end signal ends the game through its own ending (Pump), rather than
  // asking the player whether to quit as a close does.
  InstallEndSignals();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  sdl::IgnoreGoneWindowErrors();
  return true;
}

WParam MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return kKeyReturn;
    case SDLK_ESCAPE: return kKeyEscape;
    case SDLK_SPACE: return kKeySpace;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_UP: return kKeyUp;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_LALT: case SDLK_RALT: return kKeyAlt;
    case SDLK_LCTRL: case SDLK_RCTRL: return kKeyControl;
    case SDLK_F10: return kKeyF10;
    default: return 0;
  }
}

Window* FindWindow(Uint32 sdlId) {
  for (Window* w : g_windows) {
    if (w->alive && w->sdl && SDL_GetWindowID(w->sdl) == sdlId) return w;
  }
  return nullptr;
}

// Renders the texture (which holds the front image) and the UI over it.
void Show(Window* w) {
  w->uiDirty = false;
  w->pixelsRenewed = false;
  SDL_RenderClear(w->renderer);
  SDL_Rect dst{0, w->gameTop, kGameWidth, kGameHeight};
  SDL_RenderCopy(w->renderer, w->texture, nullptr, &dst);
  sdl::DrawUi(w);
  SDL_RenderPresent(w->renderer);
}

// Sends up only the given parts of the game area, when the software
// renderer shows it unscaled: it draws into the window's own pixels, which
// keep what the last present left everywhere else. False when the whole
// window has to be shown instead (an accelerated renderer's buffer holds
// nothing defined after a present).
bool ShowParts(Window* w, const std::vector<Rect>& parts) {
  if (!w->softwareRenderer || w->pixelsRenewed) return false;
  int outW = 0, outH = 0, logicalW = 0, logicalH = 0;
  if (SDL_GetRendererOutputSize(w->renderer, &outW, &outH) != 0) return false;
  SDL_RenderGetLogicalSize(w->renderer, &logicalW, &logicalH);
  if (outW != logicalW || outH != logicalH) return false;
  std::vector<SDL_Rect> areas;
  areas.reserve(parts.size());
  for (const Rect& r : parts) {
    const SDL_Rect from{r.left, r.top, r.right - r.left, r.bottom - r.top};
    const SDL_Rect to{from.x, from.y + w->gameTop, from.w, from.h};
    if (SDL_RenderCopy(w->renderer, w->texture, &from, &to) != 0) return false;
    areas.push_back(to);
  }
  return SDL_RenderFlush(w->renderer) == 0 &&
         SDL_UpdateWindowSurfaceRects(w->sdl, areas.data(), static_cast<int>(areas.size())) == 0;
}

void Redraw(Window* w) {
  if (!w->renderer) return;
  SDL_UpdateTexture(w->texture, nullptr, w->front.data(), kGameWidth * 4);
  Show(w);
}

// A focus change of the window system: the high word tells the game's
// boxes apart. Sound without global focus follows it. Told once per change:
// a window that was hidden has already been told that it lost the focus.
void PostFocus(Window* w, bool active) {
  if (w->focused == active) return;
  w->focused = active;
  audio::SetAppActive(active);
  const WParam wparam = (active ? 1 : 0) | 0x10000;
  PostMessage(w, kMsgActivateApp, wparam, 0);
  PostMessage(w, kMsgNcActivate, wparam, 0);
}

LParam ClientPoint(Window* w, int x, int y) { return MakeLParam(x, y - w->gameTop); }

void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      for (Window* w : g_windows) {
        if (w->alive) PostMessage(w, kMsgClose, 0, 0);
      }
      break;
    case SDL_WINDOWEVENT: {
      Window* w = FindWindow(e.window.windowID);
      if (!w) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: PostMessage(w, kMsgClose, 0, 0); break;
        case SDL_WINDOWEVENT_MINIMIZED: w->minimized = true; PostMessage(w, kMsgSize, kSizeMinimized, 0); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          w->minimized = false;
          PostMessage(w, kMsgSize, kSizeRestored, MakeLParam(kGameWidth, kGameHeight));
          break;
        case SDL_WINDOWEVENT_MOVED: PostMessage(w, kMsgMove, 0, MakeLParam(e.window.data1, e.window.data2)); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: w->pixelsRenewed = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
          Redraw(w);
          PostMessage(w, kMsgPaint, 0, 0);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: PostFocus(w, true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: PostFocus(w, false); break;
        default: break;
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (Window* w = FindWindow(e.motion.windowID)) PostMessage(w, kMsgMouseMove, 0, ClientPoint(w, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (Window* w = FindWindow(e.button.windowID)) {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        uint32_t message = 0;
        if (e.button.button == SDL_BUTTON_LEFT) message = down ? kMsgLButtonDown : kMsgLButtonUp;
        if (e.button.button == SDL_BUTTON_RIGHT) message = down ? kMsgRButtonDown : kMsgRButtonUp;
        if (message) PostMessage(w, message, 0, ClientPoint(w, e.button.x, e.button.y));
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (Window* w = FindWindow(e.key.windowID)) {
        const WParam key = MapKey(e.key.keysym.sym);
        if (key != 0 && !(g_keyFilter && g_keyFilter(key))) {
          PostMessage(w, e.type == SDL_KEYDOWN ? kMsgKeyDown : kMsgKeyUp, key, 0);
        }
      }
      break;
    default:
      break;
  }
}

bool (*g_eventHook)(const SDL_Event&) = nullptr;

void Handle(const SDL_Event& e) {
  if (g_eventHook && g_eventHook(e)) return;
  Translate(e);
}

void Pump() {
  PollInstanceRequests();
  if (EndSignalled() && !g_endSessionPosted) {
    if (Window* w = sdl::GameWindow()) {
      PostMessage(w, kMsgEndSession, 0, 0);
      g_endSessionPosted = true;
    }
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  for (Window* w : g_windows) {
    if (w->alive && w->uiDirty) Redraw(w);
  }
  sdl::RunAfterFrameActions();
}

}  // namespace

namespace sdl {

void SetEventHook(bool (*hook)(const SDL_Event&)) { g_eventHook = hook; }
void PumpEvents() { Pump(); }
void RedrawWindow(Window* window) { Redraw(window); }

Window* GameWindow() {
  for (Window* w : g_windows) {
    if (w->alive && w->sdl) return w;
  }
  return nullptr;
}

}  // namespace sdl

void SetKeyFilter(KeyFilter filter) { g_keyFilter = filter; }

Window* CreateMainWindow(const WindowDesc& desc) {
  if (!EnsureVideo()) {
    std::fprintf(stderr, "mirefall: cannot start the video system: %s\n", SDL_GetError());
    return nullptr;
  }
  Window* w = new Window;
  w->proc = desc.proc;
  w->host = w;
  const std::string title = Cp932ToUtf8(desc.title);
  const int clientW = desc.width - 2 * kMetrics.frameX;
  const int clientH = desc.height - 2 * kMetrics.frameY - kMetrics.caption;
  w->gameTop = clientH - kGameHeight;
  // Made for OpenGL from the start where it can be: an OpenGL renderer on a
  // window made without it would make the window anew.
  const int x = desc.x + kMetrics.frameX, y = desc.y + kMetrics.frameY + kMetrics.caption;
  w->sdl = SDL_CreateWindow(title.c_str(), x, y, clientW, clientH, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!w->sdl) w->sdl = SDL_CreateWindow(title.c_str(), x, y, clientW, clientH, SDL_WINDOW_HIDDEN);
  if (!w->sdl) {
    std::fprintf(stderr, "mirefall: cannot create the window: %s\n", SDL_GetError());
    delete w;
    return nullptr;
  }
  w->renderer = sdl::CreateRenderer(w->sdl);
  if (!w->renderer) {
    std::fprintf(stderr, "mirefall: cannot create a renderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(w->sdl);
    delete w;
    return nullptr;
  }
  SDL_RendererInfo info;
  w->softwareRenderer = SDL_GetRendererInfo(w->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_RenderSetLogicalSize(w->renderer, clientW, clientH);
  w->texture = SDL_CreateTexture(w->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kGameWidth, kGameHeight);
  w->front.assign(static_cast<size_t>(kGameWidth) * kGameHeight * 4, 0);
  w->rect = Rect{desc.x, desc.y, desc.x + desc.width, desc.y + desc.height};
  g_windows.push_back(w);
  return w;
}

void DestroyWindow(Window* window) {
  if (window == nullptr || !window->alive) return;
  window->alive = false;
  TheQueue().RemoveWindow(window);
  if (window->proc) window->proc(window, kMsgDestroy, 0, 0);
  if (window->host != window) {
    // A dialog: its host draws the UI without it from now on.
    if (window->host) window->host->uiDirty = true;
    return;
  }
  if (window->texture) SDL_DestroyTexture(window->texture);
  if (window->renderer) SDL_DestroyRenderer(window->renderer);
  if (window->sdl) SDL_DestroyWindow(window->sdl);
  window->texture = nullptr;
  window->renderer = nullptr;
  window->sdl = nullptr;
}

bool IsWindowAlive(Window* window) { return window != nullptr && window->alive; }

void SetWindowTitle(Window* window, const char* titleCp932) {
  if (!IsWindowAlive(window)) return;
  if (ui::Dialog* dialog = ui::DialogOf(window)) {
    dialog->title = titleCp932;
    return;
  }
  const std::string title = Cp932ToUtf8(titleCp932);
  if (title == window->title) return;
  window->title = title;
  SDL_SetWindowTitle(window->sdl, title.c_str());
}

// Calls on a dialog's window, which has no system window, do nothing.
static bool HasSdlWindow(Window* window) { return IsWindowAlive(window) && window->sdl != nullptr; }

void ShowWindow(Window* window) {
  if (!HasSdlWindow(window)) return;
  SDL_ShowWindow(window->sdl);
  Redraw(window);
}

// Hiding the window with the focus deactivates it at once, before anything
// else runs (the window system reports the focus loss only later, maybe
// after the window is shown again, where it would act on a shown window).
void HideWindow(Window* window) {
  if (!HasSdlWindow(window)) return;
  SDL_HideWindow(window->sdl);
  if (!window->focused) return;
  window->focused = false;
  audio::SetAppActive(false);
  SendMessage(window, kMsgActivateApp, 0x10000, 0);
  SendMessage(window, kMsgNcActivate, 0x10000, 0);
}

// A hidden window is left as it is: minimised while hidden, it would be
// shown again with nothing drawn in it.
void MinimizeWindow(Window* window) {
  if (HasSdlWindow(window) && !(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_HIDDEN)) SDL_MinimizeWindow(window->sdl);
}

void RestoreWindow(Window* window) {
  if (HasSdlWindow(window)) SDL_RestoreWindow(window->sdl);
}

void RaiseWindow(Window* window) {
  if (HasSdlWindow(window)) SDL_RaiseWindow(window->sdl);
}

bool IsWindowMinimized(Window* window) {
  return HasSdlWindow(window) && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

Rect GetWindowRect(Window* window) {
  if (!IsWindowAlive(window)) return Rect{};
  if (!window->sdl || sdl::ScreenIsGameMode()) return window->rect;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window->sdl, &x, &y);
  SDL_GetWindowSize(window->sdl, &w, &h);
  // The outer rectangle as the game computes it from the frame metrics.
  x -= kMetrics.frameX;
  y -= kMetrics.frameY + kMetrics.caption;
  return Rect{x, y, x + w + 2 * kMetrics.frameX, y + h + 2 * kMetrics.frameY + kMetrics.caption};
}

void MoveWindow(Window* window, int x, int y, int width, int height) {
  if (!IsWindowAlive(window)) return;
  if (!window->sdl || sdl::ScreenIsGameMode()) {
    // The full-screen window always covers the screen: only the game's
    // idea of its place changes.
    window->rect = Rect{x, y, x + width, y + height};
    if (window->sdl) PostMessage(window, kMsgMove, 0, MakeLParam(x, y));
    return;
  }
  SDL_SetWindowPosition(window->sdl, x + kMetrics.frameX, y + kMetrics.frameY + kMetrics.caption);
  const int clientW = width - 2 * kMetrics.frameX;
  const int clientH = height - 2 * kMetrics.frameY - kMetrics.caption;
  if (clientW > 0 && clientH > 0) SDL_SetWindowSize(window->sdl, clientW, clientH);
}

void SetWindowTopmost(Window* window, bool topmost) {
  if (HasSdlWindow(window)) SDL_SetWindowAlwaysOnTop(window->sdl, topmost ? SDL_TRUE : SDL_FALSE);
}

FrameMetrics GetFrameMetrics() { return kMetrics; }

Rect GetDesktopRect() {
  SDL_Rect r{0, 0, 1024, 768};
  if (EnsureVideo()) SDL_GetDisplayUsableBounds(0, &r);
  return Rect{r.x, r.y, r.x + r.w, r.y + r.h};
}

WndProc LiveWindowProc(Window* window) { return IsWindowAlive(window) ? window->proc : nullptr; }

bool PeekMessage(Message* out, bool remove) {
  Pump();
  return TheQueue().Peek(out, remove);
}

bool GetMessage(Message* out) {
  while (!PeekMessage(out, true)) WaitMessage();
  return out->message != kMsgQuit;
}

void WaitMessage() {
  Pump();
  if (!TheQueue().Empty()) return;
  // Woken at least every 50 ms, so that a second copy's knock is noticed.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 50)) Handle(e);
  } else {
    SDL_Delay(50);
  }
  PollInstanceRequests();
}

void RemoveMessages(uint32_t first, uint32_t last) {
  if (SDL_WasInit(SDL_INIT_VIDEO) && first <= kMsgLButtonDown && last >= kMsgMouseWheel) {
    SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEWHEEL);
  }
  TheQueue().RemoveRange(first, last);
}

intptr_t DefWindowProc(Window* window, uint32_t message, WParam wparam, LParam lparam) {
  if (message == kMsgRButtonUp && IsWindowAlive(window)) {
    // The context menu request follows a right-button release, in screen coordinates.
    const Rect client = display::ClientScreenRect(window);
    PostMessage(window, kMsgContextMenu, 0,
                MakeLParam(client.left + SignedLowWord(lparam), client.top + SignedHighWord(lparam)));
  }
  return 0;
}

bool IsKeyDown(WParam key) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const SDL_Keymod mod = SDL_GetModState();
  if (key == kKeyControl) return (mod & KMOD_CTRL) != 0;
  if (key == kKeyAlt) return (mod & KMOD_ALT) != 0;
  return false;
}

void GetCursorClientPos(Window* window, int* x, int* y) {
  *x = *y = 0;
  if (!IsWindowAlive(window)) return;
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(window->sdl, &wx, &wy);
  int cx = gx - wx, cy = gy - wy;
  float lx = static_cast<float>(cx), ly = static_cast<float>(cy);
  SDL_RenderWindowToLogical(window->renderer, cx, cy, &lx, &ly);
  *x = static_cast<int>(lx);
  *y = static_cast<int>(ly) - window->gameTop;
}

void Present(Window* window, const MemDC& source, const Rect* rects, int count) {
  if (!IsWindowAlive(window) || !window->renderer) return;
  // Only what changed since the last present goes up to the texture; when
  // nothing did, nothing is drawn, unless the UI shows dialogs (their
  // contents may change without input). A whole present of the picture
  // last presented whole, in the same generation, has nothing to look at:
  // the front image has held it since (partial presents copy from it).
  const MemDC& last = window->lastFull;
  const bool unchanged = count == 0 && source.generation != 0 && source.bits == last.bits &&
                         source.width == last.width && source.height == last.height &&
                         source.generation == last.generation;
  const std::vector<Rect> changed =
      unchanged ? std::vector<Rect>{} : UpdateFrontImage(window->front.data(), source, rects, count);
  if (count == 0) window->lastFull = source;
  for (const Rect& r : changed) {
    const SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
    SDL_UpdateTexture(window->texture, &area, window->front.data() + (static_cast<size_t>(r.top) * kGameWidth + r.left) * 4,
                      kGameWidth * 4);
  }
  if (changed.empty() && !window->uiDirty && !sdl::UiShowsDialogs(window)) return;
  if (!window->uiDirty && !sdl::UiCoversGameArea(window) && ShowParts(window, changed)) return;
  Show(window);
}

void WaitVerticalBlank() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point origin = Clock::now();
  int hz = 60;
  SDL_DisplayMode mode;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  const auto period = std::chrono::nanoseconds(1000000000LL / hz);
  const auto elapsed = Clock::now() - origin;
  std::this_thread::sleep_until(origin + (elapsed / period + 1) * period);
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

uint64_t NowMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void ui::SetWindowIcons(Window* window, const ui::Icon& large, const ui::Icon&) {
  // The window system picks the size it shows from the one large picture.
  if (!HasSdlWindow(window) || large.bits == nullptr) return;
  std::vector<uint8_t> topDown(static_cast<size_t>(large.size) * large.size * 4);
  const size_t row = static_cast<size_t>(large.size) * 4;
  for (int y = 0; y < large.size; ++y) {
    std::memcpy(topDown.data() + y * row, large.bits + (large.size - 1 - y) * row, row);
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), large.size, large.size, 32,
                                                         static_cast<int>(row), SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window->sdl, icon);
  SDL_FreeSurface(icon);
}

Window* ui::CreateDialogWindow(Window* owner, WndProc proc) {
  if (!IsWindowAlive(owner) || owner->host == nullptr) return nullptr;
  Window* w = nullptr;
  for (Window* dead : g_windows) {
    if (!dead->alive && dead->sdl == nullptr && dead->host != dead) w = dead;
  }
  if (w == nullptr) {
    w = new Window;
    g_windows.push_back(w);
  }
  *w = Window{};
  w->proc = proc;
  w->host = owner->host;
  w->host->uiDirty = true;  // the host draws it from now on
  return w;
}

void ui::SendOwnerActivation(Window* owner, bool active) {
  if (!IsWindowAlive(owner)) return;
  const WParam wparam = active ? 1 : 0;
  SendMessage(owner, kMsgActivateApp, wparam, 0);
  SendMessage(owner, kMsgNcActivate, wparam, 0);
}

}  // namespace plat

namespace plat {
// One copy per display: a window system finds a program's windows on its
// own display only, and two players (or test runs) on two displays of one
// machine each start their own game.
std::string InstanceScope() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display == nullptr || *display == '\0') display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0' ? std::string("-") + display : std::string();
}
}  // namespace plat
