// The sound bank: the output device, its primary buffer and 40 slots, each
// holding one whole sound (PCM bytes and a static buffer that plays them).
// Volumes are on the game's 0..10000 scale, played as volume - 10000.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio.h"

namespace plat {
struct Window;
}

constexpr int kSoundSlots = 40;
constexpr int kMaxSoundDevices = 10;

// The devices found at start-up; informational.
struct DeviceList {
  int8_t count = 0;
  int identifiers[kMaxSoundDevices] = {};
  char descriptions[kMaxSoundDevices][64] = {};
  char modules[kMaxSoundDevices][64] = {};
};
extern DeviceList g_deviceList;

// Stores one enumerated device into g_deviceList while fewer than ten are
// stored (texts cut to 63 bytes); always goes on with the enumeration.
bool DSEnumCallback(int identifier, const char* description, const char* module, void* context);

class G_Sound {
 public:
  G_Sound();
  ~G_Sound();
  G_Sound(const G_Sound&) = delete;
  G_Sound& operator=(const G_Sound&) = delete;

  // 1 on success; 0 after a box on the first failing step. Without a device
  // loads fail and plays do nothing, quietly.
  int Init(plat::Window* window);
  // Closes the device first, so that nothing mixes a slot being freed, then
  // frees every slot and the device. Safe twice; the destructor calls it.
  void Shutdown();

  int LoadWave(int slot, const char* path);
  int LoadWaveMem(int slot, const uint8_t* image, uint32_t size);
  int CreateBuffer(int slot);
  int FillBuffer(int slot);
  int ReleaseBuffer(int slot);
  void FreeSlot(int slot);

  void Play(int slot, int loop, int volume);
  void Resume(int slot, int volume);
  void Stop(int slot);
  void SetVolume(int slot, int volume);
  int GetVolume(int slot);
  int GetStatus(int slot);

  void SetMasterVolume(int volume);
  int GetMasterVolume();
  void SetMasterPan(int pan);
  int GetMasterPan();
  void SetPan(int slot, int pan);
  int GetPan(int slot);
  void SetFrequency(int slot, int hz);
  int GetFrequency(int slot);
  int GetLoopIndex(int slot);
  void GetDeviceList(DeviceList* out);
  void Nop(int value);
  int Zero();

  plat::audio::Device* getDirectSound();

 private:
  // Reads a RIFF WAVE from bytes into the slot. source names the data in the
  // boxes: the path, or null for an image in memory.
  int LoadRiff(int slot, const uint8_t* data, size_t size, const char* source);
  // The slot's buffer, or null when the slot number is out of range or the
  // slot holds no sound.
  plat::audio::Buffer* Loaded(int slot);
  // Loaded, or the box that the slot holds no sound and null.
  plat::audio::Buffer* LoadedOrReport(int slot);
  // Sets the volume and starts the buffer, looping for loop 1.
  void Start(plat::audio::Buffer* buffer, int volume, int loop);

  plat::audio::Device* m_device = nullptr;
  plat::audio::Buffer* m_primary = nullptr;
  // A slot holds a sound when it has a buffer; its data is then set too.
  std::vector<uint8_t> m_slotData[kSoundSlots];
  plat::audio::Buffer* m_slotBuffer[kSoundSlots] = {};
  int m_slotLoop[kSoundSlots] = {};
  DeviceList m_devices;
  plat::audio::WaveFormat m_format;
};
extern G_Sound g_sound;
