// Trip states on the sample fishing files, frame by frame: the hook's draws,
// the press that a miss needs before going on, landing against the end of
// the fight time, the result screens without the menu, and the cut-in.
#include <gtest/gtest.h>

#include <cstdint>

#include "fishing_sample_fixture.h"
#include "shell/Input.h"
#include "sound/Sound.h"

namespace {

class FishingStates : public fishing_test::SampleTripFixture {
 protected:
  void SetUp() override {
    SampleTripFixture::SetUp();
    Fishing_Start();
    Frame(true);  // the new cast: aiming, the menu button drawn
    ASSERT_EQ(g_fishParts->state, 1);
  }
  // The mouse as the next frame sees it.
  static void Mouse(bool held, bool pressed, bool released) {
    g_mouseLHeld = held;
    g_mouseLPressed = pressed;
    g_mouseLReleased = released;
  }
  // A tick of state 4 whose bite timer is at the tick: a fish of the sample,
  // the lure 190 pixels out.
  static void BiteTick(int timer, bool held) {
    FishTrip& t = g_fishTrip;
    g_fishParts->state = 4;
    t.fish = 0;
    t.lureX = 400;
    t.lureY = 330;
    t.biteWait = 0;
    t.stateTimer = timer;
    Mouse(held, false, false);
    Frame(true);
  }
  static int WindowEnd() { return g_fishParams.biteWindow + g_fishParams.biteTail; }
  // Holding in the bite window hooks the fish (the normal difficulty has no first run).
  static void Hook() {
    BiteTick(WindowEnd(), true);
    ASSERT_EQ(g_fishParts->state, 7);
  }
};

TEST_F(FishingStates, TheHookStartsTheFishsMotionBeforeItsFightTime) {
  uint32_t seed = GetRandSeed();
  auto next = [&seed] {
    seed = seed * 214013u + 2531011u;
    return static_cast<int>((seed >> 16) & 0x7FFF);
  };
  const int direction = next() % 1024, ticks = next() % 40, rate = next() % 60, fight = next();
  Hook();
  const FishTrip& t = g_fishTrip;
  EXPECT_EQ(t.turnDir, (direction & 4) ? 1 : -1) << "the start's direction, flipped by the first turn";
  EXPECT_EQ(t.turnTicks, 20 + ticks);
  EXPECT_EQ(t.turnRate, 70 + rate);
  const int spread = (g_fishParams.fightTimeMax - g_fishParams.fightTimeMin) * 14;
  EXPECT_EQ(t.fightTime, g_fishParams.fightTimeMin * 14 + fight % spread);
}

TEST_F(FishingStates, AfterAMissTheReleaseOfThatPressDoesNotGoOn) {
  struct Case {
    int state;
    void (*miss)();
  } cases[] = {
      {10, [] { BiteTick(WindowEnd() + 2, true); }},  // held while nibbling: the bait is taken
      {11, [] {
         Hook();
         g_fishTrip.fightTime = 1;  // reeling when the fish gets away
         Frame(true);
       }},
  };
  for (const Case& c : cases) {
    c.miss();
    ASSERT_EQ(g_fishParts->state, c.state);
    Mouse(false, false, true);
    Frame(true);
    EXPECT_EQ(g_fishParts->state, c.state) << "the release of the press that missed";
    Mouse(true, true, false);
    Frame(true);
    EXPECT_EQ(g_fishParts->state, c.state) << "a new press";
    Mouse(false, false, true);
    Frame(true);
    EXPECT_EQ(g_fishParts->state, 0) << "its click goes on to a new cast";
    Mouse(false, false, false);
    Frame(true);
  }
}

TEST_F(FishingStates, LandingAsTheFightTimeEndsLetsTheFishGetAway) {
  Hook();
  FishTrip& t = g_fishTrip;
  // The fish 15 pixels out, straight ahead: near enough to land.
  t.lureX = 400;
  t.lureY = 505;
  t.angle0 = t.heading = 90;
  t.radius = 15;
  t.fightTime = 1;
  Mouse(true, false, false);
  Frame(true);
  EXPECT_EQ(g_fishParts->state, 11);
  EXPECT_STREQ(g_channelFile[2], "se\\tse103.VOI");
  Mouse(false, false, false);
  for (int i = 0; i < 30; ++i) Frame(true);
  EXPECT_EQ(g_fishCatches, 0);
  EXPECT_EQ(g_fishFlags[0], 0) << "nothing was caught";
}

TEST_F(FishingStates, TheMenuButtonIsRefusedOnTheResultScreens) {
  for (int state : {1, 4, 9, 10, 12, 15, 16}) {
    FishMenu_Close();
    g_fishParts->state = state;
    g_mouseX = 730;  // on the menu button
    g_mouseY = 20;
    Mouse(false, false, true);
    Frame(false);
    const bool refused = state == 9 || state == 12 || state == 16;
    EXPECT_EQ(g_fishMenuOpen, refused ? 0 : 1) << state;
  }
}

TEST_F(FishingStates, TheCutInShows91FramesUnlessHeld) {
  g_fishParts->state = 6;
  g_fishStateTimer = 0;
  Mouse(false, false, false);
  int frames = 0;
  while (g_fishParts->state == 6 && frames < 200) {
    Frame(true);
    ++frames;
  }
  EXPECT_EQ(frames, 91);
  g_fishParts->state = 6;
  g_fishStateTimer = 5;
  Mouse(true, false, false);
  Frame(true);
  EXPECT_EQ(g_fishParts->state, 7) << "a hold ends it";
}

}  // namespace
