// A save file that the player made read-only is not replaced: the slot save,
// the quick save and the settings fail with the save box, and the file keeps
// its bytes and its mode. A file that is replaced keeps its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/GameSave.h"
#include "support/temp_dir.h"
#include "support/vm_game.h"

namespace {

using testing_support::ReadHostFile;
using testing_support::VmGame;
namespace h = plat::headless;

// The mask drops the file type and keeps the permission, set-id and sticky bits, so the result
// compares directly with a chmod value. If stat fails, the test is marked failed and the zeroed
// struct yields 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Takes no arguments so that it fits the function-pointer column of the table in the next test.
int SaveToSlot3() {
  SaveSlotHeader header{};
  header.used = 1;
  const std::vector<uint8_t> thumb(19200, 7);
  return SaveGameToSlot(3, header, thumb.data(), static_cast<int>(thumb.size()));
}

TEST(ReadOnlySave, AFileMadeReadOnlyIsNotReplacedAndTheSaveSaysSo) {
  VmGame vm("#TalkStart \"Mina\" \"line\"\n#TalkEnd\n#Wait 100000\n");
  ASSERT_TRUE(vm.StartStory());
  vm.game().Run(10);
  const std::string data = vm.dir().path() + "/data/";
  ASSERT_EQ(SaveToSlot3(), 1);
  ASSERT_EQ(SaveGame(kQuickSaveSlot), 1);
  // The slot save has two rows because it writes two files, and either one being read-only must
  // stop it.
  const struct {
    const char* what;
    std::string file;
    int (*save)();
  } cases[] = {
      {"slot save, its game", data + "d03/game.dat", SaveToSlot3},
      {"slot save, its thumbnail", data + "d03/s.dat", SaveToSlot3},
      {"quick save", data + "dqq/game.dat", [] { return SaveGame(kQuickSaveSlot); }},
      {"settings", data + "sys/sys.dat", SaveSysData},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Boxes pile up over the rows, so each row counts from here: the refused save adds one and the
    // later good save adds none.
    const size_t boxes = h::Boxes().size();
    ASSERT_EQ(::chmod(c.file.c_str(), 0444), 0);
    const std::string bytes = ReadHostFile(c.file);
    EXPECT_EQ(c.save(), 0);
    EXPECT_EQ(ReadHostFile(c.file), bytes);
    EXPECT_EQ(ModeOf(c.file), 0444u);
    ASSERT_EQ(h::Boxes().size(), boxes + 1);
    EXPECT_EQ(h::Boxes().back().caption, "FILE SAVE ERROR");
    // Writable again, the same save replaces it, and its mode stays.
    ASSERT_EQ(::chmod(c.file.c_str(), 0600), 0);
    EXPECT_EQ(c.save(), 1);
    EXPECT_EQ(ModeOf(c.file), 0600u);
    EXPECT_EQ(h::Boxes().size(), boxes + 1);
  }
}

TEST(ReadOnlySave, TheFileLayerReplacesNoReadOnlyFile) {
  testing_support::TempDir dir;
  // The plat file calls get a CP932 path, while chmod and the host helpers get the path as it is.
  const std::string base = plat::Utf8ToCp932(dir.path() + "/");
  dir.Make("old.dat", "old");
  dir.Make("new.dat", "new");
  ASSERT_EQ(::chmod((dir.path() + "/old.dat").c_str(), 0400), 0);
  EXPECT_TRUE(plat::IsReadOnlyFile((base + "old.dat").c_str()));
  EXPECT_FALSE(plat::IsReadOnlyFile((base + "new.dat").c_str()));
  EXPECT_FALSE(plat::IsReadOnlyFile((base + "none.dat").c_str()));
  EXPECT_FALSE(plat::WriteFilePrefix((base + "old.dat").c_str(), "x", 1));
  // POSIX rename needs a writable folder and does not look at the target's own mode, so the
  // refusal has to come from the file layer. The source must survive it too.
  EXPECT_FALSE(plat::RenameFile((base + "new.dat").c_str(), (base + "old.dat").c_str()));
  EXPECT_EQ(ReadHostFile(dir.path() + "/old.dat"), "old");
  EXPECT_EQ(ModeOf(dir.path() + "/old.dat"), 0400u);
  EXPECT_EQ(ReadHostFile(dir.path() + "/new.dat"), "new");
}

}  // namespace
