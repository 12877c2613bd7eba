// The X error handler of the SDL backend. SDL reads a window's place from
// the frame the window manager put around it; when the manager has just
// destroyed that frame (it does when the window is hidden, as for a movie),
// the server answers BadWindow, and Xlib's own handler would end the game.
#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/sdl/sdl_window.h"

namespace plat::sdl {
namespace {

XErrorHandler g_previous = nullptr;

int IgnoreBadWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow) return 0;
  return g_previous ? g_previous(display, error) : 0;
}

}  // namespace

void IgnoreGoneWindowErrors() {
  static bool installed = false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (installed || driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  installed = true;
  g_previous = XSetErrorHandler(IgnoreBadWindow);
}

}  // namespace plat::sdl
