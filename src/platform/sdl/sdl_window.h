// The SDL backend's window, shared by its facets (the in-window UI draws over it).
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/window.h"

namespace plat {

struct Window {
  WndProc proc = nullptr;
  bool alive = true;
  bool minimized = false;
  SDL_Window* sdl = nullptr;   // null for a dialog, which is drawn inside its host
  Window* host = nullptr;      // the window with the SDL window: itself, or a dialog's
  SDL_Renderer* renderer = nullptr;
  bool softwareRenderer = false;  // it draws into the window's own pixels
  bool pixelsRenewed = false;     // a size change made those anew: show them all
  SDL_Texture* texture = nullptr;
  std::vector<uint8_t> front;  // 800x600 top-down B, G, R, A
  MemDC lastFull;              // the picture of the last whole present, as it was then
  int gameTop = 0;             // height of the strip above the game area (the menu bar)
  Rect rect;                   // a dialog's place; the window's while the screen is the game's full-screen mode
  std::string title;
  const ui::Menu* menuBar = nullptr;
  bool uiDirty = false;        // the in-window UI saw input: draw it again soon
  bool focused = false;        // the focus as last told to the window's procedure
};

namespace sdl {

// A hook that sees each SDL event first and may take it (returns true).
void SetEventHook(bool (*hook)(const SDL_Event&));
// Turns waiting system events into messages (or hands them to the hook);
// then draws again the windows whose UI saw input.
void PumpEvents();
// Shows the front image, and the UI over it.
void RedrawWindow(Window* window);
// The window the game runs in (the first with an SDL window), null before it exists.
Window* GameWindow();
// Under X: errors about windows that are gone no longer end the program
// (a window manager destroys the frame around a hidden window while older
// events about it are still being read); other errors go on as before.
void IgnoreGoneWindowErrors();
// While the game's full-screen mode is on, window positions are kept in its
// 800x600 screen (Window::rect), not given to the window system.
bool ScreenIsGameMode();

}  // namespace sdl
}  // namespace plat
