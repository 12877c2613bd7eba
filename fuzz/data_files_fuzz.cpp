// The readers of the game's outside data files on any bytes: the first byte
// of an input picks the file, the rest is its content. The file is read as
// the start-up and the screens read it (settings, system data, slot headers,
// event pages, the music-room table, the free-fishing point names, the story
// scenario's tables .lb .tko
// .ev .cg .lbn .swn .sfn) and then used: the screens that show it are opened
// and clicked through, the story runs its messages and choices, a saved game
// is loaded and an event is replayed. Every input ends in an error box or a
// game that goes on, never in a crash, hang or sanitizer report.
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/App.h"
#include "game_run.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "records_datafolder.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/GameSave.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "scenario_asm.h"
#include "screens/BackLogPanel.h"
#include "screens/CgGallery.h"
#include "screens/ConfigScreen.h"
#include "screens/ConfirmPanel.h"
#include "screens/EndConfirm.h"
#include "screens/EventGallery.h"
#include "screens/FreeFishing.h"
#include "screens/MusicRoom.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"
#include "screens/TitleScreen.h"
#include "shell/ErrorBox.h"
#include "shell/Input.h"
#include "shell/Timer.h"

namespace {

// Small tables keep the inputs small; what a short table lacks is zero.
// (ASCII only: the assembler reads UTF-8, this file's literals are CP932.)
constexpr char kStory[] =
    ".size sw 64\n.size lb 64\n.size tko 64\n.size lbn 1024\n.size swn 512\n.size sfn 256\n"
    ".switch 5 love = 3\n"
    ".event 0 \"ev_a\" ev_a\n.event 1 \"ev_b\" ev_b\n.cg 0 1\n.cg 1 2\n"
    "#Label start\n#SetChapter 2\n#SetChapterStr \"Marsh\"\n"
    "#TalkStart \"Mina\" \"Mist over the marsh.\" \"line two\"\n#TalkEnd\n"
    "#Select ev_a \"yes\" ev_b \"no\"\n#SelectEnd\n"
    "#Label ev_a\n#CgFlagOn 0\n#EventFlagOn 0\n#TalkStart \"\" \"a\"\n#TalkEnd\n#Back\n#End\n"
    "#Label ev_b\n#SwAdd love 1\n#Goto start\n";

// The files an input can be, relative to the base folder.
const char* const kFiles[] = {"data/sys/sys.dat", "sys/system.dat", "data/sys/f.dat", "data/sys/event0.dat",
                              "bgm/bgm.dat",      "story.lb",       "story.tko",      "story.ev",
                              "story.cg",         "story.lbn",      "story.swn",      "story.sfn",
                              "ext/point_name.dat"};
constexpr int kFileCount = sizeof kFiles / sizeof kFiles[0];

// What each file is used by: the game states visited after it was read.
enum Use : unsigned {
  kUseStory = 1,
  kUseConfig = 2,
  kUseLoad = 4,
  kUseSave = 8,
  kUseMusic = 16,
  kUseCg = 32,
  kUseEvents = 64,
  kUsePoints = 128,
};
const unsigned kUses[kFileCount] = {kUseStory | kUseConfig, kUseLoad | kUseCg | kUseMusic | kUseEvents,
                                    kUseLoad | kUseSave,    kUseEvents,
                                    kUseMusic,              kUseStory | kUseLoad | kUseEvents,
                                    kUseStory | kUseLoad,   kUseEvents | kUseStory,
                                    kUseCg | kUseStory,     kUseStory | kUseEvents,
                                    kUseStory,              kUseStory,
                                    kUsePoints};

std::string s_base;
std::vector<std::vector<uint8_t>> s_original;
int s_changed = -1;

std::vector<uint8_t> ReadHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool WriteHost(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out.flush());
}

// One panel for every screen: tabs and buttons 10000-10081 in rows, the
// grid cells 20000-20014 and the slot pictures 11000 and 11001.
std::vector<uint8_t> Panel() {
  std::vector<graphicstools::BtnSpec> records{{"p", "sys\\panel.tig", 0, 0, 0, 800, 600, 0, 0, 0, 0}};
  auto add = [&records](int id, int n) {
    records.push_back({"b", "", id, 0, 0, 36, 20, 1, 1, 40 * (n % 20), 30 * (n / 20)});
  };
  int n = 0;
  for (int id = 10000; id <= 10081; ++id) add(id, n++);
  for (int id = 20000; id < 20015; ++id) add(id, n++);
  add(11000, n++);
  add(11001, n++);
  std::string error;
  return graphicstools::MakeTable(graphicstools::BtnKind(), graphicstools::DescribeBtn(records), &error);
}

void ClickAt(int n) {
  g_mouseX = 40 * (n % 20) + 10;
  g_mouseY = 30 * (n / 20) + 10;
}
// Where button id of the panel is.
int Spot(int id) { return id >= 20000 ? 82 + (id - 20000) : id == 11000 ? 97 : id - 10000; }

