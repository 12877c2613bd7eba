// The fishing fixture with a trip's mechanics ready to run: a parts sheet
// with a picture for every part, an area map whose areas the test paints,
// the trip block reset and the generator seeded.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>

#include "fishing/FishingAreaMap.h"
#include "fishing/FishingData.h"
#include "fishing/FishingHud.h"
#include "fishing/FishingTrip.h"
#include "fishing_fixture.h"
#include "shell/Helpers.h"

namespace fishing_test {

class TripFixture : public FishingFixture {
 protected:
  void SetUp() override {
    FishingFixture::SetUp();
    Fishing_ResetState();
    PutCoordinatePicture("fish/sheet.tig", 256, 256, 9);
    std::map<int, PartSpec> parts;
    for (int n = 1; n <= 66; ++n) parts[n] = {};
    parts[1].image = "fish\\sheet.tig";
    LoadParts(parts);
    std::memset(&g_fishParams, 0, sizeof g_fishParams);
    std::memset(g_fishKinds, 0, sizeof g_fishKinds);
    std::memset(g_fishPulls, 0, sizeof g_fishPulls);
    std::memset(g_fishRules, 0, sizeof g_fishRules);
    for (RuleEntry& r : g_fishRules) r.fishIndex = -1;
    g_fishExMode = 0;
    // Every pixel of the map is water of area 0 unless a test paints it.
    g_fishParts->areaMap->Create(800, 600);
    PaintArea(0, 0, 800, 600, 0);
    for (int a = 0; a < kFishAreaCount; ++a) g_fishAreaColours[a] = {a + 1, 2 * a + 1, 3 * a + 1};
    SetRandSeed(kSeed);
  }
  void TearDown() override {
    Fishing_ResetState();
    FishingFixture::TearDown();
  }

  // The rectangle becomes area a (-1: dry land).
  static void PaintArea(int x, int y, int w, int h, int a) {
    const int r = a < 0 ? 0 : a + 1, g = a < 0 ? 0 : 2 * a + 1, b = a < 0 ? 0 : 3 * a + 1;
    g_fishParts->areaMap->Fill(r, g, b, x, y, w, h);
  }
  // The generator calls made since SetUp or the last Calls.
  long Calls() {
    long n = 0;
    while (m_seen != GetRandSeed() && n < 1000000) {
      m_seen = m_seen * 214013u + 2531011u;
      ++n;
    }
    return n;
  }
  // The next value the generator will give for RandRange(n).
  static int NextRand(int n) {
    const uint32_t seed = GetRandSeed() * 214013u + 2531011u;
    return static_cast<int>((seed >> 16) & 0x7FFF) % n;
  }

  static constexpr uint32_t kSeed = 12345;
  uint32_t m_seen = kSeed;
};

}  // namespace fishing_test
