// The sample game played through by a script: from the title a new game
// through each route to its ending (choices, the name dialog, a save and a
// load with its thumbnail, the back-log, the config screen, the fishing
// trips, the story's turns on how a trip went), then the extras with what
// the endings unlocked. Frames at fixed
// checkpoints are compared with tests/e2e/sample_playthrough.golden; after
// a deliberate change of the game, make them again with
//   MIREFALL_UPDATE_GOLDENS=1 ctest --test-dir build -R sample_playthrough
// The run also writes the README's screenshots into build/screenshots/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "fishing/FishingAreaMap.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "graphics/scene/G_Button.h"
#include "platform/files.h"
#include "harness/harness.h"
#include "harness/panels.h"
#include "harness/script.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/text/BackLog.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "scenario/vm/WaitStates.h"
#include "screens/FreeFishing.h"
#include "shell/ConfigBlock.h"
#include "shell/Helpers.h"
#include "shell/StateBlock.h"
#include "support/fishing_player.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Switches of the story (sample/story/story.mfs).
constexpr int kRoute = 10, kFishResult = 11, kEnding = 14, kClearedMina = 15, kClearedSora = 16;
// The trip's menu: the parts sheet's menu button and the panel's place.
constexpr int kFishMenuPart = 7, kFishMenuX = 256, kFishMenuY = 168;

std::string BuildDir() { return std::getenv("MIREFALL_BUILD_DIR"); }

uint64_t FrameHash() {
  uint64_t h = 1469598103934665603ull;
  for (const uint8_t b : plat::headless::FrontImage()) h = (h ^ b) * 1099511628211ull;
  return h;
}

class Playthrough {
 public:
  explicit Playthrough(const std::string& dir) : game_(dir), dir_(dir) {}
  harness::Game& game() { return game_; }

