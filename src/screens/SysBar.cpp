// One frame of the system bar, run by the message wait while a message is
// revealed or waits; also the window-menu doors to the save, load and config
// screens, which follow the bar's own buttons.
#include "screens/SysBar.h"

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/GameSave.h"
#include "scenario/text/BackLog.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Opcodes.h"
#include "scenario/vm/Script.h"
#include "screens/Menu.h"
#include "screens/Screens.h"
#include "shell/ConfigBlock.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Input.h"
#include "shell/StateBlock.h"
#include "sound/Sound.h"

int g_sysBarAlpha = 128;
uint8_t g_saveThumb[kSaveThumbBytes];
int g_msgWindowShown = 1;
int g_reqSkipOff;
int g_reqAutoOff;

namespace {

constexpr int kSkipRule = 35;

enum : int { kNormal = 0, kDisabled = 3 };
enum : int { kTypeNormal = 0, kTypePressedLook = 5 };

G_Image* DrawImage() { return g_scene->GetDrawImage(); }

// The current message's read mark; a message id outside the table counts as
// unread rather than reading past it.
bool MessageRead() { return g_msgId >= 0 && g_msgId < kReadMarkCount && g_readMarks[g_msgId] != 0; }

// Quick load is offered only once a quick save was written whole.
void QuickSave() {
  if (g_gameState != kStateStory) return;
  const SaveReport report;
  const int cursor = g_histCursor;
  g_histCursor = g_histCount - 1;
  MsgFlush();
  if (SaveGame(-1)) g_quickSaveExists = 1;
  SaveReadMarks();
  SaveAllFlags();
  g_histCursor = cursor;
}

void ToggleSkip() {
  if (g_skipMode) {
    g_skipMode = 0;
  } else if (g_settings[kSkipRule] == 0 || (g_settings[kSkipRule] == 1 && MessageRead())) {
    g_skipMode = 1;
  }
  if (g_skipMode) {
    g_autoMode = 0;
    g_histCursor = g_histCount - 1;
  }
  SysBar_SetButtons();
}

void ToggleAuto() {
  g_autoMode = !g_autoMode;
  if (g_autoMode) g_skipMode = 0;
  SysBar_SetButtons();
}

void OpenSave() {
  if (g_gameState != kStateStory) return;
  MsgFlush();
  Menu_Enter();
  g_scene->MakeThumbnail(g_saveThumb);
  g_saveLoadReturnState = g_gameState;
  g_gameState = kStateSaveScreenOpen;
  SaveScreen_Open();
}

void OpenLoad() {
  MsgFlush();
  Menu_Enter();
  g_saveLoadReturnState = g_gameState;
  g_gameState = kStateLoadScreenOpen;
  LoadScreen_Open();
}

// Acts on a button; false for an identifier that is not the bar's.
bool Act(int id) {
  switch (id) {
    case 10000: QuickSave(); return true;
    case 10001: Confirm_Open(3, "sys\\load_ok.btn", 220, 200); return true;
    case 10002: ToggleSkip(); return true;
    case 10003: ToggleAuto(); return true;
    case 10004: OpenSave(); return true;
    case 10005: OpenLoad(); return true;
    case 10006:
      MsgFlush();
      Menu_Enter();
      Config_Open();
      return true;
    case 10007:
      Confirm_Open(0, g_gameState == kStateReplay ? "sys\\ev_ok.btn" : "sys\\menu_ok.btn", 220, 200);
      return true;
    case 10008: EndConfirm_Open(); return true;
    case 10009:
      Sound_SetFade(1, -1);
      g_autoMode = 0;
      g_skipMode = 0;
      MsgFlush();
      HistoryBack();
      HistoryDraw();
      return true;
    case 10010:
      g_keyReturn = 0;
      Sound_SetFade(1, -1);
      HistoryForward();
      HistoryDraw();
      return true;
    default: return false;
  }
}

// The answer of a yes/no panel the bar opened, read in the frame after it
// closed; true when the answer took the game elsewhere.
bool TakeConfirmAnswer() {
  if (!g_confirmPending) return false;
  g_confirmPending = 0;
  if (!g_confirmYes) return false;
  if (g_confirmKind == 0) {
    g_sysBar->restoreBack(DrawImage());
    ScriptLeaveToTitle();
    return true;
  }
  if (g_confirmKind == 3) {
    g_sysBar->restoreBack(DrawImage());
    SaveReadMarks();
    if (LoadGame(-1) || g_quitRequest) return true;
    // A refused quick save changed nothing: the message window and the bar
    // come back as they were.
    MsgFlush();
    HistoryDraw();
    ReportLoadRefused();
    return true;
  }
  return false;
}

}  // namespace

