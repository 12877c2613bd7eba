// A player who fishes by looking at the trip: aims, casts when the gauge is
// near its middle, strikes in the bite window, reels while the tension is
// safe and clicks through the screens. Every input goes through the headless
// platform, as the harness script's would.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "fishing/FishingHud.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "platform/headless.h"

namespace fishing_e2e {

// What the player aims for.
enum class Plan { kCatch, kBreakLine, kTakeBait, kIdle };

class Player {
 public:
  Plan plan = Plan::kCatch;
  int aimX = 400, aimY = 330;
  // Every input event given, in the harness script's words.
  std::vector<std::string> log;

  void Step(int step) {
    const int state = g_fishParts ? g_fishParts->state : -1;
    const FishTrip& t = g_fishTrip;
    switch (state) {
      case 1:
        Cursor(step, aimX, aimY);
        Hold(step, plan != Plan::kIdle && std::abs(t.gauge - 200) <= 40);
        break;
      case 4:
        if (plan == Plan::kTakeBait)
          Hold(step, Fishing_FloatKind() == 1);
        else
          Hold(step, plan != Plan::kIdle && Fishing_FloatKind() == 2);
        break;
      case 7:
        // Reel while the needle is well short of the red zone.
        Hold(step, plan == Plan::kBreakLine || t.tension / 10 < t.limit - 60);
        break;
      case 9:
      case 10:
      case 11:
      case 12:
      case 14:
      case 15:
      case 16:
      case 17:
      case 18:
        if (plan == Plan::kIdle) break;
        // A click: down, then up three steps later.
        if (step % 6 == 0) Hold(step, true);
        if (step % 6 == 3) Hold(step, false);
        break;
      default:
        Hold(step, false);
    }
  }

 private:
  void Cursor(int step, int x, int y) {
    if (x == m_x && y == m_y) return;
    plat::headless::SetCursor(x, y);
    m_x = x;
    m_y = y;
    log.push_back(std::to_string(step) + " cursor " + std::to_string(x) + " " + std::to_string(y));
  }
  void Hold(int step, bool down) {
    if (down == m_held) return;
    if (down)
      plat::headless::PressButton(true);
    else
      plat::headless::ReleaseButton(true);
    m_held = down;
    log.push_back(std::to_string(step) + (down ? " down left" : " up left"));
  }
  bool m_held = false;
  int m_x = -1, m_y = -1;
};

}  // namespace fishing_e2e
