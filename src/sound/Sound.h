// The sound channel facade: channel 0 music (streamed), 1 voice, 2-5 sound
// effects (script slots 0-3). Volumes run 0..10000: 0 is off, 1 is on at
// level 0, 10000 is full. Main thread only.
#pragma once
#include "shell/StateBlock.h"

constexpr int kSoundChannels = 6;
constexpr int kSoundPathBytes = 260;

extern int g_volumeTable[10];
extern int g_channelVolume[kSoundChannels];
extern int g_fadeSpeed[kSoundChannels];
extern const int g_fadeStep[4];
// What a game save carries of each channel: the loop flag and file name
// (relative to g_baseDir) of its last start, and whether it was playing at
// the last pause of every channel. They live in the save's state block, as
// does g_seLoopFlags, the loop flag of each effect slot's last start.
inline int32_t (&g_channelLoop)[kSoundChannels] = g_stateBlock.channelLoop;
inline int32_t (&g_channelWasPlaying)[kSoundChannels] = g_stateBlock.channelWasPlaying;
inline char (&g_channelFile)[kSoundChannels][kSoundPathBytes] = g_stateBlock.channelFile;

// The speaking character of the current voice line, -1 none (kept by the
// script's sound commands).
extern int g_voiceChar;

// Sets up the sound bank; on failure a box says so and the game goes on
// silent. Returns the bank's result (1 success).
int Sound_Init();
// Closes the device and frees the bank; after G_BgmStream::Release.
void Sound_Shutdown();
void Sound_InitVolumeTable();
void Sound_ApplySettings();
void Sound_SetChannelVolume(int channel, int level);
void Sound_SetVoiceVolumeFor(int character);
int Sound_IsChannelEnabled(int channel);
void Sound_EnableChannel(int channel);
int Sound_Load(int channel, const char* file);
void Sound_Play(int channel, const char* file, int loop);
void Sound_PlayLoaded(int channel, int loop);
void Sound_Replay(int channel);
void Sound_Resume(int channel);
void Sound_Stop(int channel);
inline void Sound_StopNow(int channel) { Sound_Stop(channel); }
void Sound_SetFade(int channel, int speed);
void Sound_UpdateFades();
void Sound_RestoreBgmVolume();
int Sound_IsPlaying(int channel);
int Sound_GetLoopIndex(int channel);

// Pausing and resuming every channel around menus.
void Sound_PauseAll();