  // Steps until done holds; fails the test after limit steps.
  bool Until(const std::function<bool()>& done, int limit, const std::string& what) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!game_.Step()) break;
    }
    ADD_FAILURE() << "never: " << what << " (game state " << g_gameState << ", wait " << g_waitState << ")";
    return false;
  }
  // A click on the button with the id of the open panel.
  void Press(int id) {
    int x = 0, y = 0;
    std::string error;
    ASSERT_TRUE(harness::ButtonCentre(id, &x, &y, &error)) << error;
    game_.Click(x, y);
  }
  // Clicks through the messages (on the window, away from the bar's
  // buttons) until done holds.
  bool ReadUntil(const std::function<bool()>& done, const std::string& what, int clicks = 2000) {
    for (int i = 0; i < clicks; ++i) {
      if (done()) return true;
      if (game_.Ended()) break;
      game_.Click(400, 530, true, 8);
    }
    ADD_FAILURE() << "never while reading: " << what << " (game state " << g_gameState << ", wait " << g_waitState << ")";
    return false;
  }
  // One fishing trip of the story or of free fishing, played by a player
  // who aims at the middle of the point's water: to its end, or until the
  // player has landed that many fish and quits from the trip's menu. With
  // screenshots, also the README's of the first fight well under way and of
  // the result.
  static constexpr int kToTheEnd = -1;
  void FishingTrip(int quitAfter = kToTheEnd, bool screenshots = false) {
    if (!ReadUntil([] { return g_waitState == kWaitFishing; }, "a fishing trip", 200)) return;
    fishing_e2e::Player player;
    bool aimed = false;
    int fightSteps = 0, resultSteps = 0;
    for (int i = 0; i < 40000 && g_waitState == kWaitFishing; ++i) {
      const int state = g_fishParts != nullptr ? g_fishParts->state : -1;
      if (!aimed && state == 1) aimed = AimAtWater(&player);
      if (aimed && quitAfter >= 0 && g_fishCatches >= quitAfter && state == 1) {
        plat::headless::ReleaseButton(true);
        QuitTrip();
        break;
      }
      // The fight with the partner's remark on the screen.
      const bool remark = state == 7 && g_fishTrip.reaction >= 12 && g_fishTrip.remarkInterval == 0;
      if (screenshots && fightSteps < 20 && remark && ++fightSteps == 20) Shot("fishing_fight");
      // The player looks at the result a while before clicking on.
      if (screenshots && state == 12 && resultSteps < 60) {
        if (++resultSteps == 60) Shot("fishing_result");
      } else {
        player.Step(game_.Tick());
      }
      if (!game_.Step()) break;
    }
    if (screenshots) EXPECT_TRUE(fightSteps == 20 && resultSteps == 60) << "the trip's screenshots";
    EXPECT_TRUE(aimed) << "the point's map has no fishing area";
    EXPECT_NE(g_waitState, kWaitFishing) << "the trip never ended";
    plat::headless::ReleaseButton(true);
  }
  // The trip's menu button, then its quit.
  void QuitTrip() {
    const PartHit& menu = g_fishParts->Hit(kFishMenuPart);
    game_.Click(menu.x + menu.w / 2, menu.y + menu.h / 2);
    ASSERT_EQ(g_fishMenuOpen, 1) << "the trip's menu";
    BtnRecord table[kBtnRecords] = {};
    plat::ReadFilePrefix((dir_ + "/fish/fish_menu.btn").c_str(), table, sizeof table);
    for (const BtnRecord& b : table)
      if (b.id == 10001) game_.Click(kFishMenuX + b.x + b.width / 2, kFishMenuY + b.y + b.height / 2);
  }
  // Reads on until one of the texts is on the window; its index, or -1.
  int ReadToOneOf(const std::vector<std::string>& texts, const std::string& what) {
    int found = -1;
    ReadUntil(
        [&] {
          for (size_t i = 0; i < texts.size() && g_waitState == kWaitMessage; ++i)
            for (int line = 0; line < 3; ++line)
              if (std::strstr(g_msgLines[line], texts[i].c_str())) found = static_cast<int>(i);
          return found >= 0;
        },
        what, 200);
    return found;
  }
  // The middle of the map's fishing areas that can be cast at (100 pixels
  // or more from the angler), where the player casts.
  static bool AimAtWater(fishing_e2e::Player* player) {
    std::vector<std::pair<int, int>> water;
    for (int y = 0; y < 600; y += 8) {
      for (int x = 0; x < 800; x += 8) {
        if (Fishing_AreaAt(x, y) >= 0 && Fishing_Distance(x, y) >= 10) water.emplace_back(x, y);
      }
    }
    if (water.empty()) return false;
    const auto& middle = water[water.size() / 2];
    player->aimX = middle.first;
    player->aimY = middle.second;
    return true;
  }
  void Choose(int choice) {
    Until([] { return g_waitState == kWaitChoice; }, 1000, "a choice");
    game_.Click(400, 222 + 120 * choice);
    Until([] { return g_waitState != kWaitChoice; }, 100, "the choice taken");
  }
  // The frame now, for the golden list; and a README screenshot.
  void Check(const std::string& name) { hashes_[name] = FrameHash(); }
  void Shot(const std::string& name) {
    fs::create_directories(BuildDir() + "/screenshots");
    harness::WriteFrontImage(BuildDir() + "/screenshots/" + name + ".png");
  }
  void Step(int n) { game_.Run(n); }
  const std::map<std::string, uint64_t>& Hashes() const { return hashes_; }
  std::string File(const std::string& relative) const { return dir_ + "/" + relative; }

 private:
  harness::Game game_;
  std::string dir_;
  std::map<std::string, uint64_t> hashes_;
};

int32_t FileInt(const std::string& path, int index) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(index * 4);
  int32_t v = 0;
  in.read(reinterpret_cast<char*>(&v), 4);
  return v;
}

