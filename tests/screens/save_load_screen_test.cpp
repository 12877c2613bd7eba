// The save and load screens run in the real game: pages, the yes/no panel,
// what a save writes (header, thumbnail, game), what the load screen shows,
// and the text helpers that fill a slot's header.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/scene/G_Button.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "screens/Menu.h"
#include "screens/SaveScreen.h"
#include "screens/Screens.h"
#include "screens/SysBar.h"
#include "shell/ErrorBox.h"
#include "shell/StateBlock.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;
using graphicstools::BtnSpec;
using graphicstools::Rgba;

std::string Story() {
  return testing_support::Utf8(
    u8"#SetChapter 12\n"
    u8"#SetChapterStr \"第十二章　沼の夜\"\n"
    u8"#TalkStart \"\" \"沼に朝霧が立ちこめている。\"\n"
    u8"#TalkEnd\n"
    u8"#End\n");
}

// Where the slot button n of a page sits (two columns of five).
int SlotX(int n) { return 10 + 395 * (n / 5); }
int SlotY(int n) { return 50 + 90 * (n % 5); }

std::vector<uint8_t> SlotPanel(const char* picture) {
  std::vector<BtnSpec> records{{"p", picture, 0, 0, 0, 800, 600, 0, 0, 0, 0}};
  for (int i = 0; i < 10; ++i) records.push_back({"t", "", 10000 + i, 0, 0, 30, 20, 1, 1, 20 + 40 * i, 20});
  records.push_back({"b", "", 10010, 0, 0, 60, 20, 1, 1, 700, 20});
  for (int i = 0; i < 10; ++i) records.push_back({"s", "", 20000 + i, 0, 0, 380, 88, 1, 1, SlotX(i), SlotY(i)});
  records.push_back({"e", "", 11000, 0, 0, 380, 95, 1, 1, 0, 500});
  records.push_back({"u", "", 11001, 0, 0, 380, 95, 1, 1, 400, 500});
  std::string error;
  std::vector<uint8_t> bytes =
      graphicstools::MakeTable(graphicstools::BtnKind(), graphicstools::DescribeBtn(records), &error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

class SaveLoadTest : public ::testing::Test {
 protected:
  explicit SaveLoadTest(const std::string& story = Story()) : vm(story) {}
  void SetUp() override {
    const std::vector<uint8_t> picture = graphicstools::MakeTig(
        graphicstools::MakePicture(800, 600, [](int, int) { return Rgba{30, 40, 50, 255}; }));
    Put("sys/slots.tig", picture);
    Put("sys/save.btn", SlotPanel("sys\\slots.tig"));
    Put("sys/load.btn", SlotPanel("sys\\slots.tig"));
    ASSERT_TRUE(vm.StartStory());
    vm.RunStory(60);
    ASSERT_EQ(g_gameState, 0);
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    vm.dir().Make(name, std::string(bytes.begin(), bytes.end()));
  }
  void Steps(int n) { vm.game().Run(n); }
  void Click(int x, int y) { vm.game().Click(x, y); }
  void ClickSlot(int n) { Click(SlotX(n) + 200, SlotY(n) + 40); }
  void ClickTab(int i) { Click(20 + 40 * i + 10, 30); }
  void ClickYes() { Click(220 + 40, 200 + 30); }  // the panel's first button (10000)
  // Enters a screen from the story, as the system bar does.
  void Enter(int state) {
    g_saveLoadReturnState = 0;
    Menu_Enter();
    g_gameState = state;
    Steps(2);
  }
  const BtnState* Button(G_Button* panel, int id) {
    for (int n = 0; n < panel->buttonCount(); ++n)
      if (panel->button(n).id == id) return &panel->button(n);
    return nullptr;
  }
  // The front image's pixel (x, y) as blue, green, red.
  std::vector<int> Front(int x, int y) {
    const uint8_t* p = &h::FrontImage()[(y * 800 + x) * 4];
    return {p[0], p[1], p[2]};
  }

  testing_support::VmGame vm;
};

TEST_F(SaveLoadTest, ConfirmedSaveWritesSlotAndLoadScreenShowsIt) {
  std::memset(g_saveThumb, 0x5A, sizeof g_saveThumb);
  Enter(11);
  ASSERT_EQ(g_gameState, 12);
  EXPECT_EQ(g_selectedSlot, -1);
  ClickTab(5);
  EXPECT_EQ(g_slotPage, 5);
  EXPECT_EQ(Button(g_savePanel, 10005)->state, kBtnSelected);
  ClickSlot(3);  // empty slots can be chosen on the save screen
  EXPECT_EQ(g_selectedSlot, 53);
  ASSERT_EQ(g_gameState, 26);
  ClickYes();
  EXPECT_EQ(g_gameState, 0);

  const SaveSlotHeader& hd = g_slotIndex[53];
  EXPECT_EQ(hd.used, 1);
  EXPECT_EQ(hd.chapterNo, 12);
  EXPECT_STREQ(hd.chapterText, "第十二章　沼の夜");
  EXPECT_STREQ(hd.messageText, "沼に朝霧が立ちこめている。");
  const std::string thumb = testing_support::ReadHostFile(vm.dir().path() + "/data/d53/s.dat");
  EXPECT_EQ(thumb, std::string(19200, '\x5A'));
  EXPECT_TRUE(std::filesystem::exists(vm.dir().path() + "/data/d53/game.dat"));
  // The header list on disk holds the slot too.
  const std::string index = testing_support::ReadHostFile(vm.dir().path() + "/data/sys/f.dat");
  ASSERT_GE(index.size(), sizeof(SaveSlotHeader) * 54);
  EXPECT_EQ(index[sizeof(SaveSlotHeader) * 53], 1);

  // The load screen opens on the same page; empty slots are disabled.
  Enter(7);
  ASSERT_EQ(g_gameState, 8);
  EXPECT_EQ(g_slotPage, 5);
  EXPECT_EQ(Button(g_loadPanel, 20000)->state, kBtnDisabled);
  EXPECT_EQ(Button(g_loadPanel, 20003)->state, kBtnNormal);
  // The thumbnail is drawn 8 pixels into the slot (bytes are blue, green, red).
  EXPECT_EQ(Front(SlotX(3) + 8 + 40, SlotY(3) + 8 + 30), (std::vector<int>{0x5A, 0x5A, 0x5A}));
  ClickSlot(0);  // disabled: nothing happens
  EXPECT_EQ(g_gameState, 8);
  Click(710, 30);  // back
  EXPECT_EQ(g_gameState, 0);
}

TEST_F(SaveLoadTest, FailedSaveLeavesSlotEmptyAndIsToldInOneBox) {
  std::filesystem::remove_all(vm.dir().path() + "/data/d07");
  g_slotPage = 0;
  Enter(11);
  ClickSlot(7);
  ClickYes();
  EXPECT_EQ(g_gameState, 0);
  EXPECT_EQ(g_slotIndex[7].used, 0);
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "FILE SAVE ERROR");
  EXPECT_EQ(h::Boxes()[0].text.rfind("セーブデータを保存できませんでした。", 0), 0u);
  EXPECT_EQ(g_quitRequest, 0);
  // The load screen then does not ask for the missing thumbnail.
  Enter(7);
  EXPECT_EQ(g_gameState, 8);
  EXPECT_EQ(h::Boxes().size(), 1u);
}

TEST_F(SaveLoadTest, SlotThumbnailsAreDrawnUprightOnlyOnUsedSlots) {
  // An 80 x 60 thumbnail, bottom row first: the upper half of the picture
  // red, the lower blue, its left-most column green.
  std::string thumb(kSlotThumbBytes, '\0');
  for (int row = 0; row < 60; ++row) {
    for (int x = 0; x < 80; ++x) {
      const bool upper = row >= 30;
      uint8_t* p = reinterpret_cast<uint8_t*>(&thumb[(row * 80 + x) * 4]);
      p[0] = x == 0 ? 0 : upper ? 10 : 200;
      p[1] = x == 0 ? 250 : 20;
      p[2] = x == 0 ? 0 : upper ? 200 : 10;
    }
  }
  vm.dir().Make("data/d02/s.dat", thumb);
  vm.dir().Make("data/d03/s.dat", thumb);
  g_slotIndex[2].used = 1;
  g_slotIndex[3].used = 0;  // a thumbnail left behind by a slot not in use
  g_slotPage = 0;
  Enter(7);
  ASSERT_EQ(g_gameState, 8);
  const int x = SlotX(2) + 8, y = SlotY(2) + 8;
  EXPECT_EQ(Front(x + 40, y + 10), (std::vector<int>{10, 20, 200})) << "the upper half, red";
  EXPECT_EQ(Front(x + 40, y + 50), (std::vector<int>{200, 20, 10})) << "the lower half, blue";
  EXPECT_EQ(Front(x, y + 30), (std::vector<int>{0, 250, 0})) << "the left column";
  EXPECT_EQ(Front(x + 80, y + 30), Front(SlotX(3) + 8 + 40, SlotY(3) + 8 + 30)) << "nothing past 80 columns";
  EXPECT_NE(Front(SlotX(3) + 8 + 40, SlotY(3) + 8 + 10), (std::vector<int>{10, 20, 200})) << "an unused slot has none";
  Click(710, 30);
  EXPECT_TRUE(h::Boxes().empty());
}

TEST_F(SaveLoadTest, BackFromSaveScreenWritesNothing) {
  Enter(11);
  ClickSlot(2);
  Click(220 + 40, 200 + 70);  // no
  EXPECT_EQ(g_gameState, 12);
  Click(710, 30);
  EXPECT_EQ(g_gameState, 0);
  for (const SaveSlotHeader& s : g_slotIndex) EXPECT_EQ(s.used, 0);
}

TEST_F(SaveLoadTest, ConfirmedLoadRestoresTheGameAndABadSaveKeepsTheScreen) {
  g_slotPage = 0;
  Enter(11);
  ClickSlot(4);
  ClickYes();
  ASSERT_EQ(g_slotIndex[4].used, 1);
  g_chapterNo = 99;
  Enter(7);
  ClickSlot(4);
  ClickYes();
  EXPECT_EQ(g_chapterNo, 12);
  EXPECT_EQ(g_gameState, 0);

  // A game file that cannot be read changes nothing: the screen stays usable.
  vm.dir().Make("data/d04/game.dat", "");
  Enter(7);
  ClickSlot(4);
  ASSERT_TRUE(h::Boxes().empty());
  ClickYes();
  EXPECT_EQ(g_gameState, 8);
  ASSERT_NE(g_loadPanel, nullptr);
  ASSERT_EQ(h::Boxes().size(), 1u) << "the refused load is told";
  EXPECT_EQ(h::Boxes()[0].caption, "FILE LOAD ERROR");
  EXPECT_EQ(g_quitRequest, 0);
  Click(710, 30);
  EXPECT_EQ(g_gameState, 0);
}

// Saved while a choice waits: the header names the first choice, cut to 32 bytes.
class SaveDuringChoiceTest : public SaveLoadTest {
 protected:
  SaveDuringChoiceTest()
      : SaveLoadTest(testing_support::Utf8(u8"#Select a \"岸辺の小屋へ行って様子を見てみる\" b \"いいえ\"\n"
                                           u8"#Label a\n#End\n#Label b\n#End\n")) {}
};

TEST_F(SaveDuringChoiceTest, MessageTextNamesTheFirstChoice) {
  g_slotPage = 0;
  Enter(11);
  ClickSlot(0);
  ClickYes();
  ASSERT_EQ(g_slotIndex[0].used, 1);
  EXPECT_STREQ(g_slotIndex[0].messageText, "選択肢:岸辺の小屋へ行って様子を");
}

TEST(SlotTextTest, CopySjisSafeKeepsWholeCharactersWithinTheField) {
  struct Case {
    std::string src, expected;
  };
  const std::string forty(40, 'a');
  // A lead byte at offset 30 does not fit: the text ends after 30 bytes.
  const std::string lead30 = std::string(30, 'b') + "あい";
  const std::string kanji = "沼に朝霧";  // 8 bytes, all double-byte
  const Case cases[] = {
      {forty, std::string(32, 'a')},
      {lead30, std::string(30, 'b')},
      {std::string(29, 'c') + "あ", std::string(29, 'c') + "あ"},
      {kanji, kanji},
      {"", ""},
  };
  for (const Case& c : cases) {
    char dst[64];
    std::memset(dst, 'X', sizeof dst);
    CopySjisSafe(dst, c.src.c_str(), 32);
    EXPECT_EQ(std::string(dst, strnlen(dst, 32)), c.expected) << c.src;
    // The rest of the 32 bytes is zero, the bytes after them untouched.
    for (int i = static_cast<int>(c.expected.size()); i < 32; ++i) EXPECT_EQ(dst[i], 0);
    EXPECT_EQ(dst[32], 'X');
  }
}

TEST(SlotTextTest, ZenkakuNumberUsesFullWidthDigits) {
  EXPECT_STREQ(ZenkakuNumber(12), "１２");
  EXPECT_STREQ(ZenkakuNumber(0), "０");
  EXPECT_STREQ(ZenkakuNumber(-3), "－３");
}

}  // namespace
