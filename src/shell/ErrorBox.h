// The game's error box and its Yes/No abort box.
#pragma once

// Shared text buffer that callers format a message into before ShowError.
extern char g_errorText[260];
// Set when the game is to end; the frame step then destroys the windows.
extern int g_quitRequest;

// printf into g_errorText, cut on a whole Shift-JIS character when it does
// not fit; returns g_errorText.
const char* FormatErrorText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Shows a modal error box (caption null: "FILE LOAD ERROR"), adding the last
// script command while the script runs, then requests the quit.
int ShowError(const char* text, const char* caption);

// Where the running script is, for the error box: the source file, line and
// keyword of the command read last. False when no script runs (outside the
// story and the replay states). The script machine defines it.
struct ScriptPosition {
  const char* file;
  int line;
  const char* keyword;
};
bool RunningScriptPosition(ScriptPosition* out);
// printf-style Yes/No box "中断しますか?"; Yes ends the game.
void ConfirmAbort(const char* format, ...) __attribute__((format(printf, 1, 2)));
