// The commands that start and end a message or a choice, and those that set
// the text colours, the chapter shown in the save slots, the memo, the
// player's names and the context-menu and skip flags.
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/text/Choices.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/ScreenCalls.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"
#include "scenario/vm/WaitStates.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/StateBlock.h"
#include "sound/Sound.h"

namespace {

// Resume index, message id and speaker; anime: the switch whose value
// animates the talking character. The lines are read page by page by the
// message window.
int TalkStart(bool anime) {
  g_resumeIndex = ScriptReadInt();
  g_msgId = ScriptReadInt();
  char speaker[260];
  ScriptReadString(speaker, sizeof speaker);
  g_speakerIndex = FindHeroine(speaker);
  ReplacePlayerName(g_speakerName, sizeof g_speakerName, speaker);
  CenterText(g_speakerName, 10);
  if (anime) g_talkAnim = ScriptGetSwitch(ScriptReadInt());
  MsgResetState();
  g_linesPending = ScriptReadByte();
  g_waitState = kWaitMessage;
  g_choiceIndex = -1;
  MsgShow();
  g_msgShown = 1;
  if (!anime) g_talkAnim = -1;
  return 1;
}

void ReadColor(int firstField) {
  for (int k = 0; k < 3; ++k) g_textStyle[firstField + k] = ScriptReadValue();
}

}  // namespace

int ScriptTalkStart() { return TalkStart(false); }
int ScriptTalkStartAnime() { return TalkStart(true); }

int ScriptTalkEnd() {
  g_sysBar->restoreBack(g_scene->GetDrawImage());
  g_voiceChar = -1;
  g_voiceFile[0] = '\0';
  g_savedVoiceChar = -1;
  g_speakerIndex = -1;
  g_channelFile[1][0] = '\0';
  if (g_msgId >= 0 && g_msgId < kReadMarkCount) g_readMarks[g_msgId] = 1;
  g_speakerName[0] = '\0';
  return 0;
}

int ScriptSelect() {
  g_choiceDirty = 0;
  g_resumeIndex = ScriptReadInt();
  g_linesPending = ScriptReadByte();
  // Without choices nothing could end the wait: the script goes on.
  if (SelectSetup() == 0) return 0;
  g_waitState = kWaitChoice;
  g_msgShown = 1;
  return 1;
}

int ScriptSelectEnd() {
  g_choiceDirty = 0;
  // No choice was made when the player left for the title during the
  // choice: the script is restarted elsewhere, so nothing jumps.
  if (g_choiceIndex >= 0 && g_choiceIndex < g_linesPending && g_choiceIndex < kMaxChoices) {
    ScriptJumpToLabel(g_choiceLabels[g_choiceIndex]);
  }
  return 1;
}

int ScriptStyleColor(int firstField) {
  ReadColor(firstField);
  return 0;
}

int ScriptShadowColor() {
  for (int k = 0; k < 3; ++k) ScriptReadValue();
  return 0;
}

int ScriptSetChapter() {
  g_chapterNo = ScriptReadValue();
  return 0;
}

int ScriptSetChapterStr() {
  ScriptReadString(g_chapterText, sizeof g_chapterText);
  return 0;
}

int ScriptMemo() {
  const int n = ScriptReadValue();
  char templ[260];
  ScriptReadString(templ, sizeof templ);
  MemoFormat(n, templ);
  return 0;
}

int ScriptMemoTime() {
  g_memoMinutes = ScriptReadValue();
  return 0;
}

int ScriptGetName() {
  NameDlg_Open();
  SjisCopy(g_playerFamilyName, sizeof g_playerFamilyName, g_nameDlgFamily);
  SjisCopy(g_playerGivenName, sizeof g_playerGivenName, g_nameDlgGiven);
  return 0;
}

int ScriptConTextOn() {
  g_conTextFlag = 1;
  return 0;
}

int ScriptConTextOff() {
  g_conTextFlag = 0;
  return 0;
}

int ScriptSkipOff() {
  g_skipMode = 0;
  return 0;
}
