// The sound commands: music on channel 0, the voice of a line on channel 1,
// effects on channels 2-5 (script slots 0-3). None of them yields.
#include <strings.h>

#include <string>

#include "scenario/store/DataFiles.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/ScriptCommands.h"
#include "shell/DataName.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"
#include "shell/StateBlock.h"
#include "sound/Sound.h"

char g_voiceFile[260];

namespace {

constexpr int kEffectSlots = 4;
constexpr int kPathCapacity = 260;

// Music must be an existing .voi file; both failures end the game.
bool CheckBgmFile(const char* file) {
  const std::string path = DataPath(file);
  if (path.size() < 4 || strcasecmp(path.c_str() + path.size() - 4, ".voi") != 0) {
    ScriptError("BGMの拡張子はVOIのみです。", path.c_str());
    return false;
  }
  if (!ScriptCheckDataName(file)) return false;
  // A path longer than the sound code's buffers cannot be opened either.
  if (path.size() >= kPathCapacity || !FileExists(path.c_str())) {
    ScriptError("FILE LOAD ERROR", path.c_str());
    return false;
  }
  return true;
}

bool IsEffectSlot(int slot) {
  if (slot >= 0 && slot < kEffectSlots) return true;
  ScriptError(kScriptErrorCaption, FormatErrorText("効果音のスロット番号(%d)が範囲(0～%d)外です", slot, kEffectSlots - 1));
  return false;
}

// #SeLoad plays while skipping, #SeStart does not; both remember the loop flag.
int StartEffect(bool whileSkipping) {
  const int slot = ScriptReadValue();
  char file[kPathCapacity];
  ScriptReadString(file, sizeof file);
  const int loop = ScriptReadValue();
  if (!IsEffectSlot(slot) || !ScriptCheckDataName(file)) return 0;
  g_seLoopFlags[slot] = loop;
  if (whileSkipping || !g_skipMode) Sound_Play(slot + 2, file, loop);
  return 0;
}

}  // namespace

bool ScriptCheckDataName(const char* name) {
  if (IsInsideBaseDirectory(name)) return true;
  ScriptError("FILE LOAD ERROR", DataPath(name).c_str());
  return false;
}

int ScriptBgmStart() {
  char file[kPathCapacity];
  ScriptReadString(file, sizeof file);
  const int loop = ScriptReadValue();
  if (CheckBgmFile(file)) Sound_Play(0, file, loop);
  return 0;
}

int ScriptBgmStop() {
  Sound_SetFade(0, ScriptReadInt());
  return 0;
}

int ScriptVoiceStart() {
  const int character = ScriptGetSwitch(ScriptReadInt());
  char file[kPathCapacity];
  ScriptReadString(file, sizeof file);
  ScriptReadValue();
  g_voiceChar = character;
  g_savedVoiceChar = character;
  Sound_ApplySettings();
  if (!ScriptCheckDataName(file)) return 0;
  SjisCopy(g_voiceFile, sizeof g_voiceFile, file);
  Sound_SetVoiceVolumeFor(character);
  if (!g_skipMode) Sound_Play(1, file, 0);
  return 0;
}

int ScriptVoiceStop() {
  Sound_SetFade(1, ScriptReadInt());
  return 0;
}

int ScriptSeLoad() { return StartEffect(true); }
int ScriptSeStart() { return StartEffect(false); }

int ScriptSeStop() {
  const int slot = ScriptReadValue();
  const int fade = ScriptReadInt();
  if (IsEffectSlot(slot)) Sound_SetFade(slot + 2, fade);
  return 0;
}
