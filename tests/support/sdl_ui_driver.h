// Drives the real backend's in-window UI as a player does: SDL events for
// keys, typing and clicks pushed into an offscreen window, with a probe that
// runs once a modal element has been drawn for a few frames. For the
// sdl_*_test programs only (they link the SDL backend).
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_window.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace sdl_ui_driver {

constexpr uint32_t kMsgProbe = plat::kMsgUser + 1;

// The UI window that is in front of all the others.
inline ImGuiWindow* FrontUiWindow() {
  for (int i = GImGui->Windows.Size - 1; i >= 0; --i) {
    ImGuiWindow* w = GImGui->Windows[i];
    if (w->Active && !w->Hidden && w->ParentWindow == nullptr) return w;
  }
  return nullptr;
}

struct State {
  plat::Window* window = nullptr;
  std::vector<plat::Message> received;  // what the window's procedure got
  std::function<void()> probe;
  std::string awaited;  // the UI window the probe waits for, empty for any
  int waitFrom = -1;    // the frame the wait began
  int probeFrame = -1;
};

inline State& S() {
  static State state;
  return state;
}

// Handles the probe message; false for every other message.
inline bool HandleProbe(plat::Window* window, uint32_t message) {
  if (message != kMsgProbe) return false;
  State& s = S();
  if (!s.probe) return true;  // dropped by the test
  // Posted again until the element has been drawn a few times.
  // A window that does not come within 200 frames fails the probe's checks.
  ImGuiWindow* front = FrontUiWindow();
  if (s.waitFrom < 0) s.waitFrom = ImGui::GetFrameCount();
  if (!s.awaited.empty() && ImGui::GetFrameCount() < s.waitFrom + 200 &&
      (front == nullptr || std::string(front->Name).find(s.awaited) == std::string::npos)) {
    s.probeFrame = -1;
    plat::PostMessage(window, kMsgProbe, 0, 0);
    return true;
  }
  if (s.probeFrame < 0) s.probeFrame = ImGui::GetFrameCount();
  if (ImGui::GetFrameCount() < s.probeFrame + 3) {
    plat::PostMessage(window, kMsgProbe, 0, 0);
  } else if (s.probe) {
    auto probe = std::move(s.probe);
    s.probe = nullptr;
    probe();
  }
  return true;
}

// A main window procedure that answers probes and records the rest.
inline intptr_t RecordingProc(plat::Window* window, uint32_t message, plat::WParam wparam, plat::LParam lparam) {
  if (!HandleProbe(window, message)) S().received.push_back(plat::Message{window, message, wparam, lparam});
  return 0;
}

// Makes and shows the 800x600 game window (room for a menu bar above it).
inline plat::Window* OpenWindow(plat::WndProc proc = RecordingProc) {
  const plat::FrameMetrics m = plat::GetFrameMetrics();
  plat::WindowDesc desc;
  desc.title = "Mirefall";
  desc.proc = proc;
  desc.width = 800 + 2 * m.frameX;
  desc.height = 600 + 2 * m.frameY + m.caption + m.menu;
  S().window = plat::CreateMainWindow(desc);
  if (S().window) plat::ShowWindow(S().window);
  return S().window;
}

inline plat::Window* W() { return S().window; }

inline void Drain() {
  plat::Message m;
  while (plat::PeekMessage(&m, true)) plat::DispatchMessage(m);
}

// Runs probe once the modal element open now or next has been drawn a few
// frames.
inline void WhenDrawn(std::function<void()> probe) {
  S().probe = std::move(probe);
  S().awaited.clear();
  S().waitFrom = -1;
  S().probeFrame = -1;
  plat::PostMessage(W(), kMsgProbe, 0, 0);
}

// Runs probe once the UI window whose name holds the text (a dialog's
// resource name) has been in front for a few frames.
inline void WhenInFront(const char* name, std::function<void()> probe) {
  WhenDrawn(std::move(probe));
  S().awaited = name;
}

inline void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

inline Uint32 WindowId() { return SDL_GetWindowID(W()->sdl); }

inline void Key(SDL_Scancode code) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = WindowId();
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    Push(e);
  }
}

// Text as the input method delivers it (UTF-8, short pieces).
inline void Type(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = WindowId();
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  Push(e);
}

inline void MoveTo(float x, float y) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = WindowId();
  move.motion.x = static_cast<int>(x);
  move.motion.y = static_cast<int>(y);
  Push(move);
}

// A left click at a point of the window (logical pixels): the pointer moves
// there and the button goes down and up, all in one batch of events.
inline void Click(float x, float y) {
  MoveTo(x, y);
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(x);
    e.button.y = static_cast<int>(y);
    Push(e);
  }
}

// A click outside any modal element, with the frames that follow it.
inline void ClickAndSettle(float x, float y) {
  Click(x, y);
  for (int i = 0; i < 4; ++i) Drain();
}

// The colour of a pixel of what the window shows now.
inline uint32_t Pixel(int x, int y) {
  uint32_t pixel = 0;
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(W()->renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  return pixel & 0xFFFFFF;
}

// The UI window shown now whose name holds the text (a dialog: its
// resource name; a popup menu: "##Popup").
inline ImGuiWindow* FindUiWindow(const char* part) {
  for (ImGuiWindow* w : GImGui->Windows) {
    if (w->Active && std::string(w->Name).find(part) != std::string::npos) return w;
  }
  return nullptr;
}

// The window point of a dialog's point given in dialog units (as in the
// dialog's template); the dialog must be shown.
inline ImVec2 DialogPoint(const char* resourceName, float x, float y) {
  ImGuiWindow* d = FindUiWindow(resourceName);
  EXPECT_NE(d, nullptr) << resourceName << " is not shown";
  if (d == nullptr) return ImVec2(-100, -100);
  const float u = ImGui::GetFontSize() / 8;
  return ImVec2(d->Pos.x + x * u, d->Pos.y + ImGui::GetFrameHeight() + y * u);
}

// A click in the middle of a control of a dialog, placed as in its template.
inline void ClickControl(const char* resourceName, const plat::ui::ControlTemplate& c) {
  const ImVec2 p = DialogPoint(resourceName, c.x + c.width / 2.0f, c.y + c.height / 2.0f);
  Click(p.x, p.y);
}

inline bool Received(uint32_t message, int id) {
  for (const plat::Message& m : S().received) {
    if (m.message == message && plat::LowWord(m.wparam) == id) return true;
  }
  return false;
}

}  // namespace sdl_ui_driver
