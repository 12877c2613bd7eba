// Switch arithmetic, selection and the queries that store a fact of the
// running game into a switch. None of them yields.
#include <climits>
#include <cstdint>

#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"
#include "scenario/vm/SwitchWatch.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"
#include "shell/Input.h"
#include "shell/StateBlock.h"

int g_firstRun = 1;

namespace {

constexpr int kSelectionSwitches = 32;

// Switch arithmetic wraps around at 32 bits (two's complement).
int Wrap(uint32_t value) { return static_cast<int32_t>(value); }

int ReadSwitchAndStore(int (*compute)(int current, int value)) {
  const int sw = ScriptReadInt();
  const int value = ScriptReadValue();
  ScriptSetSwitch(sw, compute(ScriptGetSwitch(sw), value));
  return 0;
}

int Calculate(int op, int current, int value) {
  const uint32_t a = static_cast<uint32_t>(current), b = static_cast<uint32_t>(value);
  switch (op) {
    case 0: return Wrap(a * b);
    case 1:
      if (value == 0) return current;
      // The one quotient that does not fit wraps back to itself.
      if (current == INT_MIN && value == -1) return INT_MIN;
      return current / value;
    case 2: return Wrap(a + b);
    case 3: return Wrap(a - b);
    case 4: return value;
    default: return current;
  }
}

// #SwMini, #SwMax and their random variants: the position in the list of the
// first smallest (largest) value, or one of the equal ones at random.
int SelectSwitch(bool largest, bool random) {
  const int dest = ScriptReadInt();
  const int n = ScriptReadInt();
  int values[kSelectionSwitches];
  for (int p = 0; p < n && !g_quitRequest; ++p) {
    const int sw = ScriptReadInt();
    if (p < kSelectionSwitches) values[p] = ScriptGetSwitch(sw);
  }
  if (n > kSelectionSwitches) {
    ScriptError(kScriptErrorCaption, FormatErrorText("スイッチの数(%d)が多すぎます（%dまで）", n, kSelectionSwitches));
    return 0;
  }
  int best = 0;
  for (int p = 0; p < n; ++p) {
    if (largest ? values[best] < values[p] : values[best] > values[p]) best = p;
  }
  if (random && n > 0) {
    int ties[kSelectionSwitches];
    int count = 0;
    for (int p = 0; p < n; ++p) {
      if (values[p] == values[best]) ties[count++] = p;
    }
    best = ties[RandRange(count)];
  }
  ScriptSetSwitch(dest, best);
  return 0;
}

// The queries that store into one switch given by the first operand.
int StoreQuery(int value) {
  ScriptSetSwitch(ScriptReadInt(), value);
  return 0;
}

}  // namespace

int ScriptSwVar() {
  return ReadSwitchAndStore([](int, int value) { return value; });
}

int ScriptSwAdd() {
  return ReadSwitchAndStore([](int current, int value) { return Calculate(2, current, value); });
}

int ScriptSwDec() {
  return ReadSwitchAndStore([](int current, int value) { return Calculate(3, current, value); });
}

int ScriptSwRand() {
  return ReadSwitchAndStore([](int, int n) { return RandRange(n); });
}

int ScriptSwCalcu() {
  const int sw = ScriptReadInt();
  const int op = ScriptReadInt();
  const int value = ScriptReadValue();
  ScriptSetSwitch(sw, Calculate(op, ScriptGetSwitch(sw), value));
  return 0;
}

int ScriptSwMini() { return SelectSwitch(false, false); }
int ScriptSwMax() { return SelectSwitch(true, false); }
int ScriptSwMiniRnd() { return SelectSwitch(false, true); }
int ScriptSwMaxRnd() { return SelectSwitch(true, true); }

int ScriptSkip() {
  const bool any = g_keyReturn || g_keySpace || g_mouseLReleased || g_mouseRReleased || g_leftButtonSeen || g_rightButtonSeen;
  StoreQuery(any ? 1 : 0);
  // The frame's release edges stay for the rest of the tick.
  g_keySpace = 0;
  g_keyReturn = 0;
  g_leftButtonSeen = 0;
  g_rightButtonSeen = 0;
  return 0;
}

int ScriptGetClear() {
  const int number = ScriptReadValue();
  ScriptReadInt();
  // Stores nothing: only the watch window hears of the switch.
  if (number >= 0 && number < kSwitchCount) NotifySwitchChanged(number);
  return 0;
}

int ScriptGetClearAll() { return StoreQuery(0); }

int ScriptAtFirst() {
  StoreQuery(g_firstRun);
  g_firstRun = 0;
  return 0;
}

int ScriptGetSkipFlag() { return StoreQuery(g_skipMode); }

int ScriptGetPlayMode() {
  StoreQuery(g_gameState == kStateStory ? 1 : 0);
  ScriptReadValue();
  return 0;
}

int ScriptWatchSw() {
  const int n = ScriptReadByte();
  for (int k = 0; k < n && !g_quitRequest; ++k) {
    const int sw = ScriptReadInt();
    // A debug aid: a number outside the switches is not watched.
    if (sw < 0 || sw >= kSwitchCount) continue;
    g_watchFlags[sw] = 1;
    Watch_AddNotify(sw);
  }
  return 0;
}
