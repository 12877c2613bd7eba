/*
 * Exercises the platform's file layer on real temporary folders, handing it game paths in CP932
 * with backslashes and checking the results through host paths in UTF-8. Looking names up without
 * regard to case underlies the reads and the writes alike. Writes replace the start of a file,
 * keep the rest up to a bound, and go through hidden temporary files, so several tests look at
 * what is left in the folder. The last tests cover the text conversions that the paths depend on.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadHostFile;
using testing_support::TempDir;
using testing_support::Utf8;

// A game path (CP932) under the folder; the relative name is a CP932 literal.
std::string Game(const TempDir& dir, const char* relative) { return plat::Utf8ToCp932(dir.path() + "/") + relative; }

TEST(Files, NamesResolveWithoutRegardToCase) {
  TempDir dir;
  dir.Make("data/d01/game.dat", "save");
  EXPECT_EQ(plat::ResolvePath(Game(dir, "DATA\\D01\\GAME.DAT").c_str()), dir.path() + "/data/d01/game.dat");
  // A new file in an existing folder of another case lands in that folder.
  ASSERT_TRUE(plat::WriteFilePrefix(Game(dir, "data\\D01\\s.dat").c_str(), "th", 2));
  EXPECT_EQ(ReadHostFile(dir.path() + "/data/d01/s.dat"), "th");
}

TEST(Files, ShiftJisTrailBackslashIsNotASeparator) {
  TempDir dir;
  dir.Make(Utf8(u8"ソフト/表.txt"), "ok");  // both characters end in the byte 0x5C
  // The name holds three 0x5C bytes, and only the middle one separates folder from file. Splitting
  // at each of them would look for folders that do not exist.
  const std::string name = Game(dir, "ソフト\\表.txt");
  EXPECT_TRUE(plat::FileExists(name.c_str()));
  std::vector<unsigned char> data;
  ASSERT_TRUE(plat::ReadWholeFile(name.c_str(), &data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "ok");
}

TEST(Files, ExistsMeansARegularFile) {
  TempDir dir;
  dir.MakeDir("folder");
  dir.Make("file", "");
  EXPECT_FALSE(plat::FileExists(Game(dir, "folder").c_str()));
  EXPECT_TRUE(plat::DirectoryExists(Game(dir, "FOLDER").c_str()));
  EXPECT_TRUE(plat::FileExists(Game(dir, "File").c_str()));
  EXPECT_FALSE(plat::FileExists(Game(dir, "missing").c_str()));
  // On Linux fopen can open a folder for reading and fail only at the first read, so the refusal
  // has to come from OpenFile.
  EXPECT_EQ(plat::OpenFile(Game(dir, "folder").c_str(), "rb"), nullptr);
}

TEST(Files, ReadPrefixReadsAtMostTheTable) {
  TempDir dir;
  dir.Make("t.dat", "abcdef");
  char buffer[4] = {};
  // The result is the number of bytes read, and no terminating zero is added. A missing file gives
  // -1, which keeps it apart from an empty one.
  EXPECT_EQ(plat::ReadFilePrefix(Game(dir, "t.dat").c_str(), buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  EXPECT_EQ(plat::ReadFilePrefix(Game(dir, "none.dat").c_str(), buffer, 4), -1);
}

TEST(Files, WritesKeepTheTailOfALongerOldFile) {
  TempDir dir;
  const std::string path = dir.Make("f.dat", "0123456789");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(plat::WriteFilePrefix(Game(dir, "F.DAT").c_str(), "ab", 2));
  // Two bytes replace the first two and the other eight stay, so a short table does not cut off
  // what a longer file held after it.
  EXPECT_EQ(ReadHostFile(path), "ab23456789");
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The permissions of the old file have to survive the write, even though the new contents are
  // prepared in a temporary file.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_TRUE(plat::WriteFilePrefix(Game(dir, "f.dat").c_str(), "ABCDEFGHIJKL", 12));
  EXPECT_EQ(ReadHostFile(path), "ABCDEFGHIJKL");
}

TEST(Files, AHugeTailIsKeptOnlyUpToItsBound) {
  TempDir dir;
  const std::string path = dir.Make("hd.dat", "0123456789");
  // 2 GB, sparse: only the first bytes are on disk.
  ASSERT_EQ(::truncate(path.c_str(), 2000000000), 0);
  ASSERT_TRUE(plat::WriteFilePrefix(Game(dir, "hd.dat").c_str(), "ab", 2));
  // The new 2 bytes plus a tail of 1 MiB, 1048578 in all; without the bound the write would copy
  // about 2 GB.
  EXPECT_EQ(std::filesystem::file_size(path), 2u + (1u << 20));
  EXPECT_EQ(ReadHostFile(path).substr(0, 10), "ab23456789");
}

TEST(Files, TemporariesOfInterruptedWritesAreRemoved) {
  TempDir dir;
  dir.Make("hd.dat", "old");
  // A temporary is named with a dot, the file's name, another dot and six characters. The two
  // decoys below miss that form: one has no such ending, the other has eight characters.
  dir.Make(".hd.dat.Ab12Cd", "left by a kill");
  dir.Make(".f.dat.x9Y8z7", "left by a kill");
  dir.Make(".keep", "not a temporary");
  dir.Make(".f.dat.toolong1", "not a temporary");
  // The next write of a file removes its own.
  ASSERT_TRUE(plat::WriteFilePrefix(Game(dir, "hd.dat").c_str(), "new", 3));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/.hd.dat.Ab12Cd"));
  // Another file's leftover is not touched by this write.
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/.f.dat.x9Y8z7"));
  // The start removes all of them.
  plat::RemoveInterruptedWrites(Game(dir, "").c_str());
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/.f.dat.x9Y8z7"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/.keep"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/.f.dat.toolong1"));
  EXPECT_EQ(ReadHostFile(dir.path() + "/hd.dat"), "new");
}

TEST(Files, FailedWritesAreReportedAndLeaveNoTemporaryFile) {
  TempDir dir;
  dir.MakeDir("folder");
  EXPECT_FALSE(plat::WriteFilePrefix(Game(dir, "folder").c_str(), "x", 1)) << "a folder is not overwritten";
  EXPECT_FALSE(plat::WriteFilePrefix(Game(dir, "nofolder\\x.dat").c_str(), "x", 1)) << "no folders are made";
  dir.MakeDir("ro");
  ::chmod((dir.path() + "/ro").c_str(), 0555);
  // Root is not held back by the permission bits, so the write would succeed there and the check
  // is skipped.
  if (::geteuid() != 0) {
    EXPECT_FALSE(plat::WriteFilePrefix(Game(dir, "ro\\x.dat").c_str(), "x", 1));
  }
  ::chmod((dir.path() + "/ro").c_str(), 0755);
  // None of the names made by this test starts with a dot, so one that does is a temporary left by
  // a failed write.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

TEST(Files, ShownTextsUseOnePathSeparator) {
  const struct {
    const char* cp932;
    const char* shown;
  } cases[] = {
      {"/home/p/game/data\\sys\\sys.dat", "/home/p/game/data/sys/sys.dat"},
      {"[fish\\none.dat]", "[fish/none.dat]"},
      {"\x95\x5C\\a", "\xE8\xA1\xA8/a"},  // 表 ends in 0x5C and stays
  };
  // Separators are replaced by character and not by byte, or the second half of a two-byte
  // character would be turned into a slash.
  for (const auto& c : cases) EXPECT_EQ(plat::Cp932ToShownUtf8(c.cp932), c.shown) << c.cp932;
}

TEST(Files, OnlyTextsWithACp932FormFitIt) {
  // The circled digit belongs to the additions CP932 makes to plain Shift JIS. The question mark
  // is a real one and must not be mistaken for the sign of a failed conversion.
  EXPECT_TRUE(plat::HasCp932Form(Utf8(u8"山田 ｶﾅ ①?")));
  EXPECT_FALSE(plat::HasCp932Form(Utf8(u8"\U0001F41F")));
  EXPECT_FALSE(plat::HasCp932Form(Utf8(u8"a\u00E9")));  // é has none
}

TEST(Files, Cp932KeepsBackslashAndTilde) {
  // Some Shift JIS tables turn these two bytes into a yen sign and an overline, which would break
  // paths.
  EXPECT_EQ(plat::Cp932ToUtf8("\\~"), "\\~");
  EXPECT_EQ(plat::Utf8ToCp932(Utf8(u8"ソ")), "\x83\x5C");
  // Other tables give the wave dash U+301C here, which would not match names written with U+FF5E.
  EXPECT_EQ(plat::Cp932ToUtf8("\x81\x60"), Utf8(u8"～")) << "0x8160 is the fullwidth tilde";
  EXPECT_EQ(plat::Cp932ToUtf8("a\x83"), "a\xEF\xBF\xBD") << "a cut character becomes a replacement";
}

}  // namespace
