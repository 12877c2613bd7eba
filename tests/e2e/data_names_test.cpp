// Names in the data tables that would lead out of the game folder: each
// table that names files, read by the game as it reads it, with names that
// climb out of the folder or are absolute. Each such name is refused as a
// missing file is, with its box naming it, and nothing outside is opened:
// the files the names point at exist, so a name that got through would load
// them without a box. data_names_strace_test.sh runs this program under
// strace and checks that nothing outside the folder was looked at. And a
// table that cannot be read is named in its one box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fishing/Fishing.h"
#include "fishing/FishingData.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "harness/harness.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/FishingCalls.h"
#include "screens/MusicRoom.h"
#include "screens/Screens.h"
#include "shell/Handles.h"
#include "shell/Input.h"
#include "shell/Timer.h"
#include "sound/Sound.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace h = plat::headless;
using testing_support::TempDir;

// A trip's set-up as #FishingPoint and #FishingPartner leave it, started.
void StartTrip() {
  std::strcpy(g_fishPointName, "fish\\point01.dat");
  std::strcpy(g_fishPartnerName, "fish\\partner_gen.dat");
  g_fishRuleName[0] = '\0';
  g_fishPartnerNo = 3;
  g_fishExMode = 0;
  g_appActive = 1;
  Fishing_Start();
}
void TripTicks(int n) {
  for (int i = 0; i < n && g_fishParts; ++i) {
    g_fishTick.store(0);
    Fishing_Update();
  }
}
void PartnerRemark() {
  StartTrip();
  g_fishTrip.reaction = 0;
  Fishing_ShowReaction(true);
}

// The readers: the file and field that name a file, where the names are
// relative to (how far up a name must climb to leave the game folder), what
// the planted names point at beside the game, how the game comes to read the
// field, and the name its box gives.
struct Reader {
  const char* what;
  const char* file;
  size_t offset, field;
  const char* climb;
  const char* target;
  std::function<void()> read;
  std::function<std::string(const std::string&)> shown;
};

std::string AsIs(const std::string& name) { return name; }

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"point background", "fish/point01.dat", 64, 32, "..\\", "esc\\x.tig", StartTrip, AsIs},
      {"point area map", "fish/point01.dat", 96, 32, "..\\", "esc\\x.tig", StartTrip, AsIs},
      {"point music", "fish/point01.dat", 0, 32, "..\\", "esc\\x.voi", [] { StartTrip(), TripTicks(3); }, AsIs},
      {"partner face", "fish/partner_gen.dat", 32, 32, "..\\", "esc\\x.tig", PartnerRemark, AsIs},
      {"partner voice", "fish/partner_gen.dat", 72, 32, "..\\", "esc\\x.voi", PartnerRemark, AsIs},
      {"part picture", "fish/fishing_parts.dat", 84 + 16, 32, "..\\", "esc\\x.tig", StartTrip, AsIs},
      {"music room track", "bgm/bgm.dat", 0, 32, "..\\", "esc\\x",
       [] {
         BgmRoom_Open();
         g_bgmSelected = 0;
         BgmRoom_Play();
       },
       [](const std::string& name) { return name + ".voi"; }},
      {"CG thumbnail folder", "sys/system.dat", 0, 16, "..\\", "esc",
       [] {
         g_cgFlags[0] = 1;
         CgRoom_Open();
       },
       [](const std::string& name) { return name + "\\cg-001.tig"; }},
      {"event thumbnail folder", "sys/system.dat", 32, 16, "..\\", "esc",
       [] {
         g_evFlags[0] = 1;
         EvRoom_Open();
       },
       [](const std::string& name) { return name + "\\ev01.tig"; }},
      {"event thumbnail", "data/sys/event0.dat", 36, 36, "..\\..\\..\\", "esc\\x.tig",
       [] {
         g_evFlags[0] = 1;
         EvRoom_Open();
       },
       [](const std::string& name) { return "ev\\thumb\\" + name; }},
  };
  return readers;
}

class DataNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new TempDir;
    s_game = s_dir->path() + "/game";
    const std::string sample = std::string(std::getenv("MIREFALL_BUILD_DIR")) + "/sample-game";
    fs::copy(sample, s_game, fs::copy_options::recursive);
    // What the names point at, there to be found by a name that gets out.
    const std::string outside = s_dir->path() + "/esc";
    fs::create_directories(outside);
    for (const char* name : {"x.tig", "cg-001.tig", "ev01.tig"}) {
      fs::copy_file(sample + "/sys/dummy.tig", outside + "/" + name);
    }
    fs::copy_file(sample + "/bgm/tm01.voi", outside + "/x.voi");
    // No area check at the trip's start: after a box it lists the areas.
    for (const char* params : {"fish/fishing0.dat", "fish/fishing1.dat", "fish/fishing2.dat"}) {
      std::fstream file(s_game + "/" + params, std::ios::binary | std::ios::in | std::ios::out);
      file.seekp(offsetof(FishingParams, areaCheck));
      file.write("\0\0\0\0", 4);
    }
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }
  void TearDown() override { Restore(); }

  // Writes name into the field of the game's file (host name) at offset,
  // the field's other bytes zero, until Restore puts the file back.
  void Plant(const std::string& file, size_t offset, size_t field, const std::string& name) {
    ASSERT_LT(name.size(), field) << name;
    const std::string path = s_game + "/" + file;
    m_planted = {path, testing_support::ReadHostFile(path)};
    std::string bytes = m_planted.second;
    ASSERT_GE(bytes.size(), offset + field) << file;
    std::string value = name;
    value.resize(field, '\0');
    bytes.replace(offset, field, value);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The game ended, its trip and the planted file put back.
  void Restore() {
    if (m_game) {
      m_game->Run(500);
      EXPECT_TRUE(m_game->Ended()) << "the box ends the game";
    }
    m_game.reset();
    Fishing_ResetState();
    if (!m_planted.first.empty()) std::ofstream(m_planted.first, std::ios::binary | std::ios::trunc) << m_planted.second;
    m_planted = {};
  }
  // The game, started on the folder as it now is, at its title.
  void Start() {
    m_game = std::make_unique<harness::Game>(s_game);
    ASSERT_TRUE(m_game->Started());
    m_game->Run(20);
    m_boxesAtStart = h::Boxes().size();
  }
  // The boxes shown since the start.
  std::vector<plat::headless::BoxRecord> Boxes() const {
    return {h::Boxes().begin() + static_cast<std::ptrdiff_t>(m_boxesAtStart), h::Boxes().end()};
  }

  static TempDir* s_dir;
  static std::string s_game;
  std::unique_ptr<harness::Game> m_game;
  std::pair<std::string, std::string> m_planted;
  size_t m_boxesAtStart = 0;
};

