// The fishing data files as a trip reads them: every field at its offset
// (the point and partner files end inside their last record), short files,
// missing files, the rule file, the difficulty file of the setting and the
// exact name lookups that join the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "fishing/FishingData.h"
#include "fishing_fixture.h"
#include "shell/Records.h"

namespace {

using fishing_test::FishingFixture;
using testing_support::Utf8;

class FishingData : public FishingFixture {
 protected:
  void SetUp() override {
    FishingFixture::SetUp();
    std::strcpy(g_fishPointName, "fish\\river.dat");
    std::strcpy(g_fishPartnerName, "fish\\mina.dat");
    std::strcpy(g_fishRuleName, "fish\\rule1.dat");
    g_settings[37] = 0;
  }
  // A full set of files for one trip.
  void PutTripFiles() {
    PutTable("fish/river.dat", fishingtools::PointKind(),
             Utf8(u8"music = \"bgm\\river.voi\"\nwater_top = 200\nwater_frames = 3 1 2\n"
                  u8"area0_fish0 = \"アユ\"\narea0_weight0 = 0\narea15_fish4 = \"Koi\"\narea15_weight4 = 7\n"));
    // Reaction 34's text fills the 64 bytes that the file holds of it.
    PutTable("fish/mina.dat", fishingtools::PartnerKind(),
             "face0 = \"face\\a.tig\"\npos0 = 12 34\nvoice0 = \"v\\a.voi\"\ntext0 = \"hello\"\n"
             "face34 = \"face\\z.tig\"\ntext34 = \"" +
                 std::string(64, 'z') + "\"\n");
    PutTable("fish/fish_pull.dat", fishingtools::PullKind(),
             "record 0\nname = \"slow\"\nsteps = 10 20 0\nrecord 3\nname = \"fast\"\nsteps = 150\n");
    PutTable("fish/fish.dat", fishingtools::FishKind(),
             Utf8(u8"record 0\nname = \"Koi\"\nsizes = 10 20 30\npull1 = \"slow\"\n"
                  u8"record 1\nname = \"アユ\"\npoints = 3\nrecord 59\nname = \"") +
                 std::string(16, 'L') + "\"\n");
    PutTable("fish/rod.dat", fishingtools::RodKind(), "record 19\ntip 20 = 321 432\n");
    PutTable("fish/fishing0.dat", fishingtools::ParamsKind(), "bait = 5\ngood_cast = 9\n");
    PutTable("fish/fishing1.dat", fishingtools::ParamsKind(), "bait = 11\nbite_window = 4\n");
    PutTable("fish/rule1.dat", fishingtools::RuleKind(),
             Utf8(u8"record 0\nmin_size = 25\nrecord 1\nmax_count = 3\n"
                  u8"record 2\nfish = \"アユ\"\ncount = 2\nfish_index = 77\nrecord 3\nfish = \"koi\"\n"));
  }
};

TEST_F(FishingData, ATripReadsEveryFieldAtItsOffset) {
  PutTripFiles();
  g_settings[37] = 1;
  Fishing_ReadTripFiles();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(FieldText(g_fishPoint.music), "bgm\\river.voi");
  EXPECT_EQ(g_fishPoint.waterTop, 200);
  EXPECT_EQ(g_fishPoint.waterFrames[0], 3);
  EXPECT_EQ(FieldText(g_fishPoint.areas[0][0].fishName), "アユ");
  // The last four bytes of the file are the last entry's weight.
  EXPECT_EQ(g_fishPoint.areas[15][4].weight, 7);
  EXPECT_EQ(g_fishPoint.areas[15][4].reserved, 0);

  const PartnerReaction& first = g_fishPartner.reactions[0];
  EXPECT_EQ(FieldText(first.face), "face\\a.tig");
  EXPECT_EQ(first.x, 12);
  EXPECT_EQ(first.y, 34);
  EXPECT_EQ(FieldText(first.voice), "v\\a.voi");
  EXPECT_EQ(FieldText(first.text), "hello");
  // The part of the last text that lies past the file's end is zero, so the
  // text ends where the file does.
  EXPECT_EQ(FieldText(g_fishPartner.reactions[34].face), "face\\z.tig");
  EXPECT_EQ(FieldText(g_fishPartner.reactions[34].text), std::string(64, 'z'));

  EXPECT_EQ(g_fishPulls[0].steps[1], 20);
  EXPECT_EQ(g_fishPulls[3].steps[0], 150);
  EXPECT_EQ(g_fishKinds[0].sizes[2], 30);
  EXPECT_EQ(g_fishKinds[1].points, 3);
  EXPECT_EQ(g_rodPoses[19].tip[10].x, 321);
  EXPECT_EQ(g_rodPoses[19].tip[10].y, 432);
  // Setting 37 chose the difficulty file.
  EXPECT_EQ(g_fishParams.bait, 11);
  EXPECT_EQ(g_fishParams.biteWindow, 4);
  EXPECT_EQ(g_fishParams.goodCast, 0);

  EXPECT_EQ(g_fishRules[0].minSize, 25);
  EXPECT_EQ(g_fishRules[1].maxCount, 3);
  // The rule's fish index is resolved at load; its count starts at the file's value.
  EXPECT_EQ(g_fishRules[2].fishIndex, 1);
  EXPECT_EQ(g_fishRules[2].count, 2);
  EXPECT_EQ(g_fishRules[3].fishIndex, -1);  // "koi" is not "Koi"
  EXPECT_EQ(g_fishRules[0].fishIndex, -1);  // no name
}

TEST_F(FishingData, AShortFileLeavesZerosNotTheLastTripsRecords) {
  PutTripFiles();
  Fishing_ReadTripFiles();
  ASSERT_EQ(g_fishPoint.areas[15][4].weight, 7);
  ASSERT_EQ(FieldText(g_fishPartner.reactions[34].face), "face\\z.tig");
  // The next trip's point and partner files end early.
  PutTable("fish/lake.dat", fishingtools::PointKind(), "water_top = 150\nsize = 132\n");
  PutTable("fish/yui.dat", fishingtools::PartnerKind(), "text0 = \"yo\"\nsize = 300\n");
  std::strcpy(g_fishPointName, "fish\\lake.dat");
  std::strcpy(g_fishPartnerName, "fish\\yui.dat");
  Fishing_ReadTripFiles();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(g_fishPoint.waterTop, 150);
  EXPECT_EQ(FieldText(g_fishPoint.music), "");
  EXPECT_EQ(g_fishPoint.areas[0][0].fishName[0], 0);
  EXPECT_EQ(g_fishPoint.areas[15][4].weight, 0);
  EXPECT_EQ(FieldText(g_fishPartner.reactions[0].text), "yo");
  EXPECT_EQ(g_fishPartner.reactions[34].face[0], 0);
}

TEST_F(FishingData, AMissingFileShowsTheLoadErrorWithItsPath) {
  const char* const files[] = {"fish/river.dat", "fish/mina.dat",     "fish/fish_pull.dat", "fish/fish.dat",
                               "fish/rod.dat",   "fish/fishing0.dat", "fish/rule1.dat"};
  for (const char* missing : files) {
    SCOPED_TRACE(missing);
    plat::headless::Reset();
    g_quitRequest = 0;
    PutTripFiles();
    std::filesystem::remove(m_dir.path() + "/" + missing);
    Fishing_ReadTripFiles();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "FILE LOAD ERROR");
    std::string game = missing;
    game.replace(game.find('/'), 1, "\\");
    EXPECT_EQ(Boxes()[0].text, std::string(g_baseDir) + game);
    EXPECT_EQ(g_quitRequest, 1);
  }
}

