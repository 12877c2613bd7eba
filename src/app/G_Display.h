// The display object: it places the window for the game area, waits for the
// vertical blank before a full present, notices a changed display mode and
// keeps the game area's bounds on the screen. Nothing is drawn through it:
// frames reach the window as copies of the scene's image (Frame.cpp).
#pragma once
#include <cstdint>
#include <memory>

#include "platform/window.h"

// Results of the display calls.
enum : int {
  kDisplayOk = 0,
  kDisplayFailed = -1,                   // a step of a create failed
  kDisplayWrongMode = -2,                // the display mode changed since the create
  kDisplayNoExclusiveMode = -3,
  kDisplayExclusiveModeAlreadySet = -4,
  kDisplayNoObject = -5,                 // the display or surface needed is missing
  kDisplayInvalidArgument = -6,
};

struct PaletteEntry {
  uint8_t red = 0, green = 0, blue = 0, flags = 0;
};
struct G_Palette {
  PaletteEntry entries[256];
};

// One surface of the display: its size, and the palette set on it.
class G_Surface {
 public:
  // Makes the surface; kDisplayInvalidArgument for an empty size.
  int create(int width, int height);
  void destroy();
  bool exists() const { return m_exists; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  void setPalette(std::shared_ptr<const G_Palette> palette) { m_palette = std::move(palette); }
  const std::shared_ptr<const G_Palette>& palette() const { return m_palette; }

 private:
  bool m_exists = false;
  int m_width = 0, m_height = 0;
  std::shared_ptr<const G_Palette> m_palette;
};

class G_Display {
 public:
  G_Display();
  virtual ~G_Display();
  G_Display(const G_Display&) = delete;
  G_Display& operator=(const G_Display&) = delete;

  // Releases the surfaces and the display itself; 0.
  virtual int destroyObjects();
  // Builds the display for the window: the window is sized for a width x
  // height game area, made not topmost and put back onto the work area when
  // its top-left corner is off it; the front surface is made. 0, or
  // kDisplayFailed when there is no window.
  int createWindowed(plat::Window* window, int width, int height);
  // A new surface of that size into *out; kDisplayNoObject before a create,
  // kDisplayInvalidArgument without out or for an empty size (then *out is null).
  int createSurface(G_Surface** out, int width, int height);
  // kDisplayOk, or kDisplayWrongMode once after the display mode changed
  // since the create; kDisplayNoObject before a create.
  int testCooperativeLevel();
  void waitVBlank();
  // The game area in screen coordinates, read again; 0.
  int updateBounds();
  const plat::Rect& bounds() const { return m_bounds; }
  // A palette from the colour table of a bitmap resource (Resources.h), or
  // else of a .bmp file of that name; entries past the bitmap's colours are
  // black. kDisplayInvalidArgument before a create or without out or name,
  // kDisplayFailed for a file too short or missing.
  int paletteFromBitmap(std::shared_ptr<const G_Palette>* out, const char* name);
  // Sets the palette on the front surface; kDisplayNoObject without one.
  int setPalette(std::shared_ptr<const G_Palette> palette);
  G_Surface* getFront() { return m_front.get(); }

 private:
  bool m_created = false;
  unsigned m_modeChanges = 0;  // the display mode count that the display was built for
  std::unique_ptr<G_Surface> m_front;
  plat::Window* m_window = nullptr;
  plat::Rect m_bounds;
};
