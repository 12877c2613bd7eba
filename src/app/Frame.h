// The frame tick and the present.
#pragma once
#include "platform/window.h"

extern int g_frameShown;
extern int g_moviePlaying;

int FrameStep(plat::Window* window);
int FrameUpdate();
int DisplayFrame(int force);
void KeepWindowFitted();
int RestoreSurfaces();
