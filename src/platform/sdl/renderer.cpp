#include "platform/sdl/renderer.h"

#include <cstring>
#include <string>

namespace plat::sdl {
namespace {

// True for OpenGL drawn by the processor (Mesa's llvmpipe and the like, as
// under Xvfb or in a virtual machine without a GPU): every present then
// draws the whole window on the processor.
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) return false;
  const std::string text(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (text.find(soft) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // A window's own pixels (the software renderer's) go to the screen by the
  // window system's own means (shared memory under X), not through a
  // texture of another renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer && DrawsOnTheProcessor(renderer) && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace plat::sdl
