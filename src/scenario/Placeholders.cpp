// Stand-ins for the scenario engine that is not built yet.
#include "scenario/ConfigBlock.h"
#include "scenario/DataFiles.h"
#include "scenario/GameSave.h"
#include "scenario/GameState.h"
#include "scenario/MessageWindow.h"
#include "scenario/ScenarioLoader.h"
#include "scenario/Script.h"

ConfigBlock g_settings;
void LoadSlotIndex() {}
void LoadReadMarks() {}
void SaveReadMarks() {}
void LoadAllFlags() {}
void SaveAllFlags() {}
void LoadSysData() {}

void StartDefaultScenario() {}
char g_sourceNames[256][64];

int g_curFileIndex;
int g_curLine;
int g_hdrOpcode;
const char* KeywordName(int) { return nullptr; }
int g_scriptActive;
int g_conTextFlag;
void ScriptLeaveHook() {}

int g_gameState = 1;
void GameStateStep() {}
int g_mouseFlushRequests;

int g_resumeFlag;
void ReloadChannels() {}
void RestartChannels() {}

int g_glyphPresentPending;
int g_glyphCellX;
int g_glyphCellY;
int g_msgOrChoiceFrame;
void MemoOpen(int) {}