TEST_F(FishingData, WithoutARuleNameEveryGoalIsOff) {
  PutTripFiles();
  Fishing_ReadTripFiles();
  ASSERT_EQ(g_fishRules[0].minSize, 25);
  g_fishRuleName[0] = '\0';
  std::filesystem::remove(m_dir.path() + "/fish/rule1.dat");
  Fishing_ReadTripFiles();
  EXPECT_TRUE(Boxes().empty());
  for (const RuleEntry& entry : g_fishRules) {
    EXPECT_EQ(entry.fishName[0], 0);
    EXPECT_EQ(entry.minSize, 0);
    EXPECT_EQ(entry.maxCount, 0);
    EXPECT_EQ(entry.count, 0);
    EXPECT_EQ(entry.fishIndex, -1);
  }
}

TEST_F(FishingData, DifficultyFileFollowsTheSetting) {
  PutTripFiles();
  PutTable("fish/fishing2.dat", fishingtools::ParamsKind(), "bait = 22\nperfect_cast = 3\ngood_cast = 8\n");
  for (const auto& [setting, bait] : {std::pair{0, 5}, {1, 11}, {2, 22}}) {
    g_settings[37] = setting;
    Fishing_LoadParams();
    EXPECT_EQ(g_fishParams.bait, bait) << "setting " << setting;
  }
  EXPECT_EQ(g_fishParams.perfectCast, 3);
  EXPECT_EQ(g_fishParams.goodCast, 8);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FishingData, NamesAreMatchedExactly) {
  PutTripFiles();
  Fishing_ReadTripFiles();
  struct Case {
    std::string name;
    int fish, pull;
  };
  const Case cases[] = {
      {"Koi", 0, -1},
      {"koi", -1, -1},
      {"KOI", -1, -1},
      {"Koi ", -1, -1},
      {"アユ", 1, -1},
      {"slow", -1, 0},
      {"Slow", -1, -1},
      {"fast", -1, 3},
      // A name filling its 16 bytes without a NUL is the whole field.
      {std::string(16, 'L'), 59, -1},
      {std::string(15, 'L'), -1, -1},
      // An empty name finds no fish, but the first pattern without a name.
      {"", -1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fishing_FindFish(c.name), c.fish) << c.name;
    EXPECT_EQ(Fishing_FindPull(c.name), c.pull) << c.name;
  }
}

TEST_F(FishingData, TheFirstOfTwoEqualNamesIsFound) {
  PutTripFiles();
  PutTable("fish/fish.dat", fishingtools::FishKind(), "record 4\nname = \"Ai\"\nrecord 9\nname = \"Ai\"\n");
  PutTable("fish/fish_pull.dat", fishingtools::PullKind(),
           "record 0\nname = \"x\"\nrecord 6\nname = \"p\"\nrecord 2\nname = \"p\"\n");
  Fishing_ReadTripFiles();
  EXPECT_EQ(Fishing_FindFish("Ai"), 4);
  EXPECT_EQ(Fishing_FindPull("p"), 2);
}

}  // namespace