TempDir* DataNames::s_dir;
std::string DataNames::s_game;

// Each reader with names that climb out of the folder, one that goes in and
// out again, and an absolute one: one "FILE LOAD ERROR" box naming the base
// folder followed by the name, and nothing of the file outside.
TEST_F(DataNames, EveryTableThatNamesFilesRefusesNamesOutsideTheFolder) {
  // Marks in a trace of the run (data_names_strace_test.sh): the readers run
  // between these two looks at names that are not there.
  EXPECT_FALSE(fs::exists(s_dir->path() + "/readers-begin"));
  for (const Reader& reader : Readers()) {
    const std::string climb = reader.climb, target = reader.target;
    for (const std::string& name : {climb + target, "sys\\..\\" + climb + target, "\\" + target}) {
      SCOPED_TRACE(std::string(reader.what) + ": " + name);
      Plant(reader.file, reader.offset, reader.field, name);
      Start();
      reader.read();
      const auto boxes = Boxes();
      std::string shown;
      for (const auto& box : boxes) shown += box.caption + ": " + box.text + "\n";
      EXPECT_EQ(boxes.size(), 1u) << shown;
      if (!boxes.empty()) {
        EXPECT_EQ(boxes[0].caption, "FILE LOAD ERROR");
        EXPECT_EQ(boxes[0].text, std::string(g_baseDir) + reader.shown(name));
      }
      Restore();
    }
  }
  EXPECT_FALSE(fs::exists(s_dir->path() + "/readers-end"));
}

// A table that cannot be read, or one that holds nothing, is named in one
// box: not the folder its empty names would give, nor a second box after it.
TEST_F(DataNames, ATableThatCannotBeReadIsNamedInOneBox) {
  const std::string tableError = "CLass G_Button::G_Button_Load";
  const struct {
    const char* file;  // host name in the game folder
    std::string caption;
    std::string text;
  } cases[] = {
      {"sys/adv.btn", tableError, "テーブルデータ[sys\\adv.btn]読み込みエラー"},
      {"sys/title.btn", tableError, "テーブルデータ[sys\\title.btn]読み込みエラー"},
      {"sys/save.btn", tableError, "テーブルデータ[sys\\save.btn]読み込みエラー"},
      {"sys/cg.btn", tableError, "テーブルデータ[sys\\cg.btn]読み込みエラー"},
      {"sys/load_ok.btn", tableError, "テーブルデータ[sys\\load_ok.btn]読み込みエラー"},
      {"ext/fishChar.btn", tableError, "テーブルデータ[ext\\fishChar.btn]読み込みエラー"},
      {"ext/fishPoint.btn", tableError, "テーブルデータ[ext\\fishPoint.btn]読み込みエラー"},
      {"fish/point01.dat", "FILE LOAD ERROR", "fish\\point01.dat"},
      {"fish/partner_gen.dat", "FILE LOAD ERROR", "fish\\partner_gen.dat"},
  };
  const bool root = ::geteuid() == 0;  // root reads a file of mode 000
  for (const auto& c : cases) {
    for (const char* broken : {"empty", "a folder", "unreadable"}) {
      if (root && std::string(broken) == "unreadable") continue;
      SCOPED_TRACE(std::string(c.file) + ", " + broken);
      const std::string path = s_game + "/" + c.file;
      const std::string bytes = testing_support::ReadHostFile(path);
      Start();
      if (std::string(broken) == "empty") {
        std::ofstream(path, std::ios::trunc);
      } else if (std::string(broken) == "a folder") {
        fs::remove(path);
        fs::create_directory(path);
      } else {
        fs::permissions(path, fs::perms::none);
      }
      const std::string name = std::string(c.file).replace(std::string(c.file).find('/'), 1, "\\");
      if (name.find(".btn") != std::string::npos) {
        G_Button panel;
        EXPECT_EQ(panel.G_Button_Load(name.c_str(), 0, 0), 0);
      } else {
        StartTrip();
        EXPECT_EQ(g_fishParts, nullptr) << "no trip starts";
      }
      const auto boxes = Boxes();
      std::string shown;
      for (const auto& box : boxes) shown += box.caption + ": " + box.text + "\n";
      EXPECT_EQ(boxes.size(), 1u) << shown;
      if (!boxes.empty()) {
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].text, c.caption == tableError ? c.text : std::string(g_baseDir) + c.text);
      }
      Restore();
      fs::remove_all(path);
      std::ofstream(path, std::ios::binary) << bytes;
    }
  }
}

}  // namespace
