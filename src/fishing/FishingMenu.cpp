// The in-fishing menu (restart, quit, difficulty, config, back to title)
// and the difficulty panel, game state 27.
#include "fishing/Fishing.h"
#include "fishing/FishingData.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "screens/Menu.h"
#include "screens/Screens.h"
#include "shell/ConfigBlock.h"
#include "shell/Handles.h"
#include "shell/Input.h"
#include "sound/Sound.h"

namespace {

enum : int { kRestart = 10000, kQuit, kDifficulty, kConfig, kBackToTitle };
constexpr int kDifficultySetting = 37;
constexpr int kDiffFirst = 10000;

G_Button* s_menuPanel;
G_Button* s_diffPanel;
int s_diffReturnState;

// Sets every button with the id to the state, keeping its type.
void SetButtonState(G_Button* panel, int id, int state) {
  for (int n = 0; n < panel->buttonCount(); ++n) {
    if (panel->button(n).id == id) {
      // setState goes by id, so one call with the first match's type is enough and the search
      // ends. An id the panel lacks changes nothing.
      panel->setState(id, state, panel->button(n).type);
      return;
    }
  }
}

}  // namespace

void FishMenu_Open() {
  g_fishMenuOpen = 1;
  s_menuPanel = new G_Button;
  s_menuPanel->G_Button_Load("fish\\fish_menu.btn", 256, 168);
  // The difficulty can be changed only in state 1, while aiming, before a cast has picked its
  // fish.
  if (!g_fishParts || g_fishParts->state != 1) SetButtonState(s_menuPanel, kDifficulty, kBtnDisabled);
  s_menuPanel->update(g_scene->GetDrawImage(), true);
}

void FishMenu_Close() {
  g_fishMenuOpen = 0;
  // Deleting puts the picture under the panel back and nulls the pointer,
  // so a panel is deleted once.
  G_Button_Delete(&s_menuPanel);
}

// Returns the chosen id, or -1 when there is none. A choice or a right click closes the panel, so
// FishMenu_Run acts with the panel already gone.
int FishMenu_Update() {
  if (!s_menuPanel) {
    g_fishMenuOpen = 0;
    return -1;
  }
  const int id = s_menuPanel->update(g_scene->GetDrawImage(), false);
  if (id != -1 || g_mouseRReleased) FishMenu_Close();
  return id;
}

// The result is passed on as Fishing_Update's own: 1 while the trip goes on, 0 when it is over.
int FishMenu_Run() {
  switch (FishMenu_Update()) {
    case kRestart:
      Sound_PauseAll();
      InputClearClicks();
      // Ending first stores the result and frees the sheet; the start then reads the trip files
      // again.
      Fishing_End();
      Fishing_Start();
      return 1;
    case kQuit:
      Sound_PauseAll();
      InputClearClicks();
      Fishing_End();
      return 0;
    case kDifficulty:
      FishDiff_Open();
      return 1;
    case kConfig:
      Menu_Enter();
      g_gameState = kStateConfigOpen;
      return 1;
    case kBackToTitle:
      // The answer comes later: Fishing_Update finds g_confirmPending set and ends the trip on a
      // yes.
      Confirm_Open(0, "sys\\menu_ok.btn", 220, 200);
      return 1;
    default:
      return 1;
  }
}

void FishDiff_SetButtons() {
  if (!s_diffPanel) return;
  for (int d = 0; d < 3; ++d) {
    SetButtonState(s_diffPanel, kDiffFirst + d, g_settings[kDifficultySetting] == d ? kBtnSelected : kBtnNormal);
  }
}

void FishDiff_Open() {
  // Kept so that FishDiff_Update can give control back to the state that was running.
  s_diffReturnState = g_gameState;
  s_diffPanel = new G_Button;
  s_diffPanel->G_Button_Load("fish\\diff.btn", 180, 200);
  FishDiff_SetButtons();
  s_diffPanel->update(g_scene->GetDrawImage(), true);
  g_gameState = kStateFishingDifficulty;
}

void FishDiff_Close() { G_Button_Delete(&s_diffPanel); }

void FishDiff_Update() {
  if (!s_diffPanel) return;
  const int id = s_diffPanel->update(g_scene->GetDrawImage(), false);
  if (id == -1 && !g_mouseRReleased) return;
  g_gameState = s_diffReturnState;
  FishDiff_Close();
  // A right click gets here with id -1 and changes nothing. A choice is stored before the
  // parameters are loaded again and the system data is saved.
  if (id >= kDiffFirst && id <= kDiffFirst + 2) {
    g_settings[kDifficultySetting] = id - kDiffFirst;
    Fishing_LoadParams();
    SaveSysData();
  }
}
