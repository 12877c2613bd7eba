// The message window's partial-present request.
#pragma once

extern int g_glyphPresentPending;
extern int g_glyphCellX;
extern int g_glyphCellY;
extern int g_msgOrChoiceFrame;
void MemoOpen(int mode);
