// Game saves: the sound channels are restored around the first present after a load.
#pragma once

extern int g_resumeFlag;
void ReloadChannels();
void RestartChannels();
