// The persistent files in a temporary base folder: created when missing or
// empty, kept when they exist but cannot be read, short and long files,
// names of another letter case, checked writes and the one-line text files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "harness/harness.h"
#include "harness/panels.h"
#include "platform/headless.h"
#include "records_datafolder.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/ScenarioLoader.h"
#include "screens/SysBar.h"
#include "shell/ErrorBox.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadHostFile;
using testing_support::TempDir;

// Fixture giving a test its own temporary folder as the game's base folder. SetUp clears the
// headless platform and the quit request, but not the game's tables such as g_settings or
// g_readMarks, so a test has to load or set what it checks.
class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    g_quitRequest = 0;
    // Checked before the strcpy because the path, its added slash and the closing NUL must all
    // fit: a path of 10 characters needs 12 bytes, and 11 < 12 passes.
    ASSERT_LT(dir_.path().size() + 1, sizeof g_baseDir);
    std::strcpy(g_baseDir, (dir_.path() + "/").c_str());
    dir_.MakeDir("data/sys");
    dir_.MakeDir("data/dqq");
  }

  // The boxes shown so far, as "caption|text".
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& b : plat::headless::Boxes()) out.push_back(b.caption + "|" + b.text);
    return out;
  }

  std::string Path(const std::string& relative) const { return dir_.path() + "/" + relative; }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(Path(relative)); }

  TempDir dir_;
};

// One table that is created when its file is missing or empty.
struct CreatedTable {
  const char* file;  // host name under the base folder
  size_t size;
  // The three flag tables share one loader, so loading one of them also touches the other two
  // files. The save returns 1 when the table was written and 0 when it was refused.
  std::function<void()> load;
  std::function<int()> save;
  std::function<uint8_t*()> memory;
};

std::vector<CreatedTable> CreatedTables() {
  // The name picks story.ev and story.cg, which MakeFlagFixtures puts in the base folder; tests
  // that go through this list call that first.
  auto loadFlags = [] { LoadFlagFiles("story"); };
  return {
      {"data/sys/hd.dat", 40000, LoadReadMarks, SaveReadMarks, [] { return g_readMarks; }},
      {"data/sys/f.dat", 14000, LoadSlotIndex, SaveSlotIndex, [] { return reinterpret_cast<uint8_t*>(g_slotIndex); }},
      {"data/sys/cg.dat", 2048, loadFlags, SaveFlagFiles, [] { return reinterpret_cast<uint8_t*>(g_cgFlags); }},
      {"data/sys/ev.dat", 300, loadFlags, SaveFlagFiles, [] { return reinterpret_cast<uint8_t*>(g_evFlags); }},
      {"data/sys/ff.dat", 248, loadFlags, SaveFishFlags, [] { return reinterpret_cast<uint8_t*>(g_fishFlags); }},
  };
}

// The files LoadFlagFiles needs besides the flag files.
void MakeFlagFixtures(const TempDir& dir) {
  for (int page = 0; page < 5; ++page)
    dir.Make("data/sys/event" + std::to_string(page) + ".dat", std::string(1080, '\0'));
  // 34816 bytes are 512 records of 68 bytes, the record size that the story table test below
  // builds by hand.
  dir.Make("story.ev", std::string(34816, '\0'));
  dir.Make("story.cg", std::string(2048, '\0'));
}

TEST_F(DataFiles, MissingOrEmptyTablesAreCreatedZeroFilled) {
  MakeFlagFixtures(dir_);
  for (const CreatedTable& t : CreatedTables()) {
    for (const bool empty : {false, true}) {
      SCOPED_TRACE(std::string(t.file) + (empty ? " empty" : " missing"));
      // The second round needs this too: the first has just left a full file of zeros, which would
      // hide the missing or empty case.
      std::filesystem::remove(Path(t.file));
      if (empty) dir_.Make(t.file, "");
      std::memset(t.memory(), 0x5A, 4);  // what the table held before
      t.load();
      // Compares the whole file, so both its length and its zero content must be right; for ev.dat
      // that is exactly 300 zero bytes.
      EXPECT_EQ(ReadHostFile(Path(t.file)), std::string(t.size, '\0'));
      EXPECT_EQ(t.memory()[0], 0);
    }
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DataFiles, ShortAndLongTablesAreReadAsFarAsTheyGoAndNotRewritten) {
  MakeFlagFixtures(dir_);
  for (const CreatedTable& t : CreatedTables()) {
    SCOPED_TRACE(t.file);
    const std::string shortFile = "\x01\x02\x03";
    dir_.Make(t.file, shortFile);
    t.load();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(t.memory()), 3), shortFile);
    EXPECT_EQ(ReadHostFile(Path(t.file)), shortFile) << "an existing file is not rewritten on loading";

    std::string longFile(t.size + 10, '\x07');
    // Marks the end of the part beyond the table. For ff.dat the file has 258 bytes: byte 247, the
    // table's last, is 7, and byte 257 is 9, so the two checks below can tell table from tail.
    longFile.back() = '\x09';
    dir_.Make(t.file, longFile);
    t.load();
    EXPECT_EQ(t.memory()[t.size - 1], 7);
    // Saving writes the table over the first bytes and keeps the longer tail.
    t.memory()[0] = 1;
    EXPECT_EQ(t.save(), 1);
    const std::string after = ReadHostFile(Path(t.file));
    ASSERT_EQ(after.size(), t.size + 10);
    EXPECT_EQ(after[0], '\x01');
    EXPECT_EQ(after.back(), '\x09');
  }
}

