// The SDL backend's window, shared by its facets (the in-window UI draws over it).
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/window.h"

namespace plat {

struct Window {
  WndProc proc = nullptr;
  bool alive = true;
  bool minimized = false;
  SDL_Window* sdl = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::vector<uint8_t> front;  // 800x600 top-down B, G, R, A
  int gameTop = 0;             // height of the strip above the game area (the debug menu bar)
  Rect rect;
  std::string title;
  void (*overlay)(Window*) = nullptr;  // draws the in-window UI over the game area
};

namespace sdl {

// A hook that sees each SDL event first and may take it (returns true).
void SetEventHook(bool (*hook)(const SDL_Event&));
bool (*EventHook())(const SDL_Event&);
void PumpEvents();
void RedrawWindow(Window* window);

}  // namespace sdl
}  // namespace plat
