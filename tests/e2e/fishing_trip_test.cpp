// Fishing trips played end to end: a story runs #FishingPoint,
// #FishingPartner(Ex), #FishingRule and #Fishing, the player fishes with
// the mouse, and the trip hands its result to the script.
#include <set>

#include "e2e/fishing_game.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/GameSave.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/WaitStates.h"
#include "shell/ConfigBlock.h"
#include "support/temp_dir.h"

namespace fishing_e2e {
namespace {

struct Catch {
  int fish, size;
};

// The list of catches is built by watching the trip's state and fish from step to step, so a test
// can work out the expected score, bests and flags itself and compare them with the switches and
// the flag file.
class FishingTrip : public FishingGame {
 protected:
  // Notes every catch as its result screen opens.
  void WatchCatches() {
    // A catch is the change from state 8 to 9, or to 15 in a challenge. The last state is kept
    // from step to step, so a result screen that stays open for many steps adds one entry.
    onCatch = [this](int) {
      const int state = State();
      if ((state == 9 || state == 15) && m_lastState == 8) catches.push_back({g_fishTrip.fish, g_fishTrip.fishSize});
      m_lastState = state;
    };
  }
  bool PlayTrip(int maxSteps = 8000) {
    // Play would set onStep to the player alone and drop the watcher, so this sets a callback that
    // runs both. WatchCatches has to be called first for catches to be noted; without it onCatch
    // is empty and is skipped.
    onStep = [this](int step) {
      player.Step(step);
      if (onCatch) onCatch(step);
    };
    return RunUntil([] { return g_fishParts == nullptr; }, maxSteps);
  }
  std::vector<Catch> catches;
  std::function<void(int)> onCatch;
  int m_lastState = -1;
};

TEST_F(FishingTrip, ANormalTripCountsItsCatchesAndHandsBackTheRuleScore) {
  Story(NormalTrip());
  Start(1);
  WatchCatches();
  ASSERT_TRUE(PlayTrip());
  EXPECT_NE(g_waitState, 16) << "the script goes on after the trip";
  ASSERT_FALSE(catches.empty());
  // The rule: 1 to 3 counted catches, a fish of 30 or more, a コイ (fish 1).
  int counted = 0, best = 0;
  bool big = false, carp = false;
  for (const Catch& c : catches) {
    // Size class 3 does not count towards the rule or the best count, yet such a fish can still be
    // the best size and is still marked in the flags.
    counted += Fishing_SizeClassOf(c.fish, c.size) != 3;
    best = std::max(best, c.size);
    big = big || c.size >= 30;
    carp = carp || c.fish == 1;
    EXPECT_EQ(g_fishFlags[c.fish], 1) << "caught fish " << c.fish << " is marked";
  }
  // One point for each condition met. Two counted catches, one of them fish 1 at size 34, give 1 +
  // 1 + 1 = 3; with four counted catches the first term is 0 and the score 2.
  const int score = (counted >= 1 && counted <= 3) + big + carp;
  EXPECT_EQ(g_switches[10], score);
  EXPECT_EQ(g_switches[0], best);
  EXPECT_EQ(g_switches[1], counted);
}

TEST_F(FishingTrip, FreeFishingKeepsItsBestsInTheFishFlagFile) {
  // NormalTrip begins with StoryHead, so cutting off that length leaves the trip itself. The
  // switch is thus set after the .switch lines that name it and before #Fishing runs.
  Story(StoryHead() + "#SwVar free_fishing 1\n" + NormalTrip().substr(StoryHead().size()));
  // Bests from an earlier free-fishing day that this one will not beat.
  std::vector<int32_t> flags(kFishFlagCount, 0);
  // Entries 0 to 59 are the caught marks, one for each fish; 60 holds the best size and 61 the
  // best count. The file must be written before Start, which returns with the trip already running
  // and its bests in the switches.
  flags[60] = 95;
  flags[61] = 9;
  std::ofstream(m_data + "/data/sys/ff.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(flags.data()), static_cast<std::streamsize>(flags.size() * 4));
  Start(7);
  EXPECT_EQ(g_switches[0], 95) << "the trip starts from the bests";
  EXPECT_EQ(g_switches[1], 9);
  WatchCatches();
  ASSERT_TRUE(PlayTrip());
  ASSERT_FALSE(catches.empty());
  // The -1 filling makes a missing or short file fail below, as the marks are expected to be 0 or
  // 1.
  std::vector<int32_t> saved(kFishFlagCount, -1);
  std::ifstream(m_data + "/data/sys/ff.dat", std::ios::binary)
      .read(reinterpret_cast<char*>(saved.data()), static_cast<std::streamsize>(saved.size() * 4));
  std::set<int> caught;
  for (const Catch& c : catches) caught.insert(c.fish);
  for (int f = 0; f < 60; ++f) EXPECT_EQ(saved[f], caught.count(f) ? 1 : 0) << "fish " << f;
  EXPECT_EQ(saved[60], 95) << "the earlier best size stays";
  EXPECT_EQ(saved[61], 9) << "and the earlier best count";
}

// One way for a trip to go: the story and tables it starts from, how the player behaves, the state
// it must pass through and the score it hands back.
struct Outcome {
  const char* name;
  bool challenge;
  Plan plan;
  int bait;
  // 0 keeps the reel tension and reel speed of the table; otherwise this tension is written and
  // the speed set to 20.
  int reelTension;
  int state;   // the trip reaches it
  int result;  // switch trip_score after the trip
};

class FishingOutcomes : public FishingTrip, public ::testing::WithParamInterface<Outcome> {};

TEST_P(FishingOutcomes, ReachTheirStateAndResult) {
  const Outcome& o = GetParam();
  Story(o.challenge ? ChallengeTrip() : NormalTrip());
  // The table is edited on disk, so this has to come before Start.
  Params([&o](FishingParams& p) {
    p.bait = o.bait;
    if (o.reelTension) {
      p.reelTension = o.reelTension;
      p.reelSpeed = 20;
    }
  });
  Start(3);
  // Start leaves the player unused, so the plan set here holds from the player's first step in
  // PlayTo.
  player.plan = o.plan;
  ASSERT_TRUE(PlayTo(o.state)) << "state now " << State();
  ASSERT_TRUE(Play());
  EXPECT_NE(g_waitState, 16);
  EXPECT_EQ(g_switches[10], o.result);
}

INSTANTIATE_TEST_SUITE_P(Trips, FishingOutcomes,
                         ::testing::Values(Outcome{"LineBroken", false, Plan::kBreakLine, 1, 4000, 11, 0},
                                           Outcome{"BaitTaken", false, Plan::kTakeBait, 2, 0, 10, 0},
                                           Outcome{"OutOfBaitNormal", false, Plan::kTakeBait, 1, 0, 12, 0},
                                           Outcome{"OutOfBaitAfterAMiss", true, Plan::kTakeBait, 1, 0, 17, 0},
                                           Outcome{"OutOfBaitAfterACatch", true, Plan::kCatch, 1, 0, 18, 0}),
                         [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

TEST_F(FishingTrip, TheChallengeIsWonAtTenPoints) {
  Story(ChallengeTrip());
  Fish([](FishRecord* kinds) {
    // One catch of fish 0, 1 or 2 is enough to reach the ten points.
    for (int f = 0; f < 3; ++f) kinds[f].points = 10;
  });
  Start(5);
  ASSERT_TRUE(PlayTo(16));
  // Run still steps the player through onStep, so the plan is idle while the picture is checked.
  // It goes back to kCatch afterwards so that Play can bring the trip to its end.
  player.plan = Plan::kIdle;
  m_game->Run(10);
  player.plan = Plan::kCatch;
  int r, g, b;
  FrontAt(10, 590, &r, &g, &b);
  EXPECT_EQ(r, 255) << "the won picture covers the screen";
  ASSERT_TRUE(Play());
  EXPECT_EQ(g_switches[10], 1);
}

TEST_F(FishingTrip, TheStrikeCutInRunsAtTheFrameRate) {
  Story(NormalTrip());
  Params([](FishingParams& p) { p.firstRun = 1; });
  Start(8);
  ASSERT_TRUE(PlayTo(6));
  player.plan = Plan::kIdle;
  // Counting starts once the timer is moving, so the step that enters the cut-in does not blur the
  // difference. Ten steps must give ten frames here, where ordinary fishing ticks, one every 7
  // steps, would give one or two.
  ASSERT_TRUE(RunUntil([] { return g_fishStateTimer >= 1; }, 10));
  const int frame = g_fishStateTimer;
  m_game->Run(10);
  EXPECT_EQ(g_fishStateTimer - frame, 10) << "a cut-in frame every step";
  int r, g, b;
  FrontAt(2, 2, &r, &g, &b);
  EXPECT_EQ(r, 255) << "the cut-in picture, doubled, from the top-left";
  FrontAt(798, 598, &r, &g, &b);
  EXPECT_TRUE(r == 255 || r == 200);
  player.plan = Plan::kCatch;
  EXPECT_TRUE(PlayTo(7, 200)) << "the cut-in ends after its frames or on a hold";
}

// The menu button (part 7) and the panels' buttons.
constexpr int kMenuX = 750, kMenuY = 20;
// The middle of the menu's row n, rows being 40 pixels apart: 203 for restart (0), 243 for quit
// (1), 283 for difficulty (2) and 363 for back to title (4).
int MenuItemY(int n) { return 168 + 35 + 40 * n; }

TEST_F(FishingTrip, TheMenuRestartsTheTripWhileTheScriptWaits) {
  Story(NormalTrip());
  Start(2);
  ASSERT_TRUE(PlayTo(4));
  // The helper also clears onStep, so the scripted player does not act while the menu is open.
  Click(kMenuX, kMenuY);
  ASSERT_EQ(g_fishMenuOpen, 1);
  Click(336, MenuItemY(0));
  EXPECT_EQ(g_fishMenuOpen, 0);
  ASSERT_NE(g_fishParts, nullptr);
  EXPECT_EQ(g_fishParts->baitLeft, g_fishParams.bait) << "a new trip with all its bait";
  // State() is -1 without a trip, which would pass this check too; the assertion on g_fishParts
  // above rules that out.
  EXPECT_LE(State(), 1);
  EXPECT_EQ(g_waitState, 16);
}

TEST_F(FishingTrip, TheMenuQuitsTheTripAndTheScriptGoesOn) {
  Story(NormalTrip());
  Start(2);
  ASSERT_TRUE(PlayTo(1));
  Click(kMenuX, kMenuY);
  Click(336, MenuItemY(1));
  EXPECT_EQ(g_fishParts, nullptr);
  EXPECT_NE(g_waitState, 16);
  EXPECT_EQ(g_switches[10], 0);
}

TEST_F(FishingTrip, BackToTitleAsksFirstAndOpensTheTitle) {
  Story(NormalTrip());
  Start(2);
  ASSERT_TRUE(PlayTo(1));
  Click(kMenuX, kMenuY);
  Click(336, MenuItemY(4));
  ASSERT_EQ(g_gameState, 26) << "the yes/no panel";
  Click(300, 275);  // no
  ASSERT_NE(g_fishParts, nullptr) << "no: back to the trip";
  Click(kMenuX, kMenuY);
  Click(336, MenuItemY(4));
  onStep = nullptr;
  // The helper would run on after the click, and kStateTitleOpen lasts just until the next step.
  // So the click is made with 0 in place of the helper's 10, and RunUntil stops at the step where
  // the trip is gone.
  m_game->Click(300, 235, true, 0);  // yes
  ASSERT_TRUE(RunUntil([] { return g_fishParts == nullptr; }, 10));
  EXPECT_EQ(g_gameState, kStateTitleOpen) << "the trip's end opens the title menu";
  m_game->Step();
  EXPECT_EQ(g_gameState, kStateTitleMenu);
}

// Free fishing with a message before the trip (the resume point of a save)
// and a label after it that ends the story.
std::string FreeTripWithMessages() {
  // Label 5 stands after #Fishing and the last message, so a jump to it reaches #End without going
  // through the rest of the trip.
  return StoryHead() +
         "#SwVar free_fishing 1\n#FishingPoint \"fish\\point1.dat\"\n#FishingPartner 1 \"fish\\mina.dat\"\n"
         "#TalkStart \"\" \"hello\"\n#TalkEnd\n#Fishing trip_score\n#TalkStart \"\" \"end\"\n#TalkEnd\n"
         "#Label story_end = 5\n#End\n";
}

// A player who clicks through the story's messages.
void ClickThroughMessages(int step) {
  // While a trip runs the wait state is 16, so no clicks reach the fishing. At a message the
  // button goes down at steps 0, 6, 12 and up at 3, 9, 15.
  if (g_gameState != kStateStory || g_waitState != kWaitMessage) return;
  if (step % 6 == 0) plat::headless::PressButton(true);
  if (step % 6 == 3) plat::headless::ReleaseButton(true);
}

std::vector<int32_t> ReadFishFlags(const std::string& data) {
  std::vector<int32_t> flags(kFishFlagCount, -1);
  std::ifstream(data + "/data/sys/ff.dat", std::ios::binary)
      .read(reinterpret_cast<char*>(flags.data()), static_cast<std::streamsize>(flags.size() * 4));
  return flags;
}

TEST_F(FishingTrip, ALoadOrTheStorysEndLeavesTheTripWithoutItsResults) {
  struct Case {
    const char* name;
    void (*leave)(harness::Game& game);
  } cases[] = {
      {"load", [](harness::Game&) { ASSERT_EQ(LoadGame(0), 1); }},
      {"story end", [](harness::Game& game) {
         ScriptJumpLabel(5);  // as the label jump of the debug menu does
         for (int i = 0; i < 100 && g_gameState != kStateTitleMenu; ++i) game.Step();
         ASSERT_EQ(g_gameState, kStateTitleMenu);
       }},
  };
  Story(FreeTripWithMessages());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written afresh for each case, so that neither depends on what the one before left in the
    // file.
    std::vector<int32_t> flags(kFishFlagCount, 0);
    flags[60] = 95;
    flags[61] = 9;
    std::ofstream(m_data + "/data/sys/ff.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(flags.data()), static_cast<std::streamsize>(flags.size() * 4));
    // Set before Start, because the "hello" message comes before #Fishing: without these clicks no
    // trip would begin and Start would give up after 200 steps.
    onStep = ClickThroughMessages;
    Start(4);
    ASSERT_TRUE(RunUntil([] { return State() == 1; }, 100));
    ASSERT_EQ(SaveGame(0), 1) << "saved at the message before the trip";
    Click(kMenuX, kMenuY);
    ASSERT_EQ(g_fishMenuOpen, 1);
    // 120 beats the 95 in the file, so a trip end that did store its results would show up as a
    // changed entry 60.
    g_switches[0] = 120;  // a best that the trip's end would keep in the fish flags
    c.leave(*m_game);
    EXPECT_EQ(g_fishParts, nullptr);
    EXPECT_EQ(g_fishMenuOpen, 0);
    EXPECT_EQ(ReadFishFlags(m_data)[60], 95) << "nothing of the trip was written";
    // The next trip starts afresh.
    if (g_gameState == kStateTitleMenu) m_game->Click(80, 35);
    // The menu click above cleared onStep, and both ways back to a trip pass the "hello" message
    // again.
    onStep = ClickThroughMessages;
    EXPECT_TRUE(RunUntil([] { return State() == 1; }, 200)) << "the next trip aims; state " << State();
    EXPECT_EQ(g_fishMenuOpen, 0);
    // Start builds the new game before its assignment drops the old one, so without this reset two
    // games would exist at once in the second case.
    m_game.reset();
  }
}

TEST_F(FishingTrip, TheDifficultyMenuChangesSetting37AndTheTripGoesOnAiming) {
  Story(NormalTrip());
  Start(2);
  ASSERT_TRUE(PlayTo(1));
  player.plan = Plan::kIdle;
  Click(kMenuX, kMenuY);
  Click(336, MenuItemY(2));
  ASSERT_EQ(g_gameState, 27);
  Click(260, 235);  // difficulty 0
  EXPECT_EQ(g_gameState, 0);
  EXPECT_EQ(g_settings[37], 0);
  EXPECT_EQ(g_fishParams.firstRun, 1) << "difficulty 0's file was read";
  ConfigBlock saved{};
  std::ifstream(m_data + "/data/sys/sys.dat", std::ios::binary).read(reinterpret_cast<char*>(&saved), sizeof saved);
  EXPECT_EQ(saved[37], 0);
  // Twenty steps take in at least two fishing ticks, enough to show that the trip runs on under
  // the new table and stays in aiming.
  m_game->Run(20);
  EXPECT_EQ(State(), 1);
}

TEST_F(FishingTrip, TheDifficultyItemIsDisabledOutsideAiming) {
  Story(NormalTrip());
  Start(2);
  ASSERT_TRUE(PlayTo(4));
  player.plan = Plan::kIdle;
  Click(kMenuX, kMenuY);
  Click(336, MenuItemY(2));
  EXPECT_NE(g_gameState, 27);
  EXPECT_EQ(g_fishMenuOpen, 1) << "a disabled item does not close the menu";
}

TEST_F(FishingTrip, OnlyFramesWithAFishingTickArePresented) {
  Story(NormalTrip());
  Start(4);
  player.plan = Plan::kIdle;
  ASSERT_TRUE(PlayTo(1));
  const int before = plat::headless::PresentCount();
  m_game->Run(70);
  const int presents = plat::headless::PresentCount() - before;
  // 70 steps at one tick every 7 make 10 presents; one either way is allowed. Presenting every
  // step would give about 70.
  EXPECT_GE(presents, 9);
  EXPECT_LE(presents, 11) << "a tick every 7 steps";
}

// Screens of a trip: what the parts sheet puts where.
TEST_F(FishingTrip, TheScreensShowTheirParts) {
  Story(NormalTrip());
  Start(6);
  int r, g, b;
  ASSERT_TRUE(PlayTo(1));
  // Two ticks' worth of steps, so that the screen read below was drawn in this state. The later
  // Run(8) calls likewise cover at least one tick.
  m_game->Run(14);
  FrontAt(10, 531, &r, &g, &b);
  // The sum of the three channels is at most 765, so more than 720 means nearly white.
  EXPECT_GT(r + g + b, 3 * 240) << "the HUD base's border at (0, 530)";
  FrontAt(717, 9, &r, &g, &b);
  EXPECT_GT(r + g + b, 3 * 240) << "the menu button at (716, 8)";
  FrontAt(300, 25, &r, &g, &b);
  EXPECT_EQ(g, 80) << "the casting gauge bar at (200, 20)";

  ASSERT_TRUE(PlayTo(7));
  m_game->Run(8);
  FrontAt(595, 25, &r, &g, &b);
  EXPECT_GT(r, 200) << "the tension bar's red band ends at 600";
  EXPECT_LT(g + b, 120);

  ASSERT_TRUE(PlayTo(8));
  m_game->Run(21);
  // The landed fish hangs from the line: its colour is somewhere on screen.
  bool fish = false;
  for (int y = 0; y < 600 && !fish; ++y)
    for (int x = 0; x < 800 && !fish; ++x) {
      FrontAt(x, y, &r, &g, &b);
      // Green and blue must match exactly while red may vary from 180 up.
      fish = g == 150 && b == 90 && r >= 180;
    }
  // The player goes on acting during the 21 steps, so the trip may already have moved on to the
  // catch screen.
  EXPECT_TRUE(fish || State() == 9);

  ASSERT_TRUE(PlayTo(9));
  m_game->Run(8);
  FrontAt(161, 141, &r, &g, &b);
  EXPECT_GT(r + g + b, 3 * 240) << "the catch panel at (160, 140)";
  FrontAt(384, 368, &r, &g, &b);
  EXPECT_EQ(g, 150) << "the catch picture at (284, 328)";

  // State 12 comes at the end of the trip, after any further casts, hence the longer limit than
  // PlayTo's usual 4000 steps.
  ASSERT_TRUE(PlayTo(12, 8000));
  player.plan = Plan::kIdle;
  m_game->Run(8);
  FrontAt(101, 91, &r, &g, &b);
  EXPECT_GT(r + g + b, 3 * 240) << "the trip result panel at (100, 90)";
  FrontAt(509, 341, &r, &g, &b);
  EXPECT_GT(r + g + b, 3 * 240) << "the catch count's units digit at (508, 340)";
}

}  // namespace
}  // namespace fishing_e2e
