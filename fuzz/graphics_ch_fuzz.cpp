// Any bytes as a .ch character table: its first label loaded into a scene
// slot, brought in, animated over many ticks (both layers, the talking one
// included), moved, saved and restored, and sent out. Every input ends in an
// error box or a clean scene, never a crash or a sanitizer report.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "app/App.h"
#include "graphics/scene/G_Scene.h"
#include "graphics_fixtures.h"
#include "platform/headless.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "shell/ErrorBox.h"
#include "shell/Timer.h"

namespace {

std::string g_folder;
G_Scene* g_fuzzScene;

bool SetUp() {
  char pattern[] = "/tmp/mirefall-ch-fuzz-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return false;
  g_folder = pattern;
  if (!SetBaseDirectory(g_folder + "/")) return false;
  const auto picture = graphicstools::MakeTig(graphicstools::MakePicture(96, 96, [](int x, int y) {
    return graphicstools::Rgba{static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 40,
                               static_cast<uint8_t>(x % 5 ? 255 : 128)};
  }));
  ::mkdir((g_folder + "/char").c_str(), 0755);
  std::ofstream(g_folder + "/char/p.tig", std::ios::binary)
      .write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
  g_fuzzScene = new G_Scene;
  g_fuzzScene->Reset();
  g_gameState = 3;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUp();
  if (!ready) return 0;
  plat::headless::Reset();
  g_quitRequest = 0;
  std::ofstream(g_folder + "/char/f.ch", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  G_Scene& scene = *g_fuzzScene;
  scene.Reset();
  // The first label's name, as far as the file holds it.
  char label[33] = {};
  std::memcpy(label, data, size < 32 ? size : 32);
  const int slot = size > 3328 ? data[3328] % 10 : 3;
  const int x = size > 3330 ? data[3329] * 4 - 200 : 100, y = size > 3330 ? data[3330] * 3 - 100 : 50;
  if (scene.LoadChar(slot, slot % 4, "f", label)) {
    scene.CharIn(slot, x - 50, y, x, y);
    scene.TransRedraw(128);
    scene.TransRedraw(255);
    g_talkAnim = slot;
    for (int tick = 0; tick < 40; ++tick) {
      g_msgState = tick % 7 < 5;
      for (SharedInt& c : g_animCounters) DecrementClamped(&c);
      if (tick % 9 == 0) g_animCounters[2 * slot] = 0;
      scene.RedrawDirtyChars();
    }
    g_talkAnim = -1;
    scene.CharMove(slot, y, x);
    scene.TransRedraw(200);
    scene.TransRedraw(255);
    scene.SaveState();
    scene.Reset();
    scene.RestoreState();
    scene.TransRedraw(255);
    scene.CharOut(slot, kKeepPosition, 0);
    scene.TransRedraw(100);
    scene.TransRedraw(255);
  }
  return 0;
}