TEST_F(DataFiles, AnUnreadableTableIsNeitherReplacedNorSaved) {
  MakeFlagFixtures(dir_);
  for (const CreatedTable& t : CreatedTables()) {
    SCOPED_TRACE(t.file);
    // A folder where the file belongs: it exists, and it cannot be read.
    std::filesystem::remove(Path(t.file));
    // A folder gives the same failure to any user, root included, unlike the permission bits used
    // further down.
    dir_.MakeDir(t.file);
    t.load();
    EXPECT_TRUE(std::filesystem::is_directory(Path(t.file)));
    // Counted after the load and anew for each table, so the checks measure just what the saves
    // add. cg.dat and ev.dat share a save function, yet each expects a box of its own here.
    const size_t told = Boxes().size();
    EXPECT_EQ(t.save(), 0) << "the save is refused, and reported";
    ASSERT_EQ(Boxes().size(), told + 1);
    EXPECT_EQ(Boxes().back().rfind("FILE SAVE ERROR|", 0), 0u) << Boxes().back();
    EXPECT_NE(Boxes().back().find("前に保存した内容はそのまま残っています"), std::string::npos);
    // The game saves these by itself: a failure is told once, not at every save.
    EXPECT_EQ(t.save(), 0);
    EXPECT_EQ(Boxes().size(), told + 1);
    EXPECT_TRUE(std::filesystem::is_directory(Path(t.file)));
    std::filesystem::remove(Path(t.file));
  }
  // Drops the boxes gathered in the loop, so that the final check covers the permission part
  // alone.
  plat::headless::Reset();
  // Root reads files whatever their permission bits say, so this part would prove nothing when run
  // as root.
  if (geteuid() != 0) {
    // A file without read permission keeps the player's data as it is.
    const std::string marks(40000, '\x01');
    dir_.Make("data/sys/hd.dat", marks);
    std::filesystem::permissions(Path("data/sys/hd.dat"), std::filesystem::perms::none);
    LoadReadMarks();
    EXPECT_EQ(SaveReadMarks(), 0);
    // The permissions must come back before the comparison, or the test itself could not read the
    // file.
    std::filesystem::permissions(Path("data/sys/hd.dat"), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadHostFile(Path("data/sys/hd.dat")), marks);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DataFiles, NamesOfAnotherCaseReachTheExistingFiles) {
  // Removes the lower-case folders made by SetUp; otherwise the game could find those instead of
  // the differently spelled ones.
  std::filesystem::remove_all(Path("data"));
  dir_.Make("DATA/Sys/HD.DAT", std::string(40000, '\x01'));
  dir_.Make("DATA/Sys/Sys.Dat", std::string(152, '\x03'));
  LoadReadMarks();
  EXPECT_EQ(g_readMarks[39999], 1);
  LoadSysData();
  // Setting 5 has no range it is held to, so it shows the raw file bytes: four bytes of 3 make
  // 0x03030303.
  EXPECT_EQ(g_settings[5], 0x03030303);
  g_readMarks[0] = 0;
  EXPECT_EQ(SaveReadMarks(), 1);
  EXPECT_EQ(ReadHostFile(Path("DATA/Sys/HD.DAT"))[0], '\0');
  // Still two entries: the save wrote into HD.DAT and did not add a second file named hd.dat
  // beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("DATA/Sys")), {}), 2);
}

TEST_F(DataFiles, AFailedWriteIsReportedAndChangesNothing) {
  std::filesystem::remove_all(Path("data/sys"));  // the game makes no folders
  EXPECT_EQ(WriteDataFile("data\\sys\\sys.dat", "x", 1), -1);
  EXPECT_TRUE(Boxes().empty()) << "the helper itself tells nothing";
  EXPECT_EQ(SaveSysData(), 0);
  // With the folder gone the load can neither read nor create its file, and it shows no box for
  // that. The three boxes counted below come from the three saves.
  LoadReadMarks();
  EXPECT_EQ(SaveReadMarks(), 0);
  LoadSlotIndex();
  EXPECT_EQ(SaveSlotIndex(), 0);
  EXPECT_FALSE(Exists("data/sys"));
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].rfind("FILE SAVE ERROR|設定を保存できませんでした。", 0), 0u) << boxes[0];
  EXPECT_EQ(boxes[1].rfind("FILE SAVE ERROR|既読情報を保存できませんでした。", 0), 0u) << boxes[1];
  EXPECT_EQ(boxes[2].rfind("FILE SAVE ERROR|セーブ一覧を保存できませんでした。", 0), 0u) << boxes[2];
  EXPECT_EQ(g_quitRequest, 0) << "the game goes on";
}

