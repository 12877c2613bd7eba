// The quit confirmation: yes ends the game, no returns to the state it
// interrupted.
#include "screens/EndConfirm.h"

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/vm/GameState.h"
#include "screens/Screens.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"

G_Button* g_endPanel;
int g_endReturnState;

void EndConfirm_Open() {
  if (g_endPanel) return;  // a second request while it is open is ignored
  g_endReturnState = g_gameState;
  g_endPanel = new G_Button();
  g_endPanel->G_Button_Load("sys\\end.btn", 220, 200);
  g_endPanel->update(g_scene->GetDrawImage(), true);
  g_gameState = kStateQuitConfirm;
}

void EndConfirm_Update() {
  if (!g_endPanel) return;
  const int id = g_endPanel->update(g_scene->GetDrawImage(), false);
  // Only yes and no answer; any other button of the file would close the
  // panel while state 25 stays with nothing to run.
  if (id == 10000) {
    g_quitRequest = 1;
  } else if (id == 10001) {
    g_gameState = g_endReturnState;
  } else {
    return;
  }
  G_Button_Delete(&g_endPanel);
}
