// The hooked fish: its pull patterns, its motion around the angler, the
// line tension with its break rule, ripples, and the landed fish.
#include <algorithm>
#include <cmath>
#include <string>

#include "fishing/FishingAreaMap.h"
#include "fishing/FishingData.h"
#include "fishing/FishingHud.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/Input.h"
#include "shell/Pinned.h"
#include "shell/Records.h"
#include "sound/Sound.h"

namespace {

// Runs the fight with a hooked fish on the shared g_fishTrip: a pull pattern gives a force for
// each second, Fishing_DrawTension blends it into the current pull and the limit, and the break
// test holds the tension against that limit. Fishing_SetupPull and a starting Fishing_FishMove
// come first, since later steps use the patterns, angle and radius they set. The mouse then
// decides whether the fish is reeled in, held or given line, which moves it around the angler and
// changes the tension. Ripples and the break test see the pull and limit of the latest
// Fishing_DrawTension.
constexpr int kSubTicks = kFishTicksPerSecond;
constexpr int kMaxTension = 4000;
constexpr int kLandSplashFrames = 15;
constexpr double kReelFactor = 2.0;
constexpr double kTurnFactor = 2.0;

// The pattern's force at the step; a missing pattern (its name matched
// none) pulls with 0.
int StepOf(int pattern, int index) {
  if (pattern < 0 || pattern >= kPullPatternCount) return 0;
  return g_fishPulls[pattern].steps[index];
}

void PullMismatch(int fish, int which, const char* pullName) {
  const FishRecord& f = g_fishKinds[fish];
  ShowError(FormatErrorText("魚データ(%d)「%s」の引きパターン%s「%s」が照合出来ませんでした。", fish,
                            std::string(FieldText(f.name)).c_str(), which == 1 ? "１" : "２", pullName),
            "照合エラー");
}

// The position at heading h (degrees) and radius r, when it lies over water.
bool TryMove(double h, double r) {
  const int x = kAnglerX - static_cast<int>(std::cos(h * kDegToRad) * r);
  const int y = kAnglerY - static_cast<int>(std::sin(h * kDegToRad) * r);
  // A refused position changes nothing in the trip, so the caller can try another heading from the
  // same state.
  if (Fishing_AreaAt(x, y) < 0) return false;
  FishTrip& t = g_fishTrip;
  t.angle0 = h;
  t.lureX = x;
  t.lureY = y;
  // The fish never reaches the angler's own spot, where no heading exists.
  t.radius = std::max(r, 1.0);
  return true;
}

}  // namespace

void Fishing_SetupPull() {
  FishTrip& t = g_fishTrip;
  t.pullSubTick = 0;
  t.activePattern = 1;
  t.pullStep = 0;
  t.pull2Countdown = 0;
  if (t.fish < 0 || t.fish >= kFishKindCount) return;
  const FishRecord& f = g_fishKinds[t.fish];
  const std::string pull1(FieldText(f.pull1)), pull2(FieldText(f.pull2));
  t.pattern1 = Fishing_FindPull(pull1);
  t.pattern2 = t.pattern1;
  if (t.pattern1 < 0) {
    PullMismatch(t.fish, 1, pull1.c_str());
    t.pullTarget = t.previousPull = 0;
    return;
  }
  // A pull2Start of 3 becomes 42 ticks. At 0 or less the second pattern is never looked up, so its
  // name is not checked either.
  t.pull2Countdown = Pinned(std::max<long long>(f.pull2Start, 0) * kFishTicksPerSecond);
  if (t.pull2Countdown > 0) {
    t.pattern2 = Fishing_FindPull(pull2);
    if (t.pattern2 < 0) PullMismatch(t.fish, 2, pull2.c_str());
  }
  // The forced call loads the first step at once; the second call only counts the first tick
  // towards the next step.
  Fishing_PullStep(true);
  Fishing_PullStep(false);
}

void Fishing_PullStep(bool force) {
  FishTrip& t = g_fishTrip;
  if (!force) {
    if (t.pullSubTick + 1 < kSubTicks) {
      ++t.pullSubTick;
      return;
    }
    t.pullSubTick = 0;
  }
  const int pattern = t.activePattern == 1 ? t.pattern1 : t.pattern2;
  // The index is tested before it is read: a cycle of 16 steps has no 0 to end it.
  int index = t.pullStep;
  int v = index >= 0 && index < kPullSteps ? StepOf(pattern, index) : 0;
  if (v == 0 || index < 0 || index >= kPullSteps) {
    index = 0;
    v = StepOf(pattern, 0);
  }
  // pullStep holds the step to read next, so steps 50, 80, 0 pull 50, 80, 50 and so on. The old
  // target is kept as previousPull because the pull glides from it to the new one.
  t.pullStep = index + 1;
  t.previousPull = t.pullTarget;
  t.pullTarget = v;
}

