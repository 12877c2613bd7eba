// The renderer the game's window draws with, shared with the benchmarks'
// empty-window yardstick so that both take the same one.
#pragma once
#include <SDL.h>

namespace plat::sdl {

// An accelerated renderer where a GPU draws it, else the software renderer,
// which draws into the window's own pixels so that a present can send up
// only the rows that changed. A renderer named in the environment
// (SDL_RENDER_DRIVER) is taken as it is. Presents never wait for the
// display (no vsync).
SDL_Renderer* CreateRenderer(SDL_Window* window);

}  // namespace plat::sdl
