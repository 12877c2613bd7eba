// Game flow (leaving the script for another game state, ending the program),
// the gallery flags, the movie and the fishing game.
#include <cstring>

#include "scenario/store/DataFiles.h"
#include "scenario/vm/FishingCalls.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/ScreenCalls.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"
#include "scenario/vm/WaitStates.h"
#include "shell/AppCalls.h"
#include "shell/ErrorBox.h"
#include "shell/Input.h"
#include "shell/StateBlock.h"
#include "sound/Sound.h"

namespace {

// A fishing file name into its field; a name leaving the data folder is not taken.
void ReadFishingName(char (&field)[260]) {
  // Read into a local buffer first: the operand is consumed either way, but a rejected name leaves
  // the field as it was.
  char file[sizeof field];
  ScriptReadString(file, sizeof file);
  if (ScriptCheckDataName(file)) std::memcpy(field, file, sizeof field);
}

// The number must be read before the name, as the operands stand in that order in the bytecode.
int ReadFishingPartner(int exMode) {
  g_fishPartnerNo = ScriptReadValue();
  ReadFishingName(g_fishPartnerName);
  g_fishExMode = exMode;
  return 0;
}

}  // namespace

int ScriptMainMenu() {
  Sound_PauseAll();
  g_gameState = kStateLoadTitleScript;
  return 1;
}

int ScriptExit() {
  // Operand 0 requests the quit without asking; any other value leaves the decision to
  // ConfirmQuit.
  g_quitRequest = ScriptReadValue() == 0 ? 1 : ConfirmQuit();
  return 1;
}

int ScriptBack() {
  g_waitState = kWaitNone;
  g_gameState = g_backState;
  return 1;
}

// Does nothing outside a replay, so scenarios can run it in normal play too.
int ScriptEventEnd() {
  if (g_gameState == kStateReplay) {
    Sound_PauseAll();
    // Copied before ScriptLeaveHook runs, so the choice below rests on the mode the replay had on
    // entry. Modes other than 0 and 2 set no new state here.
    const int replayMode = g_replayMode;
    ScriptLeaveHook();
    if (replayMode == 0) g_gameState = kStateLoadTitleScript;
    else if (replayMode == 2) g_gameState = kStateEventGalleryOpen;
  }
  return 1;
}

int ScriptEventFlagOn() {
  const int n = ScriptReadInt();
  // Event numbers start at 0, unlike the CG numbers below.
  if (n < 0 || n >= kScenarioEventCount) {
    ScriptError(kScriptErrorCaption, FormatErrorText("イベント番号(%d)が範囲(0～%d)外です", n, kScenarioEventCount - 1));
    return 0;
  }
  EvRoom_MarkSeen(n);
  SaveAllFlags();
  return 0;
}

int ScriptCgFlagOn() {
  const int number = ScriptReadInt();
  if (number < 1 || number > kCgFlagCount) {
    ScriptError(kScriptErrorCaption, FormatErrorText("CG番号(%d)が範囲(1～%d)外です", number, kCgFlagCount));
    return 0;
  }
  // CG numbers start at 1, so number 1 sets element 0 and kCgFlagCount the last one.
  g_cgFlags[number - 1] = 1;
  SaveAllFlags();
  return 0;
}

int ScriptGameClear() {
  // The value is not used, but it must be read to move the script past the operand.
  ScriptReadInt();
  SaveAllFlags();
  return 0;
}

int ScriptPlayMovie() {
  char movie[260];
  ScriptReadString(movie, sizeof movie);
  PlayMovieExternal(movie);
  return 0;
}

int ScriptFishingPoint() {
  ReadFishingName(g_fishPointName);
  return 0;
}

int ScriptFishingPartner() { return ReadFishingPartner(0); }
int ScriptFishingPartnerEx() { return ReadFishingPartner(1); }

int ScriptFishingRule() {
  ReadFishingName(g_fishRuleName);
  return 0;
}

int ScriptFishing() {
  const int sw = ScriptReadInt();
  // The fishing game stores its result into this switch when it ends.
  if (!ScriptIsSwitch(sw)) return 0;
  // Auto and skip modes are turned off so that neither is still running when the script resumes
  // after the game.
  g_autoMode = 0;
  g_skipMode = 0;
  // The result switch is stored before Fishing_Start, so it is already known once the game runs.
  g_fishResultVar = sw;
  g_waitState = kWaitFishing;
  Fishing_Start();
  return 1;
}