void Fishing_StartSecondPull() {
  FishTrip& t = g_fishTrip;
  // The switch happens only on the tick the countdown reaches 0. The running target stays until
  // the next step is loaded, which is then the first of pattern 2.
  if (t.pull2Countdown <= 0 || --t.pull2Countdown != 0) return;
  t.activePattern = 2;
  t.pullStep = 0;
}

void Fishing_FishHeading(int mode) {
  FishTrip& t = g_fishTrip;
  // A new turn only sets direction, length and rate; the heading itself follows from the next call
  // on.
  if (mode == 1 || t.turnTicks <= 0) {
    t.turnDir = -t.turnDir;
    t.turnTicks = 20 + RandRange(40);
    t.turnRate = 70 + RandRange(60);
    return;
  }
  // The sideways distance over the radius is the sine of the turn: turnSpeed 100 and turnRate 100
  // give 2 px, about 1.1 degrees at radius 100 and more when the fish is closer.
  const double arg = g_fishParams.turnSpeed * kTurnFactor / 100 * t.turnRate / 100 * t.turnDir / t.radius;
  // A turn too wide for the circle has no heading: the fish tries its own
  // angle instead this tick.
  t.heading = std::isfinite(arg) && arg >= -1 && arg <= 1 ? t.angle0 + std::asin(arg) * kRadToDeg : t.angle0;
  if (t.heading > 180) t.heading -= 360;
  if (t.heading < -180) t.heading += 360;
  --t.turnTicks;
}

void Fishing_FishMove(bool start, double step) {
  FishTrip& t = g_fishTrip;
  if (start) {
    const double dx = kAnglerX - t.lureX, dy = kAnglerY - t.lureY;
    t.angle0 = std::atan2(dy, dx) * kRadToDeg;
    t.radius = std::max(std::sqrt(dx * dx + dy * dy), 1.0);
    t.heading = t.angle0;
    t.turnDir = (RandRange(1024) & 4) ? -1 : 1;
    Fishing_FishHeading(1);
    return;
  }
  // A positive step shortens the radius and a negative one lets the fish out: reelSpeed 150
  // arrives as 1.5 and brings it 3 px closer.
  const double r = t.radius - kReelFactor * step;
  if (TryMove(t.heading, r)) return;
  // When the turned heading leaves the water, the fish tries its own angle at the new radius, and
  // at last its old angle and radius, which is standing still.
  t.heading = t.angle0;
  if (TryMove(t.heading, r)) return;
  Fishing_FishHeading(1);
  if (TryMove(t.heading, r)) return;
  if (TryMove(t.angle0, t.radius)) return;
  Fishing_FishHeading(1);
  TryMove(t.angle0, t.radius);
}

void Fishing_AddTension(long long v) {
  FishTrip& t = g_fishTrip;
  // v counts quarter units and the division drops the rest: 8 adds 2, while a v of 3 or -3 changes
  // nothing.
  t.tension = static_cast<int>(std::clamp<long long>(t.tension + 25LL * v / 100, 0, kMaxTension));
}

void Fishing_DrawTension() {
  FishTrip& t = g_fishTrip;
  // Halfway between steps 40 and 110, at sub-tick 7 of 14, the pull is 75 and the limit 250. Both
  // are set before the test for the sheet, because the break rule needs them even when nothing is
  // drawn.
  t.pull = Pinned(t.previousPull + (static_cast<long long>(t.pullTarget) - t.previousPull) * t.pullSubTick / kSubTicks);
  t.limit = Pinned(400 - 2LL * t.pull);
  if (!g_fishParts) return;
  G_Image* dest = g_scene->GetDrawImage();
  const int green = Pinned(t.limit - 40LL);
  g_fishParts->DrawPart(dest, 48, 0, kPartDefaultPos, kPartDefaultPos);
  G_Image* bands = g_fishParts->ImageOf(46 - 1);
  const PartRecord& origin = g_fishParts->Record(49);
  auto band = [&](int part, int x, int w) {
    const PartRecord& r = g_fishParts->Record(part);
    if (bands && w > 0) bands->Draw(dest, x, r.srcY, w, r.cellH, origin.destX + x, origin.destY);
  };
  // With limit 250, part 49 covers 0 to 210, part 50 the 40 px up to the limit and part 51 the
  // rest up to 400.
  if (green > 0) band(49, 0, green);
  if (t.limit > 0) band(50, std::max(green, 0), std::min(t.limit, 40));
  // A pull above 200 moves the red zone's start left of the bar.
  if (t.limit < 400) band(51, std::max(t.limit, 0), 400 - std::max(t.limit, 0));
  const PartRecord& needle = g_fishParts->Record(47);
  // A tenth of the tension is a pixel of the bar, the scale that Fishing_LineBreak compares with
  // the limit.
  g_fishParts->DrawPart(dest, 47, g_fishGivingLine ? 1 : 0, Pinned(needle.destX + t.tension / 10LL), needle.destY);
}

