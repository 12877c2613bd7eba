// The wait states: what the script waits for, one frame of each, and the
// #MI/#MO timed waits.
#include <cstdint>

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/G_TextLayer.h"
#include "scenario/text/Choices.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/FishingCalls.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/ScreenCalls.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"
#include "scenario/vm/WaitStates.h"
#include "shell/Handles.h"
#include "shell/Input.h"
#include "shell/StateBlock.h"
#include "shell/Timer.h"
#include "sound/Sound.h"

int g_waitState;
ScriptLevelWait g_levelWait;

namespace {

constexpr int kFullProgress = 255;

// The frame of the transition the wait state runs (the state is its kind).
void TransitionFrame(int t) {
  switch (g_waitState) {
    case kTransFade: g_scene->TransFade(t); break;
    case kTransSlideIn: g_scene->TransSlideIn(t); break;
    case kTransSlideOut: g_scene->TransSlideOut(t); break;
    case kTransSlideInAlpha: g_scene->TransSlideInAlpha(t); break;
    case kTransSlideOutAlpha: g_scene->TransSlideOutAlpha(t); break;
    case kTransRoll: g_scene->TransRoll(t); break;
    default: g_scene->TransRedraw(t); break;
  }
}

// The waits that a click may cut short remember it for #Skip.
void NoteReleases() {
  g_leftButtonSeen |= g_mouseLReleased;
  g_rightButtonSeen |= g_mouseRReleased;
}

// A choice wait that the return-to-title panel answered yes leaves the
// script; 1 when it did.
bool TitleReturnAnswered() {
  if (!g_confirmPending) return false;
  g_confirmPending = 0;
  if (g_confirmKind != 0 || !g_confirmYes) return false;
  ScriptLeaveToTitle();
  return true;
}

int ChoiceStep() {
  if (TitleReturnAnswered()) return 0;
  if (SelectStep()) return 1;
  g_msgOrChoiceFrame = 0;
  g_waitState = kWaitNone;
  return 1;
}

// One step of a level wait: the game step pauses for the interval, and the
// level moves by the step toward the target. A step of 0 or less would
// never arrive: the level goes straight to the target instead.
int LevelStep(int direction) {
  ScriptLevelWait& w = g_levelWait;
  g_waitCounter = w.interval;
  if (w.level == w.target) return 0;
  const int64_t next = static_cast<int64_t>(w.level) + static_cast<int64_t>(direction) * w.step;
  const bool passed = direction < 0 ? next <= w.target : next >= w.target;
  w.level = (w.step <= 0 || passed) ? w.target : static_cast<int>(next);
  return 1;
}

// The command's three last values are read and ignored.
void ReadLevelWait(int first, int target) {
  g_levelWait.level = first;
  g_levelWait.target = target;
  g_levelWait.step = ScriptReadValue();
  g_levelWait.interval = ScriptReadValue();
  for (int k = 0; k < 3; ++k) ScriptReadValue();
}

}  // namespace

int ScriptMiStep() { return LevelStep(-1); }
int ScriptMoStep() { return LevelStep(+1); }

int ScriptMI() {
  ReadLevelWait(ScriptReadValue(), 1);
  g_waitState = kWaitMI;
  return 1;
}

int ScriptMO() {
  const int target = ScriptReadValue();
  ReadLevelWait(2, target);
  g_waitState = kWaitMO;
  g_savedVoiceChar = -1;
  return 1;
}

int ScriptWaitStep() {
  const int t = G_Scene::CurrentProgress();
  switch (g_waitState) {
    case kWaitMessage:
      if (MsgShow()) return 1;
      g_sysBar->restoreBack(g_scene->GetDrawImage());
      Sound_Stop(1);
      g_waitState = kWaitNone;
      return 0;
    case kWaitChoice:
      return ChoiceStep();
    case kTransFade:
    case kTransSlideIn:
    case kTransSlideOut:
    case kTransSlideInAlpha:
    case kTransSlideOutAlpha:
    case kTransRoll:
    case kTransCharacters:
      TransitionFrame(t);
      if (t < kFullProgress) return 1;
      g_waitState = kWaitNone;
      return 1;
    case kWaitMI:
    case kWaitMO:
      NoteReleases();
      if ((g_waitState == kWaitMI ? ScriptMiStep() : ScriptMoStep()) != 0) return 1;
      g_waitState = kWaitNone;
      return 0;
    case kWaitTimer:
      NoteReleases();
      if (g_scriptTimer.load() < g_waitTimerTarget) {
        g_waitTimerBusy = 1;
        return 1;
      }
      g_waitState = kWaitNone;
      return 0;
    case kWaitMemo:
      if (MemoStep()) return 1;
      g_waitState = g_memoSavedWait;
      InputFlushMouse();
      return 1;
    case kWaitFishing:
      if (Fishing_Update()) return 1;
      g_waitState = kWaitNone;
      return 1;
    case kWaitTextReveal:
      if (g_scene->GetTextLayer()->Update() != 0) return 1;
      g_waitState = kWaitNone;
      return 0;
    case kWaitTextErase:
      if (g_scene->GetTextLayer()->EraseStep()) return 1;
      g_waitState = kWaitNone;
      g_scene->GetTextLayer()->Clear();
      return 0;
    default:
      return 0;
  }
}
