/*
 * Turns a button id into the point to click, by looking it up on the panel that g_gameState
 * selects at the moment of the call, so the answer follows the game from screen to screen and no
 * panel is remembered between calls.
 */
#include "harness/panels.h"

#include "app/App.h"
#include "graphics/scene/G_Button.h"
#include "scenario/vm/GameState.h"
#include "screens/BackLogPanel.h"
#include "screens/CgGallery.h"
#include "screens/ConfigScreen.h"
#include "screens/ConfirmPanel.h"
#include "screens/EndConfirm.h"
#include "screens/EventGallery.h"
#include "screens/FishDictionary.h"
#include "screens/FreeFishing.h"
#include "screens/MusicRoom.h"
#include "screens/SaveScreen.h"
#include "screens/TitleScreen.h"

namespace harness {

// The result is null for a state without a case and also while the panel variable of a listed
// state is null; ButtonCentre reports both as no open panel.
G_Button* OpenPanel() {
  switch (g_gameState) {
    case kStateStory:
    case kStateReplay: return g_sysBar;
    case kStateTitleMenu: return g_menuPanel;
    case kStateLoadScreen: return g_loadPanel;
    case kStateSaveScreen: return g_savePanel;
    case kStateConfig: return g_configPanel;
    case kStateMusicRoom: return g_bgmPanel;
    case kStateCgGallery: return g_cgPanel;
    case kStateEventGallery: return g_evPanel;
    case kStateQuitConfirm: return g_endPanel;
    case kStateConfirmPanel: return g_confirmPanel;
    case kStateBackLog: return g_backLogPanel;
    case kStateFishPartner: return g_partnerPanel;
    case kStateFishPoint: return g_pointPanel;
    case kStateFishDictionary: return g_dicPanel;
    default: return nullptr;
  }
}

// Only ids are compared, and the first match wins. Halves round down: x 100 and width 25 give 112.
// On failure x and y keep their values and only error is written.
bool ButtonCentre(int id, int* x, int* y, std::string* error) {
  const G_Button* panel = OpenPanel();
  if (!panel) {
    *error = "no panel is open in game state " + std::to_string(g_gameState);
    return false;
  }
  std::string ids;
  for (int n = 0; n < panel->buttonCount(); ++n) {
    const BtnState& b = panel->button(n);
    if (b.id == id) {
      *x = b.x + b.width / 2;
      *y = b.y + b.height / 2;
      return true;
    }
    // Gathers the ids passed over, such as "3 7", so that a failed search can list every button
    // the panel has.
    ids += (ids.empty() ? "" : " ") + std::to_string(b.id);
  }
  *error = "the panel of game state " + std::to_string(g_gameState) + " has no button " + std::to_string(id) +
           " (its buttons: " + (ids.empty() ? "none" : ids) + ")";
  return false;
}

}  // namespace harness
