// A fishing trip: its start and end, the frame step with its presentation
// gate, and the trip states 0 to 18.
#include "fishing/FishingTrip.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "fishing/Fishing.h"
#include "fishing/FishingAreaMap.h"
#include "fishing/FishingData.h"
#include "fishing/FishingHud.h"
#include "fishing/G_FishParts.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "screens/Screens.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Helpers.h"
#include "shell/Input.h"
#include "shell/Pinned.h"
#include "shell/Records.h"
#include "shell/Timer.h"
#include "sound/Sound.h"

// Runs a fishing trip as a state machine. Fishing_Start reads the trip's files and creates the
// sheet, which holds the current state and the bait; the other values live in g_fishTrip.
// Fishing_Update is then called repeatedly: it handles the quit prompt and the menu, and when
// g_fishTick has run down it runs one StateTick, which draws the picture and may choose the next
// state. A cast goes from aiming through swing, flight and waiting to the fight, and ends in a
// catch or a miss that leads to a new cast while bait is left. Fishing_End hands the result to the
// script and deletes the sheet.
int g_fishFrameActive;
int g_fishFrameDrawn;
char g_fishPointName[260];
char g_fishPartnerName[260];
char g_fishRuleName[260];
int g_fishPartnerNo;
int g_fishExMode;
int g_fishResultVar;
FishTrip g_fishTrip;

