// Stand-ins for the screens that are not built yet.
#include "screens/Screens.h"

void EndConfirm_Open() {}
void Confirm_Open(int, const char*, int, int) {}
void WinMenu_Save() {}
void WinMenu_Load() {}
void WinMenu_Config() {}
void Extras_UnlockAll() {}
int g_replayMode;
void Title_Open() {}
void Extra_Open() {}
void Title_Update() {}
void LoadScreen_Open() {}
void LoadScreen_Update() {}
void SaveScreen_Open() {}
int SaveScreen_Update() { return -1; }
void Config_Open() {}
int Config_Update() { return -1; }
void BgmRoom_Open() {}
int BgmRoom_Update() { return -1; }
void CgRoom_Open() {}
int CgRoom_Update() { return -1; }
void EvRoom_Open() {}
void EvRoom_Idle() {}
int EvRoom_Update() { return -1; }
void EndConfirm_Update() {}
void Confirm_Update() {}
void BackLog_Update() {}
void FishChar_Open() {}
void FishChar_Update() {}
void FishPoint_Open() {}
void FishPoint_Update() {}
void FishDic_Open() {}
int FishDic_Update() { return -1; }
void EvRoom_MarkSeen(int) {}
int g_backState;
int g_reqSkipOff;
int g_reqAutoOff;
void SysBar_RequestSkipOff() { g_reqSkipOff = 1; }
void SysBar_RequestAutoOff() { g_reqAutoOff = 1; }
int g_msgWindowShown = 1;
int SysBar_Draw() { return 0; }
int SysBar_Update() { return 0; }
int g_confirmPending;
int g_confirmKind;
int g_confirmYes;
void SaveSlot_Draw(int, int, int, int) {}
