// The message window: pages of up to three lines revealed one character per
// text-speed interval, small sound escapes in the text, and the wait for a
// click, the auto delay or skipping. Every page gets a back-log entry that
// receives each character as it is revealed.
#include "scenario/text/MessageWindow.h"

#include <cstring>

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/TextRender.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/GameSave.h"
#include "scenario/text/BackLog.h"
#include "scenario/vm/ScreenCalls.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"
#include "shell/ConfigBlock.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/Input.h"
#include "shell/StateBlock.h"
#include "shell/Timer.h"
#include "sound/Sound.h"

// Runs a message as a small state machine that MsgShow advances by one step per call. State 0
// reads up to three lines from the bytecode and opens a back-log entry, state 1 reveals them
// through MsgStep and MsgPutChar, and state 2 waits for a click, auto mode or skipping to return
// to state 0. The message ends when state 0 finds no pending lines. The caller must therefore set
// g_linesPending and g_speakerName and reset the state before the first call.
int g_glyphPresentPending;
int g_glyphCellX;
int g_glyphCellY;
int g_msgOrChoiceFrame;
int g_msgState;
int g_talkAnim = -1;
int g_msgShown;

char g_msgLines[kMsgLineCount][kMsgLineSize];
int g_linesPending;
int g_msgLinesLoaded;
int g_msgLineIndex;
int g_msgColumn;
int g_msgEscapeSkip;
int g_msgId;
char g_heroineNames[3][32] = {"Yoveli", "Sarune", "Amitsu"};

namespace {

constexpr int kTextSize = 24;
constexpr int kNameX = 24, kNameY = 448;
constexpr int kLineX = 50, kLineY = 480, kLineStep = 40, kByteAdvance = 12;
constexpr char kEscapeRangeText[] = "埋め込みの数値が範囲（０～３）外です。";

int TextSpeed() { return g_settings[0]; }

// Setting 35 decides: 0 lets everything be skipped, 1 only messages already read, and other values
// nothing. An id outside the read marks counts as unread.
bool SkipMayPass() {
  const int rule = g_settings[35];
  if (rule == 0) return true;
  const bool read = g_msgId >= 0 && g_msgId < kReadMarkCount && g_readMarks[g_msgId] != 0;
  return rule == 1 && read;
}

bool SkipRequested() { return g_skipMode != 0 || (g_msgWindowShown != 0 && g_keyCtrl != 0); }

bool ClickOrReturn() { return g_mouseLReleased != 0 || g_keyReturn != 0; }

void DrawText(const char* text, int x, int y, int field) {
  drawString(g_scene->GetDrawImage(), text, x, y, kTextSize, g_textStyle[field], g_textStyle[field + 1],
             g_textStyle[field + 2]);
}

// Draws one character of len bytes at its cell and copies it into the
// page's back-log entry; the column moves on.
void RevealCharacter(const char* p, int len) {
  const int x = kLineX + kByteAdvance * g_msgColumn;
  const int y = kLineY + kLineStep * g_msgLineIndex;
  char glyph[3] = {p[0], len == 2 ? p[1] : '\0', '\0'};
  DrawText(glyph, x, y, 0);
  if (HistoryEntry* entry = HistoryCurrent()) {
    // The column does not count escapes, so the entry receives plain text. One byte at column 62
    // still fits (63 < 64), while a two-byte character there is left out, which keeps room for the
    // NUL.
    char* line = entry->lines[g_msgLineIndex];
    // Text past the entry's line is shown but not kept.
    if (g_msgColumn + len < static_cast<int>(sizeof entry->lines[0])) std::memcpy(line + g_msgColumn, p, len);
  }
  g_msgColumn += len;
  g_glyphPresentPending = 1;
  g_glyphCellX = x;
  g_glyphCellY = y;
}

void EndEntryLine() {
  if (HistoryEntry* entry = HistoryCurrent()) {
    const int end = g_msgColumn < 63 ? g_msgColumn : 63;
    entry->lines[g_msgLineIndex][end] = '\0';
  }
}

// "#d" stops and "$d" replays effect channel d + 2; a digit outside 0-3 ends the game.
void SoundEscape(const char* p) {
  // Digits 0 to 3 address channels 2 to 5. The skip is advanced before the range check, so even a
  // rejected escape is passed over.
  const int d = DigitValue(static_cast<unsigned char>(p[1]));
  // An escape at the very end of a line stops at the line's end.
  g_msgEscapeSkip += p[1] != '\0' ? 2 : 1;
  if (d < 0 || d > 3) {
    ShowError(kEscapeRangeText, p[0] == '#' ? "'#'パラメーターエラー" : "'$'パラメーターエラー");
    return;
  }
  if (p[0] == '#') {
    Sound_Stop(d + 2);
  } else {
    Sound_Replay(d + 2);
  }
}

// Going through MsgPutChar means the sound escapes in the remaining text still take effect and the
// back-log entry is filled completely.
void RevealAll() {
  while (MsgPutChar()) g_msgState = 2;
  // A page with nothing left to reveal, an empty one included, is complete.
  if (g_msgState == 1) g_msgState = 2;
}

}  // namespace

