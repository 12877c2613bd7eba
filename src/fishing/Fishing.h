// What the shell and the script read of the fishing game.
#pragma once
#include "scenario/vm/FishingCalls.h"

extern int g_fishFrameActive;
extern int g_fishFrameDrawn;

// The difficulty menu, game state 27.
void FishDiff_Update();
