/*
 * Fills sound slots from WAVE data and passes playback calls to their buffers. Both loaders empty
 * the slot and hand the bytes to LoadRiff, which parses them, stores the samples, and then has
 * CreateBuffer size a buffer from them and FillBuffer copy them in. m_format is shared by all
 * slots and describes the last format parsed, so those steps must follow each other for one slot.
 * Playback calls look the buffer up first, so a bad or empty slot number never reaches the device.
 */
#include "sound/G_Sound.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/files.h"
#include "platform/window.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"
#include "sound/RiffReader.h"
#include "sound/SoundFileLimit.h"

namespace audio = plat::audio;

G_Sound g_sound;
// Filled by the enumeration callback; Init keeps its own copy in m_devices, which is what
// GetDeviceList hands out.
DeviceList g_deviceList;

namespace {

// Stereo speakers with the wide geometry.
constexpr uint32_t kSpeakerStereoWide = 0x00140004;
constexpr char kNotPcm[] = "WAVEファイルはPCMフォーマットではありません";

bool InRangeSlot(int slot) { return slot >= 0 && slot < kSoundSlots; }

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The upper half is widened before the shift, since a 16-bit value promoted to int would overflow
// from 0x8000 up.
uint32_t Le32(const uint8_t* p) { return Le16(p) | static_cast<uint32_t>(Le16(p + 2)) << 16; }

// Maps full volume 10000 to 0 and silence 0 to -10000; 7000 becomes -3000. The getters add the
// 10000 back.
int Attenuation(int volume) { return volume - 10000; }

}  // namespace

bool DSEnumCallback(int identifier, const char* description, const char* module, void* context) {
  DeviceList& list = g_deviceList;
  if (list.count < kMaxSoundDevices) {
    list.identifiers[list.count] = identifier;
    SjisCopy(list.descriptions[list.count], sizeof list.descriptions[0], description);
    SjisCopy(list.modules[list.count], sizeof list.modules[0], module);
    ++list.count;
  }
  return true;
}

G_Sound::G_Sound() = default;

G_Sound::~G_Sound() { Shutdown(); }

// A failing step leaves what the earlier steps made in the members, and Shutdown releases it.
int G_Sound::Init(plat::Window* window) {
  auto fail = [window](const char* text) {
    plat::MessageBox(window, text, "Error", plat::kBoxOk);
    return 0;
  };
  // The callback only appends, so a second Init would otherwise add the same devices again.
  g_deviceList.count = 0;
  if (audio::EnumerateDevices(DSEnumCallback, nullptr) != audio::kOk) return fail("デバイスの検索に失敗しました");
  m_devices = g_deviceList;

  int result = audio::kOk;
  m_device = audio::CreateDevice(&result);
  if (m_device == nullptr) return fail("DirectSound オブジェクトの作成に失敗しました");
  if (m_device->SetCooperativeLevel(window, audio::kLevelPriority) != audio::kOk) {
    return fail("協調レベル設定に失敗しました");
  }
  if (m_device->SetSpeakerConfig(kSpeakerStereoWide) != audio::kOk) return fail("スピーカーの設定に失敗しました");

  audio::BufferDesc primary;
  primary.flags = audio::kBufferPrimary | audio::kBufferCtrlPan | audio::kBufferCtrlVolume;
  m_primary = m_device->CreateBuffer(primary, &result);
  if (m_primary == nullptr) return fail("プライマリ・バッファの作成に失敗しました");

  audio::WaveFormat format;
  format.formatTag = audio::kFormatPcm;
  format.channels = 2;
  format.samplesPerSec = 44100;
  // 44100 frames a second, each of 2 channels times 2 bytes, give blockAlign 4 and 176400 bytes a
  // second.
  format.avgBytesPerSec = 176400;
  format.blockAlign = 4;
  format.bitsPerSample = 16;
  if (m_primary->SetFormat(format) != audio::kOk) return fail("プライマリ・バッファのフォーマット設定に失敗しました");
  return 1;
}

void G_Sound::Shutdown() {
  // The output goes first: from then on nothing reads the slots' buffers.
  if (m_device != nullptr) {
    m_device->Release();
    m_device = nullptr;
  }
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    if (m_slotBuffer[slot] != nullptr) FreeSlot(slot);
  }
  if (m_primary != nullptr) {
    // Centres the pan while the primary buffer still exists; after the release SetMasterPan would
    // do nothing.
    SetMasterPan(0);
    m_primary->Release();
    m_primary = nullptr;
  }
}

audio::Buffer* G_Sound::Loaded(int slot) { return InRangeSlot(slot) ? m_slotBuffer[slot] : nullptr; }

int G_Sound::LoadWave(int slot, const char* path) {
  if (!InRangeSlot(slot) || m_device == nullptr) return 0;
  // Emptied before the file is read, so a failed load leaves no old sound behind, and CreateBuffer
  // accepts only a slot without a buffer.
  FreeSlot(slot);
  std::vector<unsigned char> bytes;
  if (!plat::ReadWholeFile(path, &bytes, kMaxSoundFileBytes)) {
    ShowError(path, "FILE LOAD ERROR");
    return 0;
  }
  return LoadRiff(slot, bytes.data(), bytes.size(), path);
}

