/*
 * Formats error texts and shows them in message boxes, asking the program to end through
 * g_quitRequest. FormatSjis does the formatting for the variadic functions, and ShowError adds the
 * script position when one is available. ShowError sets the request whenever its box returns,
 * ConfirmAbort only on a yes.
 */
#include "shell/ErrorBox.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/window.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"

char g_errorText[260];
int g_quitRequest;

// Formats into out (capacity bytes), cutting the result on a whole Shift-JIS character.
static void FormatSjis(char* out, size_t capacity, const char* format, va_list args) {
  va_list copy;
  // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
  // second pass.
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed < 0) {
    out[0] = '\0';
    return;
  }
  char* full = new char[static_cast<size_t>(needed) + 1];
  std::vsnprintf(full, static_cast<size_t>(needed) + 1, format, args);
  // The result must stay below capacity, since the terminator is written at out[n].
  const size_t n = SjisFitLength(full, static_cast<size_t>(needed), capacity);
  std::memcpy(out, full, n);
  out[n] = '\0';
  delete[] full;
}

static void FormatSjisV(char* out, size_t capacity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatSjis(out, capacity, format, args);
  va_end(args);
}

// Returns the shared g_errorText, which the next call overwrites.
const char* FormatErrorText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatSjis(g_errorText, sizeof g_errorText, format, args);
  va_end(args);
  return g_errorText;
}

int ShowError(const char* text, const char* caption) {
  // A separate buffer, so text may point at g_errorText.
  char composed[1024];
  ScriptPosition script;
  if (RunningScriptPosition(&script)) {
    FormatSjisV(composed, sizeof composed, "%s\n直前に実行されたスクリプト\nファイル:%.64s\n行番号:%d\nスクリプト:%s",
                text, script.file, script.line, script.keyword);
  } else {
    SjisCopy(composed, sizeof composed, text);
  }
  const int result = plat::MessageBox(g_hMainWnd, composed, caption ? caption : "FILE LOAD ERROR",
                                      plat::kBoxOk | plat::kBoxIconError);
  g_quitRequest = 1;
  return result;
}

void ConfirmAbort(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  FormatSjis(text, sizeof text, format, args);
  va_end(args);
  const int answer = plat::MessageBox(g_hMainWnd, text, "中断しますか?", plat::kBoxYesNo | plat::kBoxIconQuestion);
  if (answer == plat::kIdYes) {
    // The caller (a picture load) is still running: the windows are not
    // destroyed under it; the frame step destroys them after this tick.
    g_quitRequest = 1;
  }
}
