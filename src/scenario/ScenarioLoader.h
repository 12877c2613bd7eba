// The compiled scenario set.
#pragma once

void StartDefaultScenario();
// Source file names of the running scenario (".sfn"), 64 bytes each.
extern char g_sourceNames[256][64];
