// The bytecode readers, the switch and jump checks, and the debug work that
// goes with every command read.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/window.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Keywords.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/SwitchWatch.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/Records.h"
#include "shell/StateBlock.h"

// Reads the loaded bytecode through one shared program counter, g_scriptPc, and guards the
// switches and jump targets that scripts name by number. The header, integer, byte and value
// readers go through Take, which reports a read past the end and parks the counter there, so they
// yield 0 instead of reading beyond the code. Each header read also records file, line and opcode,
// which the debug title and RunningScriptPosition use later. In debug mode it first compares the
// watched switches with a snapshot and shows those that changed.
int g_curFileIndex;
int g_curLine;
int g_hdrOpcode;
int g_curOpcode;
// Type byte of the latest ScriptReadValue, kept so that a caller can see what kind of operand it
// got.
int g_lastValueType;
const uint8_t* g_scriptPc;
// Switch values as of the last watch check, the "before" side of the watch box.
int32_t g_watchSnapshot[kSwitchCount];

namespace {

// Bytes of the loaded code from the program counter on; 0 when the counter
// is not inside the code (a resume point or replay offset from a file).
size_t Remaining() {
  const uintptr_t at = reinterpret_cast<uintptr_t>(g_scriptPc) - reinterpret_cast<uintptr_t>(g_scriptCode);
  const size_t size = static_cast<size_t>(g_scriptCodeSize);
  // The subtraction is unsigned, so a counter before the code wraps to a huge number and this one
  // comparison rejects both sides. A counter exactly at the end gives 0.
  return at <= size ? size - at : 0;
}

// True when n more bytes can be read. Otherwise the error box, and the
// counter rests at the end of the code so that no later read goes beyond.
bool Take(size_t n) {
  if (Remaining() >= n) return true;
  ScriptError(kScriptErrorCaption, FormatErrorText("スクリプトがデータの終わり（%dバイト）を越えて読まれようとしました", g_scriptCodeSize));
  g_scriptPc = g_scriptCode + g_scriptCodeSize;
  return false;
}

}  // namespace

// Once quitting is requested no more boxes are opened, so errors met while the game closes pass
// silently.
void ScriptError(const char* caption, const char* text) {
  if (!g_quitRequest) ShowError(text, caption);
}

int ScriptReadHeader() {
  // Checked before the new header is read, while the window title still names the command that ran
  // last.
  if (g_debugMode && g_gameState == kStateStory) ScriptCheckWatches();
  if (!Take(4)) return 0;
  g_hdrOpcode = g_scriptPc[0];
  g_curFileIndex = g_scriptPc[1];
  g_curLine = g_scriptPc[2] | g_scriptPc[3] << 8;
  g_scriptPc += 4;
  if (g_debugMode && (g_gameState == kStateStory || g_gameState == kStateReplay)) ScriptDebugTitle();
  return g_hdrOpcode;
}

int ScriptReadInt() {
  if (!Take(4)) return 0;
  // Little-endian, whatever the host's byte order. Each byte is widened to unsigned before the
  // shift, so a top byte of 128 or more is not shifted into a sign bit. FE FF FF FF comes out as
  // -2.
  const uint32_t value = static_cast<uint32_t>(g_scriptPc[0]) | static_cast<uint32_t>(g_scriptPc[1]) << 8 |
                         static_cast<uint32_t>(g_scriptPc[2]) << 16 | static_cast<uint32_t>(g_scriptPc[3]) << 24;
  g_scriptPc += 4;
  return static_cast<int32_t>(value);
}

int ScriptReadByte() {
  if (!Take(1)) return 0;
  return *g_scriptPc++;
}

// Returns the number of bytes copied, without the terminator. A null dst or a capacity of 0 skips
// the text, and a text too long for dst is cut, but in both cases the counter moves past the whole
// string so that the next operand is read from the right place.
int ScriptReadString(char* dst, int capacity) {
  if (dst != nullptr && capacity > 0) dst[0] = '\0';
  const size_t left = Remaining();
  const void* nul = left > 0 ? std::memchr(g_scriptPc, 0, left) : nullptr;
  if (nul == nullptr) {
    // Asks for one byte more than is left, which must fail: this raises the usual error and parks
    // the counter at the end.
    Take(left + 1);
    return 0;
  }
  const char* text = reinterpret_cast<const char*>(g_scriptPc);
  const size_t length = static_cast<size_t>(static_cast<const char*>(nul) - text);
  size_t copied = 0;
  if (dst != nullptr && capacity > 0) {
    // The result must stay below capacity, because the terminator is written at dst[copied].
    copied = SjisFitLength(text, length, static_cast<size_t>(capacity));
    std::memcpy(dst, text, copied);
    dst[copied] = '\0';
  }
  g_scriptPc += length + 1;
  return static_cast<int>(copied);
}

// An operand is a type byte and a four-byte number. Type 1 names a switch, so 01 05 00 00 00
// yields the content of switch 5; types 0, 2 and 3 yield the number itself. From type 4 on the
// result is -1 and only the type byte is consumed.
int ScriptReadValue() {
  if (!Take(1)) return 0;
  const int type = *g_scriptPc++;
  g_lastValueType = type;
  if (type >= 4) return -1;
  const int value = ScriptReadInt();
  return type == 1 ? ScriptGetSwitch(value) : value;
}

// Leaves the counter where it is and raises no error at the end of the code, unlike the readers.
int ScriptPeekOpcode() { return Remaining() > 0 ? *g_scriptPc : -1; }

int ScriptOffset() { return static_cast<int>(g_scriptPc - g_scriptCode); }

int ScriptIsCommand(int opcode) { return g_curOpcode == opcode ? 1 : 0; }

void ScriptMarkResume() { g_resumeIndex = ScriptOffset() - 1; }

