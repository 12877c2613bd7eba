// The fishing record kinds of the table writer: each describes every byte
// of its file exactly once at the size the game reads, so that any file
// dumps into a description that writes it back.
#include "fishing_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "records_schema.h"
#include "support/temp_dir.h"

namespace {

using recordtools::FieldType;
using recordtools::RecordKind;

TEST(FishingTables, EveryByteOfEveryFileIsOneField) {
  const std::pair<const RecordKind*, size_t> sizes[] = {
      {&fishingtools::PointKind(), 2084}, {&fishingtools::PartnerKind(), 5880}, {&fishingtools::PullKind(), 1600},
      {&fishingtools::FishKind(), 25680}, {&fishingtools::RodKind(), 1760},     {&fishingtools::ParamsKind(), 108},
      {&fishingtools::RuleKind(), 576},   {&fishingtools::PartsKind(), 8400},
  };
  ASSERT_EQ(fishingtools::FishingKinds().size(), std::size(sizes));
  for (const auto& [kind, size] : sizes) {
    SCOPED_TRACE(kind->name);
    EXPECT_EQ(kind->FileSize(), size);
    std::vector<int> uses(kind->recordSize, 0);
    for (const recordtools::FieldDef& f : kind->fields) {
      const size_t bytes = f.type == FieldType::Text ? f.size : f.count * (f.type == FieldType::Int32 ? 4u : 1u);
      ASSERT_LE(f.offset + bytes, kind->recordSize) << f.name;
      for (size_t k = 0; k < bytes; ++k) ++uses[f.offset + k];
    }
    for (size_t k = 0; k < uses.size(); ++k) ASSERT_EQ(uses[k], 1) << "byte " << k;
  }
}

TEST(FishingTables, AnyFileDumpsIntoADescriptionOfItself) {
  uint32_t seed = 12345;
  for (const RecordKind* kind : fishingtools::FishingKinds()) {
    SCOPED_TRACE(kind->name);
    // Bytes of all kinds, with runs of zeros so that texts end early.
    std::vector<uint8_t> bytes(kind->FileSize());
    for (uint8_t& b : bytes) {
      seed = seed * 1103515245u + 12345u;
      b = (seed >> 16) % 3 == 0 ? 0 : static_cast<uint8_t>(seed >> 24);
    }
    std::vector<uint8_t> again;
    std::string error;
    ASSERT_TRUE(recordtools::WriteRecords(*kind, recordtools::DumpRecords(*kind, bytes), &again, &error)) << error;
    EXPECT_EQ(again, bytes);
  }
}

TEST(FishingTables, IndexedFieldNamesReachTheirRecords) {
  std::vector<uint8_t> point, partner;
  std::string error;
  ASSERT_TRUE(recordtools::WriteRecords(fishingtools::PointKind(), "area15_weight4 = 7\narea2_fish1 = \"Koi\"\n",
                                        &point, &error))
      << error;
  EXPECT_EQ(point[2080], 7);
  EXPECT_EQ(point[168 + (2 * 5 + 1) * 24], 'K');
  ASSERT_TRUE(recordtools::WriteRecords(fishingtools::PartnerKind(), "pos34 = 5 6\ntext34 = \"z\"\n", &partner, &error))
      << error;
  EXPECT_EQ(partner[32 + 34 * 168 + 32], 5);
  EXPECT_EQ(partner[32 + 34 * 168 + 72], 'z');
  // The last text holds only what the file has of it.
  EXPECT_FALSE(recordtools::WriteRecords(fishingtools::PartnerKind(), "text34 = \"" + std::string(65, 'z') + "\"\n",
                                         &partner, &error));
}

// The names in the fishing files written for the tests are the game's own:
// one backslash between folder and file.
TEST(FishingTables, WrittenNamesHaveOneBackslash) {
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(fishingtools::WriteFishingData(dir.path(), &error)) << error;
  const std::string point = testing_support::ReadHostFile(dir.path() + "/fish/point1.dat");
  EXPECT_NE(point.find(std::string("fish\\point1_bg.tig\0", 19)), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/fish")) {
    if (entry.path().extension() != ".dat") continue;
    EXPECT_EQ(testing_support::ReadHostFile(entry.path()).find("\\\\"), std::string::npos) << entry.path();
  }
}

}  // namespace
