// The per-tick input latch and the keyboard hook, and the input state that
// the window procedure keeps (key flags, button events, focus, modal boxes).
#pragma once
#include "platform/window.h"

extern int g_keyReturn, g_keySpace, g_keyLeft, g_keyRight;
extern int g_evLDown, g_evLUp, g_evRDown, g_evRUp;
extern unsigned char g_leftButtonSeen, g_rightButtonSeen;
extern int g_appActive;
extern int g_modalOpen;
extern int g_bgmPausedByDeactivate;

// Mouse flushes asked for by the screens, done at the next game step.
extern int g_mouseFlushRequests;

extern int g_mouseLHeld, g_mouseRHeld;
extern unsigned char g_mouseLPressed, g_mouseLReleased, g_mouseRPressed, g_mouseRReleased;
struct CursorPoint {
  int x, y;
};
// The cursor in client coordinates this tick, not clamped.
extern CursorPoint g_cursorRaw;
extern int g_mouseX, g_mouseY;
extern int g_keyCtrl;
extern unsigned char g_mouseLPressedAcc, g_mouseLReleasedAcc, g_mouseRPressedAcc, g_mouseRReleasedAcc;
extern int g_mouseLHeldAcc, g_mouseRHeldAcc;
// 1 while the keyboard hook that swallows Alt and F10 is installed.
extern int g_keyHook;

void InputUpdate();
void InputPollMouse(CursorPoint* out);
void InputFlushMouse();
void InputFlushMousePending();
void InputClearClicks();
void InputAccumulate();
void InstallSysKeyHook(plat::Window* window);
void RemoveSysKeyHook(plat::Window* window);
intptr_t SysKeyHookProc(int code, plat::WParam key, plat::LParam data);
