// What a trip counts: size classes, catches and records, the rule's goals
// and score, the challenge points and gauge.
#include <algorithm>

#include "fishing/Fishing.h"
#include "fishing/FishingData.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/vm/Script.h"
#include "shell/Handles.h"

namespace {

// Turns a landed fish into counts, records and a final result. Fishing_RecordCatch reads the fish
// and its size from g_fishTrip, updates flags and records, then feeds the rule entries or, in a
// challenge, the points. Fishing_Result reads those same totals, so it has to run after the last
// catch is recorded.
constexpr int kChallengeGoal = 10;
constexpr int kGaugePixelsPerPoint = 14;
// Rule entries: 0 the size goal, 1 the count goal, then the fish goals.
constexpr int kFirstFishGoal = 2;

}  // namespace

int Fishing_SizeClassOf(int fish, int size) {
  if (fish < 0 || fish >= kFishKindCount) return 0;
  const int32_t* s = g_fishKinds[fish].sizes;
  int lo = -1, hi = 0;
  for (int i = 0; i < kFishSizeBounds; ++i) {
    if (s[i] == 0) continue;
    if (lo < 0) lo = i;
    hi = i;
  }
  // Ranges are half open and unset bounds are 0. With bounds that start 10, 20, 30, a size of 25
  // matches at i = 1 and gives class 2. A size at or past the last set bound gives 0.
  for (int i = std::max(lo, 0); i < hi; ++i) {
    if (s[i] <= size && size < s[i + 1]) return 3 - i;
  }
  return 0;
}

int Fishing_SizeClass(int fish) { return Fishing_SizeClassOf(fish, g_fishTrip.fishSize); }

void Fishing_CountCatch(int fish, int size) {
  if (g_fishRules[0].minSize != 0 && size >= g_fishRules[0].minSize) ++g_fishRules[0].count;
  for (int i = kFirstFishGoal; i < kRuleEntryCount; ++i) {
    if (g_fishRules[i].fishIndex >= 0 && g_fishRules[i].fishIndex == fish) ++g_fishRules[i].count;
  }
}

int Fishing_RuleScore(int catches) {
  int score = 0;
  // The count goal is an upper limit, and a trip without a catch misses it.
  if (catches != 0 && g_fishRules[1].maxCount != 0 && catches <= g_fishRules[1].maxCount) ++score;
  if (g_fishRules[0].count != 0) ++score;
  for (int i = kFirstFishGoal; i < kRuleEntryCount; ++i) {
    if (g_fishRules[i].count != 0) {
      // One fish goal met is enough, so the whole score stays within 0 to 3.
      ++score;
      break;
    }
  }
  return score;
}

void Fishing_AddPoints(int points) {
  FishTrip& t = g_fishTrip;
  const int previous = t.points;
  // Widened before the sum so that a large table value cannot overflow.
  t.points = static_cast<int>(std::clamp<long long>(static_cast<long long>(previous) + points, 0, kChallengeGoal));
  t.reaction = -1;
  if (t.points == previous) return;
  // The highest threshold crossed wins: going from 4 to 9 passes both and gives 3, going from 5 to
  // 6 gives 1.
  if (previous < 8 && t.points > 7)
    t.reaction = 3;
  else if (previous < 5 && t.points > 4)
    t.reaction = 2;
  else
    t.reaction = 1;
  t.gaugeTarget = t.points * kGaugePixelsPerPoint;
}

void Fishing_RecordCatch() {
  const FishTrip& t = g_fishTrip;
  const int fish = t.fish, size = t.fishSize;
  const bool freeFishing = g_switches[2] != 0;
  if (fish >= 0 && fish < kFishKindCount && (!freeFishing || g_systemData.fishMarkRule != 0)) g_fishFlags[fish] = 1;
  // Class 3 is the lowest size range: such a fish is left out of the catch count but still enters
  // the best size and the rule or points.
  if (Fishing_SizeClassOf(fish, size) != 3) ++g_fishCatches;
  if (g_fishCatches > g_switches[1]) {
    ScriptSetSwitch(1, g_fishCatches);
    if (g_fishCatches > g_fishParams.countRecordMin) g_fishCountRecord = 1;
  }
  if (size > g_fishBestSize) g_fishBestSize = size;
  if (size > g_switches[0]) {
    ScriptSetSwitch(0, size);
    if (size > g_fishParams.sizeRecordMin) g_fishSizeRecord = 1;
  }
  if (!g_fishExMode)
    Fishing_CountCatch(fish, size);
  else if (fish >= 0 && fish < kFishKindCount)
    Fishing_AddPoints(g_fishKinds[fish].points);
}

void Fishing_DrawExGauge() {
  FishTrip& t = g_fishTrip;
  if (!g_fishExMode) return;
  int shake = 0;
  if (t.gaugeFill < t.gaugeTarget && ++t.gaugeFill % 2 == 0) shake = -1;
  // 0 to 2 points give level 0, 3 and 4 give 1, 5 to 7 give 2, and 8 to 10 give 3, where 10 needs
  // the cap.
  const int level = std::min(t.points * 10 / 25, 3);
  G_Image* sheet = g_fishParts ? g_fishParts->ImageOf(20 - 1) : nullptr;
  if (!sheet) return;
  G_Image* dest = g_scene->GetDrawImage();
  // The sheet has a row per partner; a number without a row draws nothing.
  const long long row = g_fishPartnerNo * 140LL;
  if (row >= 0 && row < sheet->Height()) sheet->Draw(dest, (3 - level) * 280, static_cast<int>(row), 280, 140, 4, 4 + shake);
  if (t.gaugeFill != 0) sheet->Draw(dest, 0, 700, t.gaugeFill, 24, 134, 106 + shake);
}

int Fishing_Result() {
  if (g_fishExMode) return g_fishPoints == kChallengeGoal ? 1 : 0;
  return Fishing_RuleScore(g_fishCatches);
}
