// Screens opened from the window's menus and keys.
#pragma once

void EndConfirm_Open();
void Confirm_Open(int kind, const char* panelFile, int x, int y);
void WinMenu_Save();
void WinMenu_Load();
void WinMenu_Config();
void Extras_UnlockAll();
extern int g_replayMode;