TEST_F(DataFiles, FailuresOfOneSaveAreToldInOneBox) {
  MakeFlagFixtures(dir_);
  // SaveAllFlags takes the scenario name from this file, so it must be there for the save to fail
  // on the missing folder alone.
  dir_.Make("sin.dat", "story\r\n");
  LoadReadMarks();
  LoadFlagFiles("story");
  std::filesystem::remove_all(Path("data/sys"));
  {
    // The block sets the report's lifetime: failures are gathered while it lives and shown
    // together when it is destroyed at the closing brace. The box then names the game save
    // reported by hand along with the read marks and flags that SaveAllFlags could not write.
    const SaveReport report;
    EXPECT_EQ(SaveAllFlags(), 0);
    ReportSaveFailure(kSaveKindGame);
    EXPECT_TRUE(Boxes().empty()) << "told when the report ends";
  }
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("FILE SAVE ERROR|セーブデータ・既読情報・フラグ情報を保存できませんでした。", 0), 0u)
      << Boxes()[0];
}

TEST_F(DataFiles, EverySettingIsHeldToItsRange) {
  const struct {
    int index;
    int32_t low, high;
  } ranges[] = {{0, 0, 9},  {1, 0, 9},  {2, 0, 9},  {3, 0, 1},  {4, 0, 1},  {6, 0, 1},  {7, 0, 9},
                {8, 0, 1},  {9, 0, 9},  {10, 0, 7}, {11, 0, 1}, {22, 0, 1}, {23, 0, 9}, {34, 0, 9},
                {37, 0, 2}};
  // -1 and 10 lie just outside the widest range, 0 to 9, and so outside the narrower ones as well.
  // A 10 at index 10 must become 7, and a -1 there 0.
  for (const int32_t extreme : {INT32_MIN, -1, 10, INT32_MAX}) {
    SCOPED_TRACE(extreme);
    std::vector<int32_t> values(38, extreme);
    dir_.Make("data/sys/sys.dat", std::string(reinterpret_cast<const char*>(values.data()), 152));
    LoadSysData();
    for (const auto& r : ranges) EXPECT_EQ(g_settings[r.index], extreme < 0 ? r.low : r.high) << r.index;
    EXPECT_EQ(g_settings[5], extreme) << "not used: kept as read";
    EXPECT_EQ(g_settings[36], extreme);
    EXPECT_EQ(g_settings[35], extreme) << "a skip rule other than 0 and 1 skips nothing: kept as read";
  }
  // Values inside their ranges are kept.
  std::vector<int32_t> values(38, 1);
  // The value 1 lies inside all the listed ranges. Index 0 now takes its upper bound and index 37
  // its lower one, which shows that the bounds themselves are allowed.
  values[0] = 9;
  values[37] = 0;
  dir_.Make("data/sys/sys.dat", std::string(reinterpret_cast<const char*>(values.data()), 152));
  LoadSysData();
  EXPECT_EQ(g_settings[0], 9);
  EXPECT_EQ(g_settings[10], 1);
  EXPECT_EQ(g_settings[37], 0);
}

