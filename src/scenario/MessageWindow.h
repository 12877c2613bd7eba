// The message window: the partial-present request, the message and choice
// state the script reads, and the memo overlay.
#pragma once

extern int g_glyphPresentPending;
extern int g_glyphCellX;
extern int g_glyphCellY;
extern int g_msgOrChoiceFrame;
// 0 load the next page, 1 revealing, 2 page complete (the talking layer reads it).
extern int g_msgState;
// The character slot that #TalkStartAnime animates, -1 none.
extern int g_talkAnim;
// 1 while a message or a choice occupies the window.
extern int g_msgShown;
// The choice clicked, -1 none.
extern int g_choiceIndex;
// One frame of the message: 1 while it goes on, 0 when it is over.
int MsgShow();
void MemoOpen(int mode);
// One frame of the memo overlay: 1 while open, 0 when it closes; the wait
// state saved when it opened.
int MemoStep();
extern int g_memoSavedWait;
