// Stand-ins for the scenario engine that is not built yet.
#include "scenario/BackLog.h"
#include "scenario/GameSave.h"
#include "scenario/MessageWindow.h"

void HistoryReset() {}

int g_resumeFlag;
void ReloadChannels() {}
void RestartChannels() {}

int g_glyphPresentPending;
int g_glyphCellX;
int g_glyphCellY;
int g_msgOrChoiceFrame;
int g_msgState;
int g_talkAnim = -1;
void MemoOpen(int) {}