int G_Sound::LoadWaveMem(int slot, const uint8_t* image, uint32_t size) {
  if (!InRangeSlot(slot) || m_device == nullptr) return 0;
  FreeSlot(slot);
  if (image == nullptr) {
    ShowError("from mem", "FILE LOAD ERROR");
    return 0;
  }
  return LoadRiff(slot, image, size, nullptr);
}

int G_Sound::LoadRiff(int slot, const uint8_t* data, size_t size, const char* source) {
  RiffReader reader(data, size);
  RiffChunk form, format, wave;
  uint8_t raw[18];
  // FindRiff stops just after the form type, so this Descend lands on the form's first sub-chunk.
  if (!reader.FindRiff(FourCC("WAVE"), &form) || !reader.Descend(&format) ||
      reader.Read(raw, sizeof raw) != sizeof raw) {
    return 0;
  }
  // The first sub-chunk is taken as the format whatever its name: 18 bytes,
  // even from a 16-byte PCM format chunk, whose last two are not used.
  m_format.formatTag = Le16(raw);
  m_format.channels = Le16(raw + 2);
  m_format.samplesPerSec = Le32(raw + 4);
  m_format.avgBytesPerSec = Le32(raw + 8);
  m_format.blockAlign = Le16(raw + 12);
  m_format.bitsPerSample = Le16(raw + 14);
  m_format.extraSize = Le16(raw + 16);
  if (m_format.formatTag != audio::kFormatPcm) {
    // An image in memory has no path to show, so the message takes the path's place.
    if (source != nullptr) {
      ShowError(source, kNotPcm);
    } else {
      ShowError(kNotPcm, "VOI ERROR");
    }
    return 0;
  }
  // Goes back to the chunk's real end: a 16-byte format chunk with data at offset 20 ends at 36,
  // but the 18-byte read has moved the position to 38, inside the next chunk's header.
  reader.Ascend(format);
  // A data chunk that claims more bytes than there are is refused before
  // anything is allocated for it.
  if (!reader.FindChunk(FourCC("data"), form, &wave) || wave.size > reader.Remaining()) return 0;
  try {
    m_slotData[slot].resize(wave.size);
  } catch (const std::bad_alloc&) {
    // The slot was emptied by the caller and a failed resize leaves it so; nothing needs undoing.
    return 0;
  }
  reader.Read(m_slotData[slot].data(), wave.size);
  if (CreateBuffer(slot) != 1 || FillBuffer(slot) != 1) {
    FreeSlot(slot);
    return 0;
  }
  return 1;
}

// Takes the size from the slot's data and the format from m_format, so both must already be set
// for this sound. An occupied slot is refused, because overwriting its pointer would lose the old
// buffer.
int G_Sound::CreateBuffer(int slot) {
  if (m_device == nullptr || !InRangeSlot(slot) || m_slotBuffer[slot] != nullptr) return 0;
  audio::BufferDesc desc;
  desc.flags = audio::kBufferStatic | audio::kBufferCtrlFrequency | audio::kBufferCtrlPan | audio::kBufferCtrlVolume;
  desc.bytes = static_cast<uint32_t>(m_slotData[slot].size());
  desc.format = m_format;
  int result = audio::kOk;
  m_slotBuffer[slot] = m_device->CreateBuffer(desc, &result);
  return m_slotBuffer[slot] != nullptr ? 1 : 0;
}

int G_Sound::FillBuffer(int slot) {
  audio::Buffer* buffer = Loaded(slot);
  if (buffer == nullptr) return 0;
  const std::vector<uint8_t>& data = m_slotData[slot];
  void* first = nullptr;
  void* second = nullptr;
  uint32_t firstBytes = 0, secondBytes = 0;
  // The locked range may come back in two parts: if 1000 bytes are split as 600 and 400, the
  // second part continues from byte 600 of the data. Unlock gets the same pointers and counts.
  if (buffer->Lock(0, static_cast<uint32_t>(data.size()), &first, &firstBytes, &second, &secondBytes) != audio::kOk) {
    return 0;
  }
  std::memcpy(first, data.data(), firstBytes);
  if (second != nullptr) std::memcpy(second, data.data() + firstBytes, secondBytes);
  return buffer->Unlock(first, firstBytes, second, secondBytes) == audio::kOk ? 1 : 0;
}

// An empty or out-of-range slot counts as success. When the release reports failure the pointer is
// kept, so CreateBuffer goes on refusing the slot.
int G_Sound::ReleaseBuffer(int slot) {
  if (!InRangeSlot(slot) || m_slotBuffer[slot] == nullptr) return 1;
  if (m_slotBuffer[slot]->Release() != 0) {
    plat::MessageBox(nullptr, "バッファの開放に失敗しました", "ERROR", plat::kBoxOk);
    return 0;
  }
  m_slotBuffer[slot] = nullptr;
  return 1;
}

