#include "scenario/store/DataFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/window.h"
#include "scenario/store/GameSave.h"
#include "scenario/store/ScenarioLoader.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "sound/Sound.h"

ConfigBlock g_settings;
uint8_t g_readMarks[kReadMarkCount];
SaveSlotHeader g_slotIndex[kSaveSlotCount];
int32_t g_cgFlags[kCgFlagCount];
int32_t g_evFlags[kEventFlagCount];
int32_t g_fishFlags[kFishFlagCount];
EventPageRecord g_eventPages[kEventPageCount][kEventsPerPage];
TextStyle g_textStyle;
SystemInfo g_systemData;
char g_bgmExtension[kTextFileCapacity] = "voi";
int g_quickSaveExists;
ScenarioEventRecord g_scenarioEvTable[kScenarioEventCount];
int g_scenarioEvCount;
int32_t g_scenarioCgTable[kScenarioEventCount];
int g_scenarioCgCount;

namespace {

// A table that the game creates on disk when its file is missing or empty.
struct PersistentTable {
  const char* name;
  void* data;
  int size;
  // Set when the file exists but could not be read: it is then neither
  // created nor written during this run, so a read error cannot replace the
  // player's data with an empty table.
  bool keepFile;
  int kind;  // SaveKind
  // Set once a failed save was told, cleared by a save that works.
  bool failureTold;
};

PersistentTable s_readMarksFile{"data\\sys\\hd.dat", g_readMarks, sizeof g_readMarks, false, kSaveKindReadMarks, false};
PersistentTable s_slotIndexFile{"data\\sys\\f.dat", g_slotIndex, sizeof g_slotIndex, false, kSaveKindSlotIndex, false};
PersistentTable s_cgFlagsFile{"data\\sys\\cg.dat", g_cgFlags, sizeof g_cgFlags, false, kSaveKindFlags, false};
PersistentTable s_evFlagsFile{"data\\sys\\ev.dat", g_evFlags, sizeof g_evFlags, false, kSaveKindFlags, false};
PersistentTable s_fishFlagsFile{"data\\sys\\ff.dat", g_fishFlags, sizeof g_fishFlags, false, kSaveKindFlags, false};

// The failures gathered while a SaveReport lives.
int s_reportDepth;
int s_failedKinds;

void ShowSaveFailureBox(int kinds) {
  static const struct {
    int kind;
    const char* name;
  } kNames[] = {{kSaveKindGame, "セーブデータ"},
                {kSaveKindReadMarks, "既読情報"},
                {kSaveKindFlags, "フラグ情報"},
                {kSaveKindSettings, "設定"},
                {kSaveKindSlotIndex, "セーブ一覧"}};
  std::string names;
  for (const auto& entry : kNames) {
    if (!(kinds & entry.kind)) continue;
    if (!names.empty()) names += "・";
    names += entry.name;
  }
  const std::string text = names +
                           "を保存できませんでした。\n"
                           "ディスクの空きや書き込みの権限を確かめてください。\n"
                           "前に保存した内容はそのまま残っています。";
  plat::MessageBox(g_hMainWnd, text.c_str(), "FILE SAVE ERROR", plat::kBoxOk | plat::kBoxIconWarning);
}

// True when something (file, folder or anything else) stands at the path, or
// when that cannot be told; false only when the name is certainly free.
bool PathTaken(const char* name) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(plat::ResolvePath(DataPath(name).c_str()), error);
  return status.type() != std::filesystem::file_type::not_found;
}

void LoadOrCreate(PersistentTable* table) {
  const int read = ReadDataFileQuiet(table->name, table->data, table->size);
  table->keepFile = read < 0 && PathTaken(table->name);
  table->failureTold = false;
  if (read <= 0 && !table->keepFile) WriteDataFile(table->name, table->data, table->size);
}

int Save(PersistentTable* table) {
  const bool saved = !table->keepFile && WriteDataFile(table->name, table->data, table->size) == table->size;
  if (saved) {
    table->failureTold = false;
  } else if (!table->failureTold) {
    table->failureTold = true;
    ReportSaveFailure(table->kind);
  }
  return saved ? 1 : 0;
}

}  // namespace

void HoldSettingsToRange(ConfigBlock* settings) {
  static const struct {
    int first, last;  // indexes
    int32_t low, high;
  } kRanges[] = {
      {0, 2, 0, 9},     // text speed, auto speed, bar opacity
      {3, 4, 0, 1},     // transition effects, full screen
      {6, 6, 0, 1},     // music on
      {7, 7, 0, 9},     // music level
      {8, 8, 0, 1},     // effects on
      {9, 9, 0, 9},     // effects level
      {10, 10, 0, 7},   // the character the config screen shows
      {11, 22, 0, 1},   // voice on, per character
      {23, 34, 0, 9},   // voice level, per character
      {37, 37, 0, 2},   // fishing difficulty
  };
  for (const auto& range : kRanges) {
    for (int k = range.first; k <= range.last; ++k) (*settings)[k] = std::clamp((*settings)[k], range.low, range.high);
  }
}

void ReportSaveFailure(int kinds) {
  s_failedKinds |= kinds;
  if (s_reportDepth > 0 || s_failedKinds == 0) return;
  const int failed = s_failedKinds;
  s_failedKinds = 0;
  ShowSaveFailureBox(failed);
}

SaveReport::SaveReport() { ++s_reportDepth; }

SaveReport::~SaveReport() {
  --s_reportDepth;
  ReportSaveFailure(0);
}

