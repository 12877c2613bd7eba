// Every fishing point of the sample game (build/sample-game) can be fished
// all over its water: at each area of each point's map, casts that land
// exactly on the area's outermost spots hook a fish there, and a player who
// reels while the needle is short of the red zone lands it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fishing/FishingAreaMap.h"
#include "fishing/FishingData.h"
#include "fishing/FishingHud.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "harness/harness.h"
#include "harness/panels.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "scenario_asm.h"
#include "shell/Helpers.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPoints = 7;

struct Spot {
  int x, y;
  bool operator==(const Spot& o) const { return x == o.x && y == o.y; }
};

// The spots of an area that can be aimed at where a fish is hardest to
// bring in: farthest left, right, away from the angler, and nearest to him.
std::vector<Spot> OuterSpots(int area) {
  Spot left{-1, 0}, right{-1, 0}, far{-1, 0}, near{-1, 0};
  double farD = -1, nearD = 1e9;
  for (int y = 0; y < 600; y += 2) {
    for (int x = 0; x < 800; x += 2) {
      if (Fishing_AreaAt(x, y) != area || Fishing_Distance(x, y) < 10) continue;
      if (left.x < 0 || x < left.x) left = {x, y};
      if (x >= right.x) right = {x, y};
      const double d = std::hypot(x - kAnglerX, y - kAnglerY);
      if (d > farD) farD = d, far = {x, y};
      if (d < nearD) nearD = d, near = {x, y};
    }
  }
  std::vector<Spot> spots;
  if (left.x < 0) return spots;
  for (const Spot& s : {left, right, far, near})
    if (std::find(spots.begin(), spots.end(), s) == spots.end()) spots.push_back(s);
  return spots;
}

std::vector<int> AreasOfMap() {
  std::vector<int> areas;
  for (int a = 0; a < kFishAreaCount; ++a) {
    bool present = false;
    for (int y = 0; y < 600 && !present; ++y)
      for (int x = 0; x < 800 && !present; ++x) present = Fishing_AreaAt(x, y) == a;
    if (present) areas.push_back(a);
  }
  return areas;
}

// Which point the running trip fishes (its background fish\pointNN_bg.tig).
int PointOfTrip() {
  int n = 0;
  return std::sscanf(g_fishPoint.background, "fish\\point%d_bg", &n) == 1 ? n : 0;
}

struct Cast {
  int point, area;
  Spot spot, landedOn{-1, -1};
  bool hooked = false, landed = false;
  int lastDistance = -1;
};

TEST(SampleFishingAreas, AFishHookedAtTheEdgeOfAnyAreaCanBeLanded) {
  testing_support::TempDir dir;
  const std::string data = dir.MakeDir("game");
  fs::copy(std::string(std::getenv("MIREFALL_BUILD_DIR")) + "/sample-game", data,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // Two trips at each point with Gen, so that a point whose spots outnumber
  // its bait is fished on.
  std::string story = ".switch 10 result\n";
  for (int p = 1; p <= kPoints; ++p)
    for (int trip = 0; trip < 2; ++trip) {
      char point[64];
      std::snprintf(point, sizeof point, "\"fish\\point%02d.dat\"", p);
      story += std::string("#FishingPoint ") + point +
               "\n#FishingPartner 3 \"fish\\partner_gen.dat\"\n#FishingRule \"\"\n#Fishing result\n";
    }
  std::string error;
  ASSERT_TRUE(scenariotools::AssembleToFiles(story + "#End\n", data + "/story", &error)) << error;

  harness::Game game(data);
  ASSERT_TRUE(game.Started());
  SetRandSeed(20270103);
  for (int i = 0; i < 3000 && g_gameState != kStateTitleMenu; ++i) game.Step();
  int x = 0, y = 0;
  ASSERT_TRUE(harness::ButtonCentre(10000, &x, &y, &error)) << error;
  game.Click(x, y);

  std::map<int, std::vector<Cast>> plans;  // by point: every spot to fish
  std::set<int> planned;
  std::vector<Cast> done;
  Cast* cast = nullptr;
  bool held = false;
  Spot cursor{-1, -1};
  int lastState = -1, lastGauge = -1;
  auto hold = [&](bool down) {
    if (down == held) return;
    down ? plat::headless::PressButton(true) : plat::headless::ReleaseButton(true);
    held = down;
  };
  for (int step = 0; step < 600000 && !game.Ended(); ++step) {
    const int state = g_fishParts ? g_fishParts->state : -1;
    const FishTrip& t = g_fishTrip;
    const int point = PointOfTrip();
    std::vector<Cast>& plan = plans[point];
    if (state >= 0 && point > 0 && !planned.count(point)) {
      planned.insert(point);
      for (int a : AreasOfMap())
        for (const Spot& s : OuterSpots(a)) plan.push_back({point, a, s});
      ASSERT_FALSE(plan.empty()) << "point " << point << " has no area";
    }
    switch (state) {
      case 1:
        if (plan.empty()) {
          // Every spot fished: leave the trip from its menu.
          hold(false);
          cursor = {-1, -1};
          game.Click(740, 576);
          game.Click(400, 280);
          break;
        }
        if (!cast) cast = &plan.front();
        if (!(cursor == cast->spot)) {
          cursor = cast->spot;
          plat::headless::SetCursor(cursor.x, cursor.y);
        }
        // Pressed as the gauge reaches its middle, so the next tick casts
        // exactly onto the spot.
        if (t.gauge == 200 && lastGauge != 200) hold(true);
        break;
      case 4:
        cast->landedOn = {t.lureX, t.lureY};
        hold(Fishing_FloatKind() == 2);
        break;
      case 5:
      case 6:
        cast->hooked = true;
        hold(true);
        break;
      case 7:
        cast->lastDistance = g_fishDistance;
        hold(g_fishDistance < 3 || t.tension / 10 < t.limit - 60);
        break;
      case 8:
        cast->landed = true;
        hold(false);
        break;
      default:
        // A hooked fish that got away, a landed one: the spot is done. A
        // fish that only took the bait is cast for again.
        if ((state == 9 || state == 10 || state == 11) && lastState != state && cast && cast->hooked) {
          done.push_back(*cast);
          plan.erase(plan.begin());
          cast = nullptr;
        }
        hold(state >= 9 && step % 6 < 3);
    }
    lastState = state;
    lastGauge = t.gauge;
    if (!game.Step()) break;
  }

  int fished = 0;
  for (const Cast& c : done) {
    ++fished;
    EXPECT_TRUE(c.landedOn == c.spot) << "point " << c.point << ": the cast at (" << c.spot.x << ", " << c.spot.y
                                      << ") landed at (" << c.landedOn.x << ", " << c.landedOn.y << ")";
    EXPECT_TRUE(c.landed) << "point " << c.point << " area " << c.area << ": the fish hooked at (" << c.spot.x << ", "
                          << c.spot.y << ") got away at distance " << c.lastDistance;
  }
  for (int p = 1; p <= kPoints; ++p) {
    EXPECT_TRUE(planned.count(p)) << "point " << p << " was fished";
    EXPECT_TRUE(plans[p].empty()) << "point " << p << ": " << plans[p].size() << " spots left";
  }
  EXPECT_GT(fished, 2 * kPoints);
}

}  // namespace
