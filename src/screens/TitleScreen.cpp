// The title menu (new game, load, extras, config, quit) and the extra menu
// (galleries, music room, free fishing, fish dictionary, back).
#include "screens/TitleScreen.h"

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "screens/Menu.h"
#include "screens/Screens.h"
#include "shell/Handles.h"
#include "sound/Sound.h"

G_Button* g_menuPanel;

namespace {

void Title_OnOpen() {}
void Extra_OnOpen() {}

// The part both menus share: sound paused, music settings re-read, the
// panel loaded afresh and drawn, state 5, then the menu's own music.
void OpenMenu(const char* panelFile, const char* music) {
  Sound_PauseAll();
  LoadBgmSettings();
  G_Button_Delete(&g_menuPanel);
  g_menuPanel = new G_Button();
  g_menuPanel->G_Button_Load(panelFile, 0, 0);
  g_menuPanel->update(g_scene->GetDrawImage(), true);
  g_gameState = kStateTitleMenu;
  Menu_OnOpen();
  Sound_Play(0, music, 1);
}

void TitleClick(int id) {
  switch (id) {
    case 10000:
      g_gameState = kStateNewGame;
      Sound_SetFade(0, 3);
      break;
    case 10001:
      g_saveLoadReturnState = kStateTitleOpen;
      Sound_PauseForMenu();
      g_gameState = kStateLoadScreenOpen;
      break;
    case 10002: Extra_Open(); break;
    case 10003:
      g_menuReturnState = kStateTitleOpen;
      Sound_PauseForMenu();
      g_gameState = kStateConfigOpen;
      break;
    case 10004: EndConfirm_Open(); break;
    default: break;
  }
}

void ExtraClick(int id) {
  static const int kTargets[] = {18, 20, 16, 29, 33};
  if (id >= 10000 && id <= 10004) {
    g_gameState = kTargets[id - 10000];
    Sound_SetFade(0, 3);
  } else if (id == 10005) {
    Sound_SetFade(0, 3);
    Title_Open();
  }
}

}  // namespace

void Menu_OnOpen() {
  if (g_titleMenuIsTitle == 1) {
    Title_OnOpen();
  } else {
    Extra_OnOpen();
  }
}

void Title_Open() {
  g_scene->Reset();
  g_titleMenuIsTitle = 1;
  OpenMenu("sys\\title.btn", "bgm\\tm08.voi");
}

void Extra_Open() {
  g_titleMenuIsTitle = 0;
  OpenMenu("sys\\extra.btn", "bgm\\tm07.voi");
}

void Title_Update() {
  if (!g_menuPanel) return;
  const int id = g_menuPanel->update(g_scene->GetDrawImage(), false);
  if (id == -1) return;
  if (g_titleMenuIsTitle == 1) {
    TitleClick(id);
  } else {
    ExtraClick(id);
  }
}
