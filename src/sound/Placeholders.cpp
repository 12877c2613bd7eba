// Stand-ins for the sound code that is not built yet.
#include "sound/G_BgmStream.h"
#include "sound/G_Sound.h"
#include "sound/Sound.h"

int g_channelVolume[6];
int Sound_Init() { return 0; }
void Sound_UpdateFades() {}
int Sound_IsPlaying(int) { return 0; }
void Sound_PauseAll() {}

static G_BgmStream s_bgmStream;
G_BgmStream* g_bgmStream = &s_bgmStream;
int G_BgmStream::Init(void*) { return 0; }
void G_BgmStream::Release() {}
void G_BgmStream::SetVolume(int) {}
void G_BgmStream::Pause() {}
void G_BgmStream::Resume() {}

G_Sound g_sound;
void* G_Sound::getDirectSound() { return nullptr; }
