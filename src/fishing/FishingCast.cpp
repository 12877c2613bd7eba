// Aiming, the casting gauge, the lure's flight, the rod, which fish bites
// and when.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "fishing/FishingAreaMap.h"
#include "fishing/FishingData.h"
#include "fishing/FishingHud.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "graphics/scene/G_Scene.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/Input.h"
#include "shell/Pinned.h"
#include "shell/Records.h"
#include "sound/Sound.h"

namespace {

// Takes a cast from the swinging gauge to the bite, all through the shared g_fishTrip: the gauge
// sets how far the landing spot scatters, the lure's position then gives the distance, the lean of
// the rod and the line's end, and the fish is drawn from the area's table. The flight needs a
// starting call once the rod tip and lure position are set, because it measures the path between
// them; later calls advance it and return 0 once the lure has settled. The bite tick then
// alternates a wait with a nibble timer until the button is held inside the bite window.
constexpr int kScatterTries = 19;
constexpr int kMinFlight = 600;
constexpr int kFlightStep = 64;
constexpr int kSettledAt = 8;
constexpr int kMaxSettle = 12;
constexpr int kLureSplashFrames = 10;
// The rod part that leans towards the lure, by nineteenths of the screen width.
constexpr int kRodByColumn[19] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18};

}  // namespace

int Fishing_Distance(int x, int y) {
  const double dx = static_cast<double>(x) - kAnglerX, dy = static_cast<double>(y) - kAnglerY;
  return static_cast<int>(std::sqrt(dx * dx + dy * dy)) / 10;
}

void Fishing_FishDistance() { g_fishDistance = Fishing_Distance(g_fishTrip.lureX, g_fishTrip.lureY); }

int Fishing_SwingGauge() {
  FishTrip& t = g_fishTrip;
  // At gaugeSpeed 100 the gauge moves 20 a tick and crosses from 0 to 400 in 20 ticks. An
  // overshoot is cut off at the end before the direction turns.
  t.gauge = Pinned(t.gauge + static_cast<long long>(t.gaugeDir) * 20 * g_fishParams.gaugeSpeed / 100);
  if (t.gauge < 1) {
    t.gauge = 0;
    t.gaugeDir = 1;
  } else if (t.gauge >= 400) {
    t.gauge = 400;
    t.gaugeDir = -1;
  }
  return t.gauge;
}

void Fishing_LandingSpot(int* x, int* y) {
  // Gauge 200 is the perfect cast, and the scatter radius is half the distance from it: gauge 260
  // gives 30 px, which a perfectCast of 30 or more still leaves on the aimed spot.
  const double r = std::abs(200 - g_fishTrip.gauge) / 2.0;
  if (r <= g_fishParams.perfectCast) return;
  // Candidates lie on the circle of radius r, not inside it. When no try fits, x and y keep the
  // aimed spot, so the loop always ends.
  for (int i = 0; i < kScatterTries; ++i) {
    const double d = RandRange(360) * kDegToRad;
    const int cx = *x - static_cast<int>(std::cos(d) * r);
    const int cy = *y - static_cast<int>(std::sin(d) * r);
    if (cx < 0 || cx >= 800 || cy < 0 || cy >= 600) continue;
    // A distance below 10 means less than 100 px from the angler.
    if (Fishing_Distance(cx, cy) < 10 || Fishing_AreaAt(cx, cy) < 0) continue;
    *x = cx;
    *y = cy;
    return;
  }
}

int Fishing_Lerp(int a, int b, int c, int d) {
  return d == 0 ? a : Pinned(a + (static_cast<long long>(b) - a) * c / d);
}

int Fishing_LineSag(int n) {
  // s + (s - 1) + ... for n terms, s = L / 2.
  const long long s = g_fishTrip.flightLen / 2, terms = std::max(n, 0);
  // The sum rises and falls again, which gives the flight its arc: with flightLen 600, n = 300
  // gives 45150 / 200 = 225 px and n = 600 gives 300 / 200 = 1 px.
  return Pinned((terms * s - terms * (terms - 1) / 2) / 200);
}

void Fishing_DrawSplash() {
  FishTrip& t = g_fishTrip;
  // The splash plays once and then stays silent until splashCounter is set back to 0;
  // Fishing_DrawLandSplash counts with the same field.
  if (t.splashCounter >= kLureSplashFrames) return;
  if (t.splashCounter == 0) Sound_Play(2, "se\\tse057.VOI", 0);
  if (g_fishParts) g_fishParts->DrawPart(g_scene->GetDrawImage(), 59, t.splashCounter, t.lureX - 32, t.lureY - 64);
  ++t.splashCounter;
}

