// Screens opened from the window's menus and keys.
#pragma once
#include "scenario/vm/ScreenCalls.h"

void EndConfirm_Open();
void Confirm_Open(int kind, const char* panelFile, int x, int y);
void WinMenu_Save();
void WinMenu_Load();
void WinMenu_Config();
void Extras_UnlockAll();

// The screens the game-state machine runs: each open routine draws its
// screen and sets the matching update state; each update runs per tick.
void Title_Open();
void Extra_Open();
void Title_Update();
void LoadScreen_Open();
void LoadScreen_Update();
void SaveScreen_Open();
int SaveScreen_Update();
void Config_Open();
int Config_Update();
void BgmRoom_Open();
int BgmRoom_Update();
void CgRoom_Open();
int CgRoom_Update();
void EvRoom_Open();
void EvRoom_Idle();
int EvRoom_Update();
void EndConfirm_Update();
void Confirm_Update();
void BackLog_Update();
void FishChar_Open();
void FishChar_Update();
void FishPoint_Open();
void FishPoint_Update();
void FishDic_Open();
int FishDic_Update();

int NameDlg_HasHalfWidthSymbol(const char* text);
