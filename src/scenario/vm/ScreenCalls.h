// What the script machine and its message window ask of the screens above
// them: the screens define these (screens/Screens.h includes this header).
#pragma once

// 2 while an event is replayed from the event gallery, 0 otherwise.
extern int g_replayMode;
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
extern char g_nameDlgFamily[64];
extern char g_nameDlgGiven[64];