int DigitValue(int byte) { return byte >= '0' && byte <= '9' ? byte - '0' : -1; }

// Two empty texts also give 0, so an empty name never matches.
int StrEqualLen(const char* a, const char* b) {
  int n = 0;
  for (; a[n] == b[n]; ++n) {
    if (a[n] == '\0') return n;
  }
  return 0;
}

int FindHeroine(const char* name) {
  for (int i = 0; i < 3; ++i) {
    if (StrEqualLen(g_heroineNames[i], name) != 0) return i;
  }
  return -1;
}

// The markers are two double-byte characters, four bytes each. An inserted name is cut to the room
// left, and one byte is kept back for the NUL, so capacity must be at least 1.
void ReplacePlayerName(char* dst, int capacity, const char* src) {
  static constexpr char kFamily[] = "\x81\xA2\x81\xA2";
  static constexpr char kGiven[] = "\x81\xA0\x81\xA0";
  int out = 0;
  const auto put = [&](const char* text, int len) {
    const int room = capacity - 1 - out;
    const int n = static_cast<int>(SjisFitLength(text, len, room + 1));
    std::memcpy(dst + out, text, n);
    out += n;
  };
  for (const char* p = src; *p != '\0';) {
    if (std::strncmp(p, kFamily, 4) == 0) {
      put(g_playerFamilyName, static_cast<int>(strnlen(g_playerFamilyName, sizeof g_playerFamilyName)));
      p += 4;
    } else if (std::strncmp(p, kGiven, 4) == 0) {
      put(g_playerGivenName, static_cast<int>(strnlen(g_playerGivenName, sizeof g_playerGivenName)));
      p += 4;
    } else {
      if (out < capacity - 1) dst[out++] = *p;
      ++p;
    }
  }
  dst[out] = '\0';
}

void MsgResetState() { g_msgState = 0; }

// A message of five lines gives a page of three and then one of two: g_linesPending keeps the
// remainder, and the bytecode is read only as far as the current page.
int MsgLoadLines() {
  if (g_linesPending == 0) return 0;
  g_msgLinesLoaded = g_msgColumn = g_msgLineIndex = g_msgEscapeSkip = 0;
  for (char* line : g_msgLines) line[0] = '\0';
  while (g_linesPending > 0) {
    char text[260];
    ScriptReadString(text, sizeof text);
    ReplacePlayerName(g_msgLines[g_msgLinesLoaded], kMsgLineSize, text);
    ++g_msgLinesLoaded;
    --g_linesPending;
    if (g_msgLinesLoaded == 3) break;
  }
  return 1;
}

void MsgShowName() {
  // With g_resumeFlag set, the page already has its entry, so nothing is pushed and the voice
  // character comes from the entry at the cursor. Otherwise the push must come first, because it
  // makes the slot that the speaker, the voice and the revealed characters go into.
  if (g_resumeFlag == 0) {
    HistoryPush();
    SysBar_Draw();
    const int newest = g_histCount - 1;
    SjisCopy(g_backLog.entries[newest].speaker, sizeof g_backLog.entries[newest].speaker, g_speakerName);
    g_backLog.voiceChar[newest] = g_voiceChar;
    SjisCopy(g_backLog.voiceFile[newest], sizeof g_backLog.voiceFile[newest], g_voiceChar != -1 ? g_voiceFile : "");
  } else {
    SysBar_Draw();
    if (HistoryCurrent() != nullptr) g_voiceChar = g_backLog.voiceChar[g_histCursor];
  }
  DrawText(g_speakerName, kNameX, kNameY, 3);
}

