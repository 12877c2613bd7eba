// The yardstick of the game's start-up and memory: an SDL window of the
// game's size on the renderer the game picks (the same choice, from
// src/platform/sdl/renderer.cpp), showing one frame (an
// 800 x 600 streaming texture filled grey), then waiting for events as the
// game does until it is closed.
#include <SDL.h>

#include <vector>

#include "platform/sdl/renderer.h"

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("empty", 100, 100, 800, 600, 0);
  if (window == nullptr) return 1;
  SDL_Renderer* renderer = plat::sdl::CreateRenderer(window);
  if (renderer == nullptr) return 1;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 800, 600);
  std::vector<unsigned char> pixels(800 * 600 * 4, 0x80);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 800 * 4);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  for (;;) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 50) && e.type == SDL_QUIT) break;
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
