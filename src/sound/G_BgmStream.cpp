#include "sound/G_BgmStream.h"

#include <cstring>
#include <memory>

#include "platform/files.h"
#include "sound/OggOpen.h"
#include "sound/SoundFileLimit.h"
#include "sound/VoiDecoder.h"

namespace audio = plat::audio;

G_BgmStream* CreateBgmStream() { return new G_BgmStream(); }
G_BgmStream* g_bgmStream = CreateBgmStream();

G_BgmStream::G_BgmStream() = default;

G_BgmStream::~G_BgmStream() { Release(); }

int G_BgmStream::Init(audio::Device* device) {
  if (m_device != nullptr) return -1;
  if (device == nullptr) return -2;
  m_device = device;

  audio::BufferDesc desc;
  desc.flags = audio::kBufferAccurateCursor | audio::kBufferGlobalFocus | audio::kBufferCtrlPositionNotify |
               audio::kBufferCtrlVolume | audio::kBufferSoftware;
  desc.bytes = kBufferBytes;
  desc.format.formatTag = audio::kFormatPcm;
  desc.format.channels = 2;
  desc.format.samplesPerSec = 44100;
  desc.format.avgBytesPerSec = 176400;
  desc.format.blockAlign = 4;
  desc.format.bitsPerSample = 16;
  int result = audio::kOk;
  m_buffer = device->CreateBuffer(desc, &result);
  if (m_buffer == nullptr) return -2;

  const audio::Notification positions[2] = {{0, &m_halfA}, {kHalfBytes, &m_halfB}};
  if (m_buffer->SetNotificationPositions(2, positions) != audio::kOk) {
    m_buffer->Release();
    m_buffer = nullptr;
    return -4;
  }
  // A new buffer already holds silence. The staging area takes a whole
  // refill plus the one decoded piece that may run past it.
  m_worker.staging.assign(kBufferBytes, 0);
  m_thread = std::thread(&G_BgmStream::ThreadProc, this);
  return 0;
}

int G_BgmStream::Post(int command, int arg, const std::string& path) {
  if (!m_thread.joinable()) return -1;
  uint64_t number;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_commands.push_back(Command{command, arg, path});
    number = ++m_posted;
  }
  m_commandEvent.Set();
  std::unique_lock<std::mutex> guard(m_lock);
  if (!m_acknowledged.wait_for(guard, std::chrono::milliseconds(kCommandWaitMs), [&] { return m_done >= number; })) {
    return -1;
  }
  // A later command may already have run too: its result is not this one's.
  return m_done == number ? m_result : 0;
}

int G_BgmStream::Open(const char* path) { return Post(kCmdOpen, 0, path); }
void G_BgmStream::Play(int loop) { Post(kCmdPlay, loop); }
void G_BgmStream::Pause() { Post(kCmdPause); }
void G_BgmStream::Resume() { Post(kCmdResume); }
void G_BgmStream::Stop() { Post(kCmdStop); }

void G_BgmStream::SetVolume(int volume) {
  if (m_buffer != nullptr) m_buffer->SetVolume(volume - 10000);
}

int G_BgmStream::GetVolume() {
  int32_t volume = 0;
  if (m_buffer == nullptr || m_buffer->GetVolume(&volume) != audio::kOk) return -1;
  return volume + 10000;
}

int G_BgmStream::GetStatus() {
  uint32_t status = 0;
  if (m_buffer == nullptr || m_buffer->GetStatus(&status) != audio::kOk) return 0;
  return static_cast<int>(status);
}

void G_BgmStream::Release() {
  if (m_thread.joinable()) {
    Post(kCmdExit);
    m_thread.join();
  }
  if (m_buffer != nullptr) {
    m_buffer->Stop();
    m_buffer->Release();
    m_buffer = nullptr;
  }
  // Released for good: the next Init (a new run in the same process) starts afresh.
  m_device = nullptr;
}

void G_BgmStream::ReleaseCopy() { Release(); }

bool G_BgmStream::WaitWorkerIdle(int timeoutMs) {
  if (!m_thread.joinable()) return true;
  audio::Event* const events[3] = {&m_commandEvent, &m_halfA, &m_halfB};
  return audio::WaitUntilIdle(events, 3, timeoutMs);
}

// ---- the worker ----

void G_BgmStream::ThreadProc() {
  audio::Event* const events[3] = {&m_commandEvent, &m_halfA, &m_halfB};
  for (;;) {
    const int woke = audio::WaitAny(events, 3);
    if (woke == 0) {
      // Every command posted so far, in order.
      for (;;) {
        Command command;
        {
          std::lock_guard<std::mutex> guard(m_lock);
          if (m_commands.empty()) break;
          command = std::move(m_commands.front());
          m_commands.pop_front();
        }
        const int result = RunCommand(command.code, command.arg, command.path);
        {
          std::lock_guard<std::mutex> guard(m_lock);
          ++m_done;
          m_result = result;
        }
        m_acknowledged.notify_all();
        if (command.code == kCmdExit) return;
      }
      continue;
    }
    // Event A: the second half has just been played; B: the first half.
    // Only these count a played-out stream down to its stop.
    Worker& w = m_worker;
    if (w.stopCountdown > 0 && --w.stopCountdown == 0) {
      m_buffer->Stop();
      continue;
    }
    Refill(woke == 1 ? kHalfBytes : 0);
  }
}

