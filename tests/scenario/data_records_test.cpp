// mirefall-data's record kinds: descriptions become the game's structures
// byte for byte, files dump back into descriptions that write the same
// bytes, and bad lines are reported with their line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "records_kinds.h"
#include "shell/ConfigBlock.h"
#include "shell/Records.h"
#include "support/temp_dir.h"

namespace {

using recordtools::FindRecordKind;
using testing_support::Utf8;

// EXPECT is used because ASSERT would return without a value, which a function with a result does
// not allow. After a failure the caller goes on with whatever bytes were written.
std::vector<uint8_t> Write(const char* kind, const std::string& text) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(recordtools::WriteRecords(*FindRecordKind(kind), text, &bytes, &error)) << error;
  return bytes;
}

TEST(DataRecords, DescriptionsGiveTheGamesStructures) {
  // Lines apply in order, so voice_on 3 = 0 overrides the list before it. voice_on starts at value
  // 11 and voice_level at 23, which puts voice_on 3 at block[14] and voice_level 11 at block[34].
  const std::vector<uint8_t> settings = Write("settings",
                                              "text_speed = 6\n"
                                              "voice_on = 1 1 1 1 1 1 1 1 1 1 1 1\n"
                                              "voice_on 3 = 0\n"
                                              "voice_level 11 = 9\n"
                                              "difficulty = 2\n");
  ASSERT_EQ(settings.size(), sizeof(ConfigBlock));
  ConfigBlock block;
  std::memcpy(&block, settings.data(), sizeof block);
  EXPECT_EQ(block[0], 6);
  EXPECT_EQ(block[11], 1);
  EXPECT_EQ(block[14], 0);
  EXPECT_EQ(block[22], 1);
  EXPECT_EQ(block[34], 9);
  EXPECT_EQ(block[37], 2);

  const std::vector<uint8_t> slots =
      Write("slots", Utf8(u8"record 7\nused = 1\nchapter_text = \"第二章\"\ntime = 1700000000\n"));
  // The full size of 100 records of 140 bytes is written though only record 7 is described; it
  // starts at byte 980.
  ASSERT_EQ(slots.size(), 14000u);
  SaveSlotHeader slot;
  // Copied out because a byte vector promises no alignment for the structure.
  std::memcpy(&slot, &slots[7 * sizeof slot], sizeof slot);
  EXPECT_EQ(slot.used, 1);
  EXPECT_EQ(FieldText(slot.chapterText), "第二章");
  EXPECT_EQ(slot.savedTime, 1700000000);

  const std::vector<uint8_t> system = Write("system", "cg_dir = \"cg\"\ncg_count = 12\nslot_color = 1 2 3\n");
  SystemInfo info;
  std::memcpy(&info, system.data(), sizeof info);
  EXPECT_STREQ(info.cgDir, "cg");
  EXPECT_EQ(info.cgCount, 12);
  EXPECT_EQ(info.slotTextColor[2], 3);

  // A short file for the fixtures that need one.
  EXPECT_EQ(Write("settings", "size = 148\n").size(), 148u);
}

TEST(DataRecords, EveryKindDumpsBackToTheSameBytes) {
  for (const recordtools::RecordKind& kind : recordtools::RecordKinds()) {
    SCOPED_TRACE(kind.name);
    // Every byte set, the text fields with bytes after their NUL.
    std::vector<uint8_t> bytes(kind.FileSize());
    // The values run 1, 8, 15 and so on, and wrap at 256. The first zero comes at k = 73, where 73
    // * 7 + 1 = 512, and then one every 256 bytes.
    for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<uint8_t>(k * 7 + 1);
    // The second file has nine bytes, which is no multiple of 4, so a 4-byte value can be cut in
    // the middle and must still dump and write back exactly.
    for (const std::vector<uint8_t>& file : {bytes, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9)}) {
      const std::string text = recordtools::DumpRecords(kind, file);
      std::vector<uint8_t> again;
      std::string error;
      ASSERT_TRUE(recordtools::WriteRecords(kind, text, &again, &error)) << error << "\n" << text;
      // Compared inside EXPECT_TRUE so that a failure prints the description instead of two long
      // byte lists.
      EXPECT_TRUE(again == file) << text;
    }
    // The fields cover the whole record.
    size_t covered = 0;
    // Text counts by its size in bytes, the other types by their number of values times 1 or 4. A
    // gap between fields would leave bytes that a description cannot express.
    for (const recordtools::FieldDef& f : kind.fields) {
      covered += f.type == recordtools::FieldType::Text
                     ? f.size
                     : static_cast<size_t>(f.count) * (f.type == recordtools::FieldType::Byte ? 1 : 4);
    }
    EXPECT_EQ(covered, kind.recordSize);
  }
}

TEST(DataRecords, BadLinesAreReported) {
  const struct {
    const char* kind;
    const char* text;
    const char* message;
  } cases[] = {
      {"settings", "speed = 1", "line 1: no field speed in settings"},
      {"settings", "\nvoice_on 11 = 1 1", "line 2: voice_on has 12 values"},
      {"settings", "text_speed 6", "line 1: FIELD [INDEX] = VALUE... expected"},
      {"settings", "record 1", "line 1: record takes a number 0-0"},
      {"slots", "record 100", "line 1: record takes a number 0-99"},
      {"slots", "message = 5", "line 1: message takes one string"},
      {"system", "cg_dir = \"0123456789abcdefg\"", "line 1: cg_dir holds at most 16 bytes"},
      {"read_marks", "marks 0 = 256", "line 1: value out of range for marks"},
      {"event_page", "label = \"a", "line 1: unterminated string"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(recordtools::WriteRecords(*FindRecordKind(c.kind), c.text, &bytes, &error)) << c.text;
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
