// Game saves and the sound restore around the first present after a load.
#include "scenario/store/GameSave.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "platform/files.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/text/BackLog.h"
#include "scenario/vm/Script.h"
#include "shell/DataName.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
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

std::string SlotFile(int slot, const char* file) {
  char name[64];
  if (slot == kQuickSaveSlot) {
    std::snprintf(name, sizeof name, "data\\dqq\\%s", file);
  } else {
    std::snprintf(name, sizeof name, "data\\d%02d\\%s", slot, file);
  }
  return name;
}

std::string SaveName(int slot) { return SlotFile(slot, "game.dat"); }

std::string PathOf(const std::string& name) { return DataPath(name.c_str()); }

// The files of a slot save being written (data names): the game, the
// thumbnail and the header, each beside the file it will replace.
struct StagedSlot {
  std::string game, gameNew, thumb, thumbNew, headerNew;
  explicit StagedSlot(int slot)
      : game(SaveName(slot)),
        gameNew(game + ".new"),
        thumb(SlotThumbName(slot)),
        thumbNew(thumb + ".new"),
        headerNew(SlotFile(slot, "header.new")) {}
  // The new game file goes last: while it is there, a start undoes the save.
  void Discard() const {
    for (const std::string* file : {&headerNew, &thumbNew, &gameNew}) plat::RemoveFile(PathOf(*file).c_str());
  }
};

// The staged files of a slot save end in ".new", in any case.
bool IsStagedName(const std::string& name) {
  return name.size() >= 4 && SameNameIgnoringCase(name.c_str() + name.size() - 4, ".new");
}

// Second half of a committed slot save: the thumbnail and the header follow
// the game file. Run again at the next start when it was interrupted.
void FinishSlotSave(int slot, const StagedSlot& staged, const SaveSlotHeader& header) {
  if (plat::FileExists(PathOf(staged.thumbNew).c_str())) {
    plat::RenameFile(PathOf(staged.thumbNew).c_str(), PathOf(staged.thumb).c_str());
  }
  g_slotIndex[slot] = header;
  if (SaveSlotIndex()) plat::RemoveFile(PathOf(staged.headerNew).c_str());
}

// The bytes LoadScenario takes from a story file (0 when it is missing).
long ScenarioFileBytes(const std::string& name, long capacity) {
  std::string path;
  if (!DataFilePath(name.c_str(), &path)) return 0;
  std::error_code error;
  const auto size = std::filesystem::file_size(plat::ResolvePath(path.c_str()), error);
  if (error) return 0;
  return static_cast<long>(std::min<uintmax_t>(size, static_cast<uintmax_t>(capacity)));
}

// The resume point must be one the story scenario has, inside its bytecode:
// checked on the files a load will start, before the running game changes.
bool StoryHasResumePoint(int resumeIndex) {
  char scenario[kTextFileCapacity] = {};
  if (ReadDataFileQuiet("sin.dat", scenario, kTextFileCapacity - 1) < 0) return false;
  scenario[std::strcspn(scenario, "\r\n")] = '\0';
  const std::string base = scenario;
  std::vector<int32_t> offsets(kResumeCount);
  const int read = ReadDataFileQuiet((base + ".tko").c_str(), offsets.data(), kResumeCount * 4);
  if (read < 0 || resumeIndex >= read / 4) return false;
  const int32_t offset = offsets[static_cast<size_t>(resumeIndex)];
  return offset >= 0 && offset < ScenarioFileBytes(base + ".sd", kScriptCodeCapacity);
}

// A save file is outside input: the indices it holds must be ones the game
// can use, else the file is refused before the running game is touched.
bool IsUsable(const GameSave& save) {
  if (save.returnDepth < 0 || save.returnDepth > 15) return false;
  if (save.state.resumeIndex < 0 || save.state.resumeIndex >= kResumeCount) return false;
  BackLogRecord backLog;
  std::memcpy(&backLog, save.state.backLog, sizeof backLog);
  if (backLog.count < 0 || backLog.count > kHistoryEntries) return false;
  // The back-log is full exactly when every entry is in use; a full flag
  // that disagrees would let the next page be written past the last entry.
  if (backLog.full != (backLog.count == kHistoryEntries ? 1 : 0)) return false;
  // An empty back-log may hold the cursor -1 (saved before any message).
  if (backLog.count == 0 ? backLog.cursor < -1 || backLog.cursor > 0
                         : backLog.cursor < 0 || backLog.cursor >= backLog.count)
    return false;
  return StoryHasResumePoint(save.state.resumeIndex);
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
  for (char(&file)[64] : g_backLog.voiceFile) {
    if (!IsInsideBaseDirectory(file)) file[0] = '\0';
  }
}

