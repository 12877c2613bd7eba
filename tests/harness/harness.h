// The headless runner: the real game on a data folder, one step at a time.
// A step is one call of the timer callback and one pass of the message loop,
// with no sleeping and a fixed seed, so a run is repeatable tick for tick.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace harness {

constexpr uint32_t kDefaultSeed = 1;

class Game {
 public:
  // Resets the headless platform and starts the game with dataDir (a host
  // path) as its base directory, as the program does up to its loop. The
  // game's random numbers then start from seed, not from the time, so that
  // every run of the same steps is the same.
  explicit Game(const std::string& dataDir, uint32_t seed = kDefaultSeed);
  ~Game();  // finishes the run (shutdown) when the game has not ended

  // One step; false once the game has ended (the quit message was taken and
  // the shutdown has run).
  bool Step();
  // Steps until the game ends or n steps ran; returns the steps run.
  int Run(int n);
  // A click as a player makes it: the cursor moves to (x, y), the button
  // goes down and up two steps apart (a message reaches the latch two steps
  // after it is posted), then settle more steps run.
  void Click(int x, int y, bool left = true, int settle = 4);
  bool Started() const { return m_started; }
  bool Ended() const { return m_ended; }
  int ExitCode() const { return m_exitCode; }
  int Tick() const { return m_tick; }
  // Called before each step with the number of the step (0-based).
  std::function<void(int)> beforeStep;
  // Every step renders 441 frames (10 ms) of 44100 Hz s16 stereo from the
  // manual audio device; with keepSound set, Sound() holds them from then on
  // (1764 bytes a step); without it nothing is kept.
  bool keepSound = false;
  const std::vector<int16_t>& Sound() const { return m_sound; }

 private:
  bool m_started = false;
  bool m_ended = false;
  int m_exitCode = 0;
  int m_tick = 0;
  std::vector<int16_t> m_sound;
};

// The front image as a PNG file (host path).
bool WriteFrontImage(const std::string& path);

}  // namespace harness
