// The fishing fixture on the sample fishing files (point 1, partner mina, the
// normal difficulty), with the game active and the generator seeded: a trip
// started here runs frame by frame through Fishing_Update.
#pragma once
#include <cstring>

#include "fishing/Fishing.h"
#include "fishing/FishingData.h"
#include "fishing/FishingTrip.h"
#include "fishing_fixture.h"
#include "fishing_tables.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "shell/ConfigBlock.h"
#include "shell/Helpers.h"
#include "shell/Timer.h"

namespace fishing_test {

class SampleTripFixture : public FishingFixture {
 protected:
  void SetUp() override {
    FishingFixture::SetUp();
    Fishing_ResetState();
    std::string error;
    ASSERT_TRUE(fishingtools::WriteFishingData(m_dir.path(), &error)) << error;
    std::strcpy(g_fishPointName, "fish\\point1.dat");
    std::strcpy(g_fishPartnerName, "fish\\mina.dat");
    g_fishRuleName[0] = '\0';
    g_fishExMode = 0;
    g_settings[37] = 1;
    std::memset(g_switches, 0, sizeof(int32_t) * 4);
    g_appActive = 1;
    SetRandSeed(kSeed);
  }
  void TearDown() override {
    Fishing_ResetState();
    FishingFixture::TearDown();
  }
  // One frame step of the trip, with or without a fishing tick.
  static int Frame(bool tick) {
    g_fishTick.store(tick ? 0 : 3);
    return Fishing_Update();
  }

  static constexpr uint32_t kSeed = 77;
};

}  // namespace fishing_test