int Fishing_LineBreak() {
  FishTrip& t = g_fishTrip;
  if (t.tension / 10 <= t.limit) {
    t.overTicks = 0;
    return 0;
  }
  if (t.overTicks == 0) {
    t.allowedOver = Fishing_RandomTicks(g_fishParams.redZoneMin,
                                        static_cast<long long>(g_fishParams.redZoneMax) - g_fishParams.redZoneMin);
  }
  // Giving line pauses the count without clearing it; only tension back within the limit resets it
  // and allows a new allowance to be drawn.
  if (g_fishGivingLine) return 0;
  ++t.overTicks;
  // An allowance of 0 breaks at the first tick in the red.
  return t.overTicks >= t.allowedOver ? 1 : 0;
}

void Fishing_FightInput(bool firstRun) {
  const FishingParams& p = g_fishParams;
  // Giving line stays on after the right button is released, until the left button reels. Left is
  // tested second, so it wins when both are held.
  if (!firstRun && g_mouseRHeldAcc && !g_fishGivingLine) g_fishGivingLine = 1;
  if (!firstRun && g_mouseLHeldAcc) {
    g_fishGivingLine = 0;
    g_fishPumpIndex = (g_fishPumpIndex + 1) % 8;
    Fishing_FishMove(false, p.reelSpeed / 100.0);
    Fishing_AddTension(p.reelTension);
  } else if (!g_fishGivingLine) {
    Fishing_AddTension(-static_cast<long long>(p.idleRelax));
    Fishing_FishMove(false, 0);
  } else {
    Fishing_AddTension(-static_cast<long long>(p.slackRelax));
    Fishing_FishMove(false, -(p.slackSpeed / 100.0));
  }
}

void Fishing_Ripples() {
  FishTrip& t = g_fishTrip;
  if (--t.rippleCountdown < 1) {
    if (t.pull < 67) {
      t.rippleKind = 0;
    } else if (t.pull < 134) {
      // Two strong pulls in a row show kind 2; after that each has about an even chance of kind 3,
      // which starts the count again.
      t.rippleKind = 1;
    } else if (t.strongPulls < 2 || RandRange(100) > 49) {
      t.rippleKind = 2;
      ++t.strongPulls;
    } else {
      t.rippleKind = 3;
      t.strongPulls = 0;
    }
    t.rippleCountdown = 10;
    if (t.rippleKind == 1) Sound_Play(2, "se\\tse055.VOI", 0);
    if (t.rippleKind >= 2) Sound_Play(2, "se\\tse056.VOI", 0);
  }
  Fishing_QueueSplash(t.lureX, t.lureY, t.rippleKind, t.rippleCountdown);
}

void Fishing_DrawLandSplash(int x, int y) {
  FishTrip& t = g_fishTrip;
  if (t.splashCounter >= kLandSplashFrames) return;
  if (g_fishParts) g_fishParts->DrawPart(g_scene->GetDrawImage(), 60, t.splashCounter, x - 64, y - 128);
  ++t.splashCounter;
}

void Fishing_DangleFish() {
  FishTrip& t = g_fishTrip;
  const int w = g_workImage ? g_workImage->Width() : 0;
  const int h2 = g_workImage ? g_workImage->Height() / 2 : 0;
  // The frame changes every two counts: 0 and 1 show the upper half of the work image, 2 and 3 the
  // lower. Each change also picks a new sideways swing of up to 30 px.
  const int frame = (t.landedCounter >> 1) & 1;
  if (frame != t.fishFrame) {
    t.fishFrame = frame;
    t.swingX = kAnglerX + RandRange(60) - 30;
  }
  if (t.landedCounter >= 1) t.lureX = t.swingX;
  t.lureY = t.landY - h2;
  if (h2 > 0) g_workImage->Draw(g_scene->GetDrawImage(), 0, frame * h2, w, h2, t.lureX - w / 2, t.lureY);
  // The line is drawn even without a work image; its end and control point coincide at the top of
  // the fish.
  Fishing_DrawLine(t.lureX, t.lureY, t.lureX, t.lureY);
}