int IsSkipMode() { return g_skipMode; }

void SysBar_RequestSkipOff() { g_reqSkipOff = 1; }
void SysBar_RequestAutoOff() { g_reqAutoOff = 1; }

void SysBar_SetButtons() {
  G_Button* bar = g_sysBar;
  if (g_gameState == kStateReplay) {
    for (int id : {10004, 10005, 10000, 10001}) bar->setState(id, kDisabled, kTypeNormal);
  } else {
    for (int id : {10004, 10005, 10000}) bar->setState(id, kNormal, kTypeNormal);
    bar->setState(10001, g_quickSaveExists ? kNormal : kDisabled, kTypeNormal);
  }
  bar->setState(10002, kNormal, kTypeNormal);
  bar->setState(10003, kNormal, kTypeNormal);
  if (g_skipMode || g_keyCtrl) {
    bar->setState(10002, kNormal, kTypePressedLook);
    bar->setState(10003, kDisabled, kTypeNormal);
  }
  if (g_autoMode) {
    bar->setState(10003, kNormal, kTypePressedLook);
    bar->setState(10002, kDisabled, kTypeNormal);
  }
  if (g_settings[kSkipRule] == 1 && !MessageRead()) bar->setState(10002, kDisabled, kTypeNormal);
  bar->setState(10009, kNormal, kTypeNormal);
  bar->setState(10010, kNormal, kTypeNormal);
  if (g_histCursor == g_histCount - 1) bar->setState(10010, kDisabled, kTypeNormal);
  if (g_histCursor < 1) bar->setState(10009, kDisabled, kTypeNormal);
}

int SysBar_Draw() {
  g_sysBarAlpha = g_settings[2] * 255 / 10;
  g_sysBar->setOverlayAlpha(g_sysBarAlpha);
  SysBar_SetButtons();
  return g_sysBar->update(DrawImage(), true);
}

int SysBar_Update() {
  SysBar_SetButtons();
  if (TakeConfirmAnswer()) return 0;
  int id = -1;
  if (!g_skipMode && !g_autoMode) {
    if (g_msgWindowShown) {
      if (g_mouseRReleased || g_keySpace) {
        MsgFlush();
        g_sysBar->restoreBack(DrawImage());
        g_msgWindowShown = 0;
        g_keySpace = 0;
        return 0;
      }
      id = g_sysBar->update(DrawImage(), false);
    } else if (g_mouseLReleased || g_mouseRReleased || g_keySpace) {
      HistoryDraw();
      g_msgWindowShown = 1;
      g_keySpace = 0;
      return 0;
    }
  }
  if (g_reqSkipOff) {
    id = 10002;
    g_reqSkipOff = 0;
  }
  if (g_reqAutoOff) {
    id = 10003;
    g_reqAutoOff = 0;
  }
  g_keySpace = 0;
  g_keyLeft = 0;
  g_keyRight = 0;
  return Act(id) ? 1 : 0;
}

void WinMenu_Config() {
  if (ScriptIsCommand(kOpTalkStart)) MsgFlush();
  Menu_Enter();
  g_gameState = kStateConfigOpen;
}

void WinMenu_Save() {
  if (g_gameState != kStateStory) return;
  if (ScriptIsCommand(kOpTalkStart)) MsgFlush();
  Menu_Enter();
  g_scene->MakeThumbnail(g_saveThumb);
  g_saveLoadReturnState = g_gameState;
  g_gameState = kStateSaveScreenOpen;
}

void WinMenu_Load() {
  if (ScriptIsCommand(kOpTalkStart)) MsgFlush();
  Menu_Enter();
  g_saveLoadReturnState = g_gameState;
  g_gameState = kStateLoadScreenOpen;
}
