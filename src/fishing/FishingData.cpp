/*
 * Loads the tables of a fishing trip straight from their files into global records and joins them
 * by name. Fishing_ReadTripFiles does the whole load; rules are resolved last because they refer
 * to the fish table. The other lookups search the loaded tables on each call, so they are of use
 * only after that load.
 */
#include "fishing/FishingData.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "fishing/Fishing.h"
#include "scenario/store/DataFiles.h"
#include "shell/ConfigBlock.h"
#include "shell/Records.h"

PointData g_fishPoint;
PartnerData g_fishPartner;
PullPattern g_fishPulls[kPullPatternCount];
FishRecord g_fishKinds[kFishKindCount];
RodPose g_rodPoses[kRodPoseCount];
FishingParams g_fishParams;
RuleEntry g_fishRules[kRuleEntryCount];

namespace {

// The whole table is cleared before fileSize bytes are read over it: a
// shorter file, or one of another trip, must not leave the previous trip's
// records (or the bytes that lie past the file's end) behind.
void ReadClearedTable(const char* name, void* table, size_t tableSize, int fileSize) {
  std::memset(table, 0, tableSize);
  ReadDataFile(DataPath(name).c_str(), table, fileSize);
}

}  // namespace

void Fishing_LoadParams() {
  char name[32];
  // Setting 37 chooses the difficulty: a value of 2 reads "fish\fishing2.dat".
  std::snprintf(name, sizeof name, "fish\\fishing%d.dat", static_cast<int>(g_settings[37]));
  ReadClearedTable(name, &g_fishParams, sizeof g_fishParams, sizeof g_fishParams);
}

void Fishing_ReadTripFiles() {
  ReadClearedTable(g_fishPointName, &g_fishPoint, sizeof g_fishPoint, kPointFileSize);
  ReadClearedTable(g_fishPartnerName, &g_fishPartner, sizeof g_fishPartner, kPartnerFileSize);
  ReadClearedTable("fish\\fish_pull.dat", g_fishPulls, sizeof g_fishPulls, sizeof g_fishPulls);
  ReadClearedTable("fish\\fish.dat", g_fishKinds, sizeof g_fishKinds, sizeof g_fishKinds);
  ReadClearedTable("fish\\rod.dat", g_rodPoses, sizeof g_rodPoses, sizeof g_rodPoses);
  Fishing_LoadParams();
  // Cleared even when there is no rule file, so no goals remain from the previous trip; resolving
  // then gives every entry a fishIndex of -1.
  std::memset(g_fishRules, 0, sizeof g_fishRules);
  if (g_fishRuleName[0] != '\0') ReadClearedTable(g_fishRuleName, g_fishRules, sizeof g_fishRules, sizeof g_fishRules);
  Fishing_ResolveRules();
}

int Fishing_FindFish(std::string_view name) {
  // Unused records have an empty name after the clearing, so without this test an empty name would
  // match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kFishKindCount; ++i) {
    if (FieldText(g_fishKinds[i].name) == name) return i;
  }
  return -1;
}

int Fishing_FindPull(std::string_view name) {
  for (int i = 0; i < kPullPatternCount; ++i) {
    if (FieldText(g_fishPulls[i].name) == name) return i;
  }
  return -1;
}

// Overwrites whatever the rule file held in fishIndex.
void Fishing_ResolveRules() {
  for (RuleEntry& entry : g_fishRules) entry.fishIndex = Fishing_FindFish(FieldText(entry.fishName));
}
