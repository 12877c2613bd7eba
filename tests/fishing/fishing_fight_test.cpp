// The hooked fish: pull patterns, heading and motion, tension and the
// break rule, ripples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fishing_trip_fixture.h"

namespace {

using fishing_test::TripFixture;

// Patterns and fish kinds are written straight into the global tables, so no data files are
// loaded. Fishing_SetupPull then has to find a fish's patterns by the names given here.
class FishingFight : public TripFixture {
 protected:
  // Only the listed steps are written; later ones keep what they held.
  void Pattern(int n, const char* name, std::vector<int> steps) {
    std::strcpy(g_fishPulls[n].name, name);
    for (size_t i = 0; i < steps.size(); ++i) g_fishPulls[n].steps[i] = steps[i];
  }
  // The pull targets of the next count seconds (a step every 14 ticks).
  std::vector<int> Targets(int count) {
    // Each target is read before its 14 ticks run, so the first value is the one Fishing_SetupPull
    // left and the list shows where the cycle starts.
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(g_fishTrip.pullTarget);
      for (int t = 0; t < 14; ++t) Fishing_PullStep(false);
    }
    return out;
  }
};

// A step of 0 ends a pattern early, so "short" returns to 10 after 30. "full" has no 0 in its 16
// steps and must wrap by count, from 80 back to 5. "still" has its 0 first and keeps pulling with
// 0.
TEST_F(FishingFight, PullPatternsCycleAndAFullOneWrapsAfter16Steps) {
  Pattern(0, "short", {10, 20, 30});
  std::vector<int> full;
  for (int i = 1; i <= 16; ++i) full.push_back(i * 5);
  Pattern(1, "full", full);
  Pattern(2, "still", {0});
  std::strcpy(g_fishKinds[0].name, "F");
  g_fishTrip.fish = 0;
  struct Case {
    const char* pull;
    std::vector<int> want;
  } cases[] = {
      {"short", {10, 20, 30, 10, 20, 30}},
      {"full", {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 5, 10}},
      {"still", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::strcpy(g_fishKinds[0].pull1, c.pull);
    Fishing_SetupPull();
    EXPECT_EQ(Targets(static_cast<int>(c.want.size())), c.want) << c.pull;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FishingFight, AnUnmatchedPullPatternShowsItsBoxAndPullsWith0) {
  std::strcpy(g_fishKinds[2].name, "F");
  std::strcpy(g_fishKinds[2].pull1, "nothing");
  g_fishTrip.fish = 2;
  // A leftover target, which the failed lookup must replace with 0: Targets reads it before any
  // step runs.
  g_fishTrip.pullTarget = 99;
  Fishing_SetupPull();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "魚データ(2)「F」の引きパターン１「nothing」が照合出来ませんでした。");
  EXPECT_EQ(Boxes()[0].caption, "照合エラー");
  EXPECT_EQ(Targets(3), (std::vector<int>{0, 0, 0}));
}

TEST_F(FishingFight, TheSecondPatternTakesOver42TicksAfterTheHook) {
  Pattern(0, "one", {10});
  Pattern(1, "two", {70, 80});
  std::strcpy(g_fishKinds[0].name, "F");
  std::strcpy(g_fishKinds[0].pull1, "one");
  std::strcpy(g_fishKinds[0].pull2, "two");
  g_fishKinds[0].pull2Start = 3;
  g_fishTrip.fish = 0;
  Fishing_SetupPull();
  // The start of 3 is in steps of 14 ticks, 3 * 14 = 42, so 41 calls must leave the first pattern
  // active.
  for (int t = 0; t < 41; ++t) Fishing_StartSecondPull();
  EXPECT_EQ(g_fishTrip.activePattern, 1);
  Fishing_StartSecondPull();
  EXPECT_EQ(g_fishTrip.activePattern, 2);
  EXPECT_EQ(g_fishTrip.pullStep, 0);
  Fishing_PullStep(true);
  EXPECT_EQ(g_fishTrip.pullTarget, 70) << "from the second pattern's step 0";
}

TEST_F(FishingFight, ASecondPullTooLateToCountInTicksWaitsAsLongAsTheCountGoes) {
  Pattern(0, "one", {10});
  Pattern(1, "two", {70});
  std::strcpy(g_fishKinds[0].name, "F");
  std::strcpy(g_fishKinds[0].pull1, "one");
  std::strcpy(g_fishKinds[0].pull2, "two");
  g_fishKinds[0].pull2Start = 1 << 29;  // 14 times that is past the int range
  g_fishTrip.fish = 0;
  Fishing_SetupPull();
  // 14 * 2^29 is 7516192768, so the countdown is held at the largest int instead of wrapping to a
  // wrong or negative wait.
  EXPECT_EQ(g_fishTrip.pull2Countdown, INT32_MAX);
  EXPECT_EQ(g_fishTrip.pattern2, 1);
  Fishing_StartSecondPull();
  EXPECT_EQ(g_fishTrip.activePattern, 1);
}

TEST_F(FishingFight, AnImpossibleTurnKeepsTheHeadingAndTheRadiusStaysAtLeast1) {
  g_fishTrip.lureX = 400;
  g_fishTrip.lureY = 510;
  Fishing_FishMove(true, 0);
  g_fishTrip.turnTicks = 10;
  g_fishParams.turnSpeed = 100000;
  Fishing_FishHeading(0);
  EXPECT_TRUE(std::isfinite(g_fishTrip.heading));
  EXPECT_EQ(g_fishTrip.heading, g_fishTrip.angle0);
  Fishing_FishMove(false, 50);  // reeled far past the angler
  EXPECT_GE(g_fishTrip.radius, 1.0);
  Fishing_FishHeading(0);
  EXPECT_TRUE(std::isfinite(g_fishTrip.heading));
}

TEST_F(FishingFight, TheFishTurnsBackAtTheWaterEdgeAndStaysWhenItCannotMove) {
  g_fishTrip.lureX = 300;
  g_fishTrip.lureY = 420;
  Fishing_FishMove(true, 0);
  // Set after the first move, because that call gives the angle0 used here.
  g_fishTrip.heading = g_fishTrip.angle0 + 30;  // heading for dry land
  PaintArea(0, 0, 800, 600, -1);
  // A patch of 20 x 20 around the fish at (300, 420) is the one place left where it may be.
  PaintArea(290, 410, 20, 20, 0);
  // Reading the counter clears it, so the next reading covers the move alone.
  Calls();
  Fishing_FishMove(false, 0);
  EXPECT_EQ(g_fishTrip.lureX, 300);
  EXPECT_EQ(g_fishTrip.lureY, 420);
  EXPECT_EQ(Calls(), 0) << "the second try, at the fish's own angle, holds";
  PaintArea(0, 0, 800, 600, -1);
  Fishing_FishMove(false, 3);
  EXPECT_EQ(g_fishTrip.lureX, 300) << "nowhere to go: it stays";
  EXPECT_EQ(Calls(), 4) << "tries 3 and 5 each draw a new turn";
}

TEST_F(FishingFight, TensionClampsAndTheRedZoneBreaksTheLine) {
  // An amount of 39 moves the tension by 9 and -39 by -9: it is scaled down and cut toward zero
  // alike in both directions. The first two cases stop at the ends, 0 and 4000.
  for (auto [start, add, want] : {std::tuple{0, -100, 0}, {3990, 100, 4000}, {100, 39, 109}, {100, -39, 91}}) {
    g_fishTrip.tension = start;
    Fishing_AddTension(add);
    EXPECT_EQ(g_fishTrip.tension, want);
  }
  g_fishTrip.limit = 100;
  g_fishTrip.tension = 1500;
  // Equal bounds make the drawn allowance a fixed number.
  g_fishParams.redZoneMin = g_fishParams.redZoneMax = 0;
  EXPECT_EQ(Fishing_LineBreak(), 1) << "an allowance of 0 breaks at once";
  // The allowance is drawn on the first tick in the red, so the count must return to 0 before the
  // new bounds apply.
  g_fishTrip.overTicks = 0;
  g_fishParams.redZoneMin = g_fishParams.redZoneMax = 3;
  EXPECT_EQ(Fishing_LineBreak(), 0);
  EXPECT_EQ(Fishing_LineBreak(), 0);
  g_fishGivingLine = 1;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Fishing_LineBreak(), 0) << "giving line freezes the count";
  EXPECT_EQ(g_fishTrip.overTicks, 2);
  g_fishGivingLine = 0;
  // The third counted tick: two before the line was given, none during it, and this one.
  EXPECT_EQ(Fishing_LineBreak(), 1);
  // 500 is out of the red although the limit is 100, so the two are not on the same scale.
  g_fishTrip.tension = 500;
  EXPECT_EQ(Fishing_LineBreak(), 0);
  EXPECT_EQ(g_fishTrip.overTicks, 0) << "out of the red the count starts again";
}