bool SetUp() {
  s_base = fuzzing::StartGameFolder("data-fuzz", kStory);
  if (s_base.empty()) return false;
  const std::vector<uint8_t> picture = graphicstools::MakeTig(
      graphicstools::MakePicture(800, 600, [](int x, int y) {
        return graphicstools::Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 40, 255};
      }));
  const std::vector<uint8_t> panel = Panel();
  if (panel.empty() || !WriteHost(s_base + "sys/panel.tig", picture.data(), picture.size())) return false;
  for (const char* name : {"sys/config", "sys/load", "sys/save", "sys/bgm", "sys/cg", "sys/ev", "ext/fishPoint"}) {
    if (!WriteHost(s_base + name + ".btn", panel.data(), panel.size())) return false;
  }
  std::filesystem::create_directories(s_base + "bgm");
  std::filesystem::create_directories(s_base + "ext");
  const std::vector<uint8_t> bgm(4096, 0);
  if (!WriteHost(s_base + "bgm/bgm.dat", bgm.data(), bgm.size())) return false;
  for (const char* file : kFiles) s_original.push_back(ReadHost(s_base + file));
  // A saved game in slot 0 for the loads: the story at its first message.
  StartDefaultScenario();
  LoadAllFlags();
  LoadSysData();
  g_gameState = 0;
  for (int tick = 0; tick < 20 && !g_quitRequest; ++tick) ScriptRun();
  SaveSlotHeader header{};
  header.used = 1;
  const std::vector<uint8_t> thumb(kSlotThumbBytes, 0x40);
  return !g_quitRequest && SaveGameToSlot(0, header, thumb.data(), static_cast<int>(thumb.size())) == 1;
}

void DeletePanels() {
  for (G_Button** panel : {&g_configPanel, &g_cgPanel, &g_evPanel, &g_menuPanel, &g_bgmPanel, &g_endPanel,
                           &g_confirmPanel, &g_backLogPanel, &g_savePanel, &g_loadPanel, &g_pointPanel}) {
    G_Button_Delete(panel);
  }
}

// The game as a fresh start has it, with the file of this input in place.
void Restart() {
  fuzzing::ResetGameRun(kStateTitleOpen);
  DeletePanels();
  g_resumeFlag = 0;
  g_mouseLReleased = 0;
  g_mouseLHeld = 0;
  LoadSlotIndex();
  LoadReadMarks();
  LoadAllFlags();
  LoadSysData();
  LoadBasicData();
  if (!g_quitRequest) StartDefaultScenario();
}

// Runs ticks from a state, clicking the buttons in turn; stops at an error.
void Visit(int state, std::initializer_list<int> clicks) {
  if (g_quitRequest) return;
  g_gameState = state;
  for (int tick = 0; tick < 3 && !g_quitRequest; ++tick) GameStateStep();
  for (const int id : clicks) {
    if (g_quitRequest) return;
    ClickAt(Spot(id));
    g_mouseLReleased = 1;
    GameStateStep();
    g_mouseLReleased = 0;
    for (int tick = 0; tick < 3 && !g_quitRequest; ++tick) {
      TimerProc(g_timerId, 0, 0, 0, 0);
      GameStateStep();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUp();
  if (!ready) __builtin_trap();
  if (size == 0) return 0;
  if (s_changed >= 0) {
    const std::vector<uint8_t>& original = s_original[static_cast<size_t>(s_changed)];
    WriteHost(s_base + kFiles[s_changed], original.data(), original.size());
  }
  s_changed = data[0] % kFileCount;
  if (!WriteHost(s_base + kFiles[s_changed], data + 1, size - 1)) __builtin_trap();
  Restart();
  const unsigned uses = kUses[s_changed];
  if (uses & kUseConfig) Visit(14, {10032, 10041, 10072, 10019, 10006, 10012, 10022, 10021});
  if (uses & kUseLoad) Visit(7, {10001, 10000, 20000, 10000, 10010});
  if (uses & kUseSave) Visit(11, {10003, 20004, 10010});
  if (uses & kUseCg) Visit(18, {10001, 20000, 10008, 10007});
  if (uses & kUseMusic) Visit(16, {10005, 10009, 10002, 10003});
  if (uses & kUseEvents) Visit(20, {10001, 20000, 10000, 20001});
  if (uses & kUsePoints) Visit(31, {10002, 10007, 10008, 10003});
  if (uses & kUseStory) {
    Visit(13, {20000, 20000, 20000});
    for (int tick = 0; tick < 30 && !g_quitRequest && g_gameState == 0; ++tick) {
      TimerProc(g_timerId, 0, 0, 0, 0);
      g_mouseLReleased = tick % 3 == 0;
      GameStateStep();
    }
    g_mouseLReleased = 0;
    if (!g_quitRequest && LoadGame(0)) {
      for (int tick = 0; tick < 10 && !g_quitRequest && g_gameState == 0; ++tick) GameStateStep();
    }
  }
  return 0;
}
