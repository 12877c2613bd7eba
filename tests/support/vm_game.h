// Runs scripts in the real game: the minimal data folder with the story
// (and, when given, the title script) assembled from text, played headless.
#pragma once
#include <memory>
#include <string>

#include "harness/harness.h"
#include "support/temp_dir.h"

namespace testing_support {

class VmGame {
 public:
  // Sources are assembler text (UTF-8). An empty title keeps the minimal
  // folder's title script, which ends at once.
  explicit VmGame(const std::string& story, const std::string& title = "");
  ~VmGame();
  // Runs the game to the title menu, then starts a new game as the title
  // menu does; on return the story is loaded and its first tick comes next.
  // False (with the test failed) when the game does not get there.
  bool StartStory();
  // Steps until the game state is no longer 0 (the story) or n steps ran;
  // returns the steps run.
  int RunStory(int n = 200);
  harness::Game& game() { return *m_game; }
  const TempDir& dir() const { return m_dir; }

 private:
  TempDir m_dir;
  std::unique_ptr<harness::Game> m_game;
};

}  // namespace testing_support
