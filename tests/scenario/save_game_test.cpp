// Game saves: the file image and its slot paths, a load that resumes the
// message or choice on the screen with the saved switches and modes, the
// refusal of missing, short and damaged files, and the sound channels that
// come back around the first present after a load.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>
#include <string>

#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "platform/headless.h"
#include "scenario/store/DataFiles.h"
#include "scenario/store/GameSave.h"
#include "scenario/store/ScenarioLoader.h"
#include "scenario/text/BackLog.h"
#include "scenario/text/MessageWindow.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Script.h"
#include "shell/StateBlock.h"
#include "sound/Sound.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "sound_wav_writer.h"
#include "support/temp_dir.h"
#include "support/vm_game.h"

namespace {

using testing_support::ReadHostFile;
using testing_support::VmGame;
namespace h = plat::headless;

// Switch 5 is set before the message and switch 6 only after it, so the two tell on which side of
// the message the script stands. The long wait keeps the story from running out.
constexpr char kMessageStory[] =
    "#SwVar 5 123\n#TalkStart \"Mina\" \"line one\"\n#TalkEnd\n#SwVar 6 1\n#Wait 100000\n";
// Each label sets its own switch, 1 or 2, so the switches show which option was taken.
constexpr char kChoiceStory[] =
    "#SwVar 5 123\n#Select one \"First\" two \"Second\"\n#SelectEnd\n"
    "#Label one\n#SwVar 1 1\n#Wait 100000\n#Label two\n#SwVar 2 1\n#Wait 100000\n";

// Copies the bytes because an offset into a string need not be aligned for an int32. There is no
// bounds check: offset + 4 must lie within the string.
int32_t IntAt(const std::string& bytes, size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}
// Overwrites four bytes in place and never grows the string, so the offset must already exist.
void PutIntAt(std::string& bytes, size_t offset, int32_t v) { std::memcpy(bytes.data() + offset, &v, sizeof v); }

// A message page shown whole and presented.
bool RunUntilPageShown(VmGame& vm) {
  // The limit of 400 steps keeps a page that never completes from hanging the test.
  for (int k = 0; k < 400 && !(g_waitState == 1 && g_msgState == 2); ++k) vm.game().Step();
  // State 2 is reached inside a step; one more step gets the finished page presented. The states
  // are then tested again, so running into the limit returns false.
  vm.game().Step();
  return g_waitState == 1 && g_msgState == 2;
}

// Steps until the script waits in that state (at most 20 steps).
bool RunUntilWait(VmGame& vm, int waitState) {
  for (int k = 0; k < 20 && g_waitState != waitState; ++k) vm.game().Step();
  return g_waitState == waitState;
}

TEST(SaveGame, FileHoldsTheFourBlocksAtTheirOffsets) {
  VmGame vm(kMessageStory);
  ASSERT_TRUE(vm.StartStory());
  ASSERT_TRUE(RunUntilWait(vm, 1));
  // Recognisable values for the last block: the depth is read back at 74552 and the second stack
  // entry at 74556 + 4 = 74560.
  g_returnDepth = 2;
  g_returnStack[1] = 4242;
  ASSERT_EQ(SaveGame(7), 1);
  const std::string path = vm.dir().path() + "/data/d07/game.dat";
  const std::string bytes = ReadHostFile(path);
  // The return stack starts at 74556 and takes the last 64 bytes, room for 16 int32 values: 74556
  // + 64 = 74620.
  ASSERT_EQ(bytes.size(), 74620u);
  EXPECT_EQ(IntAt(bytes, 3300 + 5 * 4), 123) << "switch 5";
  EXPECT_EQ(IntAt(bytes, 11496 + 60068), g_resumeIndex);
  EXPECT_EQ(IntAt(bytes, 11496 + 1656 + 4), g_histCount) << "the back-log count";
  EXPECT_EQ(IntAt(bytes, 74552), 2);
  EXPECT_EQ(IntAt(bytes, 74556 + 4), 4242);
  ASSERT_EQ(SaveGame(7), 1);
  EXPECT_EQ(ReadHostFile(path).size(), 74620u) << "saving twice keeps the size";
  ASSERT_EQ(SaveGame(kQuickSaveSlot), 1);
  EXPECT_EQ(ReadHostFile(vm.dir().path() + "/data/dqq/game.dat"), bytes) << "a save changes nothing in the game";
  // Slot numbers out of range fail silently; the single box counted at the end belongs to the
  // missing folder.
  EXPECT_EQ(SaveGame(100), 0);
  EXPECT_EQ(SaveGame(-2), 0);
  // The game makes no folders: without its folder a slot is not saved.
  std::filesystem::remove_all(vm.dir().path() + "/data/d05");
  EXPECT_EQ(SaveGame(5), 0);
  EXPECT_FALSE(std::filesystem::exists(vm.dir().path() + "/data/d05"));
  ASSERT_EQ(h::Boxes().size(), 1u) << "the failed save is told";
  EXPECT_EQ(h::Boxes()[0].caption, "FILE SAVE ERROR");
}

TEST(SaveGame, LoadResumesTheMessageWithTheSavedSwitchesAndModes) {
  VmGame vm(kMessageStory);
  ASSERT_TRUE(vm.StartStory());
  ASSERT_TRUE(RunUntilWait(vm, 1));
  const int histCount = g_histCount;
  ASSERT_GT(histCount, 0);
  // Auto mode is on when the game is saved, yet the load has to come back with it off, while
  // g_mode3 keeps its saved 7.
  g_autoMode = 1;
  g_mode3 = 7;
  ASSERT_EQ(SaveGame(7), 1);

  // The live values are moved away from the saved ones, so a load that left any of them alone
  // would show.
  g_switches[5] = 0;
  g_switches[9] = 99;
  g_mode3 = 0;
  g_waitState = 0;
  ASSERT_EQ(LoadGame(7), 1);
  EXPECT_EQ(g_switches[5], 123);
  EXPECT_EQ(g_switches[9], 0) << "the saved value, not the live one";
  EXPECT_EQ(g_autoMode, 0);
  EXPECT_EQ(g_skipMode, 0);
  EXPECT_EQ(g_mode3, 7);
  EXPECT_EQ(g_gameState, 0);
  // No step has run since the load, so LoadGame itself has already brought the script back to its
  // message wait.
  EXPECT_EQ(g_waitState, 1) << "the message runs again";
  EXPECT_EQ(g_resumeFlag, 1);
  EXPECT_EQ(g_histCount, histCount) << "typed again into the same back-log entry";
  vm.game().Step();
  EXPECT_EQ(g_resumeFlag, 0) << "cleared by the first present";
  EXPECT_EQ(g_histCount, histCount);
  EXPECT_TRUE(h::Boxes().empty());
}

TEST(SaveGame, LoadDuringAChoiceShowsItAgainAndTheChoiceGoesOn) {
  VmGame vm(kChoiceStory);
  ASSERT_TRUE(vm.StartStory());
  ASSERT_TRUE(RunUntilWait(vm, 2));
  ASSERT_EQ(SaveGame(kQuickSaveSlot), 1);
  // Cleared so that the 123 found after the load can only come from the file.
  g_switches[5] = 0;
  ASSERT_EQ(LoadGame(kQuickSaveSlot), 1);
  EXPECT_EQ(g_waitState, 2);
  EXPECT_EQ(g_switches[5], 123);
  // This point lies on the first option, so the click must lead to label one and set switch 1,
  // leaving switch 2 at 0.
  h::SetCursor(400, 200);
  vm.game().Run(3);
  h::PressButton(true);
  vm.game().Step();
  h::ReleaseButton(true);
  vm.game().Run(5);
  EXPECT_EQ(g_switches[1], 1);
  EXPECT_EQ(g_switches[2], 0);
}

TEST(SaveGame, UnusableFilesAreRefusedAndTheGameGoesOn) {
  VmGame vm(kMessageStory);
  ASSERT_TRUE(vm.StartStory());
  ASSERT_TRUE(RunUntilWait(vm, 1));
  ASSERT_EQ(SaveGame(8), 1);
  const std::string good = ReadHostFile(vm.dir().path() + "/data/d08/game.dat");
  struct Case {
    const char* what;
    size_t offset;  // an int32 to change; 0: cut the file instead
    int32_t value;
  };
  // The first two rows cut the file, to one byte less than its full 74620 and to nothing. The
  // others patch one int32 each. In the back-log block the cursor is at 1656, the count at 1660
  // and the full flag at 1664: the count may not exceed 200, the cursor must fit the count, and
  // the flag must agree with whether all 200 entries are in use.
  const Case cases[] = {{"short file", 0, 74619},
                        {"empty file", 0, 0},
                        {"resume index past the table", 11496 + 60068, 40000},
                        {"negative resume index", 11496 + 60068, -1},
                        {"return depth past the stack", 74552, 16},
                        {"resume index the story does not have", 11496 + 60068, g_resumeCount},
                        {"back-log count past its entries", 11496 + 1656 + 4, 201},
                        {"back-log cursor past its count", 11496 + 1656, 200},
                        {"back-log cursor -1 with entries in use", 11496 + 1656, -1},
                        {"every entry in use but not full", 11496 + 1656 + 4, 200},
                        {"full with entries free", 11496 + 1656 + 8, 1}};
  for (const Case& c : cases) {
    std::string bytes = good;
    // Offset 0 is the mark for cutting, so a row cannot patch the int32 at the very start of the
    // file.
    if (c.offset == 0) {
      bytes.resize(static_cast<size_t>(c.value));
    } else {
      PutIntAt(bytes, c.offset, c.value);
    }
    vm.dir().Make("data/d09/game.dat", bytes);
    // Neither 55 nor 12 is what the good save holds or a load sets (123 and 0), so even a load
    // that fails halfway would be noticed.
    g_switches[5] = 55;
    g_gameState = 12;
    EXPECT_EQ(LoadGame(9), 0) << c.what;
    EXPECT_EQ(g_switches[5], 55) << c.what;
    EXPECT_EQ(g_gameState, 12) << c.what << ": the running game is untouched";
    EXPECT_EQ(g_resumeFlag, 0) << c.what;
  }
  EXPECT_EQ(LoadGame(10), 0) << "no file";
  EXPECT_EQ(LoadGame(100), 0) << "no such slot";
  // The resume point is checked in the story's own table and bytecode.
  const std::string tko = vm.dir().path() + "/" + g_scenarioName + ".tko";
  const std::string table = ReadHostFile(tko);
  std::string far = table;
  // The table is an array of int32, so entry i lies at byte 4 * i. The entry that the good save
  // refers to now points to 1073741824, far beyond the small story's bytecode.
  PutIntAt(far, 4 * static_cast<size_t>(IntAt(good, 11496 + 60068)), 1 << 30);
  vm.dir().Make(std::string(g_scenarioName) + ".tko", far);
  g_gameState = 12;
  EXPECT_EQ(LoadGame(8), 0) << "resume point past the bytecode";
  EXPECT_EQ(g_gameState, 12);
  vm.dir().Make(std::string(g_scenarioName) + ".tko", table);
  // With the table restored the same file loads, so the refusal before it was due to the table
  // alone.
  EXPECT_EQ(LoadGame(8), 1) << "the good save still loads";
  // Unlike a failed save, a refused load shows no box.
  EXPECT_TRUE(h::Boxes().empty());
}

TEST(SaveGame, AResumePointPastTheLoadedTableIsAnError) {
  // Switch 9 counts the starts of the story: a second run from the top would make it 2. The
  // message is given resume index 5.
  VmGame vm("#SwAdd 9 1\n#TalkStart resume=5 \"\" \"a\"\n#TalkEnd\n#Wait 100000\n");
  ASSERT_TRUE(vm.StartStory());
  ASSERT_TRUE(RunUntilWait(vm, 1));
  ASSERT_EQ(SaveGame(3), 1);
  // The story's resume table now ends before entry 5.
  std::filesystem::resize_file(vm.dir().path() + "/story.tko", 5 * 4);
  EXPECT_EQ(LoadGame(3), 0) << "refused before the running game is touched";
  EXPECT_EQ(g_switches[9], 1) << "the story did not start again";
  vm.game().Run(3);
  EXPECT_FALSE(vm.game().Ended());
}

TEST(SaveGame, SoundNamesOutsideTheDataFolderAreForgotten) {
  VmGame vm(kMessageStory);
  ASSERT_TRUE(vm.StartStory());
  ASSERT_TRUE(RunUntilWait(vm, 1));
  // One name climbs out with dots, one stays inside the data folder and one is an absolute path.
  // The load still succeeds: only the two outside names are blanked, in the back-log and in the
  // channel table alike.
  std::strcpy(g_backLog.voiceFile[0], "..\\outside\\v.wav");
  std::strcpy(g_backLog.voiceFile[1], "voice\\mina01.voi");
  std::strcpy(g_channelFile[2], "/etc/passwd");
  ASSERT_EQ(SaveGame(3), 1);
  ASSERT_EQ(LoadGame(3), 1);
  EXPECT_STREQ(g_backLog.voiceFile[0], "");
  EXPECT_STREQ(g_backLog.voiceFile[1], "voice\\mina01.voi");
  EXPECT_STREQ(g_channelFile[2], "");
}

// A slot save numbered n: chapter n in the game and the header, thumbnail
// bytes n.
int SaveNumbered(int slot, int n) {
  // The same number goes into the game state, the slot header and the picture, so files from two
  // different saves can be told apart. It must fit in a byte, as the thumbnail stores it in one.
  g_chapterNo = n;
  SaveSlotHeader header{};
  header.used = 1;
  header.chapterNo = n;
  const std::vector<uint8_t> thumb(19200, static_cast<uint8_t>(n));
  return SaveGameToSlot(slot, header, thumb.data(), static_cast<int>(thumb.size()));
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // The directory iterator gives no fixed order; sorting allows a comparison with a plain list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveGame, ASlotSaveKilledAnywhereKeepsGameHeaderAndThumbnailTogether) {
  VmGame vm(kMessageStory);
  ASSERT_TRUE(vm.StartStory());
  ASSERT_TRUE(RunUntilWait(vm, 1));
  const std::string folder = vm.dir().path() + "/data/d02";
  ASSERT_EQ(SaveNumbered(2, 1), 1);
  // The fixed seed repeats the delays, but where a kill lands in the save still depends on
  // scheduling.
  std::mt19937 rng(13);
  for (int round = 0; round < 200; ++round) {
    // The child works on its own copy of the game's memory, so only the files it writes reach the
    // parent.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Endless, so only the kill ends the child. The number cycles through 1 to 250 (n = 249
      // gives 250, n = 250 gives 1) and so fits the thumbnail's byte.
      for (int n = 2;; ++n) SaveNumbered(2, n % 250 + 1);
    }
    // Waits 0 to 3999 microseconds, so the kill can fall before, between or inside saves.
    usleep(static_cast<useconds_t>(rng() % 4000));
    kill(child, SIGKILL);
    // The child must be gone before the files are read, or it could still be changing them.
    waitpid(child, nullptr, 0);
    // What the next start finds.
    LoadSlotIndex();
    SCOPED_TRACE("kill " + std::to_string(round));
    // The exact list also catches a staged file left behind. It is checked after LoadSlotIndex,
    // which is what a new start would run.
    ASSERT_EQ(FolderEntries(folder), (std::vector<std::string>{"game.dat", "s.dat"}));
    const std::string game = ReadHostFile(folder + "/game.dat");
    const std::string thumb = ReadHostFile(folder + "/s.dat");
    ASSERT_EQ(game.size(), 74620u);
    ASSERT_EQ(thumb.size(), 19200u);
    // The chapter number lies at 11496 + 63004 = 74500 in the game file. Which number it is does
    // not matter, only that the header and the picture carry the same one.
    const int n = IntAt(game, 11496 + 63004);
    EXPECT_EQ(g_slotIndex[2].chapterNo, n) << "the header on disk is the game's";
    EXPECT_EQ(static_cast<uint8_t>(thumb[0]), n) << "the picture is the game's";
    // The index file has 140 bytes for each slot with the chapter number 4 bytes in, so slot 2 is
    // read at 280 + 4 = 284.
    EXPECT_EQ(IntAt(ReadHostFile(vm.dir().path() + "/data/sys/f.dat"), 2 * 140 + 4), n);
  }
  for (const std::string& name : FolderEntries(vm.dir().path() + "/data/sys")) EXPECT_NE(name[0], '.') << name;
}

