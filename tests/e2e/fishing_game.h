// A game folder with the fishing files and a story that goes fishing, the
// game running on it headless, and a player who fishes by looking at the
// trip: aims, casts, strikes in the bite window, reels while the tension is
// safe and clicks through the screens.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fishing/Fishing.h"
#include "fishing/FishingData.h"
#include "fishing/FishingHud.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "fishing_tables.h"
#include "harness/harness.h"
#include "platform/headless.h"
#include "records_datafolder.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario_asm.h"
#include "shell/Helpers.h"
#include "support/fishing_player.h"
#include "support/temp_dir.h"

namespace fishing_e2e {

// The story's head: the switches it names, then the trip's set-up.
inline std::string StoryHead() {
  return ".switch 0 best_size\n.switch 1 best_count\n.switch 2 free_fishing\n.switch 10 trip_score\n";
}
inline std::string NormalTrip() {
  return StoryHead() +
         "#FishingPoint \"fish\\point1.dat\"\n#FishingPartner 1 \"fish\\mina.dat\"\n"
         "#FishingRule \"fish\\rule1.dat\"\n#Fishing trip_score\n#TalkStart \"\" \"end\"\n#TalkEnd\n#End\n";
}
inline std::string ChallengeTrip() {
  return StoryHead() +
         "#FishingPoint \"fish\\point1.dat\"\n#FishingPartnerEx 1 \"fish\\mina_ex.dat\"\n"
         "#Fishing trip_score\n#TalkStart \"\" \"end\"\n#TalkEnd\n#End\n";
}

// The count of generator calls since a seed, followed by the seed it left.
class RandCount {
 public:
  explicit RandCount(uint32_t seed) : m_seed(seed) {}
  long Since(uint32_t now) {
    for (int guard = 0; m_seed != now && guard < 10000000; ++guard) {
      m_seed = m_seed * 214013u + 2531011u;
      ++m_count;
    }
    return m_count;
  }

 private:
  uint32_t m_seed;
  long m_count = 0;
};

class FishingGame : public ::testing::Test {
 protected:
  void SetUp() override {
    m_data = m_dir.MakeDir("game");
    std::string error;
    ASSERT_TRUE(recordtools::WriteMinimalDataFolder(m_data, &error)) << error;
    ASSERT_TRUE(fishingtools::WriteFishingData(m_data, &error)) << error;
  }
  void TearDown() override { m_game.reset(); }

  void Story(const std::string& source) {
    std::string error;
    ASSERT_TRUE(scenariotools::AssembleToFiles(source, m_data + "/story", &error)) << error;
  }
  template <class T>
  void EditTable(const std::string& relative, T* table, size_t size, const std::function<void()>& edit) {
    const std::string path = m_data + "/" + relative;
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(table), static_cast<std::streamsize>(size));
    edit();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(table), static_cast<std::streamsize>(size));
  }
  // The normal difficulty (the folder's setting 37 is 1).
  void Params(const std::function<void(FishingParams&)>& edit) {
    FishingParams p{};
    EditTable("fish/fishing1.dat", &p, sizeof p, [&] { edit(p); });
  }
  void Fish(const std::function<void(FishRecord*)>& edit) {
    std::vector<FishRecord> kinds(kFishKindCount);
    EditTable("fish/fish.dat", kinds.data(), sizeof(FishRecord) * kinds.size(), [&] { edit(kinds.data()); });
  }

  // Starts the game, seeds the generator, and starts the story from the
  // title; returns once the trip runs.
  void Start(uint32_t seed) {
    Fishing_ResetState();
    m_game = std::make_unique<harness::Game>(m_data);
    ASSERT_TRUE(m_game->Started());
    SetRandSeed(seed);
    m_game->beforeStep = [this](int step) {
      if (onStep) onStep(step);
    };
    m_game->Run(20);  // the title script, then the title menu
    m_game->Click(80, 35);
    ASSERT_TRUE(RunUntil([] { return g_fishParts != nullptr; }, 200))
        << "no trip started; boxes: " << plat::headless::Boxes().size();
  }
  // Steps with the player until done() holds; false when maxSteps ran first.
  bool RunUntil(const std::function<bool()>& done, int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
      if (done()) return true;
      if (!m_game->Step()) return done();
    }
    return done();
  }
  bool Play(int maxSteps = 6000) {
    onStep = [this](int step) { player.Step(step); };
    return RunUntil([] { return g_fishParts == nullptr; }, maxSteps);
  }
  static int State() { return g_fishParts ? g_fishParts->state : -1; }
  // Plays until the trip is in the state.
  bool PlayTo(int state, int maxSteps = 4000) {
    onStep = [this](int step) { player.Step(step); };
    return RunUntil([state] { return State() == state; }, maxSteps);
  }
  // A click as the player makes it, the player standing aside.
  void Click(int x, int y) {
    onStep = nullptr;
    m_game->Click(x, y, true, 10);
  }
  static void FrontAt(int x, int y, int* r, int* g, int* b) {
    const std::vector<uint8_t>& f = plat::headless::FrontImage();
    const size_t at = (static_cast<size_t>(y) * 800 + x) * 4;
    *b = f[at];
    *g = f[at + 1];
    *r = f[at + 2];
  }

  testing_support::TempDir m_dir;
  std::string m_data;
  std::unique_ptr<harness::Game> m_game;
  Player player;
  std::function<void(int)> onStep;
};

}  // namespace fishing_e2e
