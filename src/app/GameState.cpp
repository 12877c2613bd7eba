// The game-state machine: once per tick, the handler of the current state.
#include "scenario/vm/GameState.h"

#include "app/App.h"
#include "app/Frame.h"
#include "fishing/Fishing.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/WaitStates.h"
#include "screens/Screens.h"
#include "shell/Input.h"
#include "shell/StateBlock.h"

// Each tick GameStateStep ends skip or auto mode if the player asked for it, settles the window
// and the mouse, and then lets RunState act on this value. A state change made by a handler takes
// effect on the next tick. The title is reached in steps: load its script, run it to its end, open
// the menu. A story that ends returns to the first of these steps.
int g_gameState = kStateLoadTitleScript;
int g_titleMenuIsTitle;
// Set in the story and replay states before the script runs, and read by ShowContextMenu, which
// opens nothing while it is 0.
int g_scriptActive;

namespace {

// While a choice or the memo waits, clicks and Ctrl belong to them.
bool ClicksEndModes() {
  return g_waitState != kWaitChoice && g_waitState != kWaitReserved13 && g_waitState != kWaitReserved14 &&
         g_waitState != kWaitMemo;
}

void NewGame() {
  StartDefaultScenario();
  ScriptReset();
  ScriptSnapshotSwitches();
  // The scene may be missing; the script and the message flag are reset all the same.
  if (g_scene) g_scene->Reset();
  g_msgShown = 0;
}

// The state's handler; false when the script is still running in state 0
// or 2, which leaves the script-active flag as it is.
bool RunState() {
  switch (g_gameState) {
    case kStateStory:
      g_scriptActive = 1;
      // Non-zero means that the script has more to do: the state stays and the next tick continues
      // it.
      if (ScriptRun()) return false;
      g_gameState = kStateLoadTitleScript;
      return true;
    case kStateLoadTitleScript:
      StartScenario("title\\title");
      // A wait left over from the story would otherwise carry over into the title script.
      g_waitState = kWaitNone;
      g_gameState = kStateTitleScript;
      return true;
    case kStateTitleScript:
      if (ScriptRun()) return false;
      g_gameState = kStateTitleOpen;
      return true;
    case kStateTitleOpen: Title_Open(); return true;
    case kStateExtraOpen:
      Extra_Open();
      g_titleMenuIsTitle = 0;
      return true;
    case kStateTitleMenu: Title_Update(); return true;
    case kStateLoadScreenOpen: LoadScreen_Open(); return true;
    case kStateLoadScreen: LoadScreen_Update(); return true;
    case kStateSaveScreenOpen: SaveScreen_Open(); return true;
    case kStateSaveScreen: SaveScreen_Update(); return true;
    case kStateNewGame: NewGame(); return true;
    case kStateConfigOpen: Config_Open(); return true;
    case kStateConfig: Config_Update(); return true;
    case kStateMusicRoomOpen: BgmRoom_Open(); return true;
    case kStateMusicRoom: BgmRoom_Update(); return true;
    case kStateCgGalleryOpen: CgRoom_Open(); return true;
    case kStateCgGallery: CgRoom_Update(); return true;
    case kStateEventGalleryOpen: EvRoom_Open(); return true;
    case kStateEventGalleryIdle: EvRoom_Idle(); return true;
    case kStateEventGallery: EvRoom_Update(); return true;
    case kStateReplay:
      // A replay or free fishing: #End changes nothing here.
      g_scriptActive = 1;
      ScriptRun();
      return true;
    case kStateQuitConfirm: EndConfirm_Update(); return true;
    case kStateConfirmPanel: Confirm_Update(); return true;
    case kStateFishingDifficulty: FishDiff_Update(); return true;
    case kStateBackLog: BackLog_Update(); return true;
    case kStateFishPartnerOpen: FishChar_Open(); return true;
    case kStateFishPartner: FishChar_Update(); return true;
    case kStateFishPointOpen: FishPoint_Open(); return true;
    case kStateFishPoint: FishPoint_Update(); return true;
    case kStateFishDictionaryOpen: FishDic_Open(); return true;
    case kStateFishDictionary: FishDic_Update(); return true;
    default: return true;  // 6, 9, 10, 24 are never set; other values do nothing
  }
}

}  // namespace

void GameStateStep() {
  // Cleared before the handler runs, so that it speaks of this tick alone; the context menu is
  // chosen by it.
  g_msgOrChoiceFrame = 0;
  if (ClicksEndModes()) {
    const bool released = g_mouseLReleased || g_mouseRReleased;
    // Ctrl ends skip mode only, while a button release ends skip and auto mode alike.
    if (g_skipMode && (g_keyCtrl || released)) SysBar_RequestSkipOff();
    if (g_autoMode && released) SysBar_RequestAutoOff();
  }
  KeepWindowFitted();
  // Must come before RunState, so that the handler does not act on mouse input that was to be
  // dropped.
  if (g_mouseFlushRequests > 0) InputFlushMousePending();
  if (!RunState()) return;
  // Tests the state after the handler: a story that has just ended already loses the flag in this
  // tick.
  if (g_gameState != kStateStory && g_gameState != kStateReplay) g_scriptActive = 0;
}