// The game runs on the settings as held: a text speed of -1 and a bar
// opacity of 0x80000000 show, frame for frame, what 0 and 0 show, and the
// bar is drawn at the opacity of 0.
TEST(DataFilesGame, TheGameRunsOnSettingsHeldToTheirRanges) {
  std::vector<size_t> frames[2];
  // Starts at a value that fails the checks below, so 0 has to come from the game.
  int barAlpha[2] = {-1, -1};
  const int32_t values[2][2] = {{-1, INT32_MIN}, {0, 0}};
  for (int run = 0; run < 2; ++run) {
    // A fresh folder per run keeps files saved by the first run from changing the second.
    TempDir dir;
    std::string error;
    ASSERT_TRUE(recordtools::WriteMinimalDataFolder(dir.path(), &error)) << error;
    const std::string file = dir.path() + "/data/sys/sys.dat";
    std::string settings = ReadHostFile(file);
    ASSERT_EQ(settings.size(), 152u);
    std::memcpy(&settings[0 * 4], &values[run][0], 4);  // text speed
    std::memcpy(&settings[2 * 4], &values[run][1], 4);  // bar opacity
    dir.Make("data/sys/sys.dat", settings);
    harness::Game game(dir.path());
    ASSERT_TRUE(game.Started());
    game.Run(20);
    int x = 0, y = 0;
    ASSERT_TRUE(harness::ButtonCentre(10000, &x, &y, &error)) << error;
    game.Click(x, y);
    for (int step = 0; step < 150 && game.Step(); ++step) {
      // Keeps one hash per frame in place of 150 full images; equal pictures give equal hashes.
      const auto& image = plat::headless::FrontImage();
      frames[run].push_back(std::hash<std::string_view>()(
          std::string_view(reinterpret_cast<const char*>(image.data()), image.size() * sizeof image[0])));
    }
    barAlpha[run] = g_sysBarAlpha;
  }
  // The loop stops early if the game ends, so the length is checked before two short runs could
  // pass as equal.
  ASSERT_EQ(frames[0].size(), 150u);
  EXPECT_EQ(frames[0], frames[1]);
  EXPECT_EQ(barAlpha[0], 0);
  EXPECT_EQ(barAlpha[1], 0);
}

TEST_F(DataFiles, SettingsFileMustExistAndAShortOneKeepsTheDifficulty) {
  // 148 bytes hold settings 0 to 36; setting 37 would begin at byte 37 * 4 = 148, just past the
  // end.
  dir_.Make("data/sys/sys.dat", std::string(148, '\0'));
  LoadSysData();
  EXPECT_EQ(g_settings[37], 2);
  std::string full(152, '\0');
  full[37 * 4] = 1;
  dir_.Make("data/sys/sys.dat", full);
  LoadSysData();
  EXPECT_EQ(g_settings[37], 1);
  EXPECT_EQ(g_quitRequest, 0);

  std::filesystem::remove(Path("data/sys/sys.dat"));
  // Unlike the tables above, a missing settings file is not created: it raises a box and asks the
  // game to quit.
  LoadSysData();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"FILE LOAD ERROR|" + Path("data\\sys\\sys.dat")});
  EXPECT_EQ(g_quitRequest, 1);

  g_settings[9] = 4;
  dir_.Make("data/sys/sys.dat", "");
  EXPECT_EQ(SaveSysData(), 1);
  EXPECT_EQ(ReadHostFile(Path("data/sys/sys.dat")).size(), 152u);
  EXPECT_EQ(ReadHostFile(Path("data/sys/sys.dat"))[9 * 4], '\x04');
}

TEST_F(DataFiles, QuickSaveExistsFromTwoBytes) {
  dir_.Make("data/sys/sys.dat", std::string(152, '\0'));
  // A null content stands for no file at all, as opposed to an empty one. One byte still counts as
  // no quick save.
  const struct {
    const char* content;
    int exists;
  } cases[] = {{nullptr, 0}, {"", 0}, {"a", 0}, {"ab", 1}, {"abcdefghijklmnopqrstuvwxyz", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(missing)");
    std::filesystem::remove(Path("data/dqq/game.dat"));
    if (c.content) dir_.Make("data/dqq/game.dat", c.content);
    LoadSysData();
    EXPECT_EQ(g_quickSaveExists, c.exists);
  }
}

TEST_F(DataFiles, TextFilesGiveTheirFirstLine) {
  dir_.Make("bgm_path.dat", "bgm\r\n");
  // The value ends at a CR LF, a lone LF, the end of the file or a NUL, and is cut to 259 bytes.
  // The NUL case passes its length, since a plain literal would stop at the NUL.
  const struct {
    std::string content;
    std::string value;
  } cases[] = {
      {"ogg\r\n", "ogg"},
      {"ogg\nwav", "ogg"},
      {"ogg", "ogg"},
      {std::string("og\0g", 4), "og"},
      {std::string(300, 'a'), std::string(259, 'a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    dir_.Make("bgm_type.dat", c.content);
    LoadBgmSettings();
    EXPECT_EQ(std::string(g_bgmExtension), c.value);
  }
  EXPECT_TRUE(Boxes().empty());
  std::filesystem::remove(Path("bgm_path.dat"));
  LoadBgmSettings();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"FILE LOAD ERROR|" + Path("bgm_path.dat")});
}

TEST_F(DataFiles, TheReadersAndTheErrorBox) {
  dir_.Make("t.dat", "abcdef");
  // Seven x and a NUL. Reading four bytes replaces the first four and adds no terminator, hence
  // "abcdxxx".
  char buffer[8] = "xxxxxxx";
  EXPECT_EQ(ReadDataFile("t.dat", buffer, 4), 4);
  EXPECT_EQ(std::string(buffer), "abcdxxx");  // the rest keeps what it held
  EXPECT_EQ(ReadDataFileQuiet("none.dat", buffer, 4), -1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ReadDataFile("none.dat", buffer, 4), -1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"FILE LOAD ERROR|" + Path("none.dat")});
  EXPECT_EQ(g_quitRequest, 1);
}

