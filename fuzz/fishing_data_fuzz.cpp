// The readers of the fishing files on any bytes, given as every one of
// them at once: the trip's tables with their name lookups, the point's
// pictures, areas and water frames, the parts sheet with every part drawn
// in every way the trip draws it, a trip played on all of them through
// every state, and the table writer's dump of each file. Any input ends in error boxes or a clean result, never a
// crash, hang or sanitizer report.
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/App.h"
#include "app/WndProc.h"
#include "fishing/Fishing.h"
#include "fishing/FishingAreaMap.h"
#include "fishing/FishingData.h"
#include "fishing/FishingHud.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "fishing_tables.h"
#include "graphics/scene/G_Scene.h"
#include "graphics_fixtures.h"
#include "platform/headless.h"
#include "records_schema.h"
#include "scenario/vm/GameState.h"
#include "shell/ConfigBlock.h"
#include "shell/ErrorBox.h"
#include "shell/Input.h"
#include "shell/Records.h"
#include "shell/Timer.h"

namespace {

using graphicstools::Rgba;

// The files that get the input's bytes (host names under the base folder).
const char* const kInputFiles[] = {"fish/point.dat",     "fish/partner.dat",  "fish/rule.dat",
                                   "fish/fish_pull.dat", "fish/fish.dat",     "fish/rod.dat",
                                   "fish/fishing0.dat",  "fish/fishing1.dat", "fish/fishing_parts.dat"};

// The base folder, removed at exit; it holds the pictures that the corpus
// names: "fish\p.tig" for parts, a background, a key picture and a map.
struct Folder {
  Folder() {
    char pattern[] = "/tmp/mirefall-fishing-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    path = pattern;
    std::filesystem::create_directories(path + "/fish");
    Put("fish/p.tig", graphicstools::MakeTig(graphicstools::MakePicture(64, 64, [](int x, int y) {
          return Rgba{static_cast<uint8_t>(4 * x), static_cast<uint8_t>(4 * y), 9, static_cast<uint8_t>(x * y)};
        })));
    Put("fish/bg.tig", graphicstools::MakeTig(graphicstools::MakePicture(800, 1000, [](int, int y) {
          return Rgba{static_cast<uint8_t>(y), 20, 30, 255};
        })));
    Put("fish/fish_palette.tig", graphicstools::MakeTig(graphicstools::MakePicture(640, 1, [](int x, int) {
          return Rgba{static_cast<uint8_t>(x / 40), 1, 2, 255};
        })));
    Put("fish/map.tig", graphicstools::MakeTig(graphicstools::MakePicture(800, 600, [](int x, int) {
          return Rgba{static_cast<uint8_t>(x / 50), 1, 2, 255};
        })));
  }
  ~Folder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  void Put(const char* name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(path + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string path;
};

bool SetUp(const Folder& folder) {
  if (folder.path.empty() || !SetBaseDirectory(folder.path + "/")) return false;
  g_scene = new G_Scene;
  g_gameState = 3;
  std::strcpy(g_fishPointName, "fish\\point.dat");
  std::strcpy(g_fishPartnerName, "fish\\partner.dat");
  return true;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

// The tables, their lookups and the point's pictures, areas and water.
void ReadTrip(size_t size) {
  g_settings[37] = static_cast<int>(size % 3);  // 2 names a missing file
  std::strcpy(g_fishRuleName, size % 2 ? "fish\\rule.dat" : "");
  Fishing_ReadTripFiles();
  for (const auto& area : g_fishPoint.areas) {
    for (const AreaFishEntry& entry : area) {
      const int fish = Fishing_FindFish(FieldText(entry.fishName));
      Check(fish == -1 || (fish < kFishKindCount && FieldText(g_fishKinds[fish].name) == FieldText(entry.fishName)));
    }
  }
  for (const FishRecord& fish : g_fishKinds) {
    for (const std::string_view name : {FieldText(fish.pull1), FieldText(fish.pull2)}) {
      const int pull = Fishing_FindPull(name);
      Check(pull == -1 || (pull < kPullPatternCount && FieldText(g_fishPulls[pull].name) == name));
    }
  }
  for (const RuleEntry& entry : g_fishRules) Check(entry.fishIndex >= -1 && entry.fishIndex < kFishKindCount);

  Fishing_LoadPointPictures();
  for (int y = -1; y <= 600; y += 61) {
    for (int x = -1; x <= 800; x += 73) Check(Fishing_AreaAt(x, y) >= -1 && Fishing_AreaAt(x, y) < kFishAreaCount);
  }
  g_fishWaterIndex = 0;
  for (int tick = 0; tick < 10; ++tick, ++g_fishWaterIndex) Fishing_DrawWater();
  g_fishParts->DrawBase(INT_MAX, false);
  g_fishParts->DrawBase(INT_MIN, true);
}

// Every part in every way the trip draws parts.
void DrawSheet(size_t size) {
  if (!g_fishParts->Load("fish\\fishing_parts.dat", static_cast<int>(size % 7) - 3, 0)) return;
  Check(g_fishParts->HitCount() >= 0 && g_fishParts->HitCount() <= kMaxParts);
  G_Image* page = g_scene->GetDrawImage();
  for (int part = 0; part <= kPartRecords; ++part) {
    for (const int frame : {-1, 0, 1, 7, 99, 100, INT_MAX, INT_MIN}) {
      g_fishParts->DrawPart(page, part, frame, kPartDefaultPos, kPartDefaultPos);
      g_fishParts->DrawPartCol(page, part, frame, -5, 590);
    }
    g_fishParts->DrawPartCell(part, 3);
  }
  const PartHit& button = g_fishParts->Hit(7);
  for (const auto& [x, y, held, released] : {std::tuple{button.x, button.y, 1, 0},
                                             {button.x, button.y, 0, 1},
                                             {button.x - 1, button.y, 0, 1},
                                             {INT_MAX, INT_MIN, 1, 1}}) {
    g_mouseX = x;
    g_mouseY = y;
    g_mouseLHeld = held;
    g_mouseLReleased = static_cast<unsigned char>(released);
    const int id = g_fishParts->ButtonPart(7);
    Check(id == -1 || id == button.id);
  }
  for (int kind = 0; kind <= 3; ++kind) {
    for (int countdown = 0; countdown <= 10; countdown += 5) Fishing_QueueSplash(400, 300, kind, countdown);
  }
  for (const int offset : {-24, 0, 35, 64, 90, INT_MAX, INT_MIN}) g_fishParts->DrawReelGauge(page, offset);
  for (int kind = 0; kind <= 2; ++kind) {
    Fishing_SetReelAnim(kind);
    for (int state = 0; state <= 18; ++state) {
      g_fishParts->state = state;
      g_fishParts->baitLeft = state * 7 - 20;
      g_fishPumpIndex = state % 9;
      g_fishGivingLine = state % 2;
      Fishing_DrawHud();
    }
  }
  for (const int distance : {-11, 0, 42, 99, 100}) {
    g_fishDistance = distance;
    Fishing_DrawDistance();
  }
  g_fishParts->DrawPartText(16, 17, "テスト");
  // The last reaction's text ends where the file does.
  g_fishParts->DrawPartText(18, 19, FieldText(g_fishPartner.reactions[kPartnerReactionCount - 1].text));
}

// A trip on the files: its start (with the area check when the difficulty
// asks for it), frames of changing input, then a tick in every state.
void PlayTrip(size_t size) {
  g_fishExMode = static_cast<int>(size % 2);
  g_fishResultVar = static_cast<int>(size % 4000) - 1000;
  g_appActive = 1;
  Fishing_Start();
  for (int frame = 0; frame < 300 && g_fishParts; ++frame) {
    g_mouseX = 100 + frame * 7 % 600;
    g_mouseY = 250 + frame * 3 % 300;
    g_mouseLHeld = frame / 20 % 2;
    g_mouseLReleased = static_cast<unsigned char>(frame % 5 == 0);
    g_mouseRHeld = frame % 50 == 0;
    g_fishTick.store(frame % 3);
    if (!Fishing_Update()) break;
  }
  for (int state = 0; state <= 18; ++state) {
    if (!g_fishParts) Fishing_Start();
    if (!g_fishParts) break;  // a file could not be read: no trip starts
    g_fishParts->state = state;
    g_fishTrip.fish = state * 5 - 10;
    g_fishTrip.pullTarget = state * 40;
    g_fishTrip.reaction = state * 2 - 1;
    for (int tick = 0; tick < 3 && g_fishParts; ++tick) {
      g_fishTick.store(0);
      Fishing_Update();
    }
  }
  Fishing_ResetState();
}

// The table writer's dump of each file writes it back.
void RoundTrip(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  for (const recordtools::RecordKind* kind : fishingtools::FishingKinds()) {
    if (bytes.size() > kind->FileSize()) continue;  // a dump describes the table only
    std::vector<uint8_t> written;
    std::string error;
    Check(recordtools::WriteRecords(*kind, recordtools::DumpRecords(*kind, bytes), &written, &error));
    Check(written == bytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folder folder;
  static const bool ready = SetUp(folder);
  if (!ready) __builtin_trap();
  plat::headless::Reset();
  g_quitRequest = 0;
  for (const char* name : kInputFiles) folder.Put(name, std::vector<uint8_t>(data, data + size));
  g_fishParts = new G_FishParts;
  ReadTrip(size);
  DrawSheet(size);
  delete g_fishParts;
  g_fishParts = nullptr;
  PlayTrip(size);
  RoundTrip(data, size);
  return 0;
}
