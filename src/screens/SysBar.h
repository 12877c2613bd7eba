// The system bar under the message window (g_sysBar, "sys\adv.btn"): quick
// save and load, skip and auto, the menus, back to the title, quit, and the
// back-log steps. Screens.h declares what the rest of the game calls.
#pragma once
#include <cstdint>

// Opacity of the bar's overlay picture: setting 2 (0..9) x 255 / 10.
extern int g_sysBarAlpha;
// The 80x60 thumbnail taken as the save screen is entered from the game.
constexpr int kSaveThumbBytes = 19200;
extern uint8_t g_saveThumb[kSaveThumbBytes];

// Enables and disables the bar's buttons for the current state and modes.
void SysBar_SetButtons();
int IsSkipMode();
