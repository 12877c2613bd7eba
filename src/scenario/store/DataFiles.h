// Data-file helpers and the persistent files: read marks, save-slot headers,
// settings, gallery and fish flags, event pages, text style, system data and
// the one-line text files. Every file is a raw image of its table.
#pragma once
#include <cstdint>
#include <string>

#include "shell/ConfigBlock.h"
#include "shell/DataName.h"
#include "shell/Records.h"

constexpr int kReadMarkCount = 40000;
constexpr int kSaveSlotCount = 100;
constexpr int kCgFlagCount = 512;
constexpr int kEventFlagCount = 75;
constexpr int kFishFlagCount = 62;
constexpr int kEventPageCount = 5;
constexpr int kEventsPerPage = 15;
constexpr int kScenarioEventCount = 512;
constexpr int kTextFileCapacity = 260;

extern uint8_t g_readMarks[kReadMarkCount];         // "data\sys\hd.dat"
extern SaveSlotHeader g_slotIndex[kSaveSlotCount];  // "data\sys\f.dat"
extern int32_t g_cgFlags[kCgFlagCount];             // "data\sys\cg.dat"
extern int32_t g_evFlags[kEventFlagCount];          // "data\sys\ev.dat"
extern int32_t g_fishFlags[kFishFlagCount];         // "data\sys\ff.dat"
extern EventPageRecord g_eventPages[kEventPageCount][kEventsPerPage];
extern SystemInfo g_systemData;                 // "sys\system.dat"
extern char g_bgmExtension[kTextFileCapacity];  // "bgm_type.dat"; "voi" until read
extern int g_quickSaveExists;
// The story scenario's ".ev" and ".cg" tables, and how many whole records
// their files held (the records after them are zero).
extern ScenarioEventRecord g_scenarioEvTable[kScenarioEventCount];
extern int g_scenarioEvCount;
extern int32_t g_scenarioCgTable[kScenarioEventCount];
extern int g_scenarioCgCount;

// The data-file helpers take data names (shell/DataName.h). A name that
// is absolute or leaves the base directory is read and written as a missing
// file would be.
//
// Read at most size bytes from offset 0 into buffer: the count read, or -1
// when the file cannot be opened. ReadDataFile then shows "FILE LOAD ERROR"
// with the path (which ends the game); ReadDataFileQuiet shows nothing.
int ReadDataFile(const char* name, void* buffer, int size);
int ReadDataFileQuiet(const char* name, void* buffer, int size);
// Writes size bytes at offset 0 without cutting a longer file; the count
// written, or -1 when the write failed (nothing on disk has changed then).
int WriteDataFile(const char* name, const void* buffer, int size);
// Reads a file that must exist into a table cleared first, so that a short
// file leaves zeros, not older contents, after its end. The whole entries
// read (0 when the file cannot be opened, after the error box).
int ReadDataTable(const char* name, void* table, int size, int entrySize);
// A one-line text file that must exist: text = its bytes up to the first CR,
// LF or NUL, at most 259 of them. The count read, or -1 after the error box.
int ReadTextFile(const char* name, char (&text)[kTextFileCapacity]);

// Loads and saves. A save returns 1 when its file was written whole, 0 when
// it was not (the table in memory is unchanged either way); a failed save is
// told to the player (below).
void LoadReadMarks();
int SaveReadMarks();
void LoadSlotIndex();
int SaveSlotIndex();
void LoadFlagFiles(const char* scenarioName);
int SaveFlagFiles();
int SaveFishFlags();
void LoadAllFlags();
int SaveAllFlags();
void LoadBasicData();
void LoadBgmSettings();
// Reads the settings; every value is held to its range (one outside it is
// set to the nearest end), so that no setting from the file can take the
// game's arithmetic out of its bounds. Indexes 5 and 36 are not used and
// are kept as read, and so is the skip rule (35): 0 skips every message, 1
// only those already read, and any other value none.
void LoadSysData();
void HoldSettingsToRange(ConfigBlock* settings);
int SaveSysData();

// What a failed save was writing; a box names each kind that failed.
enum SaveKind : int {
  kSaveKindGame = 1,
  kSaveKindReadMarks = 2,
  kSaveKindFlags = 4,
  kSaveKindSettings = 8,
  kSaveKindSlotIndex = 16,
};
// A failed save is told in a box that names what could not be written and
// that the previous data is kept; the game goes on. While a SaveReport lives,
// the failures of its saves are gathered and told in one box when it ends.
// The read marks and the flags, which the game saves by itself, are told
// once until one of their saves works again.
void ReportSaveFailure(int kinds);
class SaveReport {
 public:
  SaveReport();
  ~SaveReport();
  SaveReport(const SaveReport&) = delete;
  SaveReport& operator=(const SaveReport&) = delete;
};
// The box of a load refused because its save file is missing or damaged.
void ReportLoadRefused();