namespace {

constexpr int kTimerTicksPerTick = 7;
// Indexed by swingIndex; each rod frame is held for two ticks, so the swing takes 14 ticks.
constexpr int kSwingFrames[14] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
constexpr int kCutInFrames = 90;
constexpr int kLandedTicks = 18;
constexpr int kMenuButton = 7;

enum : int {
  kNewCast = 0,
  kAiming,
  kSwing,
  kFlight,
  kWaiting,
  kFirstRun,
  kCutIn,
  kFight,
  kLanded,
  kCatchResult,
  kBaitTaken,
  kLineBroken,
  kTripResult,
  kChallengeStart,
  kChallengeIntro,
  kChallengeCatch,
  kChallengeWon,
  kOutOfBaitMiss,
  kOutOfBaitCatch,
};

// The menu button's result of this tick; clicks count only while it is -1.
int s_button;

// The states run while the trip's sheet exists (Fishing_Update checks it).
int State() { return g_fishParts->state; }
void SetState(int s) { g_fishParts->state = s; }
int BaitLeft() { return g_fishParts->baitLeft; }
bool Click() { return s_button == -1 && g_mouseLReleasedAcc; }
bool Held() { return s_button == -1 && g_mouseLHeldAcc; }
G_Image* Page() { return g_scene->GetDrawImage(); }

void Part(int part, int frame, int x = kPartDefaultPos, int y = kPartDefaultPos) {
  g_fishParts->DrawPart(Page(), part, frame, x, y);
}
// Sets s_button as well as drawing, so a state calls this before it tests Click or Held.
void Water() { s_button = Fishing_DrawWater(); }
void Rod() { Part(g_fishTrip.rodPart, g_fishTrip.rodFrame); }
void Gauge() {
  Part(46, 0);
  const PartRecord& needle = g_fishParts->Record(47);
  Part(47, 0, Pinned(static_cast<long long>(needle.destX) + g_fishTrip.gauge), needle.destY);
}
void MenuButton() { s_button = g_fishParts->ButtonPart(kMenuButton); }
// What most states draw last over the trip: the HUD, the menu button and the
// challenge gauge.
void Overlay() {
  Fishing_DrawHud();
  MenuButton();
  Fishing_DrawExGauge();
}
void Distance() {
  Fishing_FishDistance();
  Fishing_DrawDistance();
}
void Message(const char* text) { g_fishParts->DrawPartText(18, 19, text); }
// With the control point on the end point the curve has no sag.
void StraightLine() { Fishing_DrawLine(g_fishTrip.lureX, g_fishTrip.lureY, g_fishTrip.lureX, g_fishTrip.lureY); }
void PointMusic(const char (&music)[32]) {
  // An empty name leaves channel 0 playing what it has.
  if (music[0] != '\0') Sound_Play(0, std::string(FieldText(music)).c_str(), 1);
}
// One work picture serves the cut-in, the landed fish, the catch panel and the won screen; a load
// replaces what the previous state showed.
void LoadWork(const std::string& name) {
  if (g_workImage) g_workImage->Load(name.c_str());
}
std::string Numbered(const char* format, int n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// The two-digit number of part 54: tens (when not 0) at (x, y), units 24 to the right.
void Digits(int n, int x, int y) {
  if (n / 10 != 0) Part(54, n / 10, x, y);
  Part(54, n % 10, x + 24, y);
}

void NewCast(int next) {
  Water();
  SetState(next);
  Fishing_RodTip(26, 0);
  g_fishTrip.gauge = 0;
  // These counters are passed by reference to the remark steps, so remarks start over with a new
  // cast.
  for (int& f : g_fishStateFrames) f = 0;
  PointMusic(g_fishPoint.music);
  Overlay();
}

void StartCast(int x, int y) {
  FishTrip& t = g_fishTrip;
  // Moves x and y in place, so it must come before they are stored as the lure's position.
  Fishing_LandingSpot(&x, &y);
  t.tipX = kAnglerX;
  t.tipY = kAnglerY;
  t.lureX = x;
  t.lureY = y;
  t.swingIndex = 0;
  t.rodPart = 45;
  t.rodFrame = 0;
  Fishing_CastFlight(true);
  // Picks for g_fishTrip.area, which Aiming sets just before the call.
  Fishing_PickFish();
  t.biteWait = Fishing_RandomBiteWait();
  Fishing_SetReelAnim(0);
  t.stateTimer = 0;
  t.splashCounter = 0;
  // Bait is spent by the cast, not by the bite. The last cast is therefore played with 0 left, and
  // the states after it test for more than 0.
  --g_fishParts->baitLeft;
  Sound_Play(2, "se\\tse098.VOI", 0);
  SetState(kSwing);
}

void Aiming() {
  Water();
  int x = 0, y = 0;
  const int area = Fishing_AreaAtMouse(&x, &y);
  // The distance is in tens of pixels, so a cast must land at least 100 pixels from the angler.
  const bool canCast = area >= 0 && Fishing_Distance(x, y) >= 10;
  if (canCast) Part(8, 0, x - 24, y - 48);
  if (canCast && Held()) {
    g_fishTrip.area = area;
    StartCast(x, y);
  } else {
    // The needle moves only on ticks without a cast, so the swing and the flight go on showing it
    // where the press caught it.
    Fishing_SwingGauge();
  }
  Rod();
  Gauge();
  Fishing_DrawHud();
  MenuButton();
  Fishing_ReactAim(g_fishStateFrames[kAiming]);
  Fishing_DrawExGauge();
}

void Swing() {
  FishTrip& t = g_fishTrip;
  Water();
  const int frame = kSwingFrames[std::clamp(t.swingIndex, 0, 13)];
  // The 14th tick still draws the swing; the flight state takes over on the next one.
  if (++t.swingIndex >= 14) SetState(kFlight);
  Fishing_RodTip(45, frame);
  if (t.tipX != 0) Fishing_CastFlight(false);
  Rod();
  Gauge();
  // Swing, flight and waiting share the kSwing counter, so the cast's remark runs on across the
  // three states.
  Fishing_ReactCast(g_fishStateFrames[kSwing]);
  Overlay();
}

void Flight() {
  Water();
  if (!Fishing_CastFlight(false)) {
    SetState(kWaiting);
    Fishing_RodTip(26, 0);
  }
  Rod();
  Gauge();
  Fishing_ReactCast(g_fishStateFrames[kSwing]);
  Overlay();
}

void Hook() {
  FishTrip& t = g_fishTrip;
  Fishing_SetupPull();
  SetState(g_fishParams.firstRun ? kFirstRun : kFight);
  g_fishPumpIndex = 0;
  // The fish's first heading is drawn before the fight time: the order of
  // the generator's calls is part of a replay.
  Fishing_FishMove(true, 0);
  t.stateTimer = 0;
  t.tension = 0;
  g_fishGivingLine = 0;
  t.rippleCountdown = 0;
  t.rippleKind = 0;
  // Base and spread are in ticks: settings of 20 and 30 seconds give a base of 20 and a spread of
  // 10 seconds' worth. The widening keeps the products from overflowing.
  t.fightTime = Fishing_RandomTicks(
      static_cast<long long>(g_fishParams.fightTimeMin) * kFishTicksPerSecond,
      (static_cast<long long>(g_fishParams.fightTimeMax) - g_fishParams.fightTimeMin) * kFishTicksPerSecond);
  PointMusic(g_fishPoint.fightMusic);
}

void Waiting() {
  Water();
  Fishing_CastFlight(false);
  Distance();
  Rod();
  if (Fishing_BiteTick()) Hook();
  Fishing_ReactCast(g_fishStateFrames[kSwing]);
  Overlay();
}

void HitMark() {
  FishTrip& t = g_fishTrip;
  // stateTimer counts the flashes already shown, and FirstRun also uses it to tell when the flash
  // is over.
  if (t.stateTimer >= g_fishParams.hitFlashTicks) return;
  Part(56, t.stateTimer % 2);
  ++t.stateTimer;
}

void FirstRun() {
  FishTrip& t = g_fishTrip;
  Water();
  Fishing_FishHeading(0);
  Fishing_FightInput(true);
  Fishing_RodByLure();
  StraightLine();
  Distance();
  Rod();
  Fishing_DrawTension();
  if (t.stateTimer < g_fishParams.hitFlashTicks) {
    HitMark();
  } else {
    // Holding the button skips the cut-in. The timer goes back to 0 because the cut-in numbers its
    // pictures from it.
    SetState(Held() ? kFight : kCutIn);
    t.stateTimer = 0;
  }
  Overlay();
}

void CutIn() {
  FishTrip& t = g_fishTrip;
  // The timer starts at 0 and the files at 1, so the first tick loads test0001.
  LoadWork(Numbered("hit\\test%04d.tig", t.stateTimer + 1));
  if (g_workImage) g_workImage->Copy2x(Page(), 0, 0, 400, 300, 0, 0);
  ++t.stateTimer;
  // The cut-in runs at the frame rate: the next tick follows at once.
  g_fishTick.store(0);
  if (t.stateTimer > kCutInFrames || Held()) SetState(kFight);
}

void Land() {
  FishTrip& t = g_fishTrip;
  SetState(kLanded);
  Fishing_RodTip(t.rodPart, 0);
  LoadWork(Numbered("fish\\fish_%02d.tig", t.fish + 1));
  // Landed counts its ticks from here.
  t.landedCounter = 0;
  // The first tick on the line picks where the fish swings.
  t.fishFrame = -1;
  // The splash stays where the fish left the water.
  t.landX = t.lureX;
  t.landY = t.lureY;
  t.splashCounter = 0;
  Sound_Play(2, "se\\tse062.VOI", 0);
}

void Fight() {
  FishTrip& t = g_fishTrip;
  Water();
  Fishing_FishHeading(0);
  Fishing_PullStep(false);
  Fishing_FightInput(false);
  Fishing_RodByLure();
  StraightLine();
  Fishing_Ripples();
  Distance();
  // Distance has just refreshed g_fishDistance; below 3 means less than 30 pixels from the angler,
  // and the button must be down as well.
  if (g_fishDistance < 3 && Held()) Land();
  Rod();
  Fishing_DrawTension();
  // Continues from the timer the previous state left: 0 after the hook or the first run, the
  // cut-in's count after a cut-in.
  HitMark();
  if (t.fightTime > 0) --t.fightTime;
  // Running out of time loses the fish just as a break does. This comes after Land, so a break on
  // the same tick replaces the landed state.
  if (t.fightTime == 0 || Fishing_LineBreak()) {
    Sound_Play(2, "se\\tse103.VOI", 0);
    SetState(kLineBroken);
    // Missed uses the timer as its click latch and needs it to start at 0.
    t.stateTimer = 0;
  }
  Fishing_ReactFight(g_fishStateFrames[kFight]);
  Overlay();
}

void Landed() {
  FishTrip& t = g_fishTrip;
  Fishing_RodTip(26, 0);
  Water();
  Fishing_DrawLandSplash(t.landX, t.landY);
  Fishing_DangleFish();
  Rod();
  Fishing_DrawHud();
  MenuButton();
  if (t.landedCounter >= kLandedTicks) {
    // Runs once per fish, because the state changes on the same tick. The gauge is drawn further
    // down, so it already uses the new points.
    Fishing_RecordCatch();
    // The hanging fish and the catch panel use different pictures; CatchPanel draws the one loaded
    // here.
    LoadWork(Numbered("fish\\fish%02d.tig", t.fish + 1));
    SetState(g_fishExMode ? kChallengeCatch : kCatchResult);
  }
  ++t.landedCounter;
  t.stateTimer = 0;
  Fishing_DrawExGauge();
}

void CatchPanel() {
  FishTrip& t = g_fishTrip;
  Water();
  Part(52, 0);
  if (g_workImage) g_workImage->Draw(Page(), 0, 0, 0, 0, 284, 328);
  g_fishParts->DrawPartCol(Page(), 53, t.fish, kPartDefaultPos, kPartDefaultPos);
  const PartRecord& digits = g_fishParts->Record(54);
  // A size of 37 draws frame 3 at the part's own position and frame 7 24 pixels to its right; a
  // size below 10 has no tens digit.
  if (t.fishSize / 10 != 0) Part(54, t.fishSize / 10);
  Part(54, t.fishSize % 10, Pinned(digits.destX + 24LL), digits.destY);
}

void CatchResult() {
  CatchPanel();
  Fishing_ReactCatch(g_fishStateFrames[kCatchResult]);
  Fishing_DrawExGauge();
  if (Click()) {
    SetState(BaitLeft() > 0 ? kNewCast : kTripResult);
    // Channel 1 carries the partner's voice, which would otherwise talk on into the next state.
    Sound_Stop(1);
  }
}

void Missed(const char* text) {
  FishTrip& t = g_fishTrip;
  // Taken before SetState can change it, so the remark below uses the counter of the state that is
  // being drawn.
  const int state = State();
  Water();
  Distance();
  // The release of the press that missed does not count: a new press first.
  if (t.stateTimer == 0 && g_mouseLPressedAcc) t.stateTimer = 1;
  if (t.stateTimer != 0 && Click()) {
    // A normal trip goes straight to its result, while a challenge first shows the message that
    // the bait is gone.
    SetState(BaitLeft() > 0 ? kNewCast : g_fishExMode ? kOutOfBaitMiss : kTripResult);
  }
  Fishing_CastFlight(false);
  Rod();
  Message(text);
  Fishing_ReactMiss(g_fishStateFrames[state]);
  Overlay();
}

// Returns true when the click ends the trip.
bool TripResult() {
  Water();
  Part(66, 0);
  Digits(g_fishCatches, 484, 340);
  Digits(g_fishBestSize, 484, 388);
  // The upper pair of numbers is this trip's; these two are the records that Fishing_RecordCatch
  // keeps in the switches.
  Digits(g_switches[1], 660, 460);
  Digits(g_switches[0], 660, 508);
  Fishing_ReactFinal(g_fishStateFrames[kTripResult]);
  return Click();
}

void ChallengeStart() {
  // Cleared here and not in NewCast, since the points must add up over all casts of a challenge.
  g_fishPoints = g_fishGaugeTarget = g_fishGaugeFill = 0;
  NewCast(kChallengeIntro);
}

void ChallengeIntro() {
  Water();
  if (Click()) {
    SetState(kAiming);
    Fishing_RodTip(26, 0);
    g_fishTrip.gauge = 0;
    Sound_Stop(1);
  }
  Fishing_DrawHud();
  MenuButton();
  Fishing_ReactExStart(g_fishStateFrames[kChallengeIntro]);
  Fishing_DrawExGauge();
}

void ChallengeCatch() {
  CatchPanel();
  Fishing_ReactExCatch(g_fishStateFrames[kChallengeCatch]);
  Fishing_DrawExGauge();
  if (!Click()) return;
  // Has to come before the winning voice below, which plays on the same channel.
  Sound_Stop(1);
  // Tested before the bait, so a win with the last bait counts. Points are capped at 10, so an
  // overshoot also lands on this value.
  if (g_fishPoints == 10) {
    SetState(kChallengeWon);
    const PartnerReaction& won = g_fishPartner.reactions[4];
    // Without a face a dummy picture is loaded, so the won screen does not show the fish left in
    // the work picture.
    LoadWork(won.face[0] != '\0' ? std::string(FieldText(won.face)) : "sys\\dummy.tig");
    if (won.voice[0] != '\0') Fishing_PlayPartnerVoice(std::string(FieldText(won.voice)).c_str(), false);
  } else {
    SetState(BaitLeft() > 0 ? kNewCast : kOutOfBaitCatch);
  }
}

bool ChallengeWon() {
  if (g_workImage) g_workImage->Copy(Page(), 0, 0, 800, 600, 0, 0);
  return Click();
}

bool OutOfBaitMiss() {
  Water();
  Distance();
  // A click that ends the trip returns before the rest is drawn.
  if (Click()) return true;
  Fishing_CastFlight(false);
  Rod();
  Message("餌が無くなりました");
  Overlay();
  return false;
}

bool OutOfBaitCatch() {
  Water();
  if (Click()) return true;
  Message("餌が無くなりました");
  Fishing_DrawExGauge();
  return false;
}

// One tick of the state; true when the trip ends.
bool StateTick() {
  switch (State()) {
    case kNewCast:
      NewCast(kAiming);
      return false;
    case kAiming:
      Aiming();
      return false;
    case kSwing:
      Swing();
      return false;
    case kFlight:
      Flight();
      return false;
    case kWaiting:
      Waiting();
      return false;
    case kFirstRun:
      FirstRun();
      return false;
    case kCutIn:
      CutIn();
      return false;
    case kFight:
      Fight();
      return false;
    case kLanded:
      Landed();
      return false;
    case kCatchResult:
      CatchResult();
      return false;
    case kBaitTaken:
      Missed("餌を取られてしまいました");
      return false;
    case kLineBroken:
      Missed("糸が切れました");
      return false;
    case kTripResult:
      return TripResult();
    case kChallengeStart:
      ChallengeStart();
      return false;
    case kChallengeIntro:
      ChallengeIntro();
      return false;
    case kChallengeCatch:
      ChallengeCatch();
      return false;
    case kChallengeWon:
      return ChallengeWon();
    case kOutOfBaitMiss:
      return OutOfBaitMiss();
    case kOutOfBaitCatch:
      return OutOfBaitCatch();
    default:
      return false;
  }
}

// The start's check of the point: a fish is drawn for every area the map
// shows, and when that raised an error the areas found are listed.
void CheckAreas() {
  // Marks the areas that own at least one of the 800 by 600 screen pixels; the others are not
  // checked.
  bool present[kFishAreaCount] = {};
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const int area = Fishing_AreaAt(x, y);
      if (area >= 0) present[area] = true;
    }
  }
  for (int a = 0; a < kFishAreaCount; ++a) {
    if (!present[a]) continue;
    g_fishTrip.area = a;
    Fishing_PickFish();
  }
  // The quit request is how a failed pick shows up here; without one no box appears.
  if (!g_quitRequest) return;
  std::string list;
  for (int a = 0; a < kFishAreaCount; ++a) {
    if (!present[a]) continue;
    char number[16];
    // Areas count from 0 in the code and from 1 in the list.
    std::snprintf(number, sizeof number, " %2d ", a + 1);
    list += number;
  }
  plat::MessageBox(g_hMainWnd, list.c_str(), "存在するPOINT番号は以下の通りです", plat::kBoxOk);
}

}  // namespace

