// A seeded trip replayed from a fixed input script: its per-tick trace
// (state, lure, tension, pull, fish, size, generator calls so far) is kept
// in golden/fishing_trip_seed1.trace. With MIREFALL_UPDATE_GOLDEN=1 the
// test plays the trip with the scripted player instead and rewrites the
// input script and the trace.
#include <cstdio>

#include "e2e/fishing_game.h"
#include "harness/script.h"

namespace fishing_e2e {
namespace {

constexpr uint32_t kSeed = 1;
constexpr int kMaxSteps = 12000;

std::string GoldenPath(const char* name) {
  return std::string(std::getenv("MIREFALL_SOURCE_DIR")) + "/tests/e2e/golden/" + name;
}

class FishingReplay : public FishingGame {
 protected:
  void SetUp() override {
    FishingGame::SetUp();
    Story(NormalTrip());
  }

  // The trace of a trip from the seed, with input from the events (or the
  // player when record is set).
  // A replay that goes astray (another seed) may not end; it stops after kMaxSteps.
  std::string Trace(uint32_t seed, const std::vector<harness::ScriptEvent>* events, bool record = false,
                    bool mustEnd = true) {
    Start(seed);
    RandCount calls(seed);
    std::string trace;
    onStep = [&](int step) {
      // The frame before this step ran a fishing tick.
      if (g_fishParts && g_fishFrameDrawn) {
        const FishTrip& t = g_fishTrip;
        char line[160];
        std::snprintf(line, sizeof line, "%d state %d lure %d %d tension %d pull %d fish %d size %d rand %ld\n", step,
                      g_fishParts->state, t.lureX, t.lureY, t.tension, t.pull, t.fish, t.fishSize,
                      calls.Since(GetRandSeed()));
        trace += line;
      }
      if (record)
        player.Step(step);
      else
        harness::ApplyEvents(*events, step, "");
    };
    const bool ended = RunUntil([] { return g_fishParts == nullptr; }, kMaxSteps);
    if (mustEnd) {
      EXPECT_TRUE(ended) << "the trip did not end";
    }
    m_game.reset();
    return trace;
  }

  std::vector<harness::ScriptEvent> Script() {
    std::string error;
    std::vector<harness::ScriptEvent> events;
    EXPECT_TRUE(
        harness::ParseScript(testing_support::ReadHostFile(GoldenPath("fishing_trip_input.txt")), &events, &error))
        << error;
    return events;
  }
};

TEST_F(FishingReplay, ASeededTripFollowsItsGoldenTrace) {
  if (std::getenv("MIREFALL_UPDATE_GOLDEN")) {
    const std::string trace = Trace(kSeed, nullptr, true);
    std::string script = "# The player's input of the golden fishing trip (seed 1).\n";
    for (const std::string& line : player.log) script += line + "\n";
    std::ofstream(GoldenPath("fishing_trip_input.txt")) << script;
    std::ofstream(GoldenPath("fishing_trip_seed1.trace")) << trace;
  }
  const std::vector<harness::ScriptEvent> events = Script();
  ASSERT_FALSE(events.empty());
  const std::string trace = Trace(kSeed, &events);
  EXPECT_EQ(trace, testing_support::ReadHostFile(GoldenPath("fishing_trip_seed1.trace")));
  // The trip catches a fish and ends on its result screen.
  EXPECT_NE(trace.find("state 9 "), std::string::npos);
  EXPECT_NE(trace.find("state 12 "), std::string::npos);
}

TEST_F(FishingReplay, TheSameSeedAndInputGiveTheSameTripAndAnotherSeedAnother) {
  const std::vector<harness::ScriptEvent> events = Script();
  const std::string first = Trace(kSeed, &events);
  EXPECT_EQ(Trace(kSeed, &events), first);
  EXPECT_NE(Trace(kSeed + 1, &events, false, false), first);
}

}  // namespace
}  // namespace fishing_e2e
