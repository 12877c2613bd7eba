// The system bar's quick save and quick load in a running story: a save
// that fails is told and offers no quick load; a quick load that refuses a
// damaged file leaves the message window and the bar on the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "graphics/scene/G_Button.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "shell/ErrorBox.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;

// The minimal bar picture with the quick save (10000) and quick load (10001)
// buttons side by side at its top left.
std::string QuickBar() {
  std::vector<BtnRecord> table(kBtnRecords);
  std::memset(table.data(), 0, table.size() * sizeof(BtnRecord));
  std::strcpy(table[0].text, "adv");
  std::strcpy(table[0].picture, "sys\\adv.tig");
  table[0].width = 800;
  table[0].height = 280;
  table[0].columns = 1;
  for (int n = 0; n < 2; ++n) {
    BtnRecord& r = table[1 + n];
    std::strcpy(r.text, "b");
    r.id = 10000 + n;
    r.width = 40;
    r.height = 20;
    r.columns = r.rows = 1;
    r.x = 40 * n;
  }
  return std::string(reinterpret_cast<const char*>(table.data()), table.size() * sizeof(BtnRecord));
}

std::vector<uint8_t> WindowRows() {
  const auto& front = h::FrontImage();
  return std::vector<uint8_t>(front.begin() + 330 * 800 * 4, front.begin() + 600 * 800 * 4);
}

class QuickSaveLoad : public ::testing::Test {
 protected:
  QuickSaveLoad() : vm("#TalkStart \"\" \"abcd\"\n#TalkEnd\n#Wait 100000\n") {}
  void SetUp() override {
    vm.dir().Make("sys/quick.btn", QuickBar());
    // In place of the bar the game started with.
    delete g_sysBar;
    g_sysBar = new G_Button();
    ASSERT_EQ(g_sysBar->G_Button_Load("sys\\quick.btn", 0, 320), 1);
    ASSERT_TRUE(vm.StartStory());
    for (int n = 0; n < 100 && g_waitState != 1; ++n) vm.game().Step();
    ASSERT_EQ(g_waitState, 1);
    vm.game().Run(20);
  }
  void QuickSave() { vm.game().Click(10, 330); }
  void QuickLoad() {
    vm.game().Click(50, 330);
    vm.game().Click(220 + 40, 200 + 30);  // yes
  }
  std::string Path(const char* relative) { return vm.dir().path() + "/" + relative; }

  testing_support::VmGame vm;
};

TEST_F(QuickSaveLoad, AFailedQuickSaveIsToldAndOffersNoQuickLoad) {
  g_quickSaveExists = 0;
  std::filesystem::remove_all(Path("data/dqq"));
  QuickSave();
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "FILE SAVE ERROR");
  EXPECT_EQ(h::Boxes()[0].text.rfind("セーブデータを保存できませんでした。", 0), 0u);
  EXPECT_EQ(g_quickSaveExists, 0);
  EXPECT_EQ(g_quitRequest, 0);

  std::filesystem::create_directory(Path("data/dqq"));
  QuickSave();
  EXPECT_EQ(g_quickSaveExists, 1);
  EXPECT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(Path("data/dqq/game.dat")), 74620u);
}

TEST_F(QuickSaveLoad, ARefusedQuickLoadLeavesTheScreenAsItWas) {
  QuickSave();
  ASSERT_EQ(g_quickSaveExists, 1);
  ASSERT_TRUE(h::Boxes().empty());
  const std::vector<uint8_t> shown = WindowRows();
  // A back-log count past its entries.
  std::string bytes(74620, '\0');
  {
    FILE* f = std::fopen(Path("data/dqq/game.dat").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
  }
  const int32_t count = 999;
  std::memcpy(bytes.data() + 11496 + 1656 + 4, &count, 4);
  vm.dir().Make("data/dqq/game.dat", bytes);

  QuickLoad();
  vm.game().Run(5);
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "FILE LOAD ERROR");
  EXPECT_EQ(g_quitRequest, 0);
  EXPECT_EQ(g_gameState, 0);
  EXPECT_EQ(g_waitState, 1) << "the message still waits";
  EXPECT_EQ(WindowRows(), shown) << "the window and the bar are drawn again";
}

}  // namespace