void Fishing_Leave() {
  FishMenu_Close();
  FishDiff_Close();
  delete g_fishParts;
  // With the pointer null a second call is harmless and Fishing_Update reports that there is no
  // trip.
  g_fishParts = nullptr;
  g_fishFrameActive = g_fishFrameDrawn = 0;
}

void Fishing_ResetState() {
  Fishing_Leave();
  // Assigned in place, so the g_fish references into this block stay valid.
  g_fishTrip = FishTrip{};
  g_fishWaterIndex = g_fishPumpIndex = g_fishGivingLine = g_fishDistance = 0;
  Fishing_SetReelAnim(0);
}

void Fishing_Start() {
  if (g_switches[2] != 0) {
    // Free fishing keeps its records in flags 60 and 61. They are copied to the switches, where
    // catches are compared with them, and Fishing_End copies them back and saves them.
    ScriptSetSwitch(0, g_fishFlags[60]);
    ScriptSetSwitch(1, g_fishFlags[61]);
  }
  g_fishCatches = g_fishBestSize = g_fishCountRecord = g_fishSizeRecord = 0;
  InputClearClicks();
  // A file that could not be read has been named in its box, which ends the
  // game: no trip starts on what the tables hold.
  if (!Fishing_ReadTripFiles()) return;
  g_fishWaterIndex = 0;
  delete g_fishParts;
  g_fishParts = new G_FishParts;
  // The bait comes from the trip files, so they must be read before this.
  g_fishParts->baitLeft = g_fishParams.bait;
  g_fishParts->state = kNewCast;
  Fishing_LoadPointPictures();
  g_fishParts->DrawBase(0, true);
  g_fishParts->Load("fish\\fishing_parts.dat", 0, 0);
  g_fishParts->state = g_fishExMode ? kChallengeStart : kNewCast;
  if (g_fishParams.areaCheck != 0) CheckAreas();
}