TEST(SaveGame, AFailedSlotSaveKeepsThePreviousSaveWhole) {
  VmGame vm(kMessageStory);
  ASSERT_TRUE(vm.StartStory());
  ASSERT_TRUE(RunUntilWait(vm, 1));
  ASSERT_EQ(SaveNumbered(4, 7), 1);
  const std::string folder = vm.dir().path() + "/data/d04";
  const std::string game = ReadHostFile(folder + "/game.dat");
  // The thumbnail's place is taken by a folder: the new thumbnail cannot be
  // staged, and nothing of the new save may show.
  std::filesystem::create_directory(folder + "/s.dat.new");
  // The inner folder keeps the blocking one from being empty, so a plain remove cannot clear it
  // out of the way.
  std::filesystem::create_directory(folder + "/s.dat.new/x");
  EXPECT_EQ(SaveNumbered(4, 8), 0);
  // The index in memory must stay with the old save as well, or the slot would be listed with a
  // chapter its file does not hold.
  EXPECT_EQ(g_slotIndex[4].chapterNo, 7);
  EXPECT_EQ(ReadHostFile(folder + "/game.dat"), game);
  EXPECT_EQ(ReadHostFile(folder + "/s.dat"), std::string(19200, '\x07'));
  ASSERT_EQ(h::Boxes().size(), 1u);
  EXPECT_EQ(h::Boxes()[0].caption, "FILE SAVE ERROR");
}

