/*
 * The create calls and the cooperative-level test report success at once; only waitVBlank reaches
 * the platform layer, and createSurface hands out a heap object that nothing here frees.
 */
#include "shell/G_Display.h"

G_Display::G_Display() = default;
G_Display::~G_Display() = default;

int G_Display::createWindowed(plat::Window*, int, int) { return kDisplayOk; }

int G_Display::createSurface(G_Surface** out, int width, int height) {
  *out = new G_Surface{width, height};
  return kDisplayOk;
}

int G_Display::testCooperativeLevel() { return kDisplayOk; }
void G_Display::waitVBlank() { plat::WaitVerticalBlank(); }
void G_Display::updateBounds() {}