bool ScriptIsSwitch(int sw) {
  if (sw >= 0 && sw < kSwitchCount) return true;
  ScriptError(kScriptErrorCaption, FormatErrorText("スイッチ番号(%d)が範囲(0～%d)外です", sw, kSwitchCount - 1));
  return false;
}

int ScriptGetSwitch(int sw) { return ScriptIsSwitch(sw) ? g_switches[sw] : 0; }

void ScriptSetSwitch(int sw, int value) {
  if (!ScriptIsSwitch(sw)) return;
  g_switches[sw] = value;
  NotifySwitchChanged(sw);
}

// A refused jump leaves the counter untouched, so the script goes on with the command behind the
// jump. The end offset itself is refused too, as no command can start there.
bool ScriptJumpTo(int offset) {
  if (offset >= 0 && offset < g_scriptCodeSize) {
    g_scriptPc = g_scriptCode + offset;
    return true;
  }
  ScriptError(kScriptErrorCaption, FormatErrorText("ジャンプ先(%d)がスクリプトの範囲(0～%d)外です", offset, g_scriptCodeSize - 1));
  return false;
}

// Past the entries the scenario's tables hold they read 0, the start of the
// story: such a number is an error, not a jump to the beginning.
bool ScriptJumpToLabel(int label) {
  if (label >= 0 && label < g_labelCount) return ScriptJumpTo(g_labelOffsets[label]);
  ScriptError(kScriptErrorCaption, FormatErrorText("ラベル番号(%d)が範囲(0～%d)外です", label, g_labelCount - 1));
  return false;
}

bool ScriptJumpToResume(int index) {
  if (index >= 0 && index < g_resumeCount) return ScriptJumpTo(g_resumeOffsets[index]);
  ScriptError(kScriptErrorCaption, FormatErrorText("再開位置(%d)が範囲(0～%d)外です", index, g_resumeCount - 1));
  return false;
}

void ScriptDebugTitle() {
  const std::string_view source = FieldText(g_sourceNames[g_curFileIndex & 0xFF]);
  const char* keyword = KeywordName(g_hdrOpcode);
  char title[256];
  std::snprintf(title, sizeof title, "ファイル=[ %.*s ] 行番号=[ %d ] スクリプト= %s", static_cast<int>(source.size()),
                source.data(), g_curLine, keyword ? keyword : "");
  // Many commands run in one tick: the window is retitled only on a change.
  static plat::Window* s_window;
  static std::string s_title;
  if (s_window == g_hMainWnd && s_title == title) return;
  s_window = g_hMainWnd;
  s_title = title;
  plat::SetWindowTitle(g_hMainWnd, title);
}

// The snapshot is renewed only after the boxes, which print the old value from it. It covers
// unwatched switches as well, so a switch watched later does not report changes from before.
void ScriptCheckWatches() {
  for (int sw = 0; sw < kSwitchCount; ++sw) {
    if (g_watchFlags[sw] && g_switches[sw] != g_watchSnapshot[sw]) ScriptWatchSwBox(sw);
  }
  ScriptSnapshotSwitches();
}

void ScriptWatchSwBox(int sw) {
  if (sw < 0 || sw >= kSwitchCount) return;
  const std::string_view name = FieldText(g_switchNames[sw]);
  char text[256];
  std::snprintf(text, sizeof text, "変数[ %.*s ]   [ %d ] --> [ %d ]", static_cast<int>(name.size()), name.data(),
                g_watchSnapshot[sw], g_switches[sw]);
  plat::MessageBox(g_hMainWnd, text, "WatchSw 変数の変化", plat::kBoxOk | plat::kBoxIconError);
}

void ScriptSnapshotSwitches() { std::memcpy(g_watchSnapshot, g_switches, sizeof g_watchSnapshot); }

void ScriptBreakSw(int count) {
  constexpr size_t kTextCapacity = 1024;
  std::string text;
  // The numbers are read even outside debug mode, because the counter must get past them; only the
  // box is left out.
  for (int k = 0; k < count && !g_quitRequest; ++k) {
    const int sw = ScriptReadInt();
    // Only shown: a number outside the switches is left out of the list.
    if (sw < 0 || sw >= kSwitchCount) continue;
    const std::string_view name = FieldText(g_switchNames[sw]);
    char line[128];
    std::snprintf(line, sizeof line, "\nSW[%.*s]=%d", static_cast<int>(name.size()), name.data(), g_switches[sw]);
    text += line;
  }
  if (!g_debugMode) return;
  text.resize(SjisFitLength(text.data(), text.size(), kTextCapacity));
  plat::MessageBox(g_hMainWnd, text.c_str(), "BreakSw スイッチリスト", plat::kBoxOk | plat::kBoxIconError);
}

// Pads on the left only, in place, so the buffer needs room for the added spaces. With 20 columns
// and a 6-byte text, 7 spaces go in front; a text that leaves fewer than two columns free is
// unchanged.
void CenterText(char* text, int columns) {
  const int length = static_cast<int>(std::strlen(text));
  const int pad = (columns - length) / 2;
  if (pad <= 0) return;
  std::memmove(text + pad, text, static_cast<size_t>(length) + 1);
  std::memset(text, ' ', static_cast<size_t>(pad));
}

// Outside the story and replay states it returns false and leaves *out untouched.
bool RunningScriptPosition(ScriptPosition* out) {
  if (g_gameState != kStateStory && g_gameState != kStateReplay) return false;
  const int file = (g_curFileIndex >= 0 && g_curFileIndex < 256) ? g_curFileIndex : 0;
  const char* keyword = KeywordName(g_hdrOpcode);
  *out = {g_sourceNames[file], g_curLine, keyword ? keyword : ""};
  return true;
}
