// Sound output: one device, sound buffers mixed in float into 44100 Hz
// 16-bit stereo, and the auto-reset events the music worker waits on.
//
// Volumes are attenuations in hundredths of a decibel (-10000 silence .. 0
// full) and read back exactly as set; pan runs from -10000 (left only) to
// 10000 (right only). Buffers hold PCM of 8 (unsigned) or 16 (signed) bits,
// 1 or 2 channels, at any rate from 100 to 200000 Hz, resampled on output.
// Every call may come from any thread; the mixer's lock is held only for short
// copies, never while a caller fills a locked region.
#pragma once
#include <cstdint>
#include <vector>

namespace plat {
struct Window;
}

namespace plat::audio {

// Result codes: 0 success, negative failure.
enum : int {
  kOk = 0,
  kErrFailed = -1,
  kErrInvalidArgument = -2,
  kErrBadFormat = -3,
  kErrOutOfMemory = -4,
  kErrNoDevice = -5,
};

constexpr int kOutputRate = 44100;
constexpr int kVolumeSilent = -10000;
constexpr int kVolumeFull = 0;
constexpr int kPanLeft = -10000;
constexpr int kPanRight = 10000;

// The 18 bytes of a WAVE format chunk, as numbers.
struct WaveFormat {
  uint16_t formatTag = 0;  // kFormatPcm
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;
};
constexpr uint16_t kFormatPcm = 1;

// Buffer capabilities. A control that a buffer was not created with is
// refused (kErrInvalidArgument).
enum : uint32_t {
  kBufferPrimary = 0x1,            // the device's own buffer: its format, pan and volume are only stored
  kBufferStatic = 0x2,
  kBufferSoftware = 0x8,
  kBufferCtrlFrequency = 0x20,
  kBufferCtrlPan = 0x40,
  kBufferCtrlVolume = 0x80,
  kBufferCtrlPositionNotify = 0x100,
  kBufferGlobalFocus = 0x8000,     // keeps sounding while the game's window is inactive
  kBufferAccurateCursor = 0x10000, // informational: the play cursor is always the position mixed last
};

// Play flags and status bits.
constexpr uint32_t kPlayLooping = 0x1;
constexpr uint32_t kStatusPlaying = 0x1;
constexpr uint32_t kStatusLooping = 0x4;

constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;

struct BufferDesc {
  uint32_t flags = 0;
  uint32_t bytes = 0;         // 0 for the primary buffer
  WaveFormat format;          // ignored for the primary buffer
};

// An auto-reset event: Set wakes one wait, which resets it.
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  void Set();
  void Wait();
  bool IsSet() const;

 private:
  friend int WaitAny(Event* const* events, int count);
  friend bool WaitUntilIdle(Event* const* events, int count, int timeoutMs);
  bool m_set = false;
  int m_waiters = 0;  // threads blocked in a wait that includes this event
};

// Waits without a time-out until one of the events is set; when several are,
// the lowest index wins and only that one is reset. Returns its index.
int WaitAny(Event* const* events, int count);
// For tests and the harness: waits until a thread is blocked waiting on
// events[0] and none of the events is set, that is until the waiting thread
// has handled everything signalled so far. False after timeoutMs.
bool WaitUntilIdle(Event* const* events, int count, int timeoutMs);

struct Notification {
  uint32_t offset = 0;        // byte offset in the buffer
  Event* event = nullptr;     // set whenever a mixed span reaches the offset
};

class Buffer {
 public:
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  // Up to two regions covering bytes from offset, wrapping at the end of the
  // buffer. They are the caller's own copy of the data until Unlock puts them
  // in, so filling them never holds up the mixer. One lock at a time.
  int Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
           uint32_t* secondBytes);
  int Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes);
  // Plays from the current position; kPlayLooping wraps at the end, else the
  // buffer stops by itself at its end (its position stays there).
  int Play(uint32_t flags);
  // Stops; the position stays where it is.
  int Stop();
  int SetCurrentPosition(uint32_t byteOffset);
  // The write cursor is the play cursor: data is mixed when it is played.
  int GetCurrentPosition(uint32_t* play, uint32_t* write);
  int GetStatus(uint32_t* status);
  int SetVolume(int32_t volume);
  int GetVolume(int32_t* volume);
  int SetPan(int32_t pan);
  int GetPan(int32_t* pan);
  // Hz, 100 .. 200000; 0 restores the buffer's own rate.
  int SetFrequency(uint32_t hz);
  int GetFrequency(uint32_t* hz);
  // Primary buffer only: a valid PCM format.
  int SetFormat(const WaveFormat& format);
  // At most kMaxNotifications positions, set while the buffer is stopped.
  int SetNotificationPositions(int count, const Notification* positions);
  // Buffers are never lost: always succeeds.
  int Restore();
  // Destroys the buffer; returns the references left (always 0).
  uint32_t Release();

  static constexpr int kMaxNotifications = 16;

 private:
  friend struct Mixer;
  friend class Device;
  Buffer() = default;
  ~Buffer() = default;

  uint32_t m_flags = 0;
  WaveFormat m_format;
  uint32_t m_bytes = 0;
  uint32_t m_frames = 0;           // whole frames in m_bytes
  std::vector<uint8_t> m_data;
  std::vector<uint8_t> m_scratch;  // the locked copy, between Lock and Unlock
  uint32_t m_lockOffset = 0;
  bool m_locked = false;
  int32_t m_volume = kVolumeFull;
  int32_t m_pan = 0;
  uint32_t m_frequency = 0;        // 0: the format's rate
  float m_gainLeft = 1.0f;
  float m_gainRight = 1.0f;
  uint64_t m_position = 0;         // in source frames, 32.32 fixed point
  uint64_t m_step = 0;             // source frames per output frame, 32.32
  bool m_playing = false;
  bool m_looping = false;
  std::vector<Notification> m_notifications;
};

// Cooperative levels.
enum : int { kLevelNormal = 1, kLevelPriority = 2 };

class Device {
 public:
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  // A new buffer, or null with *result set.
  Buffer* CreateBuffer(const BufferDesc& desc, int* result);
  int SetCooperativeLevel(Window* window, int level);
  int SetSpeakerConfig(uint32_t config);
  int GetSpeakerConfig(uint32_t* config);
  // Closes the output device: nothing is mixed afterwards. Buffers still
  // held stay valid until released.
  uint32_t Release();

 private:
  friend Device* CreateDevice(int* result);
  Device() = default;
  ~Device() = default;
  uint32_t m_speakerConfig = 0;
};

// Calls found(index, description, module, context) for each output device
// (CP932 texts) while it returns true. kErrFailed when the sound system
// cannot start.
using DeviceFound = bool (*)(int index, const char* description, const char* module, void* context);
int EnumerateDevices(DeviceFound found, void* context);
// Opens the default output device (44100 Hz, 16 bits, stereo). One device at
// a time; null with *result set on failure.
Device* CreateDevice(int* result);

// The game window's focus: buffers without kBufferGlobalFocus fall silent
// while it is inactive (they keep their position moving).
void SetAppActive(bool active);

}  // namespace plat::audio
