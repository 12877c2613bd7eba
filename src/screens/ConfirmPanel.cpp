// The yes/no panel: modal by state (26); the state it interrupted comes back
// when it closes, and its opener reads the answer in its next frame.
#include "screens/ConfirmPanel.h"

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/vm/GameState.h"
#include "screens/Screens.h"
#include "shell/Handles.h"

int g_confirmKind;
int g_confirmPending;
int g_confirmYes;
G_Button* g_confirmPanel;
int g_confirmReturnState;

void Confirm_Open(int kind, const char* panelFile, int x, int y) {
  // One set of globals holds one panel: a second request while one is open
  // (a window-menu command) would make the first return into state 26 with
  // no panel left to answer.
  if (g_confirmPanel) return;
  g_confirmKind = kind;
  g_confirmPending = 1;
  g_confirmReturnState = g_gameState;
  g_confirmPanel = new G_Button();
  g_confirmPanel->G_Button_Load(panelFile, x, y);
  g_confirmPanel->update(g_scene->GetDrawImage(), true);
  g_gameState = kStateConfirmPanel;
}

void Confirm_Update() {
  if (!g_confirmPanel) return;
  const int id = g_confirmPanel->update(g_scene->GetDrawImage(), false);
  // Only yes and no answer: closing on any other button would leave the
  // opener acting on a stale answer (overwriting a slot unasked).
  if (id != 10000 && id != 10001) return;
  g_gameState = g_confirmReturnState;
  G_Button_Delete(&g_confirmPanel);
  g_confirmYes = id == 10000 ? 1 : 0;
}
