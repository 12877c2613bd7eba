// The run loop: a pending wait's frame, then commands until one yields; and
// the reset and label jump that other parts of the game use.
#include "graphics/scene/G_Scene.h"
#include "scenario/text/Choices.h"
#include "scenario/vm/GameState.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"
#include "shell/StateBlock.h"
#include "scenario/vm/ScreenCalls.h"
#include "shell/Handles.h"
#include "shell/ErrorBox.h"
#include "shell/Timer.h"
#include "shell/Input.h"
#include "sound/Sound.h"
#include "scenario/vm/WaitStates.h"

int g_conTextFlag;

namespace {

// No script runs this many commands in one tick without waiting: a loop
// with no command that yields would freeze the game, so it ends in a box.
constexpr int kCommandsPerTick = 1000000;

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
  for (int count = 0; count < kCommandsPerTick; ++count) {
    const int opcode = ScriptReadHeader();
    g_curOpcode = opcode;
    const int step = ScriptExecute(opcode);
    if (step == kScriptEnd) return 0;
    if (step == kScriptYield || g_quitRequest) return 1;
  }
  ScriptError(kScriptErrorCaption, FormatErrorText("スクリプトが%d個の命令を続けて実行しても止まりません", kCommandsPerTick));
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
