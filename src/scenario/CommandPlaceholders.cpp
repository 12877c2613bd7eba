// Stand-ins for the scene, text-layer, message, choice, style, memo and name
// commands and the message, choice and memo frames of their wait states,
// until those are built. Each command reads its operands, sets the wait state it leaves and
// yields as the real one does, so scripts run through; nothing is drawn.
#include "scenario/Choices.h"
#include "scenario/ConfigBlock.h"
#include "scenario/MessageWindow.h"
#include "scenario/Script.h"
#include "scenario/ScriptCommands.h"
#include "shell/Timer.h"

int g_msgShown;
int g_choiceIndex = -1;
int g_memoSavedWait;
int g_choiceDirty;

int MsgShow() { return 0; }
int MemoStep() { return 0; }
void SelectRestoreArea() {}
int SelectStep() { return 0; }

namespace {

void SkipValues(int n) {
  for (int k = 0; k < n; ++k) ScriptReadValue();
}

void SkipString() { ScriptReadString(nullptr, 0); }

int StartTransition(int kind, int length) {
  g_transitionLength = length;
  g_transCounter = length;
  g_waitState = kind;
  return 1;
}

// Resume index, message id and speaker; then, after the anime switch of
// #TalkStartAnime, the line count and the lines.
int TalkStart(bool anime) {
  ScriptReadInt();
  ScriptReadInt();
  SkipString();
  if (anime) ScriptReadInt();
  const int lines = ScriptReadByte();
  for (int k = 0; k < lines; ++k) SkipString();
  g_waitState = 1;
  g_msgShown = 1;
  return 1;
}

}  // namespace

int ScriptBGLoad() {
  SkipString();
  return 0;
}

int ScriptCharLoad() {
  SkipValues(1);
  SkipString();
  SkipValues(1);
  SkipString();
  return 0;
}

int ScriptCharIn() {
  SkipValues(5);
  return 0;
}

int ScriptCharOut() {
  SkipValues(3);
  return 0;
}

int ScriptCharMove() {
  SkipValues(3);
  return 0;
}

int ScriptCharExec() {
  const int length = ScriptReadValue();
  StartTransition(12, length);
  if (length != 0 && g_settings[3] != 0) return 1;
  const int next = ScriptPeekOpcode();
  return next == 15 || next == 31 || next == 93 ? 0 : 1;
}

int ScriptFlip() {
  g_msgShown = 0;
  return 0;
}

int ScriptFade() {
  const int length = ScriptReadValue();
  SkipString();
  return StartTransition(3, length);
}

int ScriptSlide(int kind) {
  ScriptReadByte();
  return StartTransition(kind, ScriptReadValue());
}

int ScriptGrFill() {
  SkipValues(3);
  return 0;
}

int ScriptGrCopy() { return 0; }

int ScriptGrMove() {
  SkipValues(2);
  return 1;
}

int ScriptTextColor() {
  SkipValues(3);
  return 0;
}

int ScriptTextTime() {
  SkipValues(2);
  return 0;
}

int ScriptTextDraw() {
  SkipValues(3);
  SkipString();
  g_waitState = 17;
  const int next = ScriptPeekOpcode();
  return next == 89 || next == 90 || next == 92 ? 0 : 1;
}

int ScriptTextErase() {
  SkipValues(1);
  g_waitState = 18;
  return 1;
}

int ScriptDefAnime() {
  SkipValues(4);
  return 0;
}

int ScriptAnimeStart() {
  SkipValues(4);
  return 0;
}

int ScriptAnimeStop() {
  SkipValues(3);
  return 0;
}

int ScriptAnimeInit() {
  SkipValues(2);
  return 0;
}

int ScriptTalkStart() { return TalkStart(false); }
int ScriptTalkStartAnime() { return TalkStart(true); }
int ScriptTalkEnd() { return 0; }

int ScriptSelect() {
  ScriptReadInt();
  const int n = ScriptReadByte();
  for (int k = 0; k < n; ++k) ScriptReadInt();
  for (int k = 0; k < n; ++k) SkipString();
  g_waitState = 2;
  g_msgShown = 1;
  return 1;
}

int ScriptSelectEnd() { return 1; }

int ScriptStyleColor(int) {
  SkipValues(3);
  return 0;
}

int ScriptShadowColor() {
  SkipValues(3);
  return 0;
}

int ScriptSetChapter() {
  SkipValues(1);
  return 0;
}

int ScriptSetChapterStr() {
  SkipString();
  return 0;
}

int ScriptMemo() {
  SkipValues(1);
  SkipString();
  return 0;
}

int ScriptMemoTime() {
  SkipValues(1);
  return 0;
}

int ScriptGetName() { return 0; }
int ScriptConTextOn() { return 0; }
int ScriptConTextOff() { return 0; }
int ScriptSkipOff() { return 0; }
