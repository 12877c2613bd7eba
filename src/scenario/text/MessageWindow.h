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

// The text of the current page (lines 0-2) or of the choices (up to 12).
constexpr int kMsgLineCount = 12;
constexpr int kMsgLineSize = 512;
extern char g_msgLines[kMsgLineCount][kMsgLineSize];
// Lines of the current message (or choices) still to be read from the bytecode.
extern int g_linesPending;
extern int g_msgLinesLoaded;
extern int g_msgLineIndex;
extern int g_msgColumn;
extern int g_msgEscapeSkip;
// The read-mark index of the current message.
extern int g_msgId;
extern char g_heroineNames[3][32];

// One frame of the message: 1 while it goes on, 0 when it is over.
int MsgShow();
void MsgResetState();
// Loads the next page of up to three lines; 0 when no line is pending.
int MsgLoadLines();
// Copies source into the destination of that capacity with the player's
// names put in for their markers.
void ReplacePlayerName(char* dst, int capacity, const char* src);
void MsgShowName();
// Reveals the next character or escape: 1 when one was handled, 0 when the
// page is complete.
int MsgPutChar();
void MsgStep();
// Reveals the rest of the page at once.
void MsgFlush();
// Draws a whole text at size 24, 12 pixels per byte.
void MsgDrawLine(int x, int y, const char* text, int r, int g, int b);
int DigitValue(int byte);
// Index 0-2 of the heroine of that name, -1 for anyone else.
int FindHeroine(const char* name);
// The length of the texts when they are equal, 0 when they differ.
int StrEqualLen(const char* a, const char* b);

// The memo texts: #Memo builds memo n (0-2) from a template with the memo
// clock's %D, %H, %M and \n filled in.
void MemoFormat(int n, const char* templ);
void MemoOpen(int mode);
// One frame of the memo overlay: 1 while open, 0 when it closes; the wait
// state saved when it opened.
int MemoStep();
extern int g_memoSavedWait;
extern int g_memoJustOpened;