void ReportLoadRefused() {
  plat::MessageBox(g_hMainWnd,
                   "セーブデータが壊れているか読み込めないため、ロードできませんでした。\n"
                   "ゲームはこのまま続きます。",
                   "FILE LOAD ERROR", plat::kBoxOk | plat::kBoxIconWarning);
}

int ReadDataFileQuiet(const char* name, void* buffer, int size) {
  if (size < 0) size = 0;
  std::string path;
  if (!DataFilePath(name, &path)) return -1;
  const long read = plat::ReadFilePrefix(path.c_str(), buffer, static_cast<size_t>(size));
  return read < 0 ? -1 : static_cast<int>(read);
}

int ReadDataFile(const char* name, void* buffer, int size) {
  const int read = ReadDataFileQuiet(name, buffer, size);
  if (read < 0) ShowError(DataPath(name).c_str(), nullptr);
  return read;
}

int WriteDataFile(const char* name, const void* buffer, int size) {
  std::string path;
  if (size < 0 || !DataFilePath(name, &path)) return -1;
  return plat::WriteFilePrefix(path.c_str(), buffer, static_cast<size_t>(size)) ? size : -1;
}

int ReadDataTable(const char* name, void* table, int size, int entrySize) {
  std::memset(table, 0, static_cast<size_t>(size));
  const int read = ReadDataFile(name, table, size);
  return read > 0 ? read / entrySize : 0;
}

int ReadTextFile(const char* name, char (&text)[kTextFileCapacity]) {
  std::memset(text, 0, sizeof text);
  const int read = ReadDataFile(name, text, kTextFileCapacity - 1);
  text[std::strcspn(text, "\r\n")] = '\0';
  return read;
}

void LoadReadMarks() {
  std::memset(g_readMarks, 0, sizeof g_readMarks);
  LoadOrCreate(&s_readMarksFile);
}

int SaveReadMarks() { return Save(&s_readMarksFile); }

void LoadSlotIndex() {
  // The time of each header is left as it is.
  for (SaveSlotHeader& slot : g_slotIndex) {
    slot.used = 0;
    slot.chapterNo = 0;
    slot.chapterText[0] = '\0';
    slot.messageText[0] = '\0';
  }
  LoadOrCreate(&s_slotIndexFile);
  RecoverInterruptedSaves();
}

int SaveSlotIndex() { return Save(&s_slotIndexFile); }

void LoadFlagFiles(const char* scenarioName) {
  std::memset(g_eventPages, 0, sizeof g_eventPages);
  for (int page = 0; page < kEventPageCount; ++page) {
    char name[32];
    std::snprintf(name, sizeof name, "data\\sys\\event%d.dat", page);
    ReadDataFile(name, g_eventPages[page], sizeof g_eventPages[page]);
  }
  std::memset(g_cgFlags, 0, sizeof g_cgFlags);
  std::memset(g_evFlags, 0, sizeof g_evFlags);
  std::memset(g_fishFlags, 0, sizeof g_fishFlags);
  LoadOrCreate(&s_cgFlagsFile);
  LoadOrCreate(&s_evFlagsFile);
  LoadOrCreate(&s_fishFlagsFile);
  // No scenario (a "sin.dat" that was refused): its tables stay empty.
  if (scenarioName[0] == '\0') return;
  const std::string scenario = scenarioName;
  g_scenarioEvCount = ReadDataTable((scenario + ".ev").c_str(), g_scenarioEvTable, sizeof g_scenarioEvTable,
                                    sizeof g_scenarioEvTable[0]);
  g_scenarioCgCount = ReadDataTable((scenario + ".cg").c_str(), g_scenarioCgTable, sizeof g_scenarioCgTable,
                                    sizeof g_scenarioCgTable[0]);
}

int SaveFlagFiles() {
  const SaveReport report;
  const int cg = Save(&s_cgFlagsFile);
  const int ev = Save(&s_evFlagsFile);
  const int fish = Save(&s_fishFlagsFile);
  return cg && ev && fish;
}

int SaveFishFlags() { return Save(&s_fishFlagsFile); }

void LoadAllFlags() {
  ReadScenarioName();
  LoadFlagFiles(g_scenarioName);
}

int SaveAllFlags() {
  const SaveReport report;
  ReadScenarioName();
  const int flags = SaveFlagFiles();
  const int marks = SaveReadMarks();
  return flags && marks;
}

void LoadBasicData() {
  ReadDataFile("sys\\basic.dat", &g_textStyle, sizeof g_textStyle);
  ReadDataFile("sys\\system.dat", &g_systemData, sizeof g_systemData);
}

void LoadBgmSettings() {
  // The music folder's value is read (the file must exist) but not used.
  char bgmPath[kTextFileCapacity];
  ReadTextFile("bgm_path.dat", bgmPath);
  ReadTextFile("bgm_type.dat", g_bgmExtension);
}

void LoadSysData() {
  Sound_InitVolumeTable();
  char probe[16];
  g_quickSaveExists = ReadDataFileQuiet("data\\dqq\\game.dat", probe, sizeof probe) >= 2 ? 1 : 0;
  // A settings file without its last field leaves the difficulty at 2.
  g_settings[37] = 2;
  ReadDataFile("data\\sys\\sys.dat", &g_settings, sizeof g_settings);
  HoldSettingsToRange(&g_settings);
  Sound_InitVolumeTable();
}

int SaveSysData() {
  const bool saved = WriteDataFile("data\\sys\\sys.dat", &g_settings, sizeof g_settings) ==
                     static_cast<int>(sizeof g_settings);
  if (!saved) ReportSaveFailure(kSaveKindSettings);
  return saved ? 1 : 0;
}