// The file image of the running game, in s_file.
void FillSaveImage() {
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
}

bool WriteWhole(const std::string& name, const void* data, int size) {
  return WriteDataFile(name.c_str(), data, size) == size;
}

}  // namespace

std::string SlotThumbName(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "data\\D%02d\\s.dat", slot);
  return name;
}

int SaveGame(int slot) {
  if (!IsSlot(slot)) return 0;
  FillSaveImage();
  if (WriteWhole(SaveName(slot), &s_file, sizeof s_file)) return 1;
  ReportSaveFailure(kSaveKindGame);
  return 0;
}

// The commit is the rename of the new game file: before it, the slot holds
// its previous save whole; after it, the thumbnail and header follow, now
// or at the next start.
int SaveGameToSlot(int slot, const SaveSlotHeader& header, const void* thumb, int thumbBytes) {
  if (slot < 0 || slot >= kSlotCount) return 0;
  const StagedSlot staged(slot);
  staged.Discard();
  // A file of the slot that the player made read-only is not replaced.
  if (plat::IsReadOnlyFile(PathOf(staged.game).c_str()) || plat::IsReadOnlyFile(PathOf(staged.thumb).c_str())) {
    ReportSaveFailure(kSaveKindGame);
    return 0;
  }
  FillSaveImage();
  const bool written = WriteWhole(staged.gameNew, &s_file, sizeof s_file) &&
                       WriteWhole(staged.thumbNew, thumb, thumbBytes) &&
                       WriteWhole(staged.headerNew, &header, sizeof header);
  if (!written || !plat::RenameFile(PathOf(staged.gameNew).c_str(), PathOf(staged.game).c_str())) {
    staged.Discard();
    ReportSaveFailure(kSaveKindGame);
    return 0;
  }
  FinishSlotSave(slot, staged, header);
  return 1;
}

void RecoverInterruptedSaves() {
  plat::RemoveInterruptedWrites(DataPath("data\\sys").c_str());
  plat::RemoveInterruptedWrites(PathOf(SlotFile(kQuickSaveSlot, "")).c_str());
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // One look at the folder: a slot with no staged file has nothing to
    // finish or undo, and the start should not look for each one by name.
    const std::vector<std::string> left = plat::RemoveInterruptedWrites(PathOf(SlotFile(slot, "")).c_str());
    if (std::none_of(left.begin(), left.end(), IsStagedName)) continue;
    const StagedSlot staged(slot);
    if (plat::FileExists(PathOf(staged.gameNew).c_str())) {
      staged.Discard();  // not committed: the previous save stands
      continue;
    }
    SaveSlotHeader header;
    if (ReadDataFileQuiet(staged.headerNew.c_str(), &header, sizeof header) == sizeof header) {
      FinishSlotSave(slot, staged, header);
    } else {
      staged.Discard();
    }
  }
}

// The file is read whole and checked first: a missing, short or damaged
// save changes nothing, where reading it block by block after the restart
// would mix it with the fresh game.
int LoadGame(int slot) {
  if (!IsSlot(slot)) return 0;
  if (ReadDataFileQuiet(SaveName(slot).c_str(), &s_file, sizeof s_file) != static_cast<int>(sizeof s_file)) return 0;
  if (!IsUsable(s_file)) return 0;

  // What the system bar saved under itself is of the scene being left: it
  // goes back there, before the saved scene is built, so that the loaded
  // scene's first message does not put it over the loaded picture.
  if (g_sysBar) g_sysBar->restoreBack(g_scene->GetDrawImage());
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
