// What the shell and the script read of the fishing game.
#pragma once
#include "scenario/vm/FishingCalls.h"

extern int g_fishFrameActive;
extern int g_fishFrameDrawn;

// Ends the trip: the result into its switch, the parts sheet freed, the
// sound channels forgotten, free fishing's bests kept in the fish flags.
void Fishing_End();
// The difficulty menu, game state 27.
void FishDiff_Update();
