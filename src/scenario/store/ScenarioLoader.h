// The compiled scenario set: a name N stands for the files N.sd (bytecode),
// N.sw (initial switches), N.lb (labels), N.tko (resume points), N.lbn
// (label names, optional), N.swn (switch names) and N.sfn (source names),
// relative to the base directory.
#pragma once
#include <cstdint>

constexpr int kScriptCodeCapacity = 8000000;
constexpr int kSwitchCount = 2048;
constexpr int kLabelCount = 4096;
constexpr int kResumeCount = 40000;
constexpr int kSourceNameCount = 256;
constexpr int kTableNameLength = 64;

// The tables of the running scenario. Each is cleared before a scenario is
// loaded, so entries past what its file held are zero, never left over from
// the previous scenario. The counts say how much the files held: bytes of
// bytecode, whole entries of every table.
extern uint8_t g_scriptCode[kScriptCodeCapacity];
extern int g_scriptCodeSize;
extern int32_t g_switches[kSwitchCount];
extern int g_switchCount;
extern int32_t g_labelOffsets[kLabelCount];
extern int g_labelCount;
extern int32_t g_resumeOffsets[kResumeCount];
extern int g_resumeCount;
extern char g_labelNameCol1[kLabelCount][kTableNameLength];
extern char g_labelNameCol2[kLabelCount][kTableNameLength];
extern int g_labelNameCount;  // whole pairs
extern char g_switchNames[kSwitchCount][kTableNameLength];
extern int g_switchNameCount;
// Source file names of the running scenario (".sfn"), 64 bytes each.
extern char g_sourceNames[kSourceNameCount][kTableNameLength];
extern int g_sourceNameCount;

// The story scenario's name (the first line of "sin.dat"), or the name of the
// scenario last started with StartScenario.
extern char g_scenarioName[260];

void LoadScenario(const char* name);
// The first line of "sin.dat" into g_scenarioName; false after the error box
// when the file is missing or names a scenario outside the base directory
// (the name is then empty). StartDefaultScenario then loads nothing.
bool ReadScenarioName();
void ResetGameState();
void StartDefaultScenario();
void StartScenario(const char* name);