// From the title, a new game up to the choice at the end of chapter one.
void PlayToTheChoice(Playthrough& p, bool withSaveAndLoad) {
  p.Until([] { return g_gameState == kStateTitleMenu; }, 2000, "the title menu");
  p.Press(10000);
  // The names for the dialog, as a harness script types them (UTF-8).
  std::vector<harness::ScriptEvent> name;
  std::string error;
  ASSERT_TRUE(harness::ParseScript(testing_support::Utf8(u8"0 name 水無瀬 湊\n"), &name, &error)) << error;
  EXPECT_EQ(harness::ApplyEvents(name, 0, "."), "");
  p.ReadUntil([] { return std::strcmp(g_playerGivenName, "湊") == 0 && g_waitState == kWaitMessage; }, "the name");
  if (!withSaveAndLoad) {
    p.FishingTrip();
    p.ReadUntil([] { return g_waitState == kWaitChoice; }, "the first choice");
    return;
  }
  p.Until([] { return g_msgState == 2; }, 1000, "the line with the name shown");
  EXPECT_NE(std::strstr(g_msgLines[0], "水無瀬湊です。"), nullptr) << "the line says the name";
  p.Check("name_used");
  p.Shot("story");

  // Save into slot 1 from the bar, with its thumbnail.
  p.Press(10004);
  ASSERT_EQ(g_gameState, kStateSaveScreen);
  p.Press(20000);
  ASSERT_EQ(g_gameState, kStateConfirmPanel);
  p.Press(10000);
  p.Until([] { return g_gameState == kStateStory; }, 100, "back in the story after the save");
  const int32_t savedAt = g_resumeIndex;
  EXPECT_EQ(fs::file_size(p.File("data/d00/s.dat")), 19200u) << "the thumbnail";
  EXPECT_EQ(fs::file_size(p.File("data/d00/game.dat")), 74620u);
  EXPECT_EQ(FileInt(p.File("data/sys/f.dat"), 0), 1) << "slot 1 used";
  // The slot shows the chapter as 第N章 above its title.
  EXPECT_EQ(g_slotIndex[0].chapterNo, 1);
  EXPECT_STREQ(g_slotIndex[0].chapterText, "霧の駅");

  // Read on, look back in the back-log and forward again.
  p.ReadUntil([savedAt] { return g_resumeIndex >= savedAt + 3 && g_waitState == kWaitMessage; }, "three lines on");
  p.Until([] { return g_msgState == 2; }, 1000, "the line shown");
  const int newest = g_histCursor;
  p.Press(10009);
  EXPECT_EQ(g_histCursor, newest - 1) << "one entry back";
  p.Check("backlog");
  p.Press(10010);
  EXPECT_EQ(g_histCursor, newest);

  // The config screen: text speed 9, OK; the settings file has it.
  p.Press(10006);
  ASSERT_EQ(g_gameState, kStateConfig);
  p.Press(10041);
  p.Step(3);
  p.Check("config");
  p.Shot("config");
  p.Press(10020);
  p.Until([] { return g_gameState == kStateStory; }, 100, "back from the config screen");
  EXPECT_EQ(g_settings[0], 9);
  EXPECT_EQ(FileInt(p.File("data/sys/sys.dat"), 0), 9);

  // Load slot 1: the game goes back to the saved line.
  p.Press(10005);
  ASSERT_EQ(g_gameState, kStateLoadScreen);
  p.Step(3);
  p.Shot("load");
  p.Press(20000);
  p.Press(10000);
  p.Until([] { return g_gameState == kStateStory && g_waitState == kWaitMessage; }, 300, "the loaded game");
  EXPECT_EQ(g_resumeIndex, savedAt);

  p.FishingTrip(Playthrough::kToTheEnd, true);
  p.ReadUntil([] { return g_waitState == kWaitChoice; }, "the first choice");
}