int G_BgmStream::RunCommand(int command, int arg, const std::string& path) {
  Worker& w = m_worker;
  switch (command) {
    case kCmdOpen:
      if (w.file != nullptr) {
        m_buffer->Stop();
        CloseFile();
      }
      w.decoding = false;
      return OpenDecoder(path);
    case kCmdPlay:
      w.loop = arg;
      if (w.file == nullptr) return 0;
      w.stopCountdown = 0;
      w.decoding = true;
      if (m_buffer->SetCurrentPosition(0) != audio::kOk) return 0;
      w.staged = 0;
      Refill(0);
      // The second half is filled when the start of play reaches position 0.
      m_buffer->Play(audio::kPlayLooping);
      return 0;
    case kCmdPause:
      if (w.file == nullptr) return 0;
      w.decoding = true;
      m_buffer->Stop();
      return 0;
    case kCmdResume:
      if (w.file == nullptr) return 0;
      w.decoding = true;
      m_buffer->Play(audio::kPlayLooping);
      return 0;
    case kCmdStop:
      w.decoding = false;
      w.stopCountdown = 0;
      m_buffer->Stop();
      return 0;
    case kCmdExit:
      w.stopCountdown = 0;
      CloseFile();
      return 0;
    default:
      return 0;
  }
}

int G_BgmStream::OpenDecoder(const std::string& path) {
  Worker& w = m_worker;
  FILE* file = plat::OpenFile(path.c_str(), "rb");
  if (file == nullptr) return -1;
  w.path = path;
  // The decoder finds the first Ogg page itself, past the .voi header; a
  // file too large to be music is not searched.
  auto vf = std::make_unique<OggVorbis_File>();
  if (!SoundFileFits(file) || OpenOggAt(file, 0, vf.get()) < 0) {
    std::fclose(file);
    return 0;
  }
  w.vf = vf.release();
  w.file = file;
  w.decodedSinceOpen = 0;
  return 0;
}

void G_BgmStream::CloseFile() {
  Worker& w = m_worker;
  if (w.file == nullptr) return;
  ov_clear(w.vf);  // closes the file
  delete w.vf;
  w.vf = nullptr;
  w.file = nullptr;
}

void G_BgmStream::Stage() {
  Worker& w = m_worker;
  while (w.staged <= kHalfBytes) {
    long n = 0;
    if (w.file != nullptr) {
      int bitstream = 0;
      n = ov_read(w.vf, reinterpret_cast<char*>(w.staging.data() + w.staged), kChunkBytes, 0, 2, 1, &bitstream);
    }
    if (n > 0 && n <= kChunkBytes) {
      w.staged += static_cast<uint32_t>(n);
      w.decodedSinceOpen += n;
      continue;
    }
    // The end of the stream, or a decoding error. A looping file starts
    // again, unless it gave nothing since it was opened: then it could
    // never fill a refill and ends as a file played once.
    if (w.loop == 1 && w.file != nullptr && w.decodedSinceOpen > 0) {
      CloseFile();
      OpenDecoder(w.path);
      continue;
    }
    CloseFile();
    std::memset(w.staging.data() + w.staged, 0, w.staging.size() - w.staged);
    w.decoding = false;
    w.stopCountdown = 2;
    return;
  }
}

void G_BgmStream::Refill(uint32_t offset) {
  Worker& w = m_worker;
  void* first = nullptr;
  void* second = nullptr;
  uint32_t firstBytes = 0, secondBytes = 0;
  if (m_buffer->Lock(offset, kHalfBytes, &first, &firstBytes, &second, &secondBytes) != audio::kOk) return;
  if (w.decoding) {
    Stage();
    std::memcpy(first, w.staging.data(), firstBytes);
    if (second != nullptr) std::memcpy(second, w.staging.data() + firstBytes, secondBytes);
    // What was decoded past this refill waits for the next one.
    if (w.staged > kHalfBytes) {
      std::memmove(w.staging.data(), w.staging.data() + kHalfBytes, w.staged - kHalfBytes);
      w.staged -= kHalfBytes;
    } else {
      w.staged = 0;
    }
  } else {
    std::memset(first, 0, firstBytes);
    if (second != nullptr) std::memset(second, 0, secondBytes);
  }
  m_buffer->Unlock(first, firstBytes, second, secondBytes);
}
