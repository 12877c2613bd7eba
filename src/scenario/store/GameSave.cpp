// Game saves and the sound restore around the first present after a load.
#include "scenario/store/GameSave.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "shell/DataName.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/text/BackLog.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/Script.h"
#include "shell/Handles.h"
#include "shell/ErrorBox.h"
#include "sound/Sound.h"

int g_resumeFlag;

namespace {

static_assert(sizeof(BackLogRecord) == sizeof(StateBlock::backLog));

constexpr int kSlotCount = 100;
constexpr int kFullProgress = 255;
constexpr int kFirstEffectChannel = 2, kLastEffectChannel = 5;

// The int32 after the switches: not used by the game, only kept.
int32_t s_afterSwitches;
// The file image being written or read (main thread only).
GameSave s_file;

bool IsSlot(int slot) { return slot == kQuickSaveSlot || (slot >= 0 && slot < kSlotCount); }

std::string SavePath(int slot) {
  char name[32];
  if (slot == kQuickSaveSlot) {
    std::snprintf(name, sizeof name, "data\\dqq\\game.dat");
  } else {
    std::snprintf(name, sizeof name, "data\\d%02d\\game.dat", slot);
  }
  return DataPath(name);
}

// A save file is outside input: the indices it holds must be ones the game
// can use, else the file is refused before the running game is touched.
bool IsUsable(const GameSave& save) {
  if (save.returnDepth < 0 || save.returnDepth > 15) return false;
  if (save.state.resumeIndex < 0 || save.state.resumeIndex >= kResumeCount) return false;
  BackLogRecord backLog;
  std::memcpy(&backLog, save.state.backLog, sizeof backLog);
  if (backLog.count < 0 || backLog.count > kHistoryEntries) return false;
  // An empty back-log may hold the cursor -1 (saved before any message).
  return backLog.cursor >= -1 && backLog.cursor < (backLog.count > 0 ? backLog.count : 1);
}

// A text field that holds no NUL is cut at its last byte; a field that
// holds one keeps every byte.
template <size_t N>
void Terminate(char (&text)[N]) {
  if (!std::memchr(text, 0, N)) text[N - 1] = '\0';
}
template <size_t M, size_t N>
void Terminate(char (&texts)[M][N]) {
  for (char(&text)[N] : texts) Terminate(text);
}

// The texts of the state block and the back-log, after a load.
void TerminateLoadedTexts() {
  StateBlock& s = g_stateBlock;
  Terminate(s.channelFile);
  Terminate(s.speakerName);
  Terminate(s.playerFamilyName);
  Terminate(s.playerGivenName);
  Terminate(s.memoText);
  Terminate(s.chapterText);
  for (HistoryEntry& entry : g_backLog.entries) {
    Terminate(entry.speaker);
    Terminate(entry.lines);
  }
  Terminate(g_backLog.voiceFile);
  // A sound that would be played from outside the data folder is forgotten.
  for (char(&file)[kSoundPathBytes] : s.channelFile) {
    if (!IsInsideBaseDirectory(file)) file[0] = '\0';
  }
}

}  // namespace

int SaveGame(int slot) {
  if (!IsSlot(slot)) return 0;
  g_stateBlock.textStyle = g_textStyle;
  g_stateBlock.skipMode = g_skipMode;
  g_stateBlock.autoMode = g_autoMode;
  g_stateBlock.mode3 = g_mode3;
  std::memcpy(g_stateBlock.backLog, &g_backLog, sizeof g_backLog);
  g_scene->SaveState();

  s_file.scene = g_sceneSnapshot;
  std::memcpy(s_file.switches, g_switches, sizeof s_file.switches);
  s_file.afterSwitches = s_afterSwitches;
  s_file.state = g_stateBlock;
  s_file.returnDepth = g_returnDepth;
  std::memcpy(s_file.returnStack, g_returnStack, sizeof s_file.returnStack);
  const std::string path = SavePath(slot);
  return WriteDataFile(path.c_str(), &s_file, sizeof s_file) == static_cast<int>(sizeof s_file) ? 1 : 0;
}

// The file is read whole and checked first: a missing, short or damaged
// save changes nothing, where reading it block by block after the restart
// would mix it with the fresh game.
int LoadGame(int slot) {
  if (!IsSlot(slot)) return 0;
  const std::string path = SavePath(slot);
  if (ReadDataFileQuiet(path.c_str(), &s_file, sizeof s_file) != static_cast<int>(sizeof s_file)) return 0;
  if (!IsUsable(s_file)) return 0;

  ScriptReset();
  StartDefaultScenario();
  if (g_quitRequest) return 0;

  g_sceneSnapshot = s_file.scene;
  std::memcpy(g_switches, s_file.switches, sizeof g_switches);
  s_afterSwitches = s_file.afterSwitches;
  g_stateBlock = s_file.state;
  g_returnDepth = s_file.returnDepth;
  std::memcpy(g_returnStack, s_file.returnStack, sizeof g_returnStack);

  g_textStyle = g_stateBlock.textStyle;
  g_skipMode = 0;
  g_autoMode = 0;
  g_mode3 = g_stateBlock.mode3;
  std::memcpy(&g_backLog, g_stateBlock.backLog, sizeof g_backLog);
  TerminateLoadedTexts();

  g_scene->Reset();
  g_scene->RestoreState();
  g_scene->TransRedraw(kFullProgress);

  if (!ScriptJumpToResume(g_resumeIndex)) return 0;
  g_resumeFlag = 1;
  ScriptRun();
  return 1;
}

void ReloadChannels() {
  g_voiceChar = g_savedVoiceChar;
  Sound_ApplySettings();
  // Idle effects are loaded so that a later replay of the slot finds them.
  for (int c = kFirstEffectChannel; c <= kLastEffectChannel; ++c) {
    if (g_channelFile[c][0] != '\0' && !g_channelWasPlaying[c]) Sound_Load(c, g_channelFile[c]);
  }
}

// Everything starts again from its beginning: the effects that were
// playing, the music, and the voice of the resumed message.
void RestartChannels() {
  for (int c = kFirstEffectChannel; c <= kLastEffectChannel; ++c) {
    if (g_channelFile[c][0] != '\0' && g_channelWasPlaying[c]) Sound_Play(c, g_channelFile[c], g_channelLoop[c]);
  }
  if (g_channelWasPlaying[0] && g_channelFile[0][0] != '\0') Sound_Play(0, g_channelFile[0], g_channelLoop[0]);
  if (g_channelFile[1][0] != '\0') Sound_Play(1, g_channelFile[1], g_channelLoop[1]);
}
