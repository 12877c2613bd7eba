// The back-log panel ("sys\back_log.btn", state 28): only its button 10004
// closes it, back to the state it was opened from.
#include "screens/BackLogPanel.h"

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/vm/GameState.h"
#include "screens/Screens.h"
#include "shell/Handles.h"

G_Button* g_backLogPanel;
int g_backLogReturnState;

void BackLog_Open() {
  g_backLogReturnState = g_gameState;
  G_Button_Delete(&g_backLogPanel);
  g_backLogPanel = new G_Button();
  g_backLogPanel->G_Button_Load("sys\\back_log.btn", 0, 0);
  g_backLogPanel->update(g_scene->GetDrawImage(), true);
  g_gameState = kStateBackLog;
}

void BackLog_Update() {
  if (!g_backLogPanel) return;
  if (g_backLogPanel->update(g_scene->GetDrawImage(), false) != 10004) return;
  g_gameState = g_backLogReturnState;
  G_Button_Delete(&g_backLogPanel);
}