TEST(SaveGame, ChannelsComeBackAroundTheFirstPresent) {
  VmGame vm(kMessageStory);
  const auto tone = soundtools::ToneSamples(44100, 2, 44100, 440, 8000);
  const auto voi = soundtools::MakeVoi(soundtools::EncodeOggVorbis(tone, 2, 44100));
  soundtools::WriteBytes(vm.dir().Make("bgm/tm01.voi"), voi);
  soundtools::WriteBytes(vm.dir().Make("voice/mina01.voi"), voi);
  soundtools::WriteBytes(vm.dir().Make("se/hit.wav"), soundtools::MakeWav({}, soundtools::SampleBytes(tone)));
  ASSERT_TRUE(vm.StartStory());
  ASSERT_TRUE(RunUntilWait(vm, 1));
  // Music and effect slot 0 were playing at the last pause, slot 1 was only
  // loaded; the voice of the message had already ended.
  const struct {
    // Channel 1 is marked as not playing and must start again all the same, because its message is
    // resumed. Channel 3 has the same marks and must stay silent.
    int channel;
    const char* file;
    int loop, playing;
  } channels[] = {{0, "bgm\\tm01.voi", 1, 1}, {1, "voice\\mina01.voi", 0, 0}, {2, "se\\hit.wav", 1, 1},
                  {3, "se\\hit.wav", 0, 0}};
  for (const auto& c : channels) {
    std::strcpy(g_channelFile[c.channel], c.file);
    g_channelLoop[c.channel] = c.loop;
    g_channelWasPlaying[c.channel] = c.playing;
  }
  g_savedVoiceChar = 2;
  ASSERT_EQ(SaveGame(7), 1);
  // Changed after the save, so the 2 expected later has to come from the file.
  g_voiceChar = -1;
  ASSERT_EQ(LoadGame(7), 1);
  // The load alone starts no sound; the channels begin with the step that follows.
  for (int channel = 0; channel < 4; ++channel) EXPECT_EQ(Sound_IsPlaying(channel), 0) << channel;

  vm.game().Step();
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(h::Boxes().empty()) << h::Boxes().front().text;
  EXPECT_EQ(g_voiceChar, 2);
  EXPECT_EQ(Sound_IsPlaying(0), 1) << "the music starts again";
  EXPECT_EQ(Sound_IsPlaying(1), 1) << "the voice of the resumed message starts again";
  EXPECT_EQ(Sound_IsPlaying(2), 1);
  EXPECT_EQ(Sound_IsPlaying(3), 0) << "an idle effect is only loaded";
  EXPECT_EQ(g_channelLoop[2], 1);
}