TEST(SamplePlaythrough, BothRoutesToTheirEndingsThenTheExtras) {
  TempDir dir;
  const std::string data = dir.MakeDir("game");
  fs::copy(BuildDir() + "/sample-game", data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Playthrough p(data);
  ASSERT_TRUE(p.game().Started());
  SetRandSeed(20261219);  // the same trips, and so the same catches, every run
  p.Until([] { return g_gameState == kStateTitleMenu; }, 2000, "the title menu");
  p.Step(5);
  p.Check("title");
  p.Shot("title");

  // Route 1: Mina. The choice, the chapter card, the rain night, the trip
  // for the master of the marsh, the ending.
  PlayToTheChoice(p, true);
  p.Check("choice");
  p.Shot("choice");
  p.Choose(0);
  EXPECT_EQ(g_switches[kRoute], 1);
  // The master of the marsh, met, then (the quick save loaded) given up:
  // the story tells what the player saw.
  p.ReadUntil([] { return g_msgState == 2 && std::strstr(g_msgLines[0], "水面がふるえた。"); }, "before the master");
  p.Press(10000);
  p.FishingTrip();
  EXPECT_EQ(g_switches[kFishResult], 1) << "this player meets the master";
  EXPECT_EQ(p.ReadToOneOf({"金のうろこ", "金色の光は"}, "after the master"), 0);
  p.Press(10001);
  p.Press(10000);
  p.Until([] { return g_gameState == kStateStory && g_waitState == kWaitMessage; }, 300, "the quick save loaded");
  p.FishingTrip(0);
  EXPECT_EQ(g_switches[kFishResult], 0) << "the challenge given up";
  EXPECT_EQ(p.ReadToOneOf({"金のうろこ", "金色の光は"}, "after giving up"), 1);
  p.ReadUntil([] { return g_switches[kEnding] != 0; }, "the first ending");
  EXPECT_EQ(g_switches[kEnding], 1);
  EXPECT_EQ(g_switches[kClearedMina], 1);
  p.Until([] { return g_waitState == 0 && g_gameState == kStateStory; }, 2000, "the end card");
  p.ReadUntil([] { return g_gameState == kStateTitleMenu; }, "the title after the first ending");
  for (int cg = 0; cg < 4; ++cg) EXPECT_EQ(FileInt(p.File("data/sys/cg.dat"), cg), 1) << "CG " << cg + 1;
  for (int ev = 0; ev < 4; ++ev) EXPECT_EQ(FileInt(p.File("data/sys/ev.dat"), ev), 1) << "event " << ev;
  EXPECT_EQ(FileInt(p.File("data/sys/cg.dat"), 4), 0) << "the other route's CG";

  // Route 2: Sora, from a new game.
  PlayToTheChoice(p, false);
  p.Choose(1);
  EXPECT_EQ(g_switches[kRoute], 2);
  // The match, quit with one fish: Sora owns up to the result.
  p.FishingTrip(1);
  const int won = g_switches[kFishResult] >= 1 ? 0 : 1;
  EXPECT_EQ(p.ReadToOneOf({"わたしの負け", "わたしの勝ち"}, "after the match"), won);
  EXPECT_EQ(p.ReadToOneOf({"今度は負けない", "次も、わたしが勝つ"}, "at the station"), won);
  p.ReadUntil([] { return g_switches[kEnding] != 0; }, "the second ending");
  EXPECT_EQ(g_switches[kEnding], 2);
  EXPECT_EQ(g_switches[kClearedSora], 1);
  p.ReadUntil([] { return g_gameState == kStateTitleMenu; }, "the title after the second ending");
  for (int cg = 0; cg < 6; ++cg) EXPECT_EQ(FileInt(p.File("data/sys/cg.dat"), cg), 1) << "CG " << cg + 1;
  for (int ev = 0; ev < 6; ++ev) EXPECT_EQ(FileInt(p.File("data/sys/ev.dat"), ev), 1) << "event " << ev;

  // The extras: the CG gallery with a picture and its variant, an event
  // replayed to its end, the music room playing a track.
  p.Press(10002);
  p.Press(10000);
  p.Until([] { return g_gameState == kStateCgGallery; }, 200, "the CG gallery");
  p.Step(5);
  p.Check("cg_gallery");
  p.Shot("cg_gallery");
  p.Press(20002);  // the rain night: a picture and its variant
  p.Check("cg_view");
  p.game().Click(400, 300);
  p.Check("cg_variant");
  p.game().Click(400, 300, false);
  p.Press(10009);
  p.Until([] { return g_gameState == kStateTitleMenu; }, 200, "the extra menu again");
  p.Press(10001);
  p.Until([] { return g_gameState == kStateEventGallery; }, 200, "the event gallery");
  p.Step(5);
  p.Check("event_gallery");
  const size_t dialogs = plat::headless::Dialogs().size();
  p.Press(20000);
  p.Until([] { return g_gameState == kStateReplay; }, 100, "the replay");
  EXPECT_EQ(p.ReadToOneOf({"水無瀬湊です。"}, "the name in the replay"), 0);
  p.ReadUntil([] { return g_gameState == kStateEventGallery; }, "the end of the replay");
  EXPECT_EQ(plat::headless::Dialogs().size(), dialogs) << "the replay keeps the names and does not ask again";
  p.Press(10005);
  p.Until([] { return g_gameState == kStateTitleMenu; }, 200, "the extra menu after the replay");
  p.Press(10002);
  p.Until([] { return g_gameState == kStateMusicRoom; }, 200, "the music room");
  p.game().Click(200, 72 + 46 * 3 + 20);  // the fourth track
  p.Step(20);
  p.Check("music_room");
  p.Shot("music_room");
  p.Press(10004);
  p.Until([] { return g_gameState == kStateTitleMenu; }, 200, "the extra menu after the music room");

  // The fish dictionary: the fish the trips caught, a page turned, back.
  p.Press(10004);
  p.Until([] { return g_gameState == kStateFishDictionary; }, 200, "the fish dictionary");
  p.Step(5);
  p.Check("fish_dictionary");
  p.Shot("fish_dictionary");
  p.Press(10004);  // the next page
  p.Step(5);
  p.Check("fish_dictionary_page2");
  p.Press(10005);
  p.Until([] { return g_gameState == kStateTitleMenu; }, 200, "the extra menu after the dictionary");

  // Free fishing: a partner (the third figure), a point, a trip, and back
  // to the partner selection with the partner kept.
  p.Press(10003);
  p.Until([] { return g_gameState == kStateFishPartner; }, 200, "the partner selection");
  const PartnerArea& third = kPartnerAreas[2];
  p.game().Click(third.x + third.w / 2, kPartnerAreaBottom - 20);
  p.Step(3);
  p.Check("free_fishing_partner");
  p.Shot("free_fishing");
  p.Press(10000);
  p.Until([] { return g_gameState == kStateFishPoint; }, 200, "the point selection");
  p.Press(10002 + 5);  // the sixth point
  p.Step(3);
  p.Check("free_fishing_point");
  p.Press(10000);
  p.Until([] { return g_gameState == kStateReplay; }, 200, "free fishing's scenario");
  EXPECT_EQ(g_switches[2], 1) << "free fishing";
  EXPECT_EQ(g_switches[3], 2) << "the third partner";
  EXPECT_EQ(g_switches[4], 5) << "the sixth point";
  p.FishingTrip();
  p.Until([] { return g_gameState == kStateFishPartner; }, 2000, "the partner selection after the trip");
  EXPECT_EQ(g_partnerSelected, 2) << "the partner is kept";
  p.Press(10001);
  p.Until([] { return g_gameState == kStateTitleMenu; }, 200, "the extra menu after free fishing");

  // The frames against the goldens.
  const std::string golden = std::string(std::getenv("MIREFALL_SOURCE_DIR")) + "/tests/e2e/sample_playthrough.golden";
  if (std::getenv("MIREFALL_UPDATE_GOLDENS")) {
    std::ofstream out(golden);
    out << "# Frame hashes of the sample playthrough (tests/e2e/sample_playthrough_test.cpp).\n";
    for (const auto& [name, hash] : p.Hashes()) out << name << " " << std::hex << hash << "\n";
    return;
  }
  std::ifstream in(golden);
  std::map<std::string, uint64_t> expected;
  std::string name;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    uint64_t hash = 0;
    words >> name >> std::hex >> hash;
    expected[name] = hash;
  }
  EXPECT_EQ(expected.size(), p.Hashes().size()) << "the goldens are made with MIREFALL_UPDATE_GOLDENS=1";
  for (const auto& [checkpoint, hash] : p.Hashes())
    EXPECT_EQ(expected[checkpoint], hash) << "frame " << checkpoint << " (see build/screenshots)";
}

}  // namespace