TEST_F(DataFiles, FlagFilesEventPagesAndTheStoryTables) {
  MakeFlagFixtures(dir_);
  std::string page3(1080, '\0');
  // Event records are 72 bytes with the label at offset 4, so record 2 of the page has its label
  // at byte 148.
  std::memcpy(&page3[72 * 2 + 4], "ev_boat", 7);
  dir_.Make("data/sys/event3.dat", page3);
  std::filesystem::remove(Path("data/sys/event1.dat"));
  std::string ev(68 * 2, '\0');  // two records; the rest of the table is empty
  std::memcpy(&ev[68], "ev_boat", 7);
  // A story record is a 64-byte label followed by its offset. This is the low byte of record 1's
  // offset, which therefore reads 0x10.
  ev[68 + 64] = 0x10;
  dir_.Make("story.ev", ev);
  LoadFlagFiles("story");
  EXPECT_EQ(FieldText(g_eventPages[3][2].label), "ev_boat");
  // The count follows the file's size, 136 / 68 = 2; record 0 counts although its label is empty.
  EXPECT_EQ(g_scenarioEvCount, 2);
  EXPECT_EQ(FieldText(g_scenarioEvTable[1].label), "ev_boat");
  EXPECT_EQ(g_scenarioEvTable[1].offset, 0x10);
  EXPECT_EQ(g_scenarioCgCount, 512);
  // A missing page raises its own box; the other files are still read.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"FILE LOAD ERROR|" + Path("data\\sys\\event1.dat")});
  EXPECT_EQ(ReadHostFile(Path("data/sys/ff.dat")).size(), 248u);
}

TEST_F(DataFiles, SavingAllFlagsWritesTheFlagFilesAndTheReadMarks) {
  MakeFlagFixtures(dir_);
  dir_.Make("sin.dat", "story\r\n");
  LoadReadMarks();
  LoadAllFlags();
  g_cgFlags[0] = 1;
  // The last entry: 248 bytes hold 62 values of four bytes, so index 61 lands at byte 244.
  g_fishFlags[61] = 7;
  g_readMarks[12] = 1;
  // A different name put in on purpose, to show that SaveAllFlags sets it again from sin.dat.
  std::strcpy(g_scenarioName, "title\\title");
  EXPECT_EQ(SaveAllFlags(), 1);
  EXPECT_STREQ(g_scenarioName, "story");
  EXPECT_EQ(ReadHostFile(Path("data/sys/cg.dat"))[0], '\x01');
  EXPECT_EQ(ReadHostFile(Path("data/sys/ff.dat"))[61 * 4], '\x07');
  EXPECT_EQ(ReadHostFile(Path("data/sys/hd.dat"))[12], '\x01');
}

TEST_F(DataFiles, BasicDataAndFixedTextFields) {
  std::string system(80, '\0');
  // The 16 characters fill the field to its end, so FieldText must stop at the field's size and
  // not run on into the next bytes.
  std::memset(&system[0], 'c', 16);  // a folder name without its NUL
  system[48] = 12;
  dir_.Make("sys/system.dat", system);
  std::string basic(80, '\0');
  basic[18 * 4] = 40;
  dir_.Make("sys/basic.dat", basic);
  LoadBasicData();
  EXPECT_EQ(g_textStyle[18], 40);
  EXPECT_EQ(g_systemData.cgCount, 12);
  EXPECT_EQ(FieldText(g_systemData.cgThumbDir), std::string(16, 'c'));
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
