#include "sound/Sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "platform/files.h"
#include "platform/window.h"
#include "shell/ConfigBlock.h"
#include "shell/DataName.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/Input.h"
#include "sound/G_BgmStream.h"
#include "sound/G_Sound.h"
#include "sound/SoundFileLimit.h"
#include "sound/VoiDecoder.h"

int g_volumeTable[10];
int g_channelVolume[kSoundChannels];
int g_fadeSpeed[kSoundChannels] = {-1, -1, -1, -1, -1, -1};
const int g_fadeStep[4] = {50, 100, 200, 300};
int g_voiceChar = -1;

namespace {

// Settings fields.
constexpr int kMusicOn = 6, kMusicLevel = 7, kEffectsOn = 8, kEffectsLevel = 9;
constexpr int kVoiceOn = 11, kVoiceLevel = 23, kVoiceCharacters = 12;

bool IsChannel(int channel) { return channel >= 0 && channel < kSoundChannels; }
bool IsSlotChannel(int channel) { return channel >= 1 && channel < kSoundChannels; }
// Without the bank's device loads do nothing (not even report a missing file).
bool HaveDevice() { return g_sound.getDirectSound() != nullptr; }

// The path of a sound's data name into path. False when the name is outside
// the base directory or its path does not fit: path then holds as much of it
// as fits, for the error box, and the file counts as missing.
bool BuildPath(const char* file, char (&path)[kSoundPathBytes]) {
  std::string whole;
  const bool inside = DataFilePath(file, &whole);
  SjisCopy(path, sizeof path, whole.c_str());
  return inside && whole.size() < sizeof path;
}

// A file over the size limit is named in the box with the reason; true then.
bool ToldTooLarge(const char* path) {
  FILE* file = plat::OpenFile(path, "rb");
  if (file == nullptr) return false;
  const bool fits = SoundFileFits(file);
  std::fclose(file);
  if (fits) return false;
  ShowError(FormatErrorText("%s\nサウンドファイルが大きすぎます（%dMBまで）", path,
                            static_cast<int>(kMaxSoundFileBytes >> 20)),
            "FILE LOAD ERROR");
  return true;
}

// The last three characters against ext, without regard to case.
bool EndsWith(const char* path, const char* ext) {
  const size_t n = std::strlen(path);
  return n >= 3 && strcasecmp(path + n - 3, ext) == 0;
}

}  // namespace

int Sound_Init() {
  const int result = g_sound.Init(g_hMainWnd);
  if (result != 1) plat::MessageBox(g_hMainWnd, "DirectSound の初期化に失敗しました", "Error", plat::kBoxOk);
  return result;
}

void Sound_Shutdown() { g_sound.Shutdown(); }

void Sound_InitVolumeTable() {
  g_volumeTable[0] = 0;
  for (int level = 1; level <= 9; ++level) g_volumeTable[level] = 10000 - 300 * (9 - level);
  Sound_ApplySettings();
}

void Sound_ApplySettings() {
  for (int channel = 2; channel <= 5; ++channel) {
    Sound_SetChannelVolume(channel, g_settings[kEffectsOn] != 0 ? g_settings[kEffectsLevel] : -1);
  }
  Sound_SetChannelVolume(0, g_settings[kMusicOn] != 0 ? g_settings[kMusicLevel] : -1);
  Sound_SetVoiceVolumeFor(g_voiceChar);
}

void Sound_SetChannelVolume(int channel, int level) {
  if (!IsChannel(channel)) return;
  if (level == -1) {
    g_channelVolume[channel] = 0;
    return;
  }
  // Levels come from the settings file: anything outside 0..9 is held to it.
  level = std::clamp(level, 0, 9);
  g_channelVolume[channel] = level == 0 ? 1 : g_volumeTable[level];
}

void Sound_SetVoiceVolumeFor(int character) {
  // Characters come from the script and from saves: an unknown one has no voice.
  if (character >= 0 && character < kVoiceCharacters && g_settings[kVoiceOn + character] != 0) {
    Sound_SetChannelVolume(1, g_settings[kVoiceLevel + character]);
  } else {
    Sound_SetChannelVolume(1, -1);
  }
}

int Sound_IsChannelEnabled(int channel) {
  if (channel >= 2 && channel <= 5) return 1;
  if (channel == 0 || channel == 1) return g_channelVolume[channel] != 0 ? 1 : 0;
  return 0;
}

void Sound_EnableChannel(int channel) {
  if (IsChannel(channel) && g_channelVolume[channel] == 0) g_channelVolume[channel] = 1;
}

