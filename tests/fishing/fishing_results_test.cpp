// What a trip counts and hands back, and the partner's choice of remarks.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "fishing/Fishing.h"
#include "fishing_trip_fixture.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "sound/Sound.h"

namespace {

using fishing_test::TripFixture;

// Calls the counting, scoring and remark functions of a trip directly, without stepping its
// frames, and checks the globals they leave behind. SetUp clears the first switches and the fish
// flags and gives two fish their size bounds. Land puts a fish and a size into g_fishTrip and
// records the catch; counts, bests and flags build up over the calls in one test, so the order of
// catches matters. The remark choosers take a tick counter by reference and leave their pick in
// g_fishTrip.reaction.
class FishingResults : public TripFixture {
 protected:
  void SetUp() override {
    TripFixture::SetUp();
    std::memset(g_switches, 0, sizeof(int32_t) * 16);
    std::memset(g_fishFlags, 0, sizeof(int32_t) * kFishFlagCount);
    // Fish 0 has four bands: [10, 20) class 3 ... [40, 50) class 0.
    std::strcpy(g_fishKinds[0].name, "F");
    for (int i = 0; i < 5; ++i) g_fishKinds[0].sizes[i] = 10 * (i + 1);
    // Fish 1 has bounds 1 and 3 only: the empty bound 2 makes [0, 60) class 1.
    std::strcpy(g_fishKinds[1].name, "G");
    g_fishKinds[1].sizes[1] = 20;
    g_fishKinds[1].sizes[3] = 60;
  }
  void Land(int fish, int size) {
    g_fishTrip.fish = fish;
    g_fishTrip.fishSize = size;
    Fishing_RecordCatch();
  }
};

// A band includes its lower bound and excludes its upper one: 19 is class 3, 20 is class 2. Class
// 0 is the largest band, but also the answer for a size outside the bands (5 or 50) and for fish
// 2, which gets no bounds here, so a 0 alone does not tell these apart.
TEST_F(FishingResults, SizeClassesCountFromTheSmallestBand) {
  struct Case {
    int fish, size, want;
  } cases[] = {{0, 10, 3}, {0, 19, 3}, {0, 20, 2}, {0, 35, 1}, {0, 49, 0}, {0, 50, 0},
               {0, 5, 0},  {1, 20, 1}, {1, 59, 1}, {1, 60, 0}, {2, 30, 0}};
  for (const Case& c : cases) EXPECT_EQ(Fishing_SizeClassOf(c.fish, c.size), c.want) << c.fish << " " << c.size;
}

TEST_F(FishingResults, TheSmallestBandIsMarkedAndRuledButNotCounted) {
  g_fishRules[0].minSize = 10;
  g_fishRules[2].fishIndex = 0;
  g_fishRules[3].fishIndex = 0;  // the same fish twice
  // Size 12 is in [10, 20), class 3, so the catch count stays 0. It still meets the size goal of
  // 10 and both fish goals, which score 1 + 1 = 2.
  Land(0, 12);
  EXPECT_EQ(g_fishFlags[0], 1);
  EXPECT_EQ(g_fishCatches, 0);
  EXPECT_EQ(g_fishRules[0].count, 1);
  EXPECT_EQ(g_fishRules[2].count, 1);
  EXPECT_EQ(g_fishRules[3].count, 1);
  EXPECT_EQ(Fishing_RuleScore(0), 2) << "size goal and fish goals, at most 1 for all fish goals";
}

TEST_F(FishingResults, TheCountGoalHoldsFor1ToMaxCountCatches) {
  g_fishRules[1].maxCount = 3;
  for (auto [n, want] : {std::pair{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}}) EXPECT_EQ(Fishing_RuleScore(n), want) << n;
  // Cleared rules have a maxCount of 0, so even 2 catches earn nothing.
  std::memset(g_fishRules, 0, sizeof g_fishRules);
  EXPECT_EQ(Fishing_RuleScore(2), 0) << "no rule file";
}

TEST_F(FishingResults, BestsAndRecordsRiseAboveTheSwitchesAndTheirMinimums) {
  g_fishParams.countRecordMin = 1;
  g_fishParams.sizeRecordMin = 45;
  // Switch 0 holds the best size and switch 1 the best count. The sizes below lie in counted
  // bands, so the catches number 1, 2 and 3. The second beats the count minimum of 1 and the 40 in
  // the switch, but its 44 stays under the size minimum of 45; only 46 passes that.
  g_switches[0] = 40;
  Land(0, 30);
  EXPECT_EQ(g_switches[1], 1) << "a new best count";
  EXPECT_EQ(g_fishCountRecord, 0) << "equal to the minimum: no record";
  EXPECT_EQ(g_fishBestSize, 30);
  EXPECT_EQ(g_switches[0], 40);
  Land(0, 44);
  EXPECT_EQ(g_fishCountRecord, 1);
  EXPECT_EQ(g_switches[0], 44);
  EXPECT_EQ(g_fishSizeRecord, 0);
  Land(0, 46);
  EXPECT_EQ(g_fishSizeRecord, 1);
}

TEST_F(FishingResults, FreeFishingMarksFishOnlyWhenTheSystemSaysSo) {
  g_switches[2] = 1;
  g_systemData.fishMarkRule = 0;
  Land(1, 30);
  EXPECT_EQ(g_fishFlags[1], 0);
  g_systemData.fishMarkRule = 1;
  Land(1, 30);
  EXPECT_EQ(g_fishFlags[1], 1);
}

TEST_F(FishingResults, ChallengePointsStopAt10AndPickTheirRemark) {
  struct Case {
    int before, add, wantPoints, wantReaction;
  } cases[] = {{7, 3, 10, 3}, {9, 3, 10, 1}, {4, 1, 5, 2}, {0, 2, 2, 1}, {10, 3, 10, -1}, {3, 0, 3, -1}};
  // The reaction is not reset between cases: 10+3 follows a case that left 1, so the -1 it expects
  // has to be written by the call itself.
  for (const Case& c : cases) {
    g_fishPoints = c.before;
    g_fishGaugeTarget = 0;
    Fishing_AddPoints(c.add);
    EXPECT_EQ(g_fishPoints, c.wantPoints) << c.before << "+" << c.add;
    EXPECT_EQ(g_fishTrip.reaction, c.wantReaction) << c.before << "+" << c.add;
    // The gauge target is 14 per point, 140 for the full 10. When no points are gained it is left
    // alone: 3+0 keeps the 0 set above instead of 42.
    EXPECT_EQ(g_fishGaugeTarget, c.wantReaction == -1 ? 0 : c.wantPoints * 14);
  }
}

TEST_F(FishingResults, TheTripResultGoesOnlyIntoASwitchThatExists) {
  g_fishRules[1].maxCount = 5;
  g_fishCatches = 2;
  g_fishResultVar = 9;
  Fishing_End();
  EXPECT_EQ(g_switches[9], 1);
  // The first index below the table, the first one past it and one far outside.
  for (int bad : {-1, kSwitchCount, 100000}) {
    g_fishResultVar = bad;
    Fishing_End();  // nothing written, nothing read out of the table
  }
  // In a challenge the points decide, not the count rule set above: 10 gives 1 and 9 gives 0.
  g_fishExMode = 1;
  g_fishPoints = 10;
  g_fishResultVar = 9;
  Fishing_End();
  EXPECT_EQ(g_switches[9], 1);
  g_fishPoints = 9;
  Fishing_End();
  EXPECT_EQ(g_switches[9], 0);
}

// A size record wins over a count record, and both win over the number caught. With 10 bait, 6
// catches are a good result (32) and 5 are not (34).
TEST_F(FishingResults, TheFinalRemarkFollowsTheFirstMatchingLine) {
  struct Case {
    int bait, size, count, catches, want;
  } cases[] = {{10, 1, 1, 6, 30}, {10, 0, 1, 6, 31}, {10, 0, 0, 6, 32}, {10, 0, 0, 5, 34}, {10, 0, 0, 0, 33},
               // With 0 or 1 bait a single fish is a good catch, and none is still no catch.
               {0, 0, 0, 1, 32},   {0, 0, 0, 0, 33},   {1, 0, 0, 1, 32},   {1, 0, 0, 0, 33}};
  for (const Case& c : cases) {
    g_fishParams.bait = c.bait;
    g_fishSizeRecord = c.size;
    g_fishCountRecord = c.count;
    g_fishCatches = c.catches;
    int counter = 0;
    Fishing_ReactFinal(counter);
    EXPECT_EQ(g_fishTrip.reaction, c.want) << "bait " << c.bait << ", " << c.catches << " caught";
    EXPECT_EQ(counter, 1);
  }
}

TEST_F(FishingResults, RemarksWhileAimingComeAfterAnIntervalAndNeverRepeat) {
  g_fishParams.reactMin = 0;
  g_fishParams.reactMax = 1;  // intervals of 0 to 13 ticks
  int counter = 0;
  Fishing_ReactAim(counter);
  const int first = g_fishTrip.reaction;
  EXPECT_GE(first, 0);
  EXPECT_LE(first, 2);
  std::vector<int> shown;
  int previous = first;
  for (int tick = 0; tick < 400; ++tick) {
    // Read before the call, which counts the interval down: a 1 here marks the tick on which the
    // next remark is due.
    const int interval = g_fishTrip.remarkInterval;
    Fishing_ReactAim(counter);
    if (interval == 1) {
      EXPECT_NE(g_fishTrip.reaction, previous) << "two remarks in a row differ";
      previous = g_fishTrip.reaction;
      shown.push_back(previous);
    }
  }
  // At no more than 13 ticks apart, 400 ticks leave ample room for more than 10 remarks, so the
  // comparison above really runs.
  EXPECT_GT(shown.size(), 10u);
  g_fishExMode = 1;
  const int before = counter;
  Fishing_ReactAim(counter);
  EXPECT_EQ(counter, before) << "a challenge trip has no aiming remarks";
}

TEST_F(FishingResults, EachChooserPicksFromItsRangeOnItsFirstTick) {
  g_fishParams.perfectCast = 10;
  g_fishParams.goodCast = 40;
  g_fishTrip.fish = 0;
  // The catch ranges follow the size class of fish 0, two remarks each from 22 on: class 0 (45)
  // has 22-23, class 2 (25) has 26-27 and class 3 (12) has 28-29.
  struct Case {
    const char* name;
    void (*react)(int&);
    int gauge, size, lo, hi;
  } cases[] = {
      {"cast perfect", Fishing_ReactCast, 200, 0, 3, 4},    {"cast good", Fishing_ReactCast, 150, 0, 5, 6},
      {"cast poor", Fishing_ReactCast, 0, 0, 7, 8},         {"miss", Fishing_ReactMiss, 0, 0, 9, 11},
      {"fight", Fishing_ReactFight, 0, 0, 12, 21},          {"catch class 3", Fishing_ReactCatch, 0, 12, 28, 29},
      {"catch class 0", Fishing_ReactCatch, 0, 45, 22, 23}, {"catch class 2", Fishing_ReactCatch, 0, 25, 26, 27},
  };
  for (const Case& c : cases) {
    // The pick is random within its range, so each case is tried several times.
    for (int round = 0; round < 8; ++round) {
      g_fishTrip.gauge = c.gauge;
      g_fishTrip.fishSize = c.size;
      // Outside every range, so a chooser that writes nothing fails the check.
      g_fishTrip.reaction = -1;
      int counter = 0;
      c.react(counter);
      EXPECT_GE(g_fishTrip.reaction, c.lo) << c.name;
      EXPECT_LE(g_fishTrip.reaction, c.hi) << c.name;
      const int chosen = g_fishTrip.reaction;
      c.react(counter);
      EXPECT_EQ(g_fishTrip.reaction, chosen) << c.name << ": later ticks redraw it";
      EXPECT_EQ(counter, 2);
    }
  }
}

TEST_F(FishingResults, ChallengeRemarksShowOnlyInAChallenge) {
  int counter = 0;
  Fishing_ReactExStart(counter);
  EXPECT_EQ(counter, 0) << "not in a normal trip";
  g_fishExMode = 1;
  Fishing_ReactExStart(counter);
  EXPECT_EQ(g_fishTrip.reaction, 0);
  g_fishTrip.reaction = -1;  // a catch that earned no points
  counter = 0;
  Fishing_ReactExCatch(counter);
  EXPECT_EQ(counter, 0);
  g_fishTrip.reaction = 3;
  Fishing_ReactExCatch(counter);
  EXPECT_EQ(counter, 1);
  counter = 0;
  Fishing_ReactMiss(counter);
  EXPECT_EQ(counter, 0) << "a normal trip's chooser does nothing in a challenge";
}

TEST_F(FishingResults, CastRemarksFollowTheGauge) {
  g_fishParams.perfectCast = 10;
  g_fishParams.goodCast = 40;
  // The values fit half the distance from 200, rounded toward zero, against the limits 10 and 40:
  // 221 gives 10 and is perfect, 178 gives 11 and is good, 119 gives 40 and is still good, 118
  // gives 41 and is poor.
  for (auto [gauge, quality] :
       {std::pair{200, 0}, {180, 0}, {221, 0}, {178, 1}, {120, 1}, {119, 1}, {118, 2}, {0, 2}, {400, 2}})
    EXPECT_EQ(Fishing_CastQuality(gauge), quality) << gauge;
}

TEST_F(FishingResults, TheChallengeGaugeShowsThePartnersRowAndNoneForANumberWithoutOne) {
  // Four panels of 280 for each of five partners, the bar strip at y 700.
  PutCoordinatePicture("fish/gauge.tig", 1120, 724, 3);
  std::map<int, fishing_test::PartSpec> parts;
  for (int n = 1; n <= 66; ++n) parts[n] = {};
  // Later parts name no picture of their own and so share this one.
  parts[20].image = "fish\\gauge.tig";
  LoadParts(parts);
  g_fishExMode = 1;
  g_fishPoints = g_fishGaugeTarget = g_fishGaugeFill = 0;
  for (auto [partner, drawn] : {std::pair{1, true}, {4, true}, {-1, false}, {1 << 30, false}}) {
    // Wipes the previous partner's panel, which would otherwise still show where nothing is drawn.
    Page()->Fill(kPaper.r, kPaper.g, kPaper.b, 0, 0, 0, 0);
    g_fishPartnerNo = partner;
    Fishing_DrawExGauge();
    // Points 0: the emptiest panel, at x 840 of the partner's row.
    const fishing_test::Rgb want = drawn ? Cell(840 % 256, partner * 140 % 256, 3) : kPaper;
    EXPECT_EQ(At(4, 4), want) << partner;
  }
}

TEST_F(FishingResults, APartnerNumberWithoutACharacterLeavesTheVoiceOff) {
  // Twelve characters, 0 to 11, have entries here. Partner 12 would index g_settings[23], which
  // holds 5 and not 0, so running on past the twelfth entry would show as a voice that is on.
  for (int c = 0; c < 12; ++c) g_settings[11 + c] = 1, g_settings[23 + c] = 5;
  for (auto [partner, on] : {std::pair{1, true}, {11, true}, {12, false}, {-1, false}, {1000, false}}) {
    g_fishPartnerNo = partner;
    Fishing_PlayPartnerVoice("", true);
    EXPECT_EQ(g_channelVolume[1] != 0, on) << partner;
  }
  EXPECT_TRUE(Boxes().empty()) << "a voice that is off is not loaded";
}

}  // namespace
