#include "fishing/FishingData.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "fishing/Fishing.h"
#include "scenario/store/DataFiles.h"
#include "shell/ConfigBlock.h"
#include "shell/DataName.h"
#include "shell/ErrorBox.h"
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
// records (or the bytes that lie past the file's end) behind. False when the
// file could not be read, after its box.
bool ReadClearedTable(const char* name, void* table, size_t tableSize, int fileSize) {
  std::memset(table, 0, tableSize);
  return ReadDataFile(name, table, fileSize) >= 0;
}

// The point and the partner name the trip's pictures and sounds: an empty
// file names none of them and is refused as one that cannot be read.
bool ReadNamingTable(const char* name, void* table, size_t tableSize, int fileSize) {
  std::memset(table, 0, tableSize);
  const int read = ReadDataFileQuiet(name, table, fileSize);
  if (read > 0) return true;
  ShowError(DataPath(name).c_str(), nullptr);
  return false;
}

}  // namespace

bool Fishing_LoadParams() {
  char name[32];
  std::snprintf(name, sizeof name, "fish\\fishing%d.dat", static_cast<int>(g_settings[37]));
  return ReadClearedTable(name, &g_fishParams, sizeof g_fishParams, sizeof g_fishParams);
}

bool Fishing_ReadTripFiles() {
  bool read = ReadNamingTable(g_fishPointName, &g_fishPoint, sizeof g_fishPoint, kPointFileSize);
  read &= ReadNamingTable(g_fishPartnerName, &g_fishPartner, sizeof g_fishPartner, kPartnerFileSize);
  read &= ReadClearedTable("fish\\fish_pull.dat", g_fishPulls, sizeof g_fishPulls, sizeof g_fishPulls);
  read &= ReadClearedTable("fish\\fish.dat", g_fishKinds, sizeof g_fishKinds, sizeof g_fishKinds);
  read &= ReadClearedTable("fish\\rod.dat", g_rodPoses, sizeof g_rodPoses, sizeof g_rodPoses);
  read &= Fishing_LoadParams();
  std::memset(g_fishRules, 0, sizeof g_fishRules);
  if (g_fishRuleName[0] != '\0') read &= ReadClearedTable(g_fishRuleName, g_fishRules, sizeof g_fishRules, sizeof g_fishRules);
  Fishing_ResolveRules();
  return read;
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
