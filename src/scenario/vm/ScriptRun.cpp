// The run loop: a pending wait's frame, then commands until one yields; and
// the reset and label jump that other parts of the game use.
#include <cstdint>
#include "graphics/scene/G_Scene.h"
#include "platform/timer.h"
#include "scenario/text/Choices.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/ScreenCalls.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"
#include "scenario/vm/WaitStates.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Input.h"
#include "shell/StateBlock.h"
#include "shell/Timer.h"
#include "sound/Sound.h"

int g_conTextFlag;

namespace {

// No script runs this many commands, or this long, in one tick without
// waiting: a loop with no command that yields would freeze the game, so it
// ends in a box. The time counts what the commands spend themselves; a
// single command that takes longer than kWaitedMs has waited for the player
// (a box, a dialog, the movie player) and is not counted.
constexpr int kCommandsPerTick = 1000000;
constexpr uint64_t kBusyMsPerTick = 500;
constexpr uint64_t kWaitedMs = 200;

}  // namespace

void ScriptFrameHook() {
  if (g_appActive && (g_gameState == kStateStory || g_gameState == kStateReplay) && g_msgShown && !g_skipMode) g_scene->RedrawDirtyChars();
}

void ScriptLeaveHook() {
  // Leaving the script ends a replay: a later script (the story, free
  // fishing) is no replay of the event gallery.
  g_replayMode = 0;
}

void ScriptLeaveToTitle() {
  if (g_gameState == kStateReplay) {
    Sound_PauseAll();
    g_gameState = kStateEventGalleryOpen;
    ScriptLeaveHook();
  } else {
    g_gameState = kStateTitleOpen;
  }
}

int ScriptRun() {
  SelectRestoreArea();
  ScriptFrameHook();
  if (g_waitCounter.load() != 0) return 1;
  if (ScriptWaitStep()) return 1;
  uint64_t busyMs = 0;
  uint64_t last = plat::MonotonicMs();
  int count = 0;
  while (count < kCommandsPerTick && busyMs < kBusyMsPerTick) {
    const int opcode = ScriptReadHeader();
    g_curOpcode = opcode;
    const int step = ScriptExecute(opcode);
    ++count;
    if (step == kScriptEnd) return 0;
    if (step == kScriptYield || g_quitRequest) return 1;
    const uint64_t now = plat::MonotonicMs();
    if (now - last < kWaitedMs) busyMs += now - last;
    last = now;
  }
  ScriptError(kScriptErrorCaption, FormatErrorText("スクリプトが%d個の命令を続けて実行しても止まりません", count));
  return 1;
}

void ScriptReset() {
  g_scene->Reset();
  g_skipMode = 0;
  g_autoMode = 0;
  g_reqSkipOff = 0;
  g_reqAutoOff = 0;
  g_gameState = kStateStory;
  g_waitState = kWaitNone;
  g_conTextFlag = 0;
  g_choiceDirty = 0;
  Sound_PauseAll();
  ScriptLeaveHook();
}

void ScriptJumpLabel(int label) {
  g_waitState = kWaitNone;
  ScriptJumpToLabel(label);
}
