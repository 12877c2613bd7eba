// The back-log of the pages shown, paged through by the system bar.
#include "scenario/text/BackLog.h"

#include <cstring>

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/ScreenCalls.h"
#include "scenario/vm/ScriptCommands.h"
#include "shell/Handles.h"
#include "sound/Sound.h"

// Holds up to 200 shown pages in one flat record, oldest first; entries, voiceChar and voiceFile
// are parallel arrays that share an index. HistoryPush opens an empty slot at the end and puts the
// cursor on it, and the message code then fills that slot as the page is revealed. Moving back or
// forward changes only the cursor, which the drawing and voice functions read.
BackLogRecord g_backLog;

void HistoryReset() {
  g_voiceChar = -1;
  g_voiceFile[0] = '\0';
  std::memset(&g_backLog, 0, sizeof g_backLog);
  // Zero counts as a voice character, so the cleared slots need -1 to read as having no voice.
  for (int32_t& c : g_backLog.voiceChar) c = -1;
}

void HistoryShift() {
  constexpr int last = kHistoryEntries - 1;
  // The ranges overlap by all but one entry, hence memmove. All three arrays must shift together,
  // or pages would get their neighbours' voices.
  std::memmove(&g_backLog.entries[0], &g_backLog.entries[1], sizeof(HistoryEntry) * last);
  std::memmove(&g_backLog.voiceChar[0], &g_backLog.voiceChar[1], sizeof(int32_t) * last);
  std::memmove(&g_backLog.voiceFile[0], &g_backLog.voiceFile[1], sizeof g_backLog.voiceFile[0] * last);
  std::memset(g_backLog.entries[last].lines, 0, sizeof g_backLog.entries[last].lines);
  g_backLog.voiceChar[last] = -1;
  g_backLog.voiceFile[last][0] = '\0';
}

// The 200th push fills the last slot and sets g_histFull; from the 201st on, the count stays at
// 200 and the entries shift instead.
void HistoryPush() {
  if (g_histFull) {
    HistoryShift();
    g_histCursor = g_histCount - 1;
    return;
  }
  ++g_histCount;
  g_histCursor = g_histCount - 1;
  if (g_histCount >= kHistoryEntries) g_histFull = 1;
}

int HistoryBack() {
  if (g_histCount == 0) return 0;
  if (g_histCursor > 0) --g_histCursor;
  return 1;
}

int HistoryForward() {
  if (g_histCount == 0 || g_histCursor == g_histCount - 1) return 0;
  ++g_histCursor;
  return 1;
}

HistoryEntry* HistoryCurrent() {
  // A cursor outside the entries in use (nothing pushed yet) shows nothing.
  if (g_histCursor < 0 || g_histCursor >= g_histCount) return nullptr;
  return &g_backLog.entries[g_histCursor];
}

int HistoryAtNewest() { return g_histCount == 0 || g_histCursor == g_histCount - 1 ? 1 : 0; }

void HistoryDraw() {
  g_sysBar->restoreBack(g_scene->GetDrawImage());
  SysBar_Draw();
  const HistoryEntry* entry = HistoryCurrent();
  if (entry == nullptr) return;
  const bool newest = HistoryAtNewest() != 0;
  // The newest page uses the live colours (name from field 3, text from field 0); older pages use
  // field 12 for both.
  const int nameField = newest ? 3 : 12;
  const int textField = newest ? 0 : 12;
  MsgDrawLine(24, 448, entry->speaker, g_textStyle[nameField], g_textStyle[nameField + 1],
              g_textStyle[nameField + 2]);
  for (int k = 0; k < 3; ++k) {
    MsgDrawLine(50, 480 + 40 * k, entry->lines[k], g_textStyle[textField], g_textStyle[textField + 1],
                g_textStyle[textField + 2]);
  }
}

int HistoryHasVoice() {
  // The HistoryCurrent test comes first because it also proves the cursor is a valid index.
  return HistoryCurrent() != nullptr && g_backLog.voiceChar[g_histCursor] != -1 ? 1 : 0;
}

void HistoryPlayVoice() {
  if (HistoryCurrent() == nullptr) return;
  Sound_SetVoiceVolumeFor(g_backLog.voiceChar[g_histCursor]);
  Sound_Play(1, g_backLog.voiceFile[g_histCursor], 0);
}

void HistoryReplayVoiceIfAny() {
  if (HistoryHasVoice()) HistoryPlayVoice();
}

int HistoryCanForward() { return g_histCount != 0 && g_histCursor != g_histCount - 1 ? 1 : 0; }
int HistoryCanBack() { return g_histCount != 0 && g_histCursor != 0 ? 1 : 0; }
