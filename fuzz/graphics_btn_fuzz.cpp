// Any bytes as a .btn panel table: loaded with the pictures it names, drawn
// and hit-tested over a few frames of clicks, its buttons' states, types and
// shared pictures changed, and deleted. Every input ends in an error box or
// a clean panel, never a crash or a sanitizer report.
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "app/App.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "graphics_fixtures.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "shell/Input.h"

namespace {

std::string g_folder;

// A base directory with the pictures the corpus names, and the scene whose
// draw image the panel is put back on.
bool SetUp() {
  char pattern[] = "/tmp/mirefall-btn-fuzz-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return false;
  g_folder = pattern;
  if (!SetBaseDirectory(g_folder + "/")) return false;
  const auto picture = graphicstools::MakeTig(graphicstools::MakePicture(64, 48, [](int x, int y) {
    return graphicstools::Rgba{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), 90,
                               static_cast<uint8_t>((x + y) % 3 ? 255 : 0)};
  }));
  std::ofstream(g_folder + "/p.tig", std::ios::binary)
      .write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
  g_scene = new G_Scene;
  g_gameState = 3;
  return true;
}

int32_t IntAt(const uint8_t* data, size_t size, size_t at) {
  int32_t v = 0;
  if (at + 4 <= size) std::memcpy(&v, data + at, 4);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUp();
  if (!ready) return 0;
  plat::headless::Reset();
  g_quitRequest = 0;
  std::ofstream(g_folder + "/t.btn", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  G_Button* panel = new G_Button;
  G_Image* page = g_scene->GetDrawImage();
  panel->G_Button_Load("t.btn", IntAt(data, size, 8400), IntAt(data, size, 8404));
  // Record 1's id and the next one's, as the screens name them.
  const int id = IntAt(data, size, 84 + 48), id2 = IntAt(data, size, 2 * 84 + 48);
  panel->setOverlayAlpha(IntAt(data, size, 8408));
  panel->update(page, true);
  const int cursor[][3] = {{0, 0, 0}, {40, 330, 1}, {40, 330, 0}, {799, 599, 0}, {-5, 1000, 1}};
  for (int frame = 0; frame < 5; ++frame) {
    g_mouseX = cursor[frame][0];
    g_mouseY = cursor[frame][1];
    g_mouseLHeld = cursor[frame][2];
    g_mouseLReleased = !cursor[frame][2];
    panel->setState(id, frame, (frame * 3 + static_cast<int>(size)) % 9);
    if (frame == 2) panel->Set_panelPic(id, id2);
    if (frame == 3) panel->invalidate();
    panel->imageOf(id2);
    panel->update(page, frame == 4);
  }
  panel->restoreBack(page);
  G_Button_Delete(&panel);
  return 0;
}
