// The mixer: sound buffers, their controls and the float mix into 44100 Hz
// 16-bit stereo. One short lock guards every buffer; notifications are
// signalled after it is released.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>

#include "platform/audio.h"
#include "platform/audio_backend.h"
#include "platform/text.h"

namespace plat::audio {

// The state that all buffers and the device share. The list only borrows its pointers:
// CreateBuffer adds a buffer and Release takes it out before deleting it. The accumulator is a
// member so that its memory is reused from one render to the next.
struct Mixer {
  std::mutex lock;
  std::vector<Buffer*> buffers;  // every secondary buffer; mixed while playing
  std::vector<float> accumulator;
  Device* device = nullptr;
  bool appActive = true;

  void RenderInto(int16_t* out, int frames);
  static void MixBuffer(Buffer* b, float* acc, int frames, bool appActive, std::vector<Event*>* fired);
  template <int Bits, int Channels>
  static uint64_t MixFrames(Buffer* b, float* acc, int frames, float gainLeft, float gainRight);
};

namespace {

// Never destroyed: the static sound bank may release its buffers during the
// exit processing, after function-local statics are gone.
Mixer& TheMixer() {
  static Mixer* mixer = new Mixer();
  return *mixer;
}

constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 200000;

bool IsValidPcm(const WaveFormat& f) {
  return f.formatTag == kFormatPcm && (f.channels == 1 || f.channels == 2) &&
         (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
         f.blockAlign == f.channels * f.bitsPerSample / 8 && f.samplesPerSec >= kMinRate &&
         f.samplesPerSec <= kMaxRate;
}

// Hundredths of a decibel to a linear factor; the floor is silence.
float Attenuation(int32_t hundredthsDb) {
  // The floor needs its own case, because the formula would still give 0.00001 at -10000. Above
  // it, -2000 gives 0.1 and 0 gives 1.
  if (hundredthsDb <= kVolumeSilent) return 0.0f;
  return std::pow(10.0f, static_cast<float>(hundredthsDb) / 2000.0f);
}

// The rate is widened before the shift, which would lose its bits in 32. A 22050 Hz buffer gets
// 0x80000000, half a source frame per output frame.
uint64_t StepFor(uint32_t rate) { return (static_cast<uint64_t>(rate) << 32) / kOutputRate; }

template <int Bits>
float SampleAt(const uint8_t* p) {
  if constexpr (Bits == 8) {
    // Unsigned 8-bit samples are centred and scaled to the 16-bit range, so both depths mix at the
    // same level: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    return static_cast<float>((static_cast<int>(*p) - 128) * 256);
  } else {
    int16_t v;
    std::memcpy(&v, p, 2);
    return static_cast<float>(v);
  }
}

}  // namespace

// Mixes up to frames output frames of one buffer; returns the source frames
// it moved over (wraps included), for the notifications.
template <int Bits, int Channels>
uint64_t Mixer::MixFrames(Buffer* b, float* acc, int frames, float gainLeft, float gainRight) {
  constexpr int kFrameBytes = Channels * Bits / 8;
  const uint64_t total = b->m_frames;
  const uint8_t* data = b->m_data.data();
  const uint64_t start = b->m_position >> 32;
  uint64_t wraps = 0;
  uint64_t pos = b->m_position;
  for (int i = 0; i < frames; ++i) {
    uint64_t index = pos >> 32;
    if (index >= total) {
      // A buffer played again while it rests at its end stops here at once, adding no sound and
      // moving no frames.
      if (!b->m_looping) {
        b->m_playing = false;
        pos = total << 32;
        break;
      }
      pos -= total << 32;
      index -= total;
      ++wraps;
    }
    // The neighbour for interpolation: the last frame of a looping buffer blends into the first,
    // while otherwise it is paired with itself, so nothing is read past the data.
    const uint64_t next = index + 1 < total ? index + 1 : (b->m_looping ? 0 : index);
    const float frac = static_cast<float>(pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    const uint8_t* a = data + index * kFrameBytes;
    const uint8_t* c = data + next * kFrameBytes;
    const float l0 = SampleAt<Bits>(a);
    const float l1 = SampleAt<Bits>(c);
    // Linear interpolation between two source frames: samples 1000 and 2000 at fraction 0.5 give
    // 1500.
    const float left = l0 + (l1 - l0) * frac;
    float right = left;
    if constexpr (Channels == 2) {
      const float r0 = SampleAt<Bits>(a + Bits / 8);
      const float r1 = SampleAt<Bits>(c + Bits / 8);
      right = r0 + (r1 - r0) * frac;
    }
    acc[2 * i] += left * gainLeft;
    acc[2 * i + 1] += right * gainRight;
    pos += b->m_step;
  }
  // When the last output frame of this call used up the data, the buffer stops now rather than in
  // the next render, so GetStatus reports the end without delay.
  if (b->m_playing && (pos >> 32) >= total && !b->m_looping) {
    b->m_playing = false;
    pos = total << 32;
  }
  b->m_position = pos;
  // Counts whole source frames, adding back what the wraps took off. With 100 frames, a start at
  // 90 and 20 frames played at step 1, the position ends at 10 after one wrap: 10 + 100 - 90 = 20.
  return (pos >> 32) + wraps * total - start;
}

void Mixer::MixBuffer(Buffer* b, float* acc, int frames, bool appActive, std::vector<Event*>* fired) {
  // A buffer silenced by lost focus is still mixed, with zero gain, so that its position moves on
  // and its notifications keep firing.
  const bool audible = appActive || (b->m_flags & kBufferGlobalFocus) != 0;
  const float gl = audible ? b->m_gainLeft : 0.0f;
  const float gr = audible ? b->m_gainRight : 0.0f;
  const uint64_t start = b->m_position >> 32;
  uint64_t moved = 0;
  // Depth and channels form one key, such as 81 for 8-bit mono. CreateBuffer admits just four
  // combinations, so the default case is 16-bit stereo (162).
  const int key = b->m_format.bitsPerSample * 10 + b->m_format.channels;
  switch (key) {
    case 81: moved = MixFrames<8, 1>(b, acc, frames, gl, gr); break;
    case 82: moved = MixFrames<8, 2>(b, acc, frames, gl, gr); break;
    case 161: moved = MixFrames<16, 1>(b, acc, frames, gl, gr); break;
    default: moved = MixFrames<16, 2>(b, acc, frames, gl, gr); break;
  }
  // A notification fires when the span of frames just played, [start,
  // start + moved) taken around the buffer, contains its offset.
  const uint64_t total = b->m_frames;
  for (const Notification& n : b->m_notifications) {
    const uint64_t at = n.offset / b->m_format.blockAlign;
    // Frames from the start of the span forward to the offset, around the end if needed. With 100
    // frames, a start at 90 and an offset at frame 5 this is 15, so it fires once more than 15
    // frames were played. Adding total first keeps the unsigned subtraction from going below zero.
    const uint64_t ahead = (at + total - start % total) % total;
    // One render signals a notification at most once, even if a short looping buffer passed its
    // offset several times.
    if (ahead < moved) fired->push_back(n.event);
  }
}

// Sums all playing buffers in float and converts to 16 bits at the end. Clamping comes after the
// sum, so two samples of 30000 give 32767 instead of wrapping to a negative value.
void Mixer::RenderInto(int16_t* out, int frames) {
  std::vector<Event*> fired;
  {
    std::lock_guard<std::mutex> guard(lock);
    accumulator.assign(static_cast<size_t>(frames) * 2, 0.0f);
    for (Buffer* b : buffers) {
      if (b->m_playing) MixBuffer(b, accumulator.data(), frames, appActive, &fired);
    }
    for (size_t i = 0; i < accumulator.size(); ++i) {
      const float v = std::nearbyint(accumulator[i]);
      out[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
  }
  // Set wakes threads that may call straight back into buffer methods, which need the mixer's
  // lock, so the events wait until it is free.
  for (Event* e : fired) e->Set();
}

void Render(int16_t* out, int frames) { TheMixer().RenderInto(out, frames); }

// ---- buffers ----

namespace {

bool IsPrimary(uint32_t flags) { return (flags & kBufferPrimary) != 0; }

void UpdateGains(float* left, float* right, int32_t volume, int32_t pan) {
  const float g = Attenuation(volume);
  *left = g * (pan > 0 ? Attenuation(-pan) : 1.0f);
  *right = g * (pan < 0 ? Attenuation(pan) : 1.0f);
}

}  // namespace

int Buffer::Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
                 uint32_t* secondBytes) {
  if (IsPrimary(m_flags) || first == nullptr || firstBytes == nullptr || offset >= m_bytes ||
      bytes == 0 || bytes > m_bytes) {
    return kErrInvalidArgument;
  }
  // The part up to the buffer's end, then the rest from its start. In a buffer of 1000 bytes, 300
  // bytes from offset 900 split into 100 and 200.
  const uint32_t n1 = std::min(bytes, m_bytes - offset);
  const uint32_t n2 = bytes - n1;
  // A range that wraps needs somewhere to report its second part, so a caller passing null there
  // is refused before anything is locked.
  if (n2 > 0 && (second == nullptr || secondBytes == nullptr)) return kErrInvalidArgument;
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  if (m_locked) return kErrFailed;
  try {
    m_scratch.resize(bytes);
  } catch (const std::bad_alloc&) {
    return kErrOutOfMemory;
  }
  // The copy starts with the current contents, so bytes that the caller leaves alone go back
  // unchanged.
  std::memcpy(m_scratch.data(), m_data.data() + offset, n1);
  if (n2 > 0) std::memcpy(m_scratch.data() + n1, m_data.data(), n2);
  m_locked = true;
  m_lockOffset = offset;
  *first = m_scratch.data();
  *firstBytes = n1;
  if (second != nullptr) *second = n2 > 0 ? m_scratch.data() + n1 : nullptr;
  if (secondBytes != nullptr) *secondBytes = n2;
  return kOk;
}

int Buffer::Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes) {
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  // Works out the same split as Lock did, from the size of the copy and the stored offset.
  const uint32_t n1 = std::min<uint32_t>(static_cast<uint32_t>(m_scratch.size()), m_bytes - m_lockOffset);
  const uint32_t n2 = static_cast<uint32_t>(m_scratch.size()) - n1;
  // The pointers must be the ones Lock returned, and the sizes may be smaller but not larger. A
  // refused call leaves the buffer locked.
  if (!m_locked || first != m_scratch.data() || firstBytes > n1 ||
      (secondBytes > 0 && (second != m_scratch.data() + n1 || secondBytes > n2))) {
    return kErrInvalidArgument;
  }
  std::memcpy(m_data.data() + m_lockOffset, m_scratch.data(), firstBytes);
  if (secondBytes > 0) std::memcpy(m_data.data(), m_scratch.data() + n1, secondBytes);
  // Swapping with an empty vector gives the memory back, where clear() would keep its capacity.
  std::vector<uint8_t>().swap(m_scratch);
  m_locked = false;
  return kOk;
}

// Only sets flags; sound starts with the next render. On a buffer already playing, the call just
// changes whether it loops.
int Buffer::Play(uint32_t flags) {
  if (IsPrimary(m_flags)) return kErrInvalidArgument;
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  m_looping = (flags & kPlayLooping) != 0;
  m_playing = true;
  return kOk;
}

int Buffer::Stop() {
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  m_playing = false;
  return kOk;
}

int Buffer::SetCurrentPosition(uint32_t byteOffset) {
  if (IsPrimary(m_flags) || byteOffset >= m_bytes) return kErrInvalidArgument;
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  // Rounds down to a whole frame and drops the fraction: byte 10 with 4-byte frames becomes frame
  // 2, which reads back as byte 8.
  m_position = static_cast<uint64_t>(byteOffset / m_format.blockAlign) << 32;
  return kOk;
}

int Buffer::GetCurrentPosition(uint32_t* play, uint32_t* write) {
  if (IsPrimary(m_flags)) return kErrInvalidArgument;
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  // A looping buffer may rest at or past its end until the next render wraps it, so the position
  // is capped at the frame count.
  const uint32_t at = static_cast<uint32_t>(std::min<uint64_t>(m_position >> 32, m_frames)) * m_format.blockAlign;
  if (play != nullptr) *play = at;
  if (write != nullptr) *write = at;
  return kOk;
}

// The looping bit is reported only while the buffer plays, so a stopped buffer gives 0 even if it
// was started as looping.
int Buffer::GetStatus(uint32_t* status) {
  if (status == nullptr) return kErrInvalidArgument;
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  *status = m_playing ? (kStatusPlaying | (m_looping ? kStatusLooping : 0u)) : 0u;
  return kOk;
}

int Buffer::SetVolume(int32_t volume) {
  if ((m_flags & kBufferCtrlVolume) == 0 || volume < kVolumeSilent || volume > kVolumeFull) {
    return kErrInvalidArgument;
  }
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  m_volume = volume;
  // Both gains combine volume and pan, so a change to either recomputes them from the two stored
  // settings.
  UpdateGains(&m_gainLeft, &m_gainRight, m_volume, m_pan);
  return kOk;
}

int Buffer::GetVolume(int32_t* volume) {
  if ((m_flags & kBufferCtrlVolume) == 0 || volume == nullptr) return kErrInvalidArgument;
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  *volume = m_volume;
  return kOk;
}

int Buffer::SetPan(int32_t pan) {
  if ((m_flags & kBufferCtrlPan) == 0 || pan < kPanLeft || pan > kPanRight) return kErrInvalidArgument;
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  m_pan = pan;
  UpdateGains(&m_gainLeft, &m_gainRight, m_volume, m_pan);
  return kOk;
}

int Buffer::GetPan(int32_t* pan) {
  if ((m_flags & kBufferCtrlPan) == 0 || pan == nullptr) return kErrInvalidArgument;
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  *pan = m_pan;
  return kOk;
}

int Buffer::SetFrequency(uint32_t hz) {
  if ((m_flags & kBufferCtrlFrequency) == 0 || IsPrimary(m_flags) ||
      (hz != 0 && (hz < kMinRate || hz > kMaxRate))) {
    return kErrInvalidArgument;
  }
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  m_frequency = hz;
  // Only the step changes. The position stays, so a playing buffer goes on from the same place at
  // the new rate.
  m_step = StepFor(hz != 0 ? hz : m_format.samplesPerSec);
  return kOk;
}

int Buffer::GetFrequency(uint32_t* hz) {
  if ((m_flags & kBufferCtrlFrequency) == 0 || IsPrimary(m_flags) || hz == nullptr) {
    return kErrInvalidArgument;
  }
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  *hz = m_frequency != 0 ? m_frequency : m_format.samplesPerSec;
  return kOk;
}

int Buffer::SetFormat(const WaveFormat& format) {
  if (!IsPrimary(m_flags) || !IsValidPcm(format)) return kErrInvalidArgument;
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  // Stored only: a primary buffer is not in the mixer's list, so the output format does not
  // change.
  m_format = format;
  return kOk;
}

int Buffer::SetNotificationPositions(int count, const Notification* positions) {
  if ((m_flags & kBufferCtrlPositionNotify) == 0 || count < 0 || count > kMaxNotifications ||
      (count > 0 && positions == nullptr)) {
    return kErrInvalidArgument;
  }
  // The whole list is checked before the old one is replaced, so a refused call changes nothing. A
  // count of 0 removes the notifications.
  for (int i = 0; i < count; ++i) {
    if (positions[i].offset >= m_bytes || positions[i].event == nullptr) return kErrInvalidArgument;
  }
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  if (m_playing) return kErrFailed;
  // The event pointers are borrowed: an event must outlive its use by this buffer and by any
  // render in progress.
  m_notifications.assign(positions, positions + count);
  return kOk;
}

int Buffer::Restore() { return kOk; }

uint32_t Buffer::Release() {
  Mixer& m = TheMixer();
  {
    std::lock_guard<std::mutex> guard(m.lock);
    // Taking the lock waits for a render that is under way. Once the buffer is off the list the
    // mixer can't reach it, and it can be deleted.
    m.buffers.erase(std::remove(m.buffers.begin(), m.buffers.end(), this), m.buffers.end());
  }
  delete this;
  return 0;
}

// ---- device ----

Buffer* Device::CreateBuffer(const BufferDesc& desc, int* result) {
  int dummy;
  int& r = result != nullptr ? *result : dummy;
  const bool primary = (desc.flags & kBufferPrimary) != 0;
  if (!primary) {
    if (!IsValidPcm(desc.format)) {
      r = kErrBadFormat;
      return nullptr;
    }
    // At least one whole frame is required, because the mixer divides by the frame count.
    if (desc.bytes < desc.format.blockAlign || desc.bytes > kMaxBufferBytes) {
      r = kErrInvalidArgument;
      return nullptr;
    }
  }
  Buffer* b = new (std::nothrow) Buffer();
  if (b == nullptr) {
    r = kErrOutOfMemory;
    return nullptr;
  }
  b->m_flags = desc.flags;
  if (!primary) {
    b->m_format = desc.format;
    b->m_bytes = desc.bytes;
    b->m_frames = desc.bytes / desc.format.blockAlign;
    b->m_step = StepFor(desc.format.samplesPerSec);
    try {
      // A new buffer holds silence: 0x80 is the 8-bit zero level.
      b->m_data.assign(desc.bytes, desc.format.bitsPerSample == 8 ? 0x80 : 0x00);
    } catch (const std::bad_alloc&) {
      delete b;
      r = kErrOutOfMemory;
      return nullptr;
    }
    // The buffer is listed last, when it is complete, so a render on another thread can't meet it
    // half built.
    std::lock_guard<std::mutex> guard(TheMixer().lock);
    TheMixer().buffers.push_back(b);
  }
  r = kOk;
  return b;
}

int Device::SetCooperativeLevel(Window* window, int level) {
  return level == kLevelNormal || level == kLevelPriority ? kOk : kErrInvalidArgument;
}

int Device::SetSpeakerConfig(uint32_t config) {
  m_speakerConfig = config;
  return kOk;
}

int Device::GetSpeakerConfig(uint32_t* config) {
  if (config == nullptr) return kErrInvalidArgument;
  *config = m_speakerConfig;
  return kOk;
}

uint32_t Device::Release() {
  // Closed without holding the mixer's lock: a render still running needs that lock to finish, and
  // Close returns only when no more renders will come.
  backend::Close();
  {
    std::lock_guard<std::mutex> guard(TheMixer().lock);
    TheMixer().device = nullptr;
  }
  delete this;
  return 0;
}

int EnumerateDevices(DeviceFound found, void* context) {
  std::vector<std::string> names;
  if (!backend::ListDevices(&names)) return kErrFailed;
  for (size_t i = 0; i < names.size(); ++i) {
    // The converted text lives only for this call, so the callback must copy it if it wants to
    // keep it.
    const std::string description = Utf8ToCp932(names[i]);
    if (!found(static_cast<int>(i), description.c_str(), "", context)) break;
  }
  return kOk;
}

Device* CreateDevice(int* result) {
  int dummy;
  int& r = result != nullptr ? *result : dummy;
  Mixer& m = TheMixer();
  {
    std::lock_guard<std::mutex> guard(m.lock);
    if (m.device != nullptr) {
      r = kErrFailed;
      return nullptr;
    }
  }
  Device* d = new Device();
  // Opened outside the lock, since the backend may call Render, which takes it, from this moment
  // on.
  if (!backend::Open()) {
    delete d;
    r = kErrNoDevice;
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(m.lock);
  // Recorded only after the output has opened, so a failed attempt doesn't block a later one.
  m.device = d;
  r = kOk;
  return d;
}

// The flag is read at each render, so the change is heard from the next one and no buffer's own
// gains are touched.
void SetAppActive(bool active) {
  std::lock_guard<std::mutex> guard(TheMixer().lock);
  TheMixer().appActive = active;
}

}  // namespace plat::audio
