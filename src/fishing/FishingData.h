// The fishing game's data files and the lookups that join them. Every file
// is a raw image of fixed-size little-endian records (int32 values, texts
// NUL-padded Shift-JIS in fixed fields), so the structs below are the file
// formats. Names are matched exactly, letter case included.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The fishing game steps every 70 ms; times given in seconds in the files
// are multiplied by this.
constexpr int kFishTicksPerSecond = 14;

constexpr int kFishAreaCount = 16;
constexpr int kFishPerArea = 5;
constexpr int kWaterFrameSlots = 8;
constexpr int kPartnerReactionCount = 35;
constexpr int kPullPatternCount = 20;
constexpr int kPullSteps = 16;
constexpr int kFishKindCount = 60;
constexpr int kFishSizeBounds = 5;
constexpr int kRodPoseCount = 20;
constexpr int kRodPosePoints = 11;
constexpr int kRuleEntryCount = 18;

// One fish of an area: its name in "fish\fish.dat" (empty or unknown: no
// fish) and its relative chance in tenths (0 counts as 10).
struct AreaFishEntry {
  char fishName[16];
  int32_t weight;
  int32_t reserved;
};
static_assert(sizeof(AreaFishEntry) == 24);

// A fishing point (named by #FishingPoint).
struct PointData {
  char music[32];       // channel 0 while aiming; empty: none
  char fightMusic[32];  // channel 0 from the hook on; empty: none
  char background[32];  // the band above waterTop, then the water frames below it
  char areaMap[32];     // 800x600, areas marked by the key colours
  int32_t waterTop;
  int32_t waterFrames[kWaterFrameSlots];  // 1-based frame numbers; 0 ends the list
  int32_t reserved;
  AreaFishEntry areas[kFishAreaCount][kFishPerArea];
};
static_assert(sizeof(PointData) == 2088);
static_assert(offsetof(PointData, waterTop) == 128 && offsetof(PointData, areas) == 168);
// The file ends after the weight of the last entry; the struct is longer so
// that every field of it can be read, the last reserved field staying 0.
constexpr int kPointFileSize = 2084;
static_assert(kPointFileSize == sizeof(PointData) - sizeof(int32_t));

// One remark of the partner: face picture at (x, y), voice on channel 1,
// and a line of text (reactions 0-21) or a second picture's name (22-34).
struct PartnerReaction {
  char face[32];
  int32_t x, y;
  char voice[32];
  char text[96];
};
static_assert(sizeof(PartnerReaction) == 168);

// A partner (named by #FishingPartner or #FishingPartnerEx).
struct PartnerData {
  char head[32];  // not read
  PartnerReaction reactions[kPartnerReactionCount];
};
static_assert(sizeof(PartnerData) == 5912);
// The file ends 136 bytes into the last reaction, so only the first 64
// bytes of its text come from the file; the rest of the struct stays 0.
constexpr int kPartnerFileSize = 5880;
static_assert(kPartnerFileSize == offsetof(PartnerData, reactions[kPartnerReactionCount - 1].text) + 64);

// A pull pattern of "fish\fish_pull.dat": the force per second; 0 ends the cycle.
struct PullPattern {
  char name[16];
  int32_t steps[kPullSteps];
};
static_assert(sizeof(PullPattern) == 80);

// A fish kind of "fish\fish.dat"; its index is the fish number.
struct FishRecord {
  char name[16];
  char reserved1[32];
  int32_t sizes[kFishSizeBounds];  // ascending size band bounds; 0: no bound here
  char pull1[16];
  int32_t pull2Start;  // seconds after the hook; 0 or less: never
  char pull2[16];
  int32_t points;  // challenge points of a catch
  char reserved2[320];
};
static_assert(sizeof(FishRecord) == 428);
static_assert(offsetof(FishRecord, sizes) == 48 && offsetof(FishRecord, pull2Start) == 84 &&
              offsetof(FishRecord, points) == 104);

// The rod tip of frames 0-10 of one rod part ("fish\rod.dat": parts 26-45).
struct RodPose {
  struct Point {
    int32_t x, y;  // x 0: the line is not out yet
  };
  Point tip[kRodPosePoints];
};
static_assert(sizeof(RodPose) == 88);

// The difficulty file "fish\fishing%d.dat". Units: s = seconds, t = ticks.
struct FishingParams {
  int32_t biteWaitMin, biteWaitMax;  // s
  int32_t biteWindow;                // t: the window lasts biteWindow + 1 ticks
  int32_t biteTail;                  // t
  int32_t nibbleMin, nibbleMax;      // t
  int32_t hitFlashTicks;             // t
  int32_t reelTension;               // quarter tension units per tick
  int32_t idleRelax, slackRelax;     // quarter tension units per tick
  int32_t redZoneMin, redZoneMax;    // t
  int32_t slackSpeed;                // 2/100 px per tick
  int32_t turnSpeed;
  int32_t firstRun;                    // flag: the hooked fish runs freely first
  int32_t areaCheck;                   // flag: check the areas of the map at the trip start
  int32_t reelSpeed;                   // 2/100 px per tick
  int32_t fightTimeMin, fightTimeMax;  // s
  int32_t reactMin, reactMax;          // s
  int32_t gaugeSpeed;                  // percent of 20 px per tick
  int32_t bait;
  int32_t sizeRecordMin, countRecordMin;
  int32_t perfectCast, goodCast;  // px of scatter
};
static_assert(sizeof(FishingParams) == 108);
static_assert(offsetof(FishingParams, reelSpeed) == 64 && offsetof(FishingParams, goodCast) == 104);

// A goal of the rule file (named by #FishingRule): entry 0 the size goal,
// entry 1 the count goal, entries 2-17 the fish goals.
struct RuleEntry {
  char fishName[16];
  int32_t minSize;
  int32_t maxCount;
  int32_t fishIndex;  // set at load from fishName; -1: none
  int32_t count;      // catches that fulfilled the entry
};
static_assert(sizeof(RuleEntry) == 32);

// A key colour of the area map; -1 in each channel matches no pixel.
struct FishKeyColour {
  int r, g, b;
};

extern PointData g_fishPoint;
extern PartnerData g_fishPartner;
extern PullPattern g_fishPulls[kPullPatternCount];
extern FishRecord g_fishKinds[kFishKindCount];
extern RodPose g_rodPoses[kRodPoseCount];
extern FishingParams g_fishParams;
extern RuleEntry g_fishRules[kRuleEntryCount];
extern FishKeyColour g_fishAreaColours[kFishAreaCount];

// Reads the point, partner, pull, fish, rod and difficulty files, then the
// rule file (none when g_fishRuleName is empty), and resolves the rules'
// fish names. Every table is cleared first, so a short file leaves zeros
// after its end. A missing file, or an empty point or partner file, shows
// "FILE LOAD ERROR" with its path (ending the game); false then.
bool Fishing_ReadTripFiles();
// "fish\fishing%d.dat" of the difficulty setting into g_fishParams; false
// when it is missing, after the box.
bool Fishing_LoadParams();

// The first fish (0-59) or pull pattern (0-19) of that exact name, or -1.
// An empty name finds no fish, but it does find a pattern with an empty name.
int Fishing_FindFish(std::string_view name);
int Fishing_FindPull(std::string_view name);
void Fishing_ResolveRules();
