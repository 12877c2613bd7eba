// The load screen: from the story or the title; only used slots can be
// chosen, and a confirmed one is loaded and run on from its resume point.
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/GameSave.h"
#include "scenario/vm/GameState.h"
#include "screens/Menu.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"

void LoadScreen_SetButtons() { SlotScreen_SetButtons(g_loadPanel, 1); }

void LoadScreen_Open() {
  g_selectedSlot = -1;
  G_Button_Delete(&g_loadPanel);
  g_loadPanel = new G_Button();
  g_loadPanel->G_Button_Load("sys\\load.btn", 0, 0);
  LoadScreen_SetButtons();
  g_loadPanel->update(g_scene->GetDrawImage(), true);
  g_gameState = kStateLoadScreen;
}

void LoadScreen_Update() {
  if (g_confirmPending) {
    g_confirmPending = 0;
    if (g_confirmYes && g_selectedSlot >= 0 && g_selectedSlot < kSaveSlotCount) {
      SaveReadMarks();
      G_Button_Delete(&g_loadPanel);
      // A save that cannot be read changes nothing: stay on the screen.
      if (!LoadGame(g_selectedSlot) && !g_quitRequest) {
        LoadScreen_Open();
        ReportLoadRefused();
      }
      return;
    }
  }
  const int id = g_loadPanel->update(g_scene->GetDrawImage(), false);
  if (id == -1 || SlotScreen_Click(id, LoadScreen_SetButtons, 1, "sys\\load_ok.btn")) return;
  if (id == 10010) {
    G_Button_Delete(&g_loadPanel);
    if (g_saveLoadReturnState != kStateTitleOpen) Menu_Leave();
    g_gameState = g_saveLoadReturnState;
  }
}
