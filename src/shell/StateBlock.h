// The third block of a game save: text style, modes, back-log, sound-channel
// records, speaker, player names, memo and chapter. From resumeIndex on (and
// the reserved names) the fields are the game's live variables themselves,
// so saving and loading the record saves and restores them; the text style,
// the modes and the back-log have live copies of their own that the save
// copies in and out.
#pragma once
#include <cstddef>
#include <cstdint>

#include "shell/Records.h"

struct StateBlock {
  TextStyle textStyle;
  char reservedNames[6][260];  // first bytes cleared at every scenario start
  int32_t unused1640;
  int32_t skipMode;
  int32_t autoMode;
  int32_t mode3;
  uint8_t backLog[58412];  // the back-log image
  int32_t resumeIndex;
  int32_t channelLoop[6];
  int32_t channelWasPlaying[6];
  char channelFile[6][260];
  int32_t savedVoiceChar;  // -1: none
  int32_t seLoopFlags[4];
  char speakerName[64];
  char playerFamilyName[64];
  char playerGivenName[64];
  char unused61892[64];
  char memoText[3][260];
  int32_t memoMinutes;
  char unused62740[260];
  int32_t speakerIndex;  // -1: none
  int32_t chapterNo;
  char chapterText[48];
};
static_assert(sizeof(StateBlock) == 63056);
static_assert(offsetof(StateBlock, backLog) == 1656 && offsetof(StateBlock, resumeIndex) == 60068);
static_assert(offsetof(StateBlock, channelFile) == 60120 && offsetof(StateBlock, savedVoiceChar) == 61680);
static_assert(offsetof(StateBlock, speakerName) == 61700 && offsetof(StateBlock, memoText) == 61956);
static_assert(offsetof(StateBlock, speakerIndex) == 63000 && offsetof(StateBlock, chapterText) == 63008);

extern StateBlock g_stateBlock;

// The modes with live copies of their own: skip and auto (switched by the
// system bar) and a third word that is only saved and restored.
extern int g_skipMode;
extern int g_autoMode;
extern int g_mode3;

// The live variables that are fields of the record.
inline int32_t& g_resumeIndex = g_stateBlock.resumeIndex;
inline int32_t& g_savedVoiceChar = g_stateBlock.savedVoiceChar;
inline int32_t (&g_seLoopFlags)[4] = g_stateBlock.seLoopFlags;
inline char (&g_speakerName)[64] = g_stateBlock.speakerName;
inline char (&g_playerFamilyName)[64] = g_stateBlock.playerFamilyName;
inline char (&g_playerGivenName)[64] = g_stateBlock.playerGivenName;
inline char (&g_memoText)[3][260] = g_stateBlock.memoText;
inline int32_t& g_memoMinutes = g_stateBlock.memoMinutes;
inline int32_t& g_speakerIndex = g_stateBlock.speakerIndex;
inline int32_t& g_chapterNo = g_stateBlock.chapterNo;
inline char (&g_chapterText)[48] = g_stateBlock.chapterText;