// A load shows the saved scene alone, whatever scene was on the screen: the
// picture saved under the system bar (which covers the message window) is
// of the scene left, and the loaded scene's first message must not put it
// back. (The save and load screens put it back first when they open on a
// #TalkStart line, not on a #TalkStartAnime one.)
TEST(SaveGame, ALoadShowsTheSavedSceneAloneWhateverSceneWasOnTheScreen) {
  VmGame vm(
      "#BGLoad \"bg\\station.tig\"\n#CharExec 0\n#TalkStart \"\" \"at the station\"\n#TalkEnd\n"
      "#BGLoad \"bg\\lake.tig\"\n#CharLoad 0 \"red\" 0 \"normal\"\n#CharIn 0 380 400 -30000 0\n#CharExec 0\n"
      "#TalkStartAnime \"Sora\" 0 \"on the lake\"\n#TalkEnd\n#Wait 100000\n");
  const auto put = [&vm](const std::string& name, const std::vector<uint8_t>& bytes) {
    vm.dir().Make(name, std::string(bytes.begin(), bytes.end()));
  };
  using graphicstools::MakePicture;
  using graphicstools::MakeTig;
  using graphicstools::Rgba;
  // The green value changes down the picture (y / 3 runs from 0 to 199), which sets the station
  // apart from the flat lake at every height.
  put("bg/station.tig", MakeTig(MakePicture(800, 600, [](int, int y) { return Rgba{200, uint8_t(y / 3), 40, 255}; })));
  put("bg/lake.tig", MakeTig(MakePicture(800, 600, [](int, int) { return Rgba{10, 20, 90, 255}; })));
  put("char/red.tig", MakeTig(MakePicture(40, 40, [](int, int) { return Rgba{220, 0, 0, 255}; })));
  std::string error;
  const graphicstools::ChLabelSpec pose{"normal", "red.tig", {0, 0, 40, 40}, {}};
  // An empty table means that building it failed; the reason is then in error.
  const auto ch = graphicstools::MakeTable(graphicstools::ChKind(), graphicstools::DescribeCh({pose}), &error);
  ASSERT_FALSE(ch.empty()) << error;
  put("char/red.ch", ch);

  ASSERT_TRUE(vm.StartStory());
  ASSERT_TRUE(RunUntilPageShown(vm));
  ASSERT_EQ(SaveGame(3), 1);
  // The load as from a screen that shows the saved scene itself.
  ASSERT_EQ(LoadGame(3), 1);
  ASSERT_TRUE(RunUntilPageShown(vm));
  // A copy, because the frames that follow are compared with it.
  const std::vector<uint8_t> fromTheStation = h::FrontImage();

  vm.game().Click(400, 200);
  ASSERT_TRUE(RunUntilPageShown(vm));
  ASSERT_STREQ(g_msgLines[0], "on the lake");
  // The two scenes must look different, or the comparison at the end would pass without showing
  // anything.
  ASSERT_NE(h::FrontImage(), fromTheStation);

  ASSERT_EQ(LoadGame(3), 1);
  ASSERT_TRUE(RunUntilPageShown(vm));
  const std::vector<uint8_t>& front = h::FrontImage();
  int firstDifferentRow = -1;
  for (int y = 0; y < 600 && firstDifferentRow == -1; ++y) {
    // A row is 800 pixels of 4 bytes, so row 2 starts at byte 6400.
    const auto row = [y](const std::vector<uint8_t>& image) { return image.begin() + y * 800 * 4; };
    if (!std::equal(row(front), row(front) + 800 * 4, row(fromTheStation))) firstDifferentRow = y;
  }
  // -1 means that all 600 rows are equal; otherwise the failure names the first row that differs,
  // which tells where the old scene shows through.
  EXPECT_EQ(firstDifferentRow, -1) << "the frame of the same load from the station";
  EXPECT_TRUE(h::Boxes().empty());
}

}  // namespace
