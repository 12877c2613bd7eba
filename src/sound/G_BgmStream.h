// Streamed background music (not built yet).
#pragma once

class G_BgmStream {
 public:
  int Init(void* directSound);
  void Release();
  void SetVolume(int volume);
  void Pause();
  void Resume();
};
extern G_BgmStream* g_bgmStream;
