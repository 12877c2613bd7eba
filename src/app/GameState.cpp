// The game-state machine: once per tick, the handler of the current state.
#include "scenario/vm/GameState.h"

#include "fishing/Fishing.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/Script.h"
#include "shell/StateBlock.h"
#include "screens/Screens.h"
#include "app/App.h"
#include "app/Frame.h"
#include "shell/Input.h"

int g_gameState = 1;
int g_titleMenuIsTitle;
int g_scriptActive;

namespace {

// While a choice or the memo waits, clicks and Ctrl belong to them.
bool ClicksEndModes() { return g_waitState != 2 && g_waitState != 13 && g_waitState != 14 && g_waitState != 15; }

void NewGame() {
  StartDefaultScenario();
  ScriptReset();
  ScriptSnapshotSwitches();
  if (g_scene) g_scene->Reset();
  g_msgShown = 0;
}

// The state's handler; false when the script is still running in state 0
// or 2, which leaves the script-active flag as it is.
bool RunState() {
  switch (g_gameState) {
    case 0:
      g_scriptActive = 1;
      if (ScriptRun()) return false;
      g_gameState = 1;
      return true;
    case 1:
      StartScenario("title\\title");
      g_waitState = 0;
      g_gameState = 2;
      return true;
    case 2:
      if (ScriptRun()) return false;
      g_gameState = 3;
      return true;
    case 3: Title_Open(); return true;
    case 4:
      Extra_Open();
      g_titleMenuIsTitle = 0;
      return true;
    case 5: Title_Update(); return true;
    case 7: LoadScreen_Open(); return true;
    case 8: LoadScreen_Update(); return true;
    case 11: SaveScreen_Open(); return true;
    case 12: SaveScreen_Update(); return true;
    case 13: NewGame(); return true;
    case 14: Config_Open(); return true;
    case 15: Config_Update(); return true;
    case 16: BgmRoom_Open(); return true;
    case 17: BgmRoom_Update(); return true;
    case 18: CgRoom_Open(); return true;
    case 19: CgRoom_Update(); return true;
    case 20: EvRoom_Open(); return true;
    case 21: EvRoom_Idle(); return true;
    case 22: EvRoom_Update(); return true;
    case 23:
      // A replay or free fishing: #End changes nothing here.
      g_scriptActive = 1;
      ScriptRun();
      return true;
    case 25: EndConfirm_Update(); return true;
    case 26: Confirm_Update(); return true;
    case 27: FishDiff_Update(); return true;
    case 28: BackLog_Update(); return true;
    case 29: FishChar_Open(); return true;
    case 30: FishChar_Update(); return true;
    case 31: FishPoint_Open(); return true;
    case 32: FishPoint_Update(); return true;
    case 33: FishDic_Open(); return true;
    case 34: FishDic_Update(); return true;
    default: return true;  // 6, 9, 10, 24 are never set; other values do nothing
  }
}

}  // namespace

void GameStateStep() {
  g_msgOrChoiceFrame = 0;
  if (ClicksEndModes()) {
    const bool released = g_mouseLReleased || g_mouseRReleased;
    if (g_skipMode && (g_keyCtrl || released)) SysBar_RequestSkipOff();
    if (g_autoMode && released) SysBar_RequestAutoOff();
  }
  KeepWindowFitted();
  if (g_mouseFlushRequests > 0) InputFlushMousePending();
  if (!RunState()) return;
  if (g_gameState != 0 && g_gameState != 23) g_scriptActive = 0;
}