// The kind changes between 66 and 67 and between 133 and 134. With two strong pulls already
// counted, a strong one draws between kinds 2 and 3, written as -1; the five in the 133 row change
// nothing, as that pull is too weak.
TEST_F(FishingFight, RipplesFollowThePullAndDrawOnlyAfterTwoStrongOnes) {
  struct Case {
    int pull, strong, wantKind, wantCalls;
  } cases[] = {{66, 0, 0, 0}, {67, 0, 1, 0}, {133, 5, 1, 0}, {134, 0, 2, 0}, {134, 1, 2, 0}, {200, 2, -1, 1}};
  for (const Case& c : cases) {
    g_fishTrip.pull = c.pull;
    g_fishTrip.strongPulls = c.strong;
    // At 1 the countdown runs out in this very call, which picks the kind and reloads it to 10.
    g_fishTrip.rippleCountdown = 1;
    const int draw = NextRand(100);
    Calls();
    Fishing_Ripples();
    EXPECT_EQ(Calls(), c.wantCalls) << c.pull << " " << c.strong;
    EXPECT_EQ(g_fishTrip.rippleKind, c.wantKind == -1 ? (draw > 49 ? 2 : 3) : c.wantKind);
    EXPECT_EQ(g_fishTrip.rippleCountdown, 10);
  }
}

TEST_F(FishingFight, APullOver200PutsTheRedZoneLeftOfTheBar) {
  // With both ends equal, the pull between them is 260 at whatever point of the step it is drawn.
  g_fishTrip.previousPull = g_fishTrip.pullTarget = 260;
  Fishing_DrawTension();
  EXPECT_EQ(g_fishTrip.pull, 260);
  EXPECT_EQ(g_fishTrip.limit, -120);
  g_fishTrip.tension = 10;
  // At least 5 ticks are allowed, so the first one cannot break the line.
  g_fishParams.redZoneMin = 5;
  g_fishParams.redZoneMax = 9;
  Calls();
  EXPECT_EQ(Fishing_LineBreak(), 0);
  EXPECT_EQ(Calls(), 1) << "the first tick in the red draws its allowance";
}

}  // namespace
