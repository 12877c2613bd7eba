// The back-log: the pages of the messages shown, with their voices.
#pragma once
#include <cstdint>

// One page: the speaker as shown and its three lines, escapes removed.
struct HistoryEntry {
  char speaker[32];
  char lines[3][64];
};
static_assert(sizeof(HistoryEntry) == 224);

constexpr int kHistoryEntries = 200;

// The whole back-log as one record: saved as it is with a game.
struct BackLogRecord {
  int32_t cursor;  // the entry shown (the newest while a message is read)
  int32_t count;   // entries in use, oldest first
  int32_t full;    // 1 once all entries are in use
  HistoryEntry entries[kHistoryEntries];
  int32_t voiceChar[kHistoryEntries];  // -1: none
  char voiceFile[kHistoryEntries][64];
};
static_assert(sizeof(BackLogRecord) == 58412);

extern BackLogRecord g_backLog;
inline int32_t& g_histCursor = g_backLog.cursor;
inline int32_t& g_histCount = g_backLog.count;
inline int32_t& g_histFull = g_backLog.full;

// Empties the back-log and clears the current voice character and file.
void HistoryReset();
// A new newest entry (the oldest is dropped when full); the cursor moves to it.
void HistoryPush();
void HistoryShift();
// Cursor one entry older: 0 when empty, else 1 (also at the oldest).
int HistoryBack();
// Cursor one entry newer: 0 when empty or on the newest, else 1.
int HistoryForward();
// Draws the entry at the cursor in the message window.
void HistoryDraw();
// The entry at the cursor; null when the back-log is empty.
HistoryEntry* HistoryCurrent();
// 1 when the cursor is on the newest entry (or nothing is kept).
int HistoryAtNewest();
int HistoryHasVoice();
void HistoryPlayVoice();
void HistoryReplayVoiceIfAny();
int HistoryCanForward();
int HistoryCanBack();
