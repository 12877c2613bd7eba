#include "platform/sdl/imgui_layer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <vector>

#include "imgui_impl_sdlrenderer.h"
#include "platform/display_mode.h"
#include "platform/end_signal.h"
#include "platform/glyph.h"
#include "platform/message_queue.h"
#include "platform/text.h"
#include "platform/ui_internal.h"

namespace plat::sdl {
namespace {

constexpr float kFontSize = 16.0f;
// Messages dispatched per pass of a modal loop, so that a handler that posts
// again cannot hold the loop.
constexpr int kDispatchPerPass = 64;

struct Layer {
  Window* host = nullptr;
  std::vector<const std::function<void()>*> modals;  // the top one takes the input
  std::vector<std::function<void()>> actions;
  bool inFrame = false;
  float mouseX = -FLT_MAX, mouseY = -FLT_MAX;
  bool held[3] = {};
  bool pressed[3] = {};  // went down since the last frame, so that a quick click is seen
  bool toUi[3] = {};     // the press went to the UI, and so does its release
  bool keyHeld[512] = {};
  bool keyPressed[512] = {};  // as pressed[], for keys
  bool input = false;         // input arrived since the last frame
  bool popupOpen = false;     // a menu of the menu bar was open in the last frame
  Uint64 lastFrame = 0;
};

Layer& L() {
  static Layer layer;
  return layer;
}

int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

bool HasModelessDialog(Window* host) {
  for (const ui::Dialog* d : ui::LiveDialogs()) {
    if (!d->modal && d->window->host == host) return true;
  }
  return false;
}

bool Visible(Window* host) { return !L().modals.empty() || host->menuBar || HasModelessDialog(host); }

// A press there is the UI's: over a window it showed in its last frame (the
// menu bar, an open menu, a dialog), or anywhere while a menu is open (the
// click that closes it). Decided by the place, not by where the pointer was
// at the last frame: a pointer that moves and clicks at once is common.
bool UiOwnsPoint(float x, float y) {
  if (GImGui == nullptr) return false;
  if (GImGui->OpenPopupStack.Size > 0) return true;
  const ImVec2 point(x, y);
  for (const ImGuiWindow* w : GImGui->Windows) {
    if (w->Active && !w->Hidden && w->OuterRectClipped.Contains(point)) return true;
  }
  return false;
}

void LoadFont(ImGuiIO& io) {
  // The fixed-pitch face the game's text uses: a full-width character is
  // exactly two half-width ones, so that columns padded in bytes line up.
  const glyph::FontMatch match = glyph::FindFont(Utf8ToCp932("ＭＳ ゴシック").c_str());
  if (!match.file.empty() && match.japanese) {
    ImFontConfig config;
    config.FontNo = match.index;
    if (io.Fonts->AddFontFromFileTTF(match.file.c_str(), kFontSize, &config, io.Fonts->GetGlyphRangesJapanese())) return;
  }
  io.Fonts->AddFontDefault();
}

void MapKeys(ImGuiIO& io) {
  const struct {
    ImGuiKey key;
    SDL_Scancode code;
  } map[] = {
      {ImGuiKey_Tab, SDL_SCANCODE_TAB},       {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
      {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT}, {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
      {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN}, {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
      {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME},
      {ImGuiKey_End, SDL_SCANCODE_END},       {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
      {ImGuiKey_Delete, SDL_SCANCODE_DELETE}, {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
      {ImGuiKey_Space, SDL_SCANCODE_SPACE},   {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
      {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE}, {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
      {ImGuiKey_A, SDL_SCANCODE_A},           {ImGuiKey_C, SDL_SCANCODE_C},
      {ImGuiKey_V, SDL_SCANCODE_V},           {ImGuiKey_X, SDL_SCANCODE_X},
      {ImGuiKey_Y, SDL_SCANCODE_Y},           {ImGuiKey_Z, SDL_SCANCODE_Z},
  };
  for (const auto& m : map) io.KeyMap[m.key] = m.code;
}

const char* GetClipboard(void*) {
  static std::string text;
  char* clip = SDL_GetClipboardText();
  text = clip ? clip : "";
  SDL_free(clip);
  return text.c_str();
}

void SetClipboard(void*, const char* text) { SDL_SetClipboardText(text); }

// The event hook: the UI sees the input while it shows something, and takes
// what is meant for it (everything while a modal element is open).
bool TakeEvent(const SDL_Event& e) {
  Layer& l = L();
  Window* host = l.host;
  if (host == nullptr || !host->alive) return false;
  if (e.type == SDL_MOUSEBUTTONUP) {
    const int b = ButtonIndex(e.button.button);
    if (b >= 0 && l.toUi[b]) {
      l.toUi[b] = false;
      l.held[b] = false;
      host->uiDirty = true;
      return true;
    }
  }
  if (!Visible(host)) return false;
  ImGuiIO& io = ImGui::GetIO();
  const bool modal = !l.modals.empty();
  bool take = modal;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      l.mouseX = static_cast<float>(e.motion.x);
      l.mouseY = static_cast<float>(e.motion.y);
      take = take || io.WantCaptureMouse;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      l.mouseX = static_cast<float>(e.button.x);
      l.mouseY = static_cast<float>(e.button.y);
      const int b = ButtonIndex(e.button.button);
      if (b < 0) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      l.held[b] = down;
      if (down) {
        l.pressed[b] = true;
        l.toUi[b] = modal || UiOwnsPoint(l.mouseX, l.mouseY);
        take = l.toUi[b];
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      io.MouseWheel += static_cast<float>(e.wheel.y);
      io.MouseWheelH += static_cast<float>(e.wheel.x);
      take = take || io.WantCaptureMouse;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int code = e.key.keysym.scancode;
      if (code >= 0 && code < 512) {
        l.keyHeld[code] = e.type == SDL_KEYDOWN;
        if (e.type == SDL_KEYDOWN) l.keyPressed[code] = true;
      }
      take = take || io.WantCaptureKeyboard;
      break;
    }
    case SDL_TEXTINPUT:
      io.AddInputCharactersUTF8(e.text.text);
      take = take || io.WantTextInput;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) l.mouseX = l.mouseY = -FLT_MAX;
      return false;
    default:
      return false;
  }
  host->uiDirty = true;
  l.input = true;
  return take;
}

void BeginFrame(Window* host) {
  Layer& l = L();
  ImGuiIO& io = ImGui::GetIO();
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(host->renderer, &w, &h);
  if (w == 0 || h == 0) SDL_GetRendererOutputSize(host->renderer, &w, &h);
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  const Uint64 now = SDL_GetPerformanceCounter();
  const float dt = l.lastFrame ? static_cast<float>(now - l.lastFrame) / static_cast<float>(SDL_GetPerformanceFrequency()) : 0.0f;
  io.DeltaTime = dt > 0.0001f ? dt : 0.0001f;
  l.lastFrame = now;
  io.MousePos = ImVec2(l.mouseX, l.mouseY);
  for (int b = 0; b < 3; ++b) {
    io.MouseDown[b] = l.held[b] || l.pressed[b];
    l.pressed[b] = false;
  }
  for (int k = 0; k < 512; ++k) {
    io.KeysDown[k] = l.keyHeld[k] || l.keyPressed[k];
    l.keyPressed[k] = false;
  }
  const SDL_Keymod mod = SDL_GetModState();
  io.KeyCtrl = (mod & KMOD_CTRL) != 0;
  io.KeyShift = (mod & KMOD_SHIFT) != 0;
  io.KeyAlt = (mod & KMOD_ALT) != 0;
  io.KeySuper = (mod & KMOD_GUI) != 0;
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui::NewFrame();
}

// The renderer's glue draws over the whole window, clearing the viewport
// that letterboxes the scaled game area (full screen on a screen of another
// shape): the UI is moved into that area, where the pointer's logical
// coordinates place it.
void MoveIntoGameArea(SDL_Renderer* renderer, ImDrawData* data) {
  SDL_Rect area;
  SDL_RenderGetViewport(renderer, &area);
  if (area.x == 0 && area.y == 0) return;
  const ImVec2 by(static_cast<float>(area.x), static_cast<float>(area.y));
  for (int n = 0; n < data->CmdListsCount; ++n) {
    ImDrawList* list = data->CmdLists[n];
    for (ImDrawVert& v : list->VtxBuffer) {
      v.pos.x += by.x;
      v.pos.y += by.y;
    }
    for (ImDrawCmd& cmd : list->CmdBuffer) {
      cmd.ClipRect.x += by.x;
      cmd.ClipRect.y += by.y;
      cmd.ClipRect.z += by.x;
      cmd.ClipRect.w += by.y;
    }
  }
  // The glue clips to the display's size: the whole window.
  data->DisplaySize.x += 2 * by.x;
  data->DisplaySize.y += 2 * by.y;
}

// What was pressed or typed before a modal element opened is not for it:
// neither what the window system still holds nor what the UI saw (a button
// or key held since then is not held for it). A press the UI took keeps its
// release.
void ForgetEarlierInput() {
  Layer& l = L();
  SDL_PumpEvents();
  for (const Uint32 type : {SDL_KEYDOWN, SDL_TEXTEDITING, SDL_TEXTINPUT, SDL_MOUSEBUTTONDOWN}) SDL_FlushEvent(type);
  for (int b = 0; b < 3; ++b) {
    l.pressed[b] = false;
    if (!l.toUi[b]) l.held[b] = false;
  }
  for (int k = 0; k < 512; ++k) l.keyPressed[k] = l.keyHeld[k] = false;
  ImGui::GetIO().ClearInputCharacters();
}

void RunActions() {
  std::vector<std::function<void()>> actions;
  actions.swap(L().actions);
  for (auto& action : actions) action();
}

void DispatchQueued(const std::function<bool()>& done) {
  Message m;
  for (int i = 0; i < kDispatchPerPass && !done(); ++i) {
    if (!TheQueue().Peek(&m, false) || m.message == kMsgQuit) return;
    TheQueue().Peek(&m, true);
    DispatchMessage(m);
  }
}

}  // namespace

bool UiReady(Window* host) {
  Layer& l = L();
  if (host == nullptr || !host->alive || host->renderer == nullptr) return false;
  if (l.host == host) return true;
  if (l.host != nullptr) return false;  // one game window
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing is written beside the game
  io.LogFilename = nullptr;
  io.BackendPlatformName = "mirefall_sdl";
  io.SetClipboardTextFn = SetClipboard;
  io.GetClipboardTextFn = GetClipboard;
  MapKeys(io);
  LoadFont(io);
  ImGui::StyleColorsLight();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0.0f;
  style.FrameBorderSize = 1.0f;
  // The software renderer draws the textured smooth lines two pixels thick;
  // plain ones stay one pixel, as the accelerated renderers draw them.
  if (host->softwareRenderer) style.AntiAliasedLines = false;
  // A menu bar exactly as tall as the strip kept for it above the game area.
  const float bar = static_cast<float>(GetFrameMetrics().menu);
  style.FramePadding.y = bar > kFontSize ? (bar - kFontSize) / 2.0f : 0.0f;
  ImGui_ImplSDLRenderer_Init(host->renderer);
  l.host = host;
  SetEventHook(TakeEvent);
  return true;
}

void DrawUi(Window* host) {
  Layer& l = L();
  if (l.host != host || l.inFrame || !host->renderer || !Visible(host)) return;
  l.inFrame = true;
  BeginFrame(host);
  const bool modal = !l.modals.empty();
  // What lies under a modal element does not answer, and looks as before
  // (not faded: faded windows would show each other and the game through).
  ImGui::PushItemFlag(ImGuiItemFlags_Disabled, modal);
  DrawMenuBar(host);
  DrawModelessDialogs(host);
  ImGui::PopItemFlag();
  for (size_t i = 0; i < l.modals.size(); ++i) {
    const bool top = i + 1 == l.modals.size();
    ImGui::PushItemFlag(ImGuiItemFlags_Disabled, !top);
    // Only the top element holds the focus: one below that took it too
    // would end the top one's click or typing in the middle.
    if (top) ImGui::SetNextWindowFocus();
    (*l.modals[i])();
    ImGui::PopItemFlag();
  }
  l.popupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
  ImGui::Render();
  MoveIntoGameArea(host->renderer, ImGui::GetDrawData());
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  l.inFrame = false;
  // A click is seen over two frames (down, then up): the frame after input
  // is drawn even when nothing else comes.
  if (l.input) host->uiDirty = true;
  l.input = false;
}

bool UiShowsDialogs(Window* host) { return L().host == host && (!L().modals.empty() || HasModelessDialog(host)); }

bool UiCoversGameArea(Window* host) { return UiShowsDialogs(host) || (L().host == host && L().popupOpen); }

void RunModal(Window* host, const std::function<void()>& draw, const std::function<bool()>& done) {
  Layer& l = L();
  if (!UiReady(host)) return;
  l.modals.push_back(&draw);
  ForgetEarlierInput();
  while (!done() && IsWindowAlive(host) && !EndSignalled()) {
    PumpEvents();
    DispatchQueued(done);
    if (done() || !IsWindowAlive(host)) break;
    RedrawWindow(host);
    RunActions();
    if (done()) break;
    SDL_WaitEventTimeout(nullptr, 10);
  }
  l.modals.pop_back();
  host->uiDirty = true;
}

void AfterFrame(std::function<void()> action) { L().actions.push_back(std::move(action)); }

// Run by the event pump too, for the actions of frames drawn outside a modal loop.
void RunAfterFrameActions() { RunActions(); }

// A quarter of the average width (a half-width character is half the font
// size) and an eighth of the height.
float DialogUnitX() { return ImGui::GetFontSize() / 8.0f; }
float DialogUnitY() { return ImGui::GetFontSize() / 8.0f; }

// The game area's place on the screen is the one the game sees (in full
// screen its 800x600 mode's); the logical area holds the menu strip above it.
void ScreenToLogical(Window* host, int screenX, int screenY, float* x, float* y) {
  const Rect game = display::ClientScreenRect(host);
  *x = static_cast<float>(screenX - game.left);
  *y = static_cast<float>(screenY - game.top + host->gameTop);
}

void LogicalToScreen(Window* host, float x, float y, int* screenX, int* screenY) {
  const Rect game = display::ClientScreenRect(host);
  *screenX = game.left + static_cast<int>(x);
  *screenY = game.top - host->gameTop + static_cast<int>(y);
}

}  // namespace plat::sdl
