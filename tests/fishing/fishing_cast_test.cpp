// The cast: the gauge, the scatter, the flight, the line, the rod, which
// fish bites and the bite timing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fishing_trip_fixture.h"
#include "shell/Input.h"

namespace {

using fishing_test::Rgb;
using fishing_test::TripFixture;

using FishingCast = TripFixture;

// The step is gaugeSpeed percent of 20, signed by gaugeDir: speed 100 moves 20 and speed 150 moves
// 30. A step past either end is cut to that end and turns the direction in the same call, so 395 +
// 30 stops at 400 and already points down.
TEST_F(FishingCast, TheGaugeSwingsBetween0And400) {
  struct Case {
    int speed, gauge, dir, wantGauge, wantDir;
  } cases[] = {
      {100, 0, 1, 20, 1},     {100, 390, 1, 400, -1}, {100, 10, -1, 0, 1},
      {150, 395, 1, 400, -1}, {33, 100, -1, 94, -1},  // -660 / 100 truncates to -6
      {33, 5, -1, 0, 1},                              // below 1: back to 0 and up
  };
  for (const Case& c : cases) {
    g_fishParams.gaugeSpeed = c.speed;
    g_fishTrip.gauge = c.gauge;
    g_fishTrip.gaugeDir = c.dir;
    EXPECT_EQ(Fishing_SwingGauge(), c.wantGauge) << c.speed << " " << c.gauge;
    EXPECT_EQ(g_fishTrip.gaugeDir, c.wantDir);
  }
}

// Calls() counts the random draws made since it was last read, so both passes of the loop expect 1
// and not a running total.
TEST_F(FishingCast, TheScatterGrowsAwayFromTheGaugesMiddle) {
  g_fishParams.perfectCast = 5;
  g_fishTrip.gauge = 200;
  int x = 400, y = 300;
  Fishing_LandingSpot(&x, &y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
  EXPECT_EQ(Calls(), 0) << "a perfect cast draws nothing";
  for (int gauge : {0, 400}) {
    x = 400;
    y = 300;
    g_fishTrip.gauge = gauge;
    Fishing_LandingSpot(&x, &y);
    EXPECT_EQ(Calls(), 1) << "the first try lies over water";
    // Both ends of the gauge throw the lure 100 pixels from the aim. The tolerance allows for
    // landing spots in whole pixels.
    EXPECT_NEAR(std::hypot(x - 400, y - 300), 100, 1.5);
  }
}

// The only water is a 10x10 patch around the aim, while gauge 0 scatters about 100 pixels away, so
// each try misses it. The patch has to be painted after the whole page or it would be wiped out.
TEST_F(FishingCast, AScatterWithNowhereToLandFallsOnTheAimAfter19Tries) {
  PaintArea(0, 0, 800, 600, -1);
  PaintArea(395, 295, 10, 10, 0);
  g_fishTrip.gauge = 0;
  int x = 400, y = 300;
  Fishing_LandingSpot(&x, &y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
  EXPECT_EQ(Calls(), 19);
}

// Flight calls until the lure lands (its splash starts).
int FlightStepsTo(int lureX, int lureY) {
  g_fishTrip.tipX = 400;
  g_fishTrip.tipY = 520;
  g_fishTrip.lureX = lureX;
  g_fishTrip.lureY = lureY;
  // A splash left from an earlier flight would end the loop below before its first step.
  g_fishTrip.splashCounter = 0;
  Fishing_CastFlight(true);
  int steps = 0;
  // The limit of 100 turns a lure that never lands into a failed count instead of an endless loop.
  while (g_fishTrip.splashCounter == 0 && steps < 100) {
    Fishing_CastFlight(false);
    ++steps;
  }
  return steps;
}

TEST_F(FishingCast, TheFlightTakesAtLeast10StepsAndSettlesAfter8More) {
  // Flight length is the horizontal plus the vertical distance, but at least 600: this lure is
  // only 120 pixels from the tip and still takes 10 steps.
  EXPECT_EQ(FlightStepsTo(400, 400), 10) << "600 / 64, rounded up";
  EXPECT_EQ(FlightStepsTo(0, 0), 15) << "400 + 520 = 920 pixels";
  // The count starts at 1 because the landing call is the first settle step. Six more calls return
  // true, which makes 7, and the next one returns false.
  int settling = 1;
  while (Fishing_CastFlight(false)) ++settling;
  EXPECT_EQ(settling, 7) << "the eighth settle step reports settled";
  // The settled line ends where the lure lies, less the sag.
  EXPECT_EQ(g_fishTrip.flightProgress, g_fishTrip.flightLen);
}

TEST_F(FishingCast, TheLineIsAWhiteCurveClippedToThePage) {
  Fishing_DrawCurve(Page(), 100, 100, 150, 100, 200, 100, 255, 255, 255);
  for (int x = 100; x <= 200; ++x) EXPECT_EQ(At(x, 100), (Rgb{255, 255, 255})) << x;
  EXPECT_EQ(At(201, 100), kPaper);
  EXPECT_EQ(At(150, 101), kPaper);
  // Ends off the page, and far-off points, draw only what lies on it.
  Fishing_DrawCurve(Page(), -50, 300, 400, -2000000000, 900, 300, 255, 255, 255);
  // Three equal points make a curve of no length, which still has to leave its one pixel.
  Fishing_DrawCurve(Page(), 10, 590, 10, 590, 10, 590, 255, 255, 255);
  EXPECT_EQ(At(10, 590), (Rgb{255, 255, 255}));
}

// The frame is pull / 20, held between 0 and 10: 59 gives 2, and 400 gives 10. Giving line keeps
// the rod at frame 0 whatever the pull.
TEST_F(FishingCast, TheRodBendsWithThePullUpToFrame10) {
  for (int f = 0; f < kRodPosePoints; ++f) {
    g_rodPoses[0].tip[f] = {100 + f, 200 + f};
    g_rodPoses[9].tip[f] = {300 + f, 400 + f};
  }
  struct Case {
    int pull, giving, wantFrame;
  } cases[] = {{0, 0, 0}, {59, 0, 2}, {200, 0, 10}, {400, 0, 10}, {-40, 0, 0}, {400, 1, 0}};
  g_fishTrip.lureX = 0;  // the leftmost column leans rod 9 (part 35)
  for (const Case& c : cases) {
    g_fishTrip.pull = c.pull;
    g_fishGivingLine = c.giving;
    Fishing_RodByLure();
    EXPECT_EQ(g_fishTrip.rodPart, 35);
    EXPECT_EQ(g_fishTrip.rodFrame, c.wantFrame) << c.pull;
    EXPECT_EQ(g_fishTrip.tipX, 300 + c.wantFrame);
  }
  // Part 26 is pose 0, as part 35 is pose 9. Pose 9 has its own tip at frame 10 (310 above), but
  // here the expected x is 109, not 110.
  Fishing_RodTip(26, 10);
  EXPECT_EQ(g_fishTrip.tipX, 109) << "the straight rod's frame 10 uses frame 9's tip";
}

// The weights in play are 10 and 30, so A gets 10 of 40 shares, which is r below 100 out of 400.
// The slot named "none" adds no share.
TEST_F(FishingCast, TheFishIsDrawnByWeightWithASizeInItsBand) {
  std::strcpy(g_fishKinds[3].name, "A");
  std::strcpy(g_fishKinds[5].name, "B");
  for (int i = 0; i < 5; ++i) g_fishKinds[3].sizes[i] = g_fishKinds[5].sizes[i] = 10 * (i + 1);
  std::strcpy(g_fishPoint.areas[2][0].fishName, "A");
  g_fishPoint.areas[2][0].weight = 0;  // counts as 10
  std::strcpy(g_fishPoint.areas[2][1].fishName, "none");
  std::strcpy(g_fishPoint.areas[2][2].fishName, "B");
  g_fishPoint.areas[2][2].weight = 30;
  g_fishTrip.area = 2;
  for (int i = 0; i < 20; ++i) {
    // NextRand foretells the draw the pick is about to make, so it has to be read just before the
    // call.
    const int r = NextRand(400);
    Fishing_PickFish();
    EXPECT_EQ(g_fishTrip.fish, r < 100 ? 3 : 5) << r;
    EXPECT_GE(g_fishTrip.fishSize, 10);
    EXPECT_LT(g_fishTrip.fishSize, 50);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FishingCast, AnAreaWithoutFishAndAFishWithoutSizesShowTheirBoxes) {
  g_fishTrip.area = 4;
  Fishing_PickFish();
  std::strcpy(g_fishKinds[0].name, "A");
  // A single size has no neighbour to form a band with, so it does not count as valid data. The
  // boxes number areas and fish from 1: area 4 shows as 5, fish 0 as 1.
  g_fishKinds[0].sizes[2] = 30;
  Fishing_RandomSize(0);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "ポイント「5」に有効な魚のデータがありません");
  EXPECT_EQ(boxes[1].text, "「1：A」に有効なサイズデータがありません");
  EXPECT_EQ(boxes[1].caption, "データエラー");
}

// With these settings a nibble lasts window 4 + tail 2 + nibble 3 = 9 ticks. Equal nibble limits
// fix its length without a draw.
class FishingBite : public TripFixture {
 protected:
  void SetUp() override {
    // The base runs first because g_fishParts is written through below.
    TripFixture::SetUp();
    g_fishParams.biteWaitMin = 1;
    g_fishParams.biteWaitMax = 2;
    g_fishParams.biteWindow = 4;
    g_fishParams.biteTail = 2;
    g_fishParams.nibbleMin = 3;
    g_fishParams.nibbleMax = 3;
    g_fishParts->state = 4;
    g_mouseLHeldAcc = 0;
  }
};

TEST_F(FishingBite, NothingIsDrawnWhileTheFishHasNotCome) {
  // A spread of 1 makes the length cost one draw while it still comes out as 3.
  g_fishParams.nibbleMax = 4;
  g_fishTrip.biteWait = 5;
  g_fishTrip.stateTimer = 0;
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Fishing_BiteTick());
  EXPECT_EQ(Calls(), 0) << "no leave draw while waiting";
  EXPECT_EQ(g_fishParts->state, 4);
  Fishing_BiteTick();
  EXPECT_EQ(Calls(), 1) << "the nibble's length";
  // The tick that brings the fish also counts the timer down once, hence the - 1.
  EXPECT_EQ(g_fishTrip.stateTimer, 4 + 2 + 3 - 1);
  EXPECT_EQ(Fishing_FloatKind(), 1);
}

TEST_F(FishingBite, TheWindowLastsBiteWindowPlusOneTicksAndAHoldInItHooks) {
  g_fishTrip.stateTimer = 4 + 2 + 3;
  int window = 0;
  for (int i = 0; i < 9; ++i) {
    Fishing_BiteTick();
    window += Fishing_FloatKind() == 2;
  }
  // Both ends of the window belong to it, so biteWindow 4 gives five ticks.
  EXPECT_EQ(window, 5);
  // The nine ticks above ran the nibble out, which may have started a new wait.
  g_fishTrip.biteWait = 0;
  g_fishTrip.stateTimer = 4 + 2 + 1;  // the tick after the window opened
  g_mouseLHeldAcc = 1;
  EXPECT_TRUE(Fishing_BiteTick());
  // A hook is reported by the return value alone; the tick leaves the state as it was.
  EXPECT_EQ(g_fishParts->state, 4);
}

TEST_F(FishingBite, AHoldWhileNibblingOrAfterTheWindowTakesTheBait) {
  // The first timer is still in the nibble, the second already in the tail.
  for (int timer : {4 + 2 + 3, 2}) {
    g_fishParts->state = 4;
    g_fishTrip.stateTimer = timer;
    g_mouseLHeldAcc = 1;
    EXPECT_FALSE(Fishing_BiteTick()) << timer;
    EXPECT_EQ(g_fishParts->state, 10);
    EXPECT_EQ(g_fishTrip.stateTimer, 0);
  }
}

TEST_F(FishingBite, AWaitOrANibbleOfNoLengthEndsInItsTick) {
  struct Case {
    int wait, tail;  // the bite wait before the tick; biteTail, the nibble's only length
  } cases[] = {{1, 0}, {0, 0}, {-3, 0}, {1, -2}};
  for (const Case& c : cases) {
    g_fishParams.biteWindow = g_fishParams.nibbleMin = g_fishParams.nibbleMax = 0;
    g_fishParams.biteTail = c.tail;
    int left = 0, waited = 0;
    // One round shows only one outcome, so 16 are played and the counts below make sure that both
    // leaving and waiting again came up.
    for (int round = 0; round < 16; ++round) {
      g_fishParts->state = 4;
      g_fishTrip.biteWait = c.wait;
      g_fishTrip.stateTimer = 0;
      const int r = NextRand(3000);  // the nibble of no spread draws nothing
      EXPECT_FALSE(Fishing_BiteTick());
      EXPECT_EQ(g_fishTrip.stateTimer, 0);
      // Values 2001 to 2999 of 3000 make the fish leave, about one time in three.
      if (r > 2000) {
        ++left;
        EXPECT_EQ(g_fishParts->state, 10) << "the fish left";
      } else {
        ++waited;
        EXPECT_EQ(g_fishParts->state, 4);
        EXPECT_GE(g_fishTrip.biteWait, 14) << "a new wait";
        EXPECT_EQ(Fishing_FloatKind(), 0);
      }
    }
    EXPECT_GT(left, 0) << c.wait << " " << c.tail;
    EXPECT_GT(waited, 0) << c.wait << " " << c.tail;
  }
}

}  // namespace
