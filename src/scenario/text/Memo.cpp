// The three memo texts with the memo clock filled in, and the memo overlay:
// a wait in which the script pauses until the player clicks. The overlay
// shows no text of its own.
#include <cstdio>
#include <cstring>

#include "scenario/text/MessageWindow.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/WaitStates.h"
#include "shell/Input.h"
#include "shell/StateBlock.h"

int g_memoSavedWait;
int g_memoJustOpened;

constexpr int kMemoCapacity = 259;  // bytes of text, the NUL after them

void MemoFormat(int n, const char* templ) {
  if (n < 0 || n > 2) {
    ScriptError(kScriptErrorCaption, "メモの番号が範囲（０～２）外です。");
    return;
  }
  const int m = g_memoMinutes;
  const int fields[3] = {m / 1440, (m % 1440) / 60, m % 60};
  char* out = g_memoText[n];
  int len = 0;
  const auto put = [&](const char* text, int count) {
    if (len + count > kMemoCapacity) count = kMemoCapacity - len;
    std::memcpy(out + len, text, count);
    len += count;
  };
  const char* p = templ;
  for (int step = 0; step < kMemoCapacity && *p != '\0' && len < kMemoCapacity; ++step) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 0x80) {
      // A lead byte without its trail byte ends the template.
      if (p[1] == '\0') break;
      if (len + 2 > kMemoCapacity) break;
      put(p, 2);
      p += 2;
    } else if (c == '%') {
      if (p[1] == '\0') break;
      const char* letters = "DdHhMm";
      if (const char* hit = std::strchr(letters, p[1])) {
        char number[16];
        const int count = std::snprintf(number, sizeof number, "%d", fields[(hit - letters) / 2]);
        put(number, count);
      }
      p += 2;
    } else if (c == '\\' && p[1] == 'n') {
      put("\n", 1);
      p += 2;
    } else {
      put(p, 1);
      ++p;
    }
  }
  out[len] = '\0';
}

void MemoOpen(int mode) {
  if (mode == 0) {
    g_msgShown = 1;
    return;
  }
  // Open already: opening again would make the overlay its own return state,
  // and the script would wait for ever.
  if (g_waitState == kWaitMemo) return;
  g_memoSavedWait = g_waitState;
  g_waitState = kWaitMemo;
  g_memoJustOpened = 1;
  g_msgShown = 0;
}

int MemoStep() {
  g_scriptActive = 0;
  if (g_memoJustOpened == 1) {
    g_memoJustOpened = 0;
    return 1;
  }
  if (g_mouseLReleased != 0 || g_mouseRReleased != 0) {
    MemoOpen(0);
    return 0;
  }
  return 1;
}
