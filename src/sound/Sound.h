// The sound channel facade: channel 0 music, 1 voice, 2-5 effects.
#pragma once

int Sound_Init();
void Sound_UpdateFades();
int Sound_IsPlaying(int channel);
void Sound_PauseAll();
extern int g_channelVolume[6];
