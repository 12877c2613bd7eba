// Screens opened from the window's menus and keys.
#pragma once

void EndConfirm_Open();
void Confirm_Open(int kind, const char* panelFile, int x, int y);
void WinMenu_Save();
void WinMenu_Load();
void WinMenu_Config();
void Extras_UnlockAll();
extern int g_replayMode;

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

// The event gallery: marks seen every entry whose label is that of the
// scenario's event n.
void EvRoom_MarkSeen(int n);
// The state #Back returns to (the free-fishing partner screen sets 29).
extern int g_backState;

// The system bar's requests to switch skip or auto mode off.
extern int g_reqSkipOff;
extern int g_reqAutoOff;
void SysBar_RequestSkipOff();
void SysBar_RequestAutoOff();
// 1 while the message window and the bar are shown, 0 while the player hid them.
extern int g_msgWindowShown;
// The bar drawn anew (when a message starts and by the back-log).
int SysBar_Draw();
// One frame of the bar: 1 when one of its buttons acted.
int SysBar_Update();

// The yes/no panel: pending from its opening until its opener reads the
// answer; the kind (0 the return to the title) and the answer (1 yes).
extern int g_confirmPending;
extern int g_confirmKind;
extern int g_confirmYes;
// The player-name dialog of #GetName: runs it modally; 1 when it ended with
// valid names, which it keeps in its two buffers.
int NameDlg_Open();
int NameDlg_HasHalfWidthSymbol(const char* text);
extern char g_nameDlgFamily[64];
extern char g_nameDlgGiven[64];