int MsgPutChar() {
  if (g_msgLineIndex >= g_msgLinesLoaded) return 0;
  // Column plus skipped escape bytes gives the source position. In "ab#1c", after the escape the
  // column is 2 and the skip 2, so 'c' is read from index 4 but drawn in column 2.
  const char* p = &g_msgLines[g_msgLineIndex][g_msgColumn + g_msgEscapeSkip];
  // A loop, so that empty lines are passed in the same call and do not cost a reveal interval.
  while (*p == '\0') {
    EndEntryLine();
    g_msgColumn = g_msgEscapeSkip = 0;
    if (++g_msgLineIndex >= g_msgLinesLoaded) return 0;
    p = g_msgLines[g_msgLineIndex];
  }
  const unsigned char c = static_cast<unsigned char>(*p);
  if (IsSjisLeadByte(c) && p[1] != '\0') {
    RevealCharacter(p, 2);
  } else if (c == '#' || c == '$') {
    SoundEscape(p);
  } else if (c == '%' || c == '>' || c == '<') {
    // The three digits after the mark; a line that ends sooner ends the escape.
    int len = 1;
    while (len < 4 && p[len] != '\0') ++len;
    g_msgEscapeSkip += len;
  } else {
    RevealCharacter(p, 1);
  }
  return 1;
}

// A click or an allowed skip only completes the page here; leaving it is decided by MsgShow in
// state 2.
void MsgStep() {
  if (ClickOrReturn()) {
    g_keyReturn = 0;
    g_msgDelay = 0;
    RevealAll();
    return;
  }
  if (SkipMayPass() && SkipRequested()) {
    g_msgDelay = 0;
    RevealAll();
    return;
  }
  // Speed 9 gives 0 and shows the page at once; speed 6 sets a delay of 3 after each character or
  // escape.
  const int d = 9 - TextSpeed();
  if (g_msgDelay.load() != 0) return;
  if (d == 0) {
    RevealAll();
    return;
  }
  if (MsgPutChar()) {
    g_msgDelay = d;
    return;
  }
  g_msgState = 2;
  // A higher setting shortens the auto delay: 5 gives 220 - 100 = 120.
  if (g_autoMode) g_msgDelay = 220 - 20 * g_settings[1];
}

void MsgFlush() {
  // Returning early on a complete page leaves a running auto delay untouched.
  if (g_msgState == 2) return;
  g_msgDelay = 0;
  RevealAll();
}

void MsgDrawLine(int x, int y, const char* text, int r, int g, int b) {
  G_Image* image = g_scene->GetDrawImage();
  for (int col = 0; text[col] != '\0';) {
    // Same pairing rule as MsgPutChar, so a redrawn line falls on the same cells: 12 pixels per
    // byte, 24 for a two-byte character.
    const int len = IsSjisLeadByte(static_cast<unsigned char>(text[col])) && text[col + 1] != '\0' ? 2 : 1;
    char glyph[3] = {text[col], len == 2 ? text[col + 1] : '\0', '\0'};
    drawString(image, glyph, x + kByteAdvance * col, y, kTextSize, r, g, b);
    col += len;
  }
}

int MsgShow() {
  g_msgOrChoiceFrame = 1;
  // A nonzero result from the system bar holds the message for this frame. State 0 bypasses the
  // bar, so a page is always loaded first.
  if (g_msgState != 0 && SysBar_Update() != 0) return 1;
  switch (g_msgState) {
    case 0:
      if (MsgLoadLines() == 0) {
        g_sysBar->restoreBack(g_scene->GetDrawImage());
        return 0;
      }
      g_msgState = 1;
      g_sysBar->restoreBack(g_scene->GetDrawImage());
      MsgShowName();
      return 1;
    case 1:
      MsgStep();
      return 1;
    default:
      // Auto mode waits for both the voice on channel 1 and the delay to finish.
      if (g_autoMode && !Sound_IsPlaying(1) && g_msgDelay.load() == 0) {
        g_msgState = 0;
      } else if (SkipMayPass() && SkipRequested() && g_msgDelay.load() == 0) {
        g_msgState = 0;
      } else if (HistoryAtNewest() && ClickOrReturn()) {
        // Return is consumed here so that the same press does not also complete the next page.
        // Clicks count only on the newest entry, so browsing older pages does not advance the
        // message.
        g_keyReturn = 0;
        g_msgState = 0;
      }
      return 1;
  }
}

// A character set by #TalkStartAnime takes precedence and is active while text is being revealed;
// otherwise the voice character is active while channel 1 plays.
Speaker CurrentSpeaker() {
  if (g_talkAnim != -1) return {g_talkAnim, g_msgState == 1};
  return {g_voiceChar, Sound_IsPlaying(1) != 0};
}
