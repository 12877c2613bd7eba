// The state of a fishing trip and the steps the trip states call: the
// cast, the fish on the line, the partner's remarks, the results and the
// menus. Every value lives in one block (g_fishTrip) so that a test can put
// the game back to its start with Fishing_ResetState.
#pragma once

constexpr int kFishStates = 19;
// The angler stands here; distances and angles are measured from him.
constexpr int kAnglerX = 400;
constexpr int kAnglerY = 520;
constexpr double kDegToRad = 0.01745328903198242;
constexpr double kRadToDeg = 57.29579096338472;

struct FishTrip {
  // Trip states and counters.
  int stateTimer = 0;  // the bite timer, hit flash, cut-in frame, click latch
  int stateFrames[kFishStates] = {};
  int menuOpen = 0;
  int catches = 0;
  int bestSize = 0;
  int sizeRecord = 0;
  int countRecord = 0;
  int points = 0;
  int gaugeTarget = 0;
  int gaugeFill = 0;
  // The cast.
  int lureX = 0, lureY = 0;
  int tipX = 0, tipY = 0;
  int rodPart = 26, rodFrame = 0;
  int swingIndex = 0;
  int gauge = 0, gaugeDir = 1;
  int flightLen = 0, flightProgress = 0, settleCount = 0;
  int splashCounter = 0;
  int area = -1, fish = -1, fishSize = 0;
  int biteWait = 0;
  // The fish on the line.
  double angle0 = 0, heading = 0, radius = 0;
  int turnDir = 1, turnTicks = 0, turnRate = 0;
  int tension = 0;
  int pattern1 = -1, pattern2 = -1, activePattern = 1;
  int pullStep = 0, pullSubTick = 0;
  int pullTarget = 0, previousPull = 0, pull = 0;
  int limit = 400;  // the red zone's start on the tension bar this tick
  int pull2Countdown = 0;
  int overTicks = 0, allowedOver = 0;
  int fightTime = 0;
  int rippleCountdown = 0, rippleKind = 0, strongPulls = 0;
  int landedCounter = 0, fishFrame = 0, swingX = kAnglerX, landX = 0, landY = 0;
  // The partner.
  int reaction = -1;
  int remarkInterval = 0;
};

extern FishTrip g_fishTrip;
inline int& g_fishStateTimer = g_fishTrip.stateTimer;
inline int (&g_fishStateFrames)[kFishStates] = g_fishTrip.stateFrames;
inline int& g_fishMenuOpen = g_fishTrip.menuOpen;
inline int& g_fishCatches = g_fishTrip.catches;
inline int& g_fishBestSize = g_fishTrip.bestSize;
inline int& g_fishSizeRecord = g_fishTrip.sizeRecord;
inline int& g_fishCountRecord = g_fishTrip.countRecord;
inline int& g_fishPoints = g_fishTrip.points;
inline int& g_fishGaugeTarget = g_fishTrip.gaugeTarget;
inline int& g_fishGaugeFill = g_fishTrip.gaugeFill;

// The trip block, the HUD values, the menus and the presentation gate as
// at program start (the sheet is deleted).
void Fishing_ResetState();

// ---- cast (FishingCast.cpp) ----
// The distance of (x, y) from the angler in tens of pixels.
int Fishing_Distance(int x, int y);
void Fishing_FishDistance();
int Fishing_SwingGauge();
void Fishing_LandingSpot(int* x, int* y);
// Starts the flight (start) or advances it and draws the line; 1 while it
// has not settled.
int Fishing_CastFlight(bool start);
int Fishing_LineSag(int n);
int Fishing_Lerp(int a, int b, int c, int d);
void Fishing_RodTip(int part, int frame);
// The rod part and frame of the fight, from the lure's x and the pull.
void Fishing_RodByLure();
void Fishing_PickFish();
int Fishing_RandomSize(int fish);
int Fishing_RandomBiteWait();
// base + R(spread), both in ticks and pinned to the int range (the
// difficulty file's values may be anything).
int Fishing_RandomTicks(long long base, long long spread);
// One bite timing tick of state 4; true when the fish took the hook.
bool Fishing_BiteTick();
void Fishing_DrawSplash();

// ---- fight (FishingFight.cpp) ----
void Fishing_SetupPull();
void Fishing_PullStep(bool force);
void Fishing_StartSecondPull();
void Fishing_FishHeading(int mode);
void Fishing_FishMove(bool start, double step);
void Fishing_AddTension(long long v);
void Fishing_DrawTension();
int Fishing_LineBreak();
// The fight input of state 7 (reel, give line, relax) with the fish's move;
// state 5 only relaxes.
void Fishing_FightInput(bool firstRun);
void Fishing_Ripples();
void Fishing_DrawLandSplash(int x, int y);
// The landed fish of state 8: its swing, the picture and the line.
void Fishing_DangleFish();

// ---- line (FishingLine.cpp) ----
// A 1-pixel cubic curve through (x0, y0), (x0, y0), control, end in the
// colour, clipped to the picture.
class G_Image;
void Fishing_DrawCurve(G_Image* page, int x0, int y0, int cx, int cy, int ex, int ey, int r, int g, int b);
// The white line from the rod tip on the scene's page.
void Fishing_DrawLine(int endX, int endY, int controlX, int controlY);

// ---- partner (FishingPartner.cpp) ----
void Fishing_ShowReaction(bool withVoice);
void Fishing_ShowResultReaction(bool withVoice);
void Fishing_NextReactionTime();
// The cast quality of the gauge: 0 perfect, 1 good, 2 poor.
int Fishing_CastQuality(int gauge);
void Fishing_ReactAim(int& counter);
void Fishing_ReactCast(int& counter);
void Fishing_ReactMiss(int& counter);
void Fishing_ReactFight(int& counter);
void Fishing_ReactCatch(int& counter);
void Fishing_ReactFinal(int& counter);
void Fishing_ReactExStart(int& counter);
void Fishing_ReactExCatch(int& counter);
// Plays the partner's reaction voice on channel 1 with the partner's volume.
void Fishing_PlayPartnerVoice(const char* voice, bool enable);

// ---- results (FishingResults.cpp) ----
int Fishing_SizeClass(int fish);
int Fishing_SizeClassOf(int fish, int size);
void Fishing_CountCatch(int fish, int size);
int Fishing_RuleScore(int catches);
// The landed fish counted (fish flags, counts, records, rule or points).
void Fishing_RecordCatch();
void Fishing_AddPoints(int points);
void Fishing_DrawExGauge();
// The result the trip hands to the script.
int Fishing_Result();

// ---- menus (FishingMenu.cpp) ----
void FishMenu_Open();
int FishMenu_Update();
// One frame of the open menu; 0 when the trip was quit.
int FishMenu_Run();
void FishDiff_SetButtons();
void FishDiff_Open();
void FishMenu_Close();
void FishDiff_Close();