int Sound_Load(int channel, const char* file) {
  if (!IsSlotChannel(channel) || !HaveDevice()) return 0;
  char path[kSoundPathBytes];
  const bool fits = BuildPath(file, path);
  if (Sound_IsChannelEnabled(channel) == 0) return 0;
  if (!fits || FileExists(path) == 0) {
    ShowError(path, "FILE LOAD ERROR");
    return 0;
  }
  if (ToldTooLarge(path)) return 0;
  if (EndsWith(path, "wav")) return g_sound.LoadWave(channel, path) == 1 ? 1 : 0;
  if (EndsWith(path, "voi")) {
    uint8_t* image = nullptr;
    const int size = DecodeVoiToWave(path, 2, &image);
    if (size == -1) return 0;
    const int loaded = g_sound.LoadWaveMem(channel, image, static_cast<uint32_t>(size));
    FreeVoiWave(&image);
    return loaded == 1 ? 1 : 0;
  }
  ShowError(path, "サウンドファイルは.wavと.voiのみです");
  return 0;
}

void Sound_Play(int channel, const char* file, int loop) {
  if (!IsChannel(channel)) return;
  // Restarting a channel after a load passes its own recorded name back,
  // which came from the save file and may lack its terminator.
  char* record = g_channelFile[channel];
  if (file == record) record[kSoundPathBytes - 1] = '\0';
  g_fadeSpeed[channel] = -1;
  char path[kSoundPathBytes];
  const bool fits = BuildPath(file, path);
  g_channelLoop[channel] = loop;
  if (file != record) SjisCopy(record, kSoundPathBytes, file);
  if (channel == 0) {
    // Missing music plays nothing; a name that cannot be opened (outside
    // the base directory, or too long) or a file over the limit is told.
    if (!fits) ShowError(path, "FILE LOAD ERROR");
    const bool usable = fits && !ToldTooLarge(path);
    g_bgmStream->Open(usable ? path : "");
    g_bgmStream->SetVolume(g_appActive != 0 ? g_channelVolume[0] : 1);
    g_bgmStream->Play(loop);
    return;
  }
  if (Sound_Load(channel, file) == 1) Sound_PlayLoaded(channel, loop);
}

void Sound_PlayLoaded(int channel, int loop) {
  if (!IsSlotChannel(channel) || g_appActive == 0) return;
  g_fadeSpeed[channel] = -1;
  g_sound.Play(channel, loop, g_channelVolume[channel]);
}

void Sound_Replay(int channel) {
  if (channel < 2 || channel > 5) return;
  Sound_PlayLoaded(channel, g_seLoopFlags[channel - 2]);
}

void Sound_Resume(int channel) {
  if (channel == 0) {
    g_bgmStream->SetVolume(g_channelVolume[0]);
    g_bgmStream->Resume();
    return;
  }
  if (!IsSlotChannel(channel) || g_appActive == 0) return;
  g_fadeSpeed[channel] = -1;
  g_sound.Resume(channel, g_channelVolume[channel]);
}

void Sound_Stop(int channel) {
  if (channel == 0) {
    g_bgmStream->Stop();
    // Stopped music stays stopped: neither the end of a menu nor the return
    // of the window's focus may resume it.
    g_channelWasPlaying[0] = 0;
    g_bgmPausedByDeactivate = 0;
    return;
  }
  if (IsSlotChannel(channel)) g_sound.Stop(channel);
}

void Sound_SetFade(int channel, int speed) {
  if (!IsChannel(channel)) return;
  // Speeds come from the script: an unknown one means no fade.
  if (speed < -1 || speed > 3) speed = -1;
  if (speed == -1) Sound_Stop(channel);
  g_fadeSpeed[channel] = speed;
}

void Sound_UpdateFades() {
  for (int channel = 0; channel < kSoundChannels; ++channel) {
    const int speed = g_fadeSpeed[channel];
    if (speed == -1) continue;
    const int volume = channel == 0 ? g_bgmStream->GetVolume() : g_sound.GetVolume(channel);
    if (volume <= 500) continue;
    const int next = volume - g_fadeStep[speed];
    if (next <= 5000) {
      Sound_Stop(channel);
      g_fadeSpeed[channel] = -1;
    } else if (channel == 0) {
      g_bgmStream->SetVolume(next);
    } else {
      g_sound.SetVolume(channel, next);
    }
  }
}

void Sound_RestoreBgmVolume() { g_bgmStream->SetVolume(g_channelVolume[0]); }

int Sound_IsPlaying(int channel) {
  if (channel == 0) return g_bgmStream->GetStatus() & 1;
  if (IsSlotChannel(channel)) return g_sound.GetStatus(channel) & 1;
  return 0;
}

int Sound_GetLoopIndex(int channel) { return IsSlotChannel(channel) ? g_sound.GetLoopIndex(channel) : 0; }
