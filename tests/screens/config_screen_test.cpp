// The config screen in the real game: the buttons set from the working copy,
// the radio groups, the "all characters" voice edits, OK and cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/scene/G_Button.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "screens/ConfigScreen.h"
#include "screens/Menu.h"
#include "shell/ConfigBlock.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;
using graphicstools::BtnSpec;
using graphicstools::Rgba;

// Button 10000 + k in a grid of ten columns.
int ButtonX(int id) { return 5 + ((id - 10000) % 10) * 79; }
int ButtonY(int id) { return 5 + ((id - 10000) / 10) * 60; }

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<uint8_t> picture = graphicstools::MakeTig(
        graphicstools::MakePicture(800, 600, [](int, int) { return Rgba{30, 40, 50, 255}; }));
    std::vector<BtnSpec> records{{"p", "sys\\config.tig", 0, 0, 0, 800, 600, 0, 0, 0, 0}};
    for (int id = 10000; id <= 10081; ++id)
      records.push_back({"b", "", id, ButtonX(id), ButtonY(id), 70, 50, 1, 1, ButtonX(id), ButtonY(id)});
    std::string error;
    const std::vector<uint8_t> table =
        graphicstools::MakeTable(graphicstools::BtnKind(), graphicstools::DescribeBtn(records), &error);
    ASSERT_FALSE(table.empty()) << error;
    Put("sys/config.tig", picture);
    Put("sys/config.btn", table);
    ASSERT_TRUE(vm.StartStory());
    vm.RunStory(60);
    ASSERT_EQ(g_gameState, 0);
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    vm.dir().Make(name, std::string(bytes.begin(), bytes.end()));
  }
  void Steps(int n) { vm.game().Run(n); }
  void Open() {
    Menu_Enter();
    g_gameState = 14;
    Steps(2);
    for (const auto& b : h::Boxes()) ADD_FAILURE() << b.caption << ": " << b.text;
    ASSERT_EQ(g_gameState, 15);
  }
  void Click(int id) { vm.game().Click(ButtonX(id) + 35, ButtonY(id) + 25); }
  const BtnState& Button(int id) {
    for (int n = 0; n < g_configPanel->buttonCount(); ++n)
      if (g_configPanel->button(n).id == id) return g_configPanel->button(n);
    ADD_FAILURE() << "no button " << id;
    return g_configPanel->button(0);
  }
  // The radio group from first shows value: its button type 1, the rest 2.
  void ExpectLevel(int first, int value) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Button(first + i).type, i == value ? 1 : 2) << first + i;
  }
  std::string SettingsFile() { return testing_support::ReadHostFile(vm.dir().path() + "/data/sys/sys.dat"); }

  testing_support::VmGame vm{testing_support::Utf8(u8"#TalkStart \"\" \"沼の朝。\"\n#TalkEnd\n#End\n")};
};

TEST_F(ConfigTest, OpeningShowsEverySetting) {
  // The data folder's settings: speeds 6 and 5, opacity 7, levels 7, all characters.
  Open();
  ExpectLevel(10032, 6);
  ExpectLevel(10022, 5);
  ExpectLevel(10042, 7);
  ExpectLevel(10052, 7);
  ExpectLevel(10062, 7);
  ExpectLevel(10072, 7);
  EXPECT_EQ(Button(10019).state, kBtnSelected);
  EXPECT_EQ(Button(10012).state, kBtnNormal);
  EXPECT_EQ(Button(10006).state, kBtnSelected);  // voice on
  EXPECT_EQ(Button(10000).state, kBtnSelected);  // window
  EXPECT_EQ(Button(10001).state, kBtnNormal);
  EXPECT_EQ(Button(10002).state, kBtnSelected);  // skip read messages only
  EXPECT_EQ(Button(10007).state, kBtnSelected);  // transition effects on
}

TEST_F(ConfigTest, AllCharactersLevelThenCancelKeepsSettings) {
  const ConfigBlock before = g_settings;
  const std::string file = SettingsFile();
  Open();
  Click(10072 + 3);  // with all characters chosen
  for (int c = 0; c <= 7; ++c) EXPECT_EQ(g_configWork[23 + c], 3) << c;
  EXPECT_EQ(g_configWork[23 + 8], 7);  // characters the screen does not offer keep theirs
  Click(10014);  // character 2
  EXPECT_EQ(g_configWork[10], 2);
  ExpectLevel(10072, 3);
  Click(10010);  // voice of character 2 off
  EXPECT_EQ(g_configWork[13], 0);
  EXPECT_EQ(g_configWork[12], 1);
  Click(10032 + 2);
  Click(10032 + 2);  // clicking the chosen level again changes nothing
  EXPECT_EQ(g_configWork[0], 2);
  ExpectLevel(10032, 2);
  Click(10021);  // cancel
  EXPECT_EQ(g_gameState, 0);
  EXPECT_EQ(std::memcmp(&g_settings, &before, sizeof before), 0);
  EXPECT_EQ(SettingsFile(), file);
}

TEST_F(ConfigTest, OkStoresAndWritesTheCopy) {
  Open();
  Click(10001);  // full screen
  EXPECT_EQ(Button(10001).state, kBtnSelected);
  Click(10003);  // skip everything
  Click(10008);  // music off
  Click(10062 + 9);
  Click(10020);
  EXPECT_EQ(g_gameState, 0);
  EXPECT_EQ(g_settings[4], 1);
  EXPECT_EQ(g_settings[35], 0);
  EXPECT_EQ(g_settings[6], 0);
  EXPECT_EQ(g_settings[9], 9);
  const std::string file = SettingsFile();
  ASSERT_GE(file.size(), sizeof(ConfigBlock));
  EXPECT_EQ(std::memcmp(file.data(), &g_settings, sizeof(ConfigBlock)), 0);
}

TEST_F(ConfigTest, EditedCharacterOutsideTheScreenStartsAtZero) {
  // 12 would make the voice switch edit the skip rule (index 35).
  g_settings[10] = 12;
  Open();
  EXPECT_EQ(g_configWork[10], 0);
  EXPECT_EQ(Button(10012).state, kBtnSelected);
  Click(10010);
  EXPECT_EQ(g_configWork[11], 0);
  EXPECT_EQ(g_configWork[35], 1);
}

}  // namespace
