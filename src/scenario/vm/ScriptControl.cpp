// Control flow: the subroutine return stack, #If condition lists, the jump
// commands and the script timer.
#include <cstring>

#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"
#include "scenario/vm/WaitStates.h"
#include "shell/ErrorBox.h"
#include "shell/Timer.h"

int g_returnDepth;
int32_t g_returnStack[16];
int g_waitTimerTarget;

namespace {

constexpr int kStackSlots = 16;
constexpr int kConditionValues = 256;
constexpr int kSwGotoLabels = 32;

// The end marker of a condition list is a typed value of this type.
constexpr int kConditionEnd = 2;

}  // namespace

void ScriptStackReset() {
  g_returnDepth = 0;
  std::memset(g_returnStack, 0, sizeof g_returnStack);
}

void ScriptPushReturn(int offset) {
  // The depth also comes back from a save: a value outside the slots counts as full.
  if (g_returnDepth >= 0 && g_returnDepth < kStackSlots) g_returnStack[g_returnDepth] = offset;
  if (g_returnDepth >= 0 && g_returnDepth < kStackSlots - 1) {
    ++g_returnDepth;
    return;
  }
  g_returnDepth = kStackSlots - 1;
  ScriptError("ERROR", FormatErrorText("サブルーチンの深さが%dを超えました", kStackSlots));
}

int ScriptPopReturn() {
  if (g_returnDepth > 0 && g_returnDepth < kStackSlots) return g_returnStack[--g_returnDepth];
  ScriptError("ERROR", "サブルーチンの戻り位置が不明です");
  return -1;
}

int ScriptCompare(int left, int op, int right) {
  switch (op & 7) {
    case 2: return left == right;
    case 3: return left > right;
    case 4: return left < right;
    case 5: return left >= right;
    case 6: return left <= right;
    case 7: return left != right;
    default: return 0;
  }
}

int ScriptEvalIf() {
  // One spare entry each: a list that ends in an operator finds 0 (false)
  // where its missing last value would stand.
  int x[kConditionValues + 1] = {};
  uint8_t b[kConditionValues + 1] = {};
  int n = 0;
  int total = 0;
  while (!g_quitRequest) {
    const int value = ScriptReadValue();
    if (g_lastValueType == kConditionEnd) break;
    if (n < kConditionValues) x[n++] = value;
    ++total;
  }
  if (total > kConditionValues) {
    ScriptError(kScriptErrorCaption, FormatErrorText("条件式の項の数(%d)が多すぎます（%dまで）", total, kConditionValues));
    return 0;
  }
  int j = 0;
  for (int i = 0; i < n; ++i) {
    if (i % 2 == 0) {
      b[j++] = x[i] != 0;
    } else if (x[i] & 0x10) {
      b[j - 1] = static_cast<uint8_t>(ScriptCompare(x[i - 1], x[i], x[i + 1]));
      ++i;
    } else {
      if (x[i] & 0x08) b[j - 1] ^= 1;
      b[j++] = static_cast<uint8_t>(x[i] & 7);
    }
  }
  int result = b[0];
  for (int k = 1; k < j; k += 2) {
    if (b[k] == 0) result = result && b[k + 1];
    else if (b[k] == 1) result = result || b[k + 1];
  }
  return result ? 1 : 0;
}

int ScriptGosub() {
  const int offset = ScriptReadInt();
  ScriptPushReturn(ScriptOffset());
  ScriptJumpTo(offset);
  return 0;
}

int ScriptGoto() {
  ScriptJumpToLabel(ScriptReadInt());
  return 0;
}

int ScriptIf() {
  // The compiled shape: the next command is the jump taken when the
  // condition is false, a header and one int, skipped unexecuted when true.
  if (ScriptEvalIf()) {
    ScriptReadHeader();
    ScriptReadInt();
  }
  return 0;
}

int ScriptWait() {
  g_waitCounter = ScriptReadValue();
  return 1;
}

int ScriptSwGoto() {
  const int sw = ScriptReadInt();
  const int n = ScriptReadInt();
  int labels[kSwGotoLabels];
  for (int k = 0; k < n && !g_quitRequest; ++k) {
    const int label = ScriptReadInt();
    if (k < kSwGotoLabels) labels[k] = label;
  }
  if (n > kSwGotoLabels) {
    ScriptError("SwGoto:パラメーターエラー", FormatErrorText("分岐先の数(%d)が多すぎます（%dまで）", n, kSwGotoLabels));
    return 0;
  }
  const int value = ScriptGetSwitch(sw);
  if (value >= 0 && value < n) {
    ScriptJumpToLabel(labels[value]);
  } else {
    ScriptError("SwGoto:パラメーターエラー", FormatErrorText("値(%d)が、分岐先範囲(0～%d)外です", value, n));
  }
  return 0;
}

int ScriptSubEnd() {
  const int offset = ScriptPopReturn();
  if (offset == -1) {
    g_quitRequest = 1;
    return 1;
  }
  ScriptJumpTo(offset);
  return 0;
}

int ScriptComJump() {
  ScriptJumpTo(ScriptReadInt());
  return 0;
}

int ScriptResetTimer() {
  g_scriptTimer = ScriptReadValue();
  return 0;
}

int ScriptWaitTimer() {
  g_waitTimerTarget = ScriptReadValue();
  g_waitState = kWaitTimer;
  g_waitTimerBusy = 1;
  return 1;
}