int Fishing_CastFlight(bool start) {
  FishTrip& t = g_fishTrip;
  if (start) {
    // Rod tips come from the rod file.
    const long long len =
        std::llabs(static_cast<long long>(t.tipX) - t.lureX) + std::llabs(static_cast<long long>(t.tipY) - t.lureY);
    // The minimum keeps a short cast visible: 600 at 64 a tick takes 10 ticks. It also keeps the
    // length above 0 for the divisions by it.
    t.flightLen = Pinned(std::max<long long>(len, kMinFlight));
    t.flightProgress = 0;
    t.settleCount = 0;
    return 1;
  }
  t.flightProgress = Pinned(static_cast<long long>(t.flightProgress) + kFlightStep);
  if (t.flightProgress >= t.flightLen) {
    Fishing_DrawSplash();
    t.flightProgress = t.flightLen;
    t.settleCount = std::min(t.settleCount + 1, kMaxSettle);
  }
  // The control point trails at three quarters of the progress, so the line bends behind the lure.
  const int p = t.flightProgress, p2 = Pinned(3LL * p / 4), len = t.flightLen;
  const int endX = Fishing_Lerp(t.tipX, t.lureX, p, len);
  const int endY = Pinned(static_cast<long long>(Fishing_Lerp(t.tipY, t.lureY, p, len)) - Fishing_LineSag(p));
  const int controlX = Fishing_Lerp(t.tipX, t.lureX, p2, len);
  // Settling takes the arc out of the line. At progress 600 of 600 the sag at 450 is 169 px; it
  // fades to 0 at settleCount 8, and at 12 the control point hangs 84 px below the straight line.
  const int controlY = Pinned(Fishing_Lerp(t.tipY, t.lureY, p2, len) -
                              static_cast<long long>(Fishing_LineSag(p2)) * (kSettledAt - t.settleCount) / 8);
  Fishing_DrawLine(endX, endY, controlX, controlY);
  return t.settleCount < kSettledAt ? 1 : 0;
}

void Fishing_RodTip(int part, int frame) {
  FishTrip& t = g_fishTrip;
  // Part and frame are stored as given, even when the part has no pose; the tip then keeps its
  // last position.
  t.rodPart = part;
  t.rodFrame = frame;
  const int pose = part - 26;
  if (pose < 0 || pose >= kRodPoseCount) return;
  // The straight rod has no tenth point of its own.
  if (part == 26 && frame == 10) frame = 9;
  frame = std::clamp(frame, 0, kRodPosePoints - 1);
  t.tipX = g_rodPoses[pose].tip[frame].x;
  t.tipY = g_rodPoses[pose].tip[frame].y;
}

void Fishing_RodByLure() {
  const FishTrip& t = g_fishTrip;
  // The screen splits into 19 columns: lureX 400 falls in column 9, whose entry 0 selects the
  // straight part 26, while lureX 0 selects part 35.
  const int column = std::clamp(t.lureX * 19 / 800, 0, 18);
  // A pull above the data's usual 200 bends the rod no further than frame 10.
  const int frame = g_fishGivingLine ? 0 : std::clamp(t.pull / 20, 0, 10);
  Fishing_RodTip(26 + kRodByColumn[column], frame);
}

int Fishing_RandomSize(int fish) {
  if (fish < 0 || fish >= kFishKindCount) return 0;
  const FishRecord& f = g_fishKinds[fish];
  int lo = 0, hi = 0;
  bool found = false;
  // Only the first and last bounds that are not 0 count: 0, 30, 45, 60, 0 gives a size drawn from
  // 30 upwards over a spread of 30. One bound or none leaves lo equal to hi and is reported.
  for (int i = 0; i < kFishSizeBounds; ++i) {
    if (f.sizes[i] == 0) continue;
    if (!found) lo = i;
    found = true;
    hi = i;
  }
  if (lo == hi) {
    ShowError(
        FormatErrorText("「%d：%s」に有効なサイズデータがありません", fish + 1, std::string(FieldText(f.name)).c_str()),
        "データエラー");
  }
  return Pinned(f.sizes[lo] +
                static_cast<long long>(RandRange(Pinned(static_cast<long long>(f.sizes[hi]) - f.sizes[lo]))));
}

