// The headless display: a scripted list of modes and a screen that changes
// mode at once, so that tests can switch the full-screen setting and refuse
// a change.
#include <vector>

#include "platform/display_mode.h"
#include "platform/headless.h"
#include "platform/headless/headless_internal.h"

namespace plat {
namespace {

constexpr display::Mode kDesktop{1920, 1080, 32};

struct DisplayState {
  // An entry is one size at one depth, so 800x600 stands here twice.
  std::vector<display::Mode> modes{kDesktop, {1280, 720, 32}, {800, 600, 16}, {800, 600, 32}, {640, 480, 32}};
  display::Mode desktop = kDesktop;
  display::Mode current = kDesktop;
  bool refuse = false;
  unsigned changes = 0;
};

DisplayState& D() {
  static DisplayState state;
  return state;
}

bool Same(const display::Mode& a, const display::Mode& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel;
}

// Only a real difference raises the count: going from the desktop mode to 800x600 and back adds 2,
// and setting the mode already in force adds 0.
void SetMode(const display::Mode& mode) {
  if (!Same(D().current, mode)) ++D().changes;
  D().current = mode;
}

}  // namespace

namespace display {

bool EnumMode(int index, Mode* out) {
  if (index < 0 || index >= static_cast<int>(D().modes.size())) return false;
  *out = D().modes[index];
  return true;
}

int BitsPerPixel(Window*) { return D().current.bitsPerPixel; }

// Width, height and depth must all match a listed mode; with the default list, 640x480 at 16 bits
// is turned down and the current mode stays.
bool ChangeMode(const Mode& mode) {
  if (D().refuse) return false;
  for (const Mode& m : D().modes) {
    if (Same(m, mode)) {
      SetMode(mode);
      return true;
    }
  }
  return false;
}

// Consults neither the refusal flag nor the mode list, so the desktop mode comes back even while
// changes are refused.
void RestoreMode() { SetMode(D().desktop); }
Mode CurrentMode() { return D().current; }
unsigned ModeChangeCount() { return D().changes; }
Rect WorkArea() { return Rect{0, 0, D().current.width, D().current.height}; }

Rect ClientScreenRect(Window* window) {
  const Rect r = GetWindowRect(window);
  const FrameMetrics m = GetFrameMetrics();
  const int menu = headless::MenuBar(window) ? m.menu : 0;
  // With a 4 pixel frame, a 23 pixel caption and a 20 pixel menu, a window from 100,100 to 908,751
  // has its client area from 104,147 to 904,747, which is 800x600.
  return Rect{r.left + m.frameX, r.top + m.frameY + m.caption + menu, r.right - m.frameX, r.bottom - m.frameY};
}

}  // namespace display

namespace headless {

// Writes the current mode directly instead of through SetMode, so the change count does not move.
void SetDisplayModes(const std::vector<display::Mode>& modes, const display::Mode& desktop) {
  D().modes = modes;
  D().desktop = desktop;
  D().current = desktop;
}

void RefuseModeChanges(bool refuse) { D().refuse = refuse; }

void ResetDisplayModes() { D() = DisplayState{}; }

}  // namespace headless
}  // namespace plat
