// The game starts on the minimal data folder and runs it without a box.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "harness/harness.h"
#include "platform/headless.h"
#include "records_datafolder.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "support/temp_dir.h"

namespace {

TEST(MinimalFolder, TheGameStartsAndRunsOnIt) {
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(recordtools::WriteMinimalDataFolder(dir.path(), &error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/data/d99"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/data/dqq"));

  harness::Game game(dir.path());
  ASSERT_TRUE(game.Started());
  // The start-up read the story scenario and the settings shipped with it.
  EXPECT_STREQ(g_scenarioName, "story");
  EXPECT_GT(g_scriptCodeSize, 0);
  EXPECT_EQ(g_settings[3], 1);
  EXPECT_EQ(g_textStyle[18], 40);
  EXPECT_EQ(game.Run(50), 50);
  EXPECT_FALSE(game.Ended());
  for (const auto& box : plat::headless::Boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
