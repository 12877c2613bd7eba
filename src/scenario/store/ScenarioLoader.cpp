#include "scenario/store/ScenarioLoader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "scenario/store/DataFiles.h"
#include "scenario/text/BackLog.h"
#include "scenario/vm/FishingCalls.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/SwitchWatch.h"
#include "shell/DataName.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"
#include "shell/StateBlock.h"
#include "sound/Sound.h"

uint8_t g_scriptCode[kScriptCodeCapacity];
int g_scriptCodeSize;
int32_t g_switches[kSwitchCount];
int g_switchCount;
int32_t g_labelOffsets[kLabelCount];
int g_labelCount;
int32_t g_resumeOffsets[kResumeCount];
int g_resumeCount;
char g_labelNameCol1[kLabelCount][kTableNameLength];
char g_labelNameCol2[kLabelCount][kTableNameLength];
int g_labelNameCount;
char g_switchNames[kSwitchCount][kTableNameLength];
int g_switchNameCount;
char g_sourceNames[kSourceNameCount][kTableNameLength];
int g_sourceNameCount;
char g_scenarioName[260];

namespace {

// The optional label names: pairs of a first and a second 64-byte name.
// A file cut inside a pair gives that label only the names read.
void LoadLabelNames(const std::string& path) {
  constexpr int kPairSize = 2 * kTableNameLength;
  std::memset(g_labelNameCol1, 0, sizeof g_labelNameCol1);
  std::memset(g_labelNameCol2, 0, sizeof g_labelNameCol2);
  std::vector<char> pairs(static_cast<size_t>(kLabelCount) * kPairSize, '\0');
  // The quiet read lets the file be absent: the buffer then stays zero, every name is empty and
  // the count is 0.
  const int read = ReadDataFileQuiet(path.c_str(), pairs.data(), static_cast<int>(pairs.size()));
  for (int k = 0; k < kLabelCount; ++k) {
    std::memcpy(g_labelNameCol1[k], &pairs[static_cast<size_t>(k) * kPairSize], kTableNameLength);
    std::memcpy(g_labelNameCol2[k], &pairs[static_cast<size_t>(k) * kPairSize + kTableNameLength], kTableNameLength);
  }
  // Whole pairs only: 300 bytes give 300 / 128 = 2, although label 2 still received the 44 bytes
  // left for its first name.
  g_labelNameCount = read > 0 ? read / kPairSize : 0;
}

}  // namespace

void LoadScenario(const char* name) {
  Watch_RebuildFlags();
  const std::string base = name;

  // Only the bytes a previous scenario loaded can be left in the code buffer.
  std::memset(g_scriptCode, 0, static_cast<size_t>(g_scriptCodeSize));
  const int code = ReadDataFile((base + ".sd").c_str(), g_scriptCode, kScriptCodeCapacity);
  g_scriptCodeSize = std::max(code, 0);

  g_switchCount = ReadDataTable((base + ".sw").c_str(), g_switches, sizeof g_switches, sizeof g_switches[0]);
  g_labelCount = ReadDataTable((base + ".lb").c_str(), g_labelOffsets, sizeof g_labelOffsets, sizeof g_labelOffsets[0]);
  g_resumeCount =
      ReadDataTable((base + ".tko").c_str(), g_resumeOffsets, sizeof g_resumeOffsets, sizeof g_resumeOffsets[0]);
  LoadLabelNames(base + ".lbn");
  g_switchNameCount = ReadDataTable((base + ".swn").c_str(), g_switchNames, sizeof g_switchNames, kTableNameLength);
  g_sourceNameCount = ReadDataTable((base + ".sfn").c_str(), g_sourceNames, sizeof g_sourceNames, kTableNameLength);
}

bool ReadScenarioName() {
  if (ReadTextFile("sin.dat", g_scenarioName) < 0) return false;
  // "sin.dat" is outside data: a name that would lead out of the base
  // directory is no scenario, and none of its tables is read.
  std::string path;
  if (DataFilePath(g_scenarioName, &path)) return true;
  ShowError(path.c_str(), nullptr);
  g_scenarioName[0] = '\0';
  return false;
}

void ResetGameState() {
  // A trip still running belongs to the game being left.
  Fishing_Leave();
  ScriptStackReset();
  HistoryReset();
  LoadBasicData();
  g_skipMode = 0;
  g_autoMode = 0;
  g_mode3 = 0;
  for (char* name : g_stateBlock.reservedNames) name[0] = '\0';
  for (int channel = 0; channel < 6; ++channel) {
    g_channelWasPlaying[channel] = 0;
    g_channelFile[channel][0] = '\0';
    g_channelLoop[channel] = 0;
  }
  g_savedVoiceChar = -1;
  g_scriptPc = g_scriptCode;
}

void StartDefaultScenario() {
  // Leaving before the reset keeps the current tables and state; only the name has been emptied.
  if (!ReadScenarioName()) return;
  ResetGameState();
  LoadScenario(g_scenarioName);
  g_scriptPc = g_scriptCode;
}

void StartScenario(const char* name) {
  ResetGameState();
  // The caller may pass g_scenarioName itself to restart the same scenario; copying it would
  // overlap source and destination.
  if (name != g_scenarioName) SjisCopy(g_scenarioName, sizeof g_scenarioName, name);
  LoadScenario(g_scenarioName);
  g_scriptPc = g_scriptCode;
  // The default start has no such wipe: there, state block fields that the reset does not touch
  // keep their values.
  std::memset(&g_stateBlock, 0, sizeof g_stateBlock);
}
