// What the running script waits for: g_waitState (Script.h). The script
// reads its next command only at kWaitNone; each wait ends through its own
// step in the run loop.
#pragma once
#include "graphics/scene/G_Scene.h"

enum WaitState : int {
  kWaitNone = 0,
  kWaitMessage = 1,
  kWaitChoice = 2,
  // 3-8: the page transitions and 12 the character transition, numbered as
  // the scene's transition kinds (kTransFade ... kTransRoll, kTransCharacters).
  kWaitMI = 9,    // #MI: a level stepped to its target
  kWaitMO = 10,   // #MO
  kWaitTimer = 11,  // #WaitTimer
  // 13 and 14 are set by no command; the skip and auto modes still treat
  // them as the choice and the memo.
  kWaitReserved13 = 13,
  kWaitReserved14 = 14,
  kWaitMemo = 15,
  kWaitFishing = 16,
  kWaitTextReveal = 17,
  kWaitTextErase = 18,
};
