// The scene commands: background, character slots, page flips and copies,
// the timed page and character transitions, and the text reveal layer.
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/G_TextLayer.h"
#include "scenario/store/DataFiles.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/Opcodes.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"
#include "scenario/vm/WaitStates.h"
#include "shell/Handles.h"
#include "shell/Timer.h"

int g_flipFlag;

namespace {

constexpr int kNameCapacity = 260;
constexpr int kLabelCapacity = 32;
constexpr int kTextCapacity = 1024;
constexpr int kFullProgress = 255;
constexpr int kAnimCounters = 48;

// The text-layer fields of the text style.
constexpr int kLayerRed = 15, kLayerFade = 18, kLayerStagger = 19;

// A page transition of the given kind (its wait state) whose operands were
// read: a page that #Flip left is first drawn in full, then the first frame
// is drawn and the script yields; the wait step draws the rest.
int StartPageTransition(int kind, int length, int letter, const char* rule) {
  g_transitionLength = length;
  g_transCounter = length;
  if (g_flipFlag) g_scene->TransRedraw(kFullProgress);
  g_flipFlag = 0;
  g_msgShown = 0;
  g_waitState = kind;
  if (rule) g_scene->LoadRule(rule);
  g_scene->SetTransition(kind, letter);
  g_transCounter = length;
  g_scene->TransStep();
  return kScriptYield;
}

// A data name from the script; false (after the error box) when it leaves
// the data folder.
bool ReadDataName(char (&name)[kNameCapacity]) {
  ScriptReadString(name, sizeof name);
  return ScriptCheckDataName(name);
}

}  // namespace

int ScriptBGLoad() {
  char name[kNameCapacity];
  if (ReadDataName(name)) g_scene->LoadBg(name);
  return kScriptRunOn;
}

int ScriptCharLoad() {
  const int slot = ScriptReadValue();
  char file[kNameCapacity];
  const bool inside = ReadDataName(file);
  const int priority = ScriptReadValue();
  char label[kLabelCapacity];
  ScriptReadString(label, sizeof label);
  if (inside) g_scene->LoadChar(slot, priority, file, label);
  return kScriptRunOn;
}

int ScriptCharIn() {
  const int slot = ScriptReadValue();
  const int x1 = ScriptReadValue();
  const int y1 = ScriptReadValue();
  const int x2 = ScriptReadValue();
  const int y2 = ScriptReadValue();
  g_scene->CharIn(slot, x1, y1, x2, y2);
  return kScriptRunOn;
}

int ScriptCharOut() {
  const int slot = ScriptReadValue();
  const int x = ScriptReadValue();
  const int y = ScriptReadValue();
  g_scene->CharOut(slot, x, y);
  return kScriptRunOn;
}

int ScriptCharMove() {
  const int slot = ScriptReadValue();
  const int x = ScriptReadValue();
  const int y = ScriptReadValue();
  g_scene->CharMove(slot, x, y);
  return kScriptRunOn;
}

// A character change that completes at once (no length, or the effects off)
// runs on into the line that follows it, so both appear in one tick.
int ScriptCharExec() {
  g_msgShown = 0;
  g_flipFlag = 0;
  const int length = ScriptReadValue();
  g_transitionLength = length;
  g_transCounter = length;
  g_waitState = kTransCharacters;
  g_scene->SetTransition(kTransCharacters, 0);
  if (g_scene->TransStep()) return kScriptYield;
  const int next = ScriptPeekOpcode();
  return next == kOpTalkStart || next == kOpVoiceStart || next == kOpTalkStartAnime ? kScriptRunOn : kScriptYield;
}

int ScriptFlip() {
  g_scene->FlipPage();
  g_scene->TransRedraw(kFullProgress);
  g_msgShown = 0;
  g_flipFlag = 1;
  return kScriptRunOn;
}

int ScriptFade() {
  const int length = ScriptReadValue();
  char rule[kNameCapacity];
  // A refused rule leaves a crossfade; its error box ends the game.
  if (!ReadDataName(rule)) rule[0] = '\0';
  return StartPageTransition(kTransFade, length, 0, rule);
}

int ScriptSlide(int kind) {
  const int letter = ScriptReadByte();
  const int length = ScriptReadValue();
  return StartPageTransition(kind, length, letter, nullptr);
}

int ScriptGrFill() {
  const int r = ScriptReadValue();
  const int g = ScriptReadValue();
  const int b = ScriptReadValue();
  g_scene->GetDrawImage()->Fill(r, g, b, 0, 0, 0, 0);
  return kScriptRunOn;
}

int ScriptGrCopy() {
  g_scene->CopyPage();
  return kScriptRunOn;
}

int ScriptGrMove() {
  const int x = ScriptReadValue();
  const int y = ScriptReadValue();
  g_scene->CopyPageOffset(x, y);
  return kScriptYield;
}

int ScriptTextColor() {
  for (int k = 0; k < 3; ++k) g_textStyle[kLayerRed + k] = ScriptReadValue();
  return kScriptRunOn;
}

int ScriptTextTime() {
  g_textStyle[kLayerFade] = ScriptReadValue();
  g_textStyle[kLayerStagger] = ScriptReadValue();
  g_scene->GetTextLayer()->RestartSequence();
  return kScriptRunOn;
}

// A text followed by another text-layer command is chained to it: both
// reveal as one sequence, and the script runs on to that command.
int ScriptTextDraw() {
  const int x = ScriptReadValue();
  const int y = ScriptReadValue();
  const int size = ScriptReadValue();
  char text[kTextCapacity];
  ScriptReadString(text, sizeof text);
  G_TextLayer* layer = g_scene->GetTextLayer();
  layer->DrawText(x, y, size, text);
  g_waitState = kWaitTextReveal;
  const int next = ScriptPeekOpcode();
  if (next != kOpTextColor && next != kOpTextDraw && next != kOpTextTime) return kScriptYield;
  layer->MarkChained();
  return kScriptRunOn;
}

int ScriptTextErase() {
  const int ticks = ScriptReadValue();
  g_waitState = kWaitTextErase;
  g_scene->GetTextLayer()->StartErase(ticks);
  return kScriptYield;
}

int ScriptDefAnime() {
  for (int k = 0; k < 4; ++k) ScriptReadValue();
  return kScriptRunOn;
}

// Restarts the animation counter of character layer b of slot group a; a
// number outside the 48 counters is ignored.
int ScriptAnimeStart() {
  const int a = ScriptReadValue();
  const int b = ScriptReadValue();
  ScriptReadValue();
  ScriptReadValue();
  const long long counter = 4LL * a + b;
  if (counter >= 0 && counter < kAnimCounters) g_animCounters[counter] = 0;
  return kScriptRunOn;
}

int ScriptAnimeStop() {
  for (int k = 0; k < 3; ++k) ScriptReadValue();
  return kScriptRunOn;
}

int ScriptAnimeInit() {
  for (int k = 0; k < 2; ++k) ScriptReadValue();
  return kScriptRunOn;
}
