// Stand-ins for the fishing game that is not built yet.
#include "fishing/Fishing.h"

int g_fishFrameActive;
int g_fishFrameDrawn;
char g_fishPointName[260];
char g_fishPartnerName[260];
char g_fishRuleName[260];
int g_fishPartnerNo;
int g_fishExMode;
int g_fishResultVar;
void Fishing_Start() {}
int Fishing_Update() { return 0; }
void FishDiff_Update() {}
