// Streamed background music: a worker thread decodes a .voi file's Ogg
// Vorbis stream into a two-second looping buffer, refilling each half while
// the other plays, and loops the file or plays it out and stops by itself.
//
// The main thread hands the worker commands and waits until each has been
// carried out, but never longer than kCommandWaitMs: the game goes on (the
// operation then reports failure) and the worker still carries the commands
// out in their order. The worker alone touches the open file and its
// decoder, so opening a file is a command too; a numbered acknowledgement
// tells each caller that its own command ran. Without a device (no buffer,
// no worker) every operation returns at once.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"

struct OggVorbis_File;

class G_BgmStream {
 public:
  // Command codes.
  enum : int { kCmdPlay = 0, kCmdOpen = 1, kCmdPause = 2, kCmdResume = 3, kCmdStop = 4, kCmdExit = 6 };
  static constexpr uint32_t kBufferBytes = 352800;  // two seconds of 44100 Hz 16-bit stereo
  static constexpr uint32_t kHalfBytes = kBufferBytes / 2;
  static constexpr int kChunkBytes = 4096;
  static constexpr int kCommandWaitMs = 250;

  G_BgmStream();
  ~G_BgmStream();
  G_BgmStream(const G_BgmStream&) = delete;
  G_BgmStream& operator=(const G_BgmStream&) = delete;

  // Makes the streaming buffer and starts the worker. 0 on success; -1 when
  // already initialised; -2 when there is no device or the buffer cannot be
  // made; -4 when the notification positions are refused (the buffer is
  // released). Then no worker runs.
  int Init(plat::audio::Device* device);
  // Opens a .voi file (full CP932 path) for streaming, closing the one open
  // before. 0, also when the file is not an Ogg stream (then no file stays
  // open); -1 when the file does not open (the path of the last file opened
  // is kept) or there is no worker.
  int Open(const char* path);
  // Plays the open file from the decoder's position; loop 1 starts the file
  // again at its end, anything else plays it out once.
  void Play(int loop);
  void Pause();
  void Resume();
  void Stop();
  // Volume on the game's 0..10000 scale.
  void SetVolume(int volume);
  int GetVolume();
  int GetStatus();
  // Stops the worker (which closes the open file), then releases the buffer.
  void Release();
  void ReleaseCopy();

  // For tests and the harness: waits until the worker has handled every
  // notification and command so far and waits again. False after timeoutMs,
  // true at once without a worker.
  bool WaitWorkerIdle(int timeoutMs);

 private:
  // The worker's own state: the decoder and everything a refill needs.
  struct Worker {
    FILE* file = nullptr;             // non-null while vf is open
    OggVorbis_File* vf = nullptr;     // the decoder of file, owned
    std::string path;                 // last file opened, for looping
    int64_t decodedSinceOpen = 0;     // a loop restarts only a file that gave samples
    bool decoding = false;
    int loop = 0;
    int stopCountdown = 0;            // half events left before the buffer stops; 0 = none
    std::vector<uint8_t> staging;     // decoded bytes not yet in the buffer
    uint32_t staged = 0;
  };

  struct Command {
    int code;
    int arg;
    std::string path;
  };

  // Posts a command and waits until the worker has carried it out; returns
  // the command's result (-1 at once without a worker, or when the worker
  // has not carried it out within kCommandWaitMs).
  int Post(int command, int arg = 0, const std::string& path = std::string());

  // The worker's side.
  void ThreadProc();
  int RunCommand(int command, int arg, const std::string& path);
  // Opens path and its decoder: -1 when the file does not open, else 0
  // (with no file open when it holds no Ogg stream).
  int OpenDecoder(const std::string& path);
  void CloseFile();
  // Refills the half of the buffer at offset with the stream, or silence.
  void Refill(uint32_t offset);
  // Decodes until more than half a buffer is staged, looping the file or
  // ending the stream at its end.
  void Stage();

  plat::audio::Device* m_device = nullptr;
  plat::audio::Buffer* m_buffer = nullptr;
  plat::audio::Event m_commandEvent;
  plat::audio::Event m_halfA;  // play position reached 0: the second half was just played
  plat::audio::Event m_halfB;  // play position reached the middle
  std::thread m_thread;

  // The commands not yet carried out, oldest first, shared with the worker
  // under m_lock.
  std::mutex m_lock;
  std::condition_variable m_acknowledged;
  std::deque<Command> m_commands;
  uint64_t m_posted = 0;  // number of the last command posted
  uint64_t m_done = 0;    // number of the last command carried out
  int m_result = 0;       // the result of command m_done

  Worker m_worker;
};

extern G_BgmStream* g_bgmStream;
// The static initialiser: makes the one music player before main runs.
G_BgmStream* CreateBgmStream();
