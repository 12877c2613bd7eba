// The script VM's fuzz target runs the label jumps: with its label table
// loaded, a jump to any label is carried out, not refused as out of range.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/headless.h"
#include "scenario_asm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(VmFuzz, JumpsToEveryLabel) {
  for (const int label : {0, 1, 4095}) {
    scenariotools::ScenarioSet set;
    std::string error;
    ASSERT_TRUE(scenariotools::Assemble({{"jump.mfs", "#Goto " + std::to_string(label) + "\n"}}, &set, &error))
        << error;
    const std::vector<uint8_t>& code = set.files.at("sd");
    LLVMFuzzerTestOneInput(code.data(), code.size());
    for (const auto& box : plat::headless::Boxes())
      EXPECT_EQ(box.text.find("ラベル番号"), std::string::npos) << "label " << label << ": " << box.text;
  }
}

}  // namespace
