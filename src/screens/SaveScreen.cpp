// The save screen: entered from the story with the thumbnail already taken;
// a slot chosen and confirmed is written with its header and thumbnail.
#include "screens/SaveScreen.h"

#include <cstdio>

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
#include "screens/SysBar.h"
#include "shell/Handles.h"
#include "shell/StateBlock.h"

namespace {


// The header's message text: the first choice while a choice waits, else
// the first line of the newest back-log page.
void FillMessageText(SaveSlotHeader& h) {
  if (ScriptIsCommand(kOpSelect)) {
    char text[kMsgLineSize + 16];
    std::snprintf(text, sizeof text, "選択肢:%s", g_msgLines[0]);
    CopySjisSafe(h.messageText, text, 32);
  } else if (g_histCount > 0) {
    CopySjisSafe(h.messageText, g_backLog.entries[g_histCount - 1].lines[0], 32);
  } else {
    CopySjisSafe(h.messageText, "", 32);
  }
}

// The header, thumbnail and game are saved together; what failed is told
// in one box after the read marks and flags were saved too.
void SaveIntoSlot(int slot) {
  const SaveReport report;
  const int cursor = g_histCursor;
  g_histCursor = g_histCount - 1;
  SaveSlotHeader h = g_slotIndex[slot];
  h.used = 1;
  h.savedTime = static_cast<int32_t>(SaveSlot_Now());
  h.chapterNo = g_chapterNo;
  CopySjisSafe(h.chapterText, g_chapterText, 32);
  FillMessageText(h);
  SaveGameToSlot(slot, h, g_saveThumb, kSaveThumbBytes);
  SaveReadMarks();
  SaveAllFlags();
  g_histCursor = cursor;
}

void LeaveSaveScreen() {
  G_Button_Delete(&g_savePanel);
  if (g_saveLoadReturnState == kStateStory) Menu_Leave();
  g_gameState = g_saveLoadReturnState;
}

}  // namespace

void SlotScreen_SetButtons(G_Button* panel, int disableEmpty) {
  for (int i = 0; i < 10; ++i) {
    panel->setState(10000 + i, i == g_slotPage ? kBtnSelected : kBtnNormal, 0);
    const bool used = g_slotIndex[g_slotPage * 10 + i].used != 0;
    panel->setState(20000 + i, !used && disableEmpty ? kBtnDisabled : kBtnNormal, kBtnTypeSlot);
    panel->Set_panelPic(20000 + i, used ? 11001 : 11000);
  }
}

int SlotScreen_Click(int id, void (*setButtons)(), int confirmKind, const char* panelFile) {
  if (id >= 10000 && id <= 10009) {
    g_slotPage = id - 10000;
    setButtons();
    return 1;
  }
  if (id >= 20000 && id <= 20009) {
    g_selectedSlot = g_slotPage * 10 + id - 20000;
    Confirm_Open(confirmKind, panelFile, 220, 200);
    return 1;
  }
  return 0;
}

void SaveScreen_SetButtons() { SlotScreen_SetButtons(g_savePanel, 0); }

void SaveScreen_Open() {
  g_selectedSlot = -1;
  G_Button_Delete(&g_savePanel);
  g_savePanel = new G_Button();
  g_savePanel->G_Button_Load("sys\\save.btn", 0, 0);
  SaveScreen_SetButtons();
  g_savePanel->update(g_scene->GetDrawImage(), true);
  g_gameState = kStateSaveScreen;
}

int SaveScreen_Update() {
  if (g_confirmPending) {
    g_confirmPending = 0;
    if (g_confirmYes && g_selectedSlot >= 0 && g_selectedSlot < kSaveSlotCount) {
      SaveIntoSlot(g_selectedSlot);
      LeaveSaveScreen();
      return -1;
    }
  }
  const int id = g_savePanel->update(g_scene->GetDrawImage(), false);
  if (id == -1) return -1;
  if (!SlotScreen_Click(id, SaveScreen_SetButtons, 2, "sys\\save_ok.btn") && id == 10010) LeaveSaveScreen();
  return id;
}
