// Stand-ins for the fishing game that is not built yet.
#include "fishing/Fishing.h"

int g_fishFrameActive;
int g_fishFrameDrawn;