void G_Sound::FreeSlot(int slot) {
  if (!InRangeSlot(slot)) return;
  ReleaseBuffer(slot);
  // Swapping with an empty vector gives the memory back, whereas clear would keep the capacity.
  std::vector<uint8_t>().swap(m_slotData[slot]);
}

audio::Buffer* G_Sound::LoadedOrReport(int slot) {
  audio::Buffer* buffer = Loaded(slot);
  if (buffer == nullptr) {
    char text[64];
    // The box counts from slot 2, so slot 5 is reported as buffer 3.
    std::snprintf(text, sizeof text, "SEバッファ%dはデータがありません。", slot - 2);
    ShowError(text, "SEエラー");
  }
  return buffer;
}

void G_Sound::Start(audio::Buffer* buffer, int volume, int loop) {
  // Set before playback starts, so the sound does not begin at the buffer's previous level.
  buffer->SetVolume(Attenuation(volume));
  if (buffer->Play(loop == 1 ? audio::kPlayLooping : 0) != audio::kOk) buffer->Restore();
}

void G_Sound::Play(int slot, int loop, int volume) {
  if (m_device == nullptr) return;  // no device: nothing plays, nothing is reported
  audio::Buffer* buffer = LoadedOrReport(slot);
  if (buffer == nullptr) return;
  // Resume leaves out this rewind and so continues from the buffer's current position.
  buffer->SetCurrentPosition(0);
  // Remembered because Resume takes no loop argument.
  m_slotLoop[slot] = loop;
  Start(buffer, volume, loop);
}

void G_Sound::Resume(int slot, int volume) {
  if (m_device == nullptr) return;
  if (audio::Buffer* buffer = LoadedOrReport(slot)) Start(buffer, volume, m_slotLoop[slot]);
}

void G_Sound::Stop(int slot) {
  if (audio::Buffer* buffer = Loaded(slot)) buffer->Stop();
}

void G_Sound::SetVolume(int slot, int volume) {
  if (audio::Buffer* buffer = Loaded(slot)) buffer->SetVolume(Attenuation(volume));
}

// Returns -1 for a slot without a sound, which Sound_UpdateFades skips along with every volume up
// to 500.
int G_Sound::GetVolume(int slot) {
  audio::Buffer* buffer = Loaded(slot);
  int32_t volume = 0;
  if (buffer == nullptr || buffer->GetVolume(&volume) != audio::kOk) return -1;
  return volume + 10000;
}

// A failure gives 0, which Sound_IsPlaying reads as not playing.
int G_Sound::GetStatus(int slot) {
  audio::Buffer* buffer = Loaded(slot);
  uint32_t status = 0;
  if (buffer == nullptr || buffer->GetStatus(&status) != audio::kOk) return 0;
  return static_cast<int>(status);
}

void G_Sound::SetMasterVolume(int volume) {
  if (m_primary != nullptr) m_primary->SetVolume(Attenuation(volume));
}

// Without a primary buffer this gives 10000, full volume, not -1 as GetVolume does for an empty
// slot.
int G_Sound::GetMasterVolume() {
  int32_t volume = 0;
  if (m_primary != nullptr) m_primary->GetVolume(&volume);
  return volume + 10000;
}

void G_Sound::SetMasterPan(int pan) {
  if (m_primary != nullptr) m_primary->SetPan(pan);
}

int G_Sound::GetMasterPan() {
  int32_t pan = 0;
  if (m_primary != nullptr) m_primary->GetPan(&pan);
  return pan;
}

void G_Sound::SetPan(int slot, int pan) {
  if (audio::Buffer* buffer = Loaded(slot)) buffer->SetPan(pan);
}

int G_Sound::GetPan(int slot) {
  int32_t pan = 0;
  if (audio::Buffer* buffer = Loaded(slot)) buffer->GetPan(&pan);
  return pan;
}

void G_Sound::SetFrequency(int slot, int hz) {
  if (audio::Buffer* buffer = Loaded(slot)) buffer->SetFrequency(static_cast<uint32_t>(hz));
}

int G_Sound::GetFrequency(int slot) {
  uint32_t hz = 0;
  if (audio::Buffer* buffer = Loaded(slot)) buffer->GetFrequency(&hz);
  return static_cast<int>(hz);
}

// The value is from the slot's last Play; FreeSlot does not reset it.
int G_Sound::GetLoopIndex(int slot) { return InRangeSlot(slot) ? m_slotLoop[slot] : 0; }

void G_Sound::GetDeviceList(DeviceList* out) { *out = m_devices; }

void G_Sound::Nop(int value) {}

int G_Sound::Zero() { return 0; }

// Null before a device is made and after Shutdown; Sound_Load tests this before trying any file.
audio::Device* G_Sound::getDirectSound() { return m_device; }
