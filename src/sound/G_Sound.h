// The static sound bank (not built yet).
#pragma once

class G_Sound {
 public:
  void* getDirectSound();
};
extern G_Sound g_sound;
