// The script VM: the bytecode readers, the record of the last command read,
// the run loop with its wait states, the return stack and the jumps.
//
// A command is a 4-byte header (opcode 1-101, source file index, 16-bit line,
// little-endian) followed by its operands: int32 (i), byte (b), NUL-ended
// Shift-JIS text (s) and typed values (v: a type byte, then an int32 for the
// types 0-3). Every read is bounded by the loaded code: a read past its end,
// a jump outside it and a switch or label number outside its table show the
// error box, which ends the game, instead of touching memory outside.
#pragma once
#include <cstdint>

// The record of the last command read. g_hdrOpcode changes with every header
// read (also the one a true #If skips); g_curOpcode only with the command
// the run loop executes.
extern int g_curFileIndex;
extern int g_curLine;
extern int g_hdrOpcode;
extern int g_curOpcode;
extern int g_lastValueType;
// The keyword of opcode 1..101 ("#Gosub" for 1); null for any other opcode.
const char* KeywordName(int opcode);

// The next byte of the bytecode to read (inside g_scriptCode).
extern const uint8_t* g_scriptPc;

// Readers. Each advances the program counter past what it read; at the end
// of the loaded code it shows the error box and returns 0 (the header: opcode 0).
int ScriptReadHeader();
int ScriptReadInt();
int ScriptReadByte();
// Consumes the text up to and including its NUL and copies at most
// capacity - 1 bytes of it into dst, cut on a whole Shift-JIS character;
// returns the length copied. dst may be null (capacity 0) to skip the text.
int ScriptReadString(char* dst, int capacity);
int ScriptReadValue();
// The opcode byte of the next header without reading it; -1 at the end.
int ScriptPeekOpcode();
int ScriptOffset();
// 1 when the command executing is the given opcode.
int ScriptIsCommand(int opcode);
void ScriptMarkResume();

constexpr char kScriptErrorCaption[] = "スクリプトエラー";
// Shows the error box with the text and caption (the game then ends);
// nothing when the game is already ending, so one fault shows one box.
void ScriptError(const char* caption, const char* text);

// Switches by number from the bytecode: a number outside 0-2047 shows the
// error box; reading it gives 0 and storing into it does nothing. A store
// notifies the watch window.
bool ScriptIsSwitch(int sw);
int ScriptGetSwitch(int sw);
void ScriptSetSwitch(int sw, int value);

// Jumps. A target outside the loaded code, or a label or resume number
// outside what the scenario's tables hold, shows the error box and leaves the
// program counter as it is.
bool ScriptJumpTo(int offset);
bool ScriptJumpToLabel(int label);
bool ScriptJumpToResume(int index);

// Debug mode: the window title follows the commands, and watched switches
// that changed are reported before the next command of the story.
extern int32_t g_watchSnapshot[2048];
void ScriptDebugTitle();
void ScriptCheckWatches();
void ScriptWatchSwBox(int sw);
void ScriptSnapshotSwitches();
// The body of #BreakSw: reads count switch numbers and, in debug mode, lists
// their names and values in a box.
void ScriptBreakSw(int count);
// Pads text in place with leading blanks so that it stands centred in that
// many byte columns; the buffer must hold at least columns bytes.
void CenterText(char* text, int columns);

// What the script waits for (WaitStates.h).
extern int g_waitState;
extern int g_waitTimerTarget;
// The #MI/#MO timed wait: a level moved by step toward target, one step per
// interval of ticks.
struct ScriptLevelWait {
  int level, target, step, interval;
};
extern ScriptLevelWait g_levelWait;

// The run loop: 1 when the script stopped to wait (or the game is ending),
// 0 when it reached #End.
int ScriptRun();
// One frame of the current wait state: 1 while the script must not run on.
int ScriptWaitStep();
int ScriptMiStep();
int ScriptMoStep();
void ScriptFrameHook();
void ScriptLeaveHook();
// The return to the title that the yes/no panel confirmed: from an event
// replay back to the event gallery (the sounds paused), else to the title.
void ScriptLeaveToTitle();
// The VM and the scene as at a fresh start (game state 0, nothing waiting).
void ScriptReset();
// The debug label jump: nothing waits and the program counter is at the label.
void ScriptJumpLabel(int label);

// The subroutine return stack, saved with a game. Fifteen nested calls work;
// the sixteenth and a return with nothing to return to end the game.
extern int g_returnDepth;
extern int32_t g_returnStack[16];
void ScriptStackReset();
void ScriptPushReturn(int offset);
int ScriptPopReturn();
int ScriptEvalIf();
int ScriptCompare(int left, int op, int right);

extern int g_scriptActive;
extern int g_conTextFlag;
extern int g_firstRun;
