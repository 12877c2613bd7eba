// The main window's procedure, activation and the full-screen display mode.
#pragma once
#include "platform/display_mode.h"
#include "platform/window.h"
#include "shell/AppCalls.h"
#include "shell/Input.h"

extern int g_desktopModeSwitched;
// The 800x600 mode at the desktop's colour depth, found by SetDesktopMode.
extern plat::display::Mode g_fullScreenDevMode;

intptr_t MainWndProc(plat::Window* window, uint32_t message, plat::WParam wparam, plat::LParam lparam);
// activeWord: 1 or 2 active, 0 inactive; highWord: non-zero when the window
// system moved the focus, 0 around the game's own boxes and dialogs.
void OnActivate(int activeWord, int highWord);
// on 1: the desktop to 800x600 at its colour depth and the window over it;
// else back to the desktop's mode. 1 done, 0 failed (nothing changed).
int SetDesktopMode(plat::Window* window, int on);
// Lays the window over the screen, its client area from the screen origin, topmost.
void FitWindowToScreen(plat::Window* window);
// Opens the context menu for a right click at the screen point in lparam.
void ShowContextMenu(plat::Window* window, plat::LParam lparam);
int ConfirmTitle();