void Fishing_PickFish() {
  FishTrip& t = g_fishTrip;
  int candidates[kFishPerArea], count = 0;
  long long sums[kFishPerArea];
  if (t.area >= 0 && t.area < kFishAreaCount) {
    for (const AreaFishEntry& e : g_fishPoint.areas[t.area]) {
      const int fish = Fishing_FindFish(FieldText(e.fishName));
      if (fish < 0) continue;
      const long long weight = e.weight == 0 ? 100 : e.weight * 10LL;
      // Running sums turn one random number into a weighted choice: weights 10, 0 and 5 give sums
      // 100, 200 and 250, so r = 120 picks the second fish. Unknown names are skipped, which
      // raises the chances of the others.
      sums[count] = (count == 0 ? 0 : sums[count - 1]) + weight;
      candidates[count++] = fish;
    }
  }
  if (count == 0) {
    ShowError(FormatErrorText("ポイント「%d」に有効な魚のデータがありません", t.area + 1), "データエラー");
    return;
  }
  const int r = RandRange(Pinned(sums[count - 1]));
  int pick = 0;
  while (pick < count - 1 && sums[pick] <= r) ++pick;
  t.fish = candidates[pick];
  t.fishSize = Fishing_RandomSize(t.fish);
}

int Fishing_RandomBiteWait() {
  const FishingParams& p = g_fishParams;
  return Fishing_RandomTicks(static_cast<long long>(p.biteWaitMin) * kFishTicksPerSecond,
                             (static_cast<long long>(p.biteWaitMax) - p.biteWaitMin) * kFishTicksPerSecond);
}

int Fishing_RandomTicks(long long base, long long spread) { return Pinned(base + RandRange(Pinned(spread))); }

bool Fishing_BiteTick() {
  FishTrip& t = g_fishTrip;
  const FishingParams& p = g_fishParams;
  bool fishCame = false;
  // A wait or a nibble of no length (or less, from the difficulty file)
  // ends in its own tick: the fish neither stays away nor nibbles for ever.
  if (t.biteWait > 0 ? --t.biteWait == 0 : t.stateTimer <= 0) {
    t.stateTimer = std::max(Fishing_RandomTicks(static_cast<long long>(p.biteWindow) + p.biteTail + p.nibbleMin,
                                                static_cast<long long>(p.nibbleMax) - p.nibbleMin),
                            0);
    Fishing_SetReelAnim(1);
    fishCame = true;
  }
  // Only a running bite timer counts down and may end; while the fish has
  // not come yet there is nothing to leave.
  if (t.stateTimer == 0 && !fishCame) return false;
  const long long windowEnd = static_cast<long long>(p.biteWindow) + p.biteTail;
  if (t.stateTimer != 0) {
    --t.stateTimer;
    // The timer runs down through nibbling, the window and the tail. With biteWindow 10 and
    // biteTail 5 the window is 15 down to 5, and the bite sound plays once, at 15.
    if (p.biteTail <= t.stateTimer && t.stateTimer <= windowEnd) {
      if (t.stateTimer == windowEnd) Sound_Play(2, "se\\tse105.VOI", 0);
      if (g_fishParts) g_fishParts->DrawPart(g_scene->GetDrawImage(), 55, 0, kPartDefaultPos, kPartDefaultPos);
      if (Fishing_FloatKind() != 2) Fishing_SetReelAnim(2);
    } else {
      if (Fishing_FloatKind() != 1) Fishing_SetReelAnim(1);
      // Holding the button outside the window ends this bite at once, so pulling early never hooks
      // the fish.
      if (g_mouseLHeldAcc) {
        if (g_fishParts) g_fishParts->state = 10;
        t.stateTimer = 0;
      }
    }
  }
  if (t.stateTimer == 0) {
    // A bite that runs out sets state 10 about one time in three; otherwise a new wait begins.
    if (RandRange(3000) > 2000) {
      Sound_Play(2, "se\\tse127.VOI", 0);
      if (g_fishParts) g_fishParts->state = 10;
      t.stateTimer = 0;
    } else {
      t.biteWait = Fishing_RandomBiteWait();
      Fishing_SetReelAnim(0);
    }
    return false;
  }
  return t.stateTimer <= windowEnd && g_mouseLHeldAcc;
}
