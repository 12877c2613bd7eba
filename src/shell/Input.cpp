/*
 * Turns the button events that the window procedure records into mouse state for one tick.
 * InputUpdate polls through InputPollMouse, which clears the edge flags, latches both buttons and
 * reads the cursor. InputAccumulate then gathers ticks into the Acc copies until InputClearClicks
 * empties them. A separate key filter swallows Alt and F10 while it is installed.
 */
#include "shell/Input.h"

#include "shell/Handles.h"

int g_keyReturn, g_keySpace, g_keyLeft, g_keyRight;
int g_evLDown, g_evLUp, g_evRDown, g_evRUp;
unsigned char g_leftButtonSeen, g_rightButtonSeen;
int g_appActive;
int g_modalOpen;
int g_bgmPausedByDeactivate;
int g_mouseFlushRequests;
int g_mouseLHeld, g_mouseRHeld;
unsigned char g_mouseLPressed, g_mouseLReleased, g_mouseRPressed, g_mouseRReleased;
CursorPoint g_cursorRaw;
int g_mouseX, g_mouseY;
int g_keyCtrl;
unsigned char g_mouseLPressedAcc, g_mouseLReleasedAcc, g_mouseRPressedAcc, g_mouseRReleasedAcc;
int g_mouseLHeldAcc, g_mouseRHeldAcc;
int g_keyHook;

// Only sets the edge flags, so the caller clears them first. With a press and a release both
// pending, one call gives held 1 and pressed 1, the next gives held 0 and released 1; a click
// shorter than a tick is therefore still seen.
static void LatchButton(int* down, int* up, int* held, unsigned char* pressed, unsigned char* released) {
  // A pending press wins; its release is reported on the next tick.
  if (*down) {
    *down = 0;
    *held = 1;
    *pressed = 1;
  } else if (*up) {
    *up = 0;
    *held = 0;
    *released = 1;
  }
}

void InputPollMouse(CursorPoint* out) {
  g_keyCtrl = (g_appActive && plat::IsKeyDown(plat::kKeyControl)) ? 1 : 0;
  g_mouseLPressed = g_mouseLReleased = g_mouseRPressed = g_mouseRReleased = 0;
  LatchButton(&g_evLDown, &g_evLUp, &g_mouseLHeld, &g_mouseLPressed, &g_mouseLReleased);
  LatchButton(&g_evRDown, &g_evRUp, &g_mouseRHeld, &g_mouseRPressed, &g_mouseRReleased);
  plat::GetCursorClientPos(g_hMainWnd, &out->x, &out->y);
}

void InputUpdate() {
  InputPollMouse(&g_cursorRaw);
  // Without focus the last clamped position stays, although the raw cursor and the buttons were
  // updated above.
  if (!g_appActive) return;
  g_mouseX = g_cursorRaw.x < 0 ? 0 : g_cursorRaw.x;
  g_mouseY = g_cursorRaw.y < 0 ? 0 : g_cursorRaw.y;
}

void InputFlushMouse() {
  // Queued messages go first; a click left in the queue would set the event flags again. The held
  // flags and the Acc copies keep their values.
  plat::RemoveMessages(plat::kMsgLButtonDown, plat::kMsgMouseWheel);
  g_evLDown = g_evLUp = g_evRDown = g_evRUp = 0;
  g_mouseLPressed = g_mouseLReleased = g_mouseRPressed = g_mouseRReleased = 0;
  g_keyLeft = g_keyRight = g_keySpace = g_keyReturn = 0;
}

void InputFlushMousePending() {
  InputFlushMouse();
  // The count is not tested here, so call this only while it is above 0.
  --g_mouseFlushRequests;
}

void InputClearClicks() {
  g_mouseLPressedAcc = g_mouseLReleasedAcc = g_mouseRPressedAcc = g_mouseRReleasedAcc = 0;
  g_mouseLHeldAcc = g_mouseRHeldAcc = 0;
}

void InputAccumulate() {
  // OR keeps a press from an earlier tick, although the next poll clears g_mouseLPressed.
  g_mouseLPressedAcc |= g_mouseLPressed;
  g_mouseLReleasedAcc |= g_mouseLReleased;
  g_mouseRPressedAcc |= g_mouseRPressed;
  g_mouseRReleasedAcc |= g_mouseRReleased;
  g_mouseLHeldAcc |= g_mouseLHeld;
  g_mouseRHeldAcc |= g_mouseRHeld;
}

intptr_t SysKeyHookProc(int code, plat::WParam key, plat::LParam) {
  if (!g_keyHook) return 0;
  // A negative code is passed on whatever the key.
  if (code < 0 || (key != plat::kKeyAlt && key != plat::kKeyF10)) return 0;
  return 1;
}

static bool SysKeyFilter(plat::WParam key) { return SysKeyHookProc(0, key, 0) != 0; }

void InstallSysKeyHook(plat::Window*) {
  if (g_keyHook) return;
  plat::SetKeyFilter(SysKeyFilter);
  g_keyHook = 1;
}

void RemoveSysKeyHook(plat::Window*) {
  if (!g_keyHook) return;
  plat::SetKeyFilter(nullptr);
  g_keyHook = 0;
}
