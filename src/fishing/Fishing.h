// What the shell reads of the fishing game.
#pragma once

extern int g_fishFrameActive;
extern int g_fishFrameDrawn;
