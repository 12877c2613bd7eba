// Display modes and screen geometry. The game's full-screen setting asks for
// an 800x600 mode at the desktop's colour depth; the real backend shows it
// as a full-screen window scaled from 800x600 (the monitor's own mode never
// changes), and while it is on, the screen the game sees is that 800x600
// mode: window positions and sizes are kept in its coordinates.
#pragma once
#include "platform/window.h"

namespace plat::display {

struct Mode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

// The mode at index (0, 1, ...); false past the last.
bool EnumMode(int index, Mode* out);
// The colour depth of the screen the window is on.
int BitsPerPixel(Window* window);
// Changes to one of the enumerated modes; false when it is refused.
bool ChangeMode(const Mode& mode);
// Back to the desktop's own mode.
void RestoreMode();
// The mode in force now.
Mode CurrentMode();
// Counts the mode changes made since the start; a display built before the
// count moved was built for another mode.
unsigned ModeChangeCount();
// The screen area outside the task bars, in screen coordinates.
Rect WorkArea();
// The game area of the window (its client area below any menu bar) in
// screen coordinates.
Rect ClientScreenRect(Window* window);

}  // namespace plat::display
