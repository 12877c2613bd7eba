// The main window's procedure, activation and the full-screen display mode.
#pragma once
#include "platform/window.h"

extern int g_keyReturn, g_keySpace, g_keyLeft, g_keyRight;
extern int g_evLDown, g_evLUp, g_evRDown, g_evRUp;
extern unsigned char g_leftButtonSeen, g_rightButtonSeen;
extern int g_appActive;
extern int g_modalOpen;
extern int g_bgmPausedByDeactivate;
extern int g_desktopModeSwitched;

intptr_t MainWndProc(plat::Window* window, uint32_t message, plat::WParam wparam, plat::LParam lparam);
void OnActivate(int activeWord, int highWord);
int SetDesktopMode(plat::Window* window, int on);
void FitWindowToScreen(plat::Window* window);
void ApplyScreenSetting();
// Opens the context menu for a right click at the screen point in lparam.
void ShowContextMenu(plat::Window* window, plat::LParam lparam);
int ConfirmQuit();
int ConfirmTitle();