void Fishing_End() {
  InputFlushMouse();
  for (int c = 0; c < kSoundChannels; ++c) {
    g_channelWasPlaying[c] = 0;
    g_channelFile[c][0] = '\0';
  }
  // The switch number came from the script's bytecode.
  if (g_fishResultVar >= 0 && g_fishResultVar < kSwitchCount) ScriptSetSwitch(g_fishResultVar, Fishing_Result());
  delete g_fishParts;
  g_fishParts = nullptr;
  if (g_switches[2] != 0) {
    g_fishFlags[60] = g_switches[0];
    g_fishFlags[61] = g_switches[1];
    SaveFishFlags();
  }
}

// Returns 1 while the trip goes on and 0 when the script need not wait any longer.
int Fishing_Update() {
  // Without a trip (a wait state restored without one) there is nothing to wait for.
  if (!g_fishParts) return 0;
  if (!g_appActive) return 1;
  if (g_confirmPending) {
    // The answer is used up once. Anything but a yes to kind 0 falls through, and the trip carries
    // on in this same call.
    g_confirmPending = 0;
    if (g_confirmKind == 0 && g_confirmYes) {
      Fishing_End();
      g_gameState = kStateTitleOpen;
      return 0;
    }
  }
  // No state tick runs while the menu is open, so the trip stands still.
  if (g_fishMenuOpen) return FishMenu_Run();
  g_fishFrameActive = 1;
  // Stays 0 until a state has drawn its picture, so calls between ticks leave it at 0.
  g_fishFrameDrawn = 0;
  const int state = State();
  InputAccumulate();
  // The button is tested on calls between ticks too, so a click on it need not fall on a tick. The
  // three states left out do not offer the menu.
  if (state != kCatchResult && state != kTripResult && state != kChallengeWon &&
      g_fishParts->ButtonPart(kMenuButton) != -1) {
    FishMenu_Open();
    return 1;
  }
  if (g_fishTick.load() != 0) return 1;
  // Reloaded before the state runs, because the cut-in sets the tick back to 0 to be called again
  // at once.
  g_fishTick.store(kTimerTicksPerTick);
  Fishing_StartSecondPull();
  // The cut-in covers the whole screen, so the water holds its frame meanwhile.
  if (state != kCutIn) ++g_fishWaterIndex;
  s_button = -1;
  if (StateTick()) {
    // Fishing_End deletes the sheet, so nothing after it may ask for the state.
    Sound_PauseAll();
    InputClearClicks();
    g_fishFrameDrawn = 1;
    Fishing_End();
    return 0;
  }
  // Clicks gather over the calls between ticks and are dropped once a tick has seen them, so one
  // click cannot pass through two states.
  InputClearClicks();
  g_fishFrameDrawn = 1;
  return 1;
}
