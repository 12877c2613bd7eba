/*
 * Holds the display's state for one window and reads palettes. createWindowed drops the old state,
 * fits the window round the game area, notes the mode count and makes a front surface of the
 * screen's size. createSurface and paletteFromBitmap refuse to work until that has set m_created,
 * and setPalette needs the front surface. Palettes are shared and read-only once built.
 */
#include "app/G_Display.h"

#include <cstdio>

#include "app/App.h"
#include "platform/display_mode.h"
#include "platform/files.h"
#include "resources/Resources.h"

int G_Surface::create(int width, int height) {
  // The old state goes first, so a refused size leaves an empty surface without a palette.
  destroy();
  if (width <= 0 || height <= 0) return kDisplayInvalidArgument;
  m_exists = true;
  m_width = width;
  m_height = height;
  return kDisplayOk;
}

void G_Surface::destroy() {
  m_exists = false;
  m_width = m_height = 0;
  m_palette.reset();
}

G_Display::G_Display() = default;
G_Display::~G_Display() { destroyObjects(); }

int G_Display::destroyObjects() {
  m_front.reset();
  m_created = false;
  return kDisplayOk;
}

int G_Display::createWindowed(plat::Window* window, int width, int height) {
  destroyObjects();
  if (!plat::IsWindowAlive(window)) return kDisplayFailed;
  m_created = true;
  m_modeChanges = plat::display::ModeChangeCount();
  // The window's size for the game area, with the debug menu bar that the
  // window has or is about to get, so that the game area stays whole.
  const plat::FrameMetrics m = plat::GetFrameMetrics();
  plat::Rect r = plat::GetWindowRect(window);
  // With a frame of 4 and a caption of 20, an 800x600 game area needs a window of 808x628, plus
  // the menu height in debug mode.
  plat::MoveWindow(window, r.left, r.top, width + 2 * m.frameX,
                   height + 2 * m.frameY + m.caption + (g_debugMode ? m.menu : 0));
  plat::SetWindowTopmost(window, false);
  const plat::Rect work = plat::display::WorkArea();
  // Read again because the move above changed the size; the next move must keep the new one.
  r = plat::GetWindowRect(window);
  if (r.left < work.left || r.top < work.top) {
    plat::MoveWindow(window, work.left, work.top, r.right - r.left, r.bottom - r.top);
  }
  const plat::display::Mode screen = plat::display::CurrentMode();
  m_front = std::make_unique<G_Surface>();
  m_front->create(screen.width, screen.height);
  m_window = window;
  updateBounds();
  return kDisplayOk;
}

int G_Display::createSurface(G_Surface** out, int width, int height) {
  if (!m_created) return kDisplayNoObject;
  if (out == nullptr) return kDisplayInvalidArgument;
  // The unique_ptr deletes the surface when create refuses the size; on success the caller gets
  // the raw pointer and owns it.
  auto surface = std::make_unique<G_Surface>();
  const int hr = surface->create(width, height);
  *out = hr < 0 ? nullptr : surface.release();
  return hr;
}

int G_Display::testCooperativeLevel() {
  if (!m_created) return kDisplayNoObject;
  const unsigned changes = plat::display::ModeChangeCount();
  if (changes == m_modeChanges) return kDisplayOk;
  // Storing the new count makes the next call answer kDisplayOk again.
  m_modeChanges = changes;
  return kDisplayWrongMode;
}

void G_Display::waitVBlank() { plat::WaitVerticalBlank(); }

int G_Display::updateBounds() {
  if (plat::IsWindowAlive(m_window)) m_bounds = plat::display::ClientScreenRect(m_window);
  return kDisplayOk;
}

namespace {

// The top byte is made unsigned before the shift, since a value such as 0x80 << 24 does not fit an
// int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
int Le16(const uint8_t* p) { return p[0] | p[1] << 8; }

// Colours of a bitmap's table: the colours used, or all the bit count can
// address; none for more than 8 bits. A header may claim any count, and the
// palette holds 256.
uint32_t ColourCount(const uint8_t* infoHeader) {
  const int bits = Le16(infoHeader + 14);
  if (bits > 8) return 0;
  // A count of 0 means the full table: 4 bits give 1 << 4 = 16 colours. A claim of 1000 comes out
  // as 256.
  const uint32_t used = Le32(infoHeader + 32);
  const uint32_t n = used != 0 ? used : 1u << bits;
  return n < 256 ? n : 256;
}

}  // namespace

int G_Display::paletteFromBitmap(std::shared_ptr<const G_Palette>* out, const char* name) {
  if (!m_created || name == nullptr || out == nullptr) return kDisplayInvalidArgument;
  // Emptied before anything can fail, so a failure below leaves the caller with null.
  out->reset();
  auto palette = std::make_shared<G_Palette>();
  size_t size = 0;
  if (const uint8_t* bitmap = FindBitmap(name, &size)) {
    const uint32_t headerSize = Le32(bitmap);
    uint32_t n = headerSize >= 40 && size >= 40 ? ColourCount(bitmap) : 0;
    if (n > 0 && headerSize + 4 * n > size) n = 0;  // a table cut short is no table
    for (uint32_t i = 0; i < n; ++i) {
      const uint8_t* e = bitmap + headerSize + 4 * i;  // stored blue, green, red
      palette->entries[i] = PaletteEntry{e[2], e[1], e[0], 0};
    }
  } else {
    FILE* f = plat::OpenFile(name, "rb");
    if (f == nullptr) return kDisplayFailed;
    uint8_t fileHeader[14], info[40], table[1024];
    // The full 1024-byte table is required whatever the colour count, so a file under 14 + 40 +
    // 1024 = 1078 bytes fails.
    const bool whole = std::fread(fileHeader, 1, sizeof fileHeader, f) == sizeof fileHeader &&
                       std::fread(info, 1, sizeof info, f) == sizeof info &&
                       std::fread(table, 1, sizeof table, f) == sizeof table;
    std::fclose(f);
    if (!whole) return kDisplayFailed;
    // Another header size or more than 8 bits gives 0 colours: the palette stays black and the
    // call still succeeds.
    const uint32_t n = Le32(info) == 40 ? ColourCount(info) : 0;
    // The fourth byte of each entry stays and becomes its flags.
    for (uint32_t i = 0; i < n; ++i) {
      palette->entries[i] = PaletteEntry{table[4 * i + 2], table[4 * i + 1], table[4 * i], table[4 * i + 3]};
    }
  }
  *out = std::move(palette);
  return kDisplayOk;
}

int G_Display::setPalette(std::shared_ptr<const G_Palette> palette) {
  if (!m_front) return kDisplayNoObject;
  m_front->setPalette(std::move(palette));
  return kDisplayOk;
}
