// mirefall-mkdata: writes the minimal data folder the game starts on, with
// the fishing files and a story that goes fishing.
#include <cstdio>
#include <string>

#include "fishing_tables.h"
#include "records_datafolder.h"
#include "scenario_asm.h"

namespace {

// The sources are UTF-8 (u8 literals: the tools are compiled with CP932 literals).
const char8_t kFishingStory[] =
    u8"; A short story with a fishing trip. Free fishing restarts this scenario\n"
    u8"; with switch 2 set, and then it only goes back to the partner selection.\n"
    u8".switch 0 best_size\n"
    u8".switch 1 best_count\n"
    u8".switch 2 free_fishing\n"
    u8".switch 3 partner\n"
    u8".switch 4 point\n"
    u8".switch 10 trip_score\n"
    u8"\n"
    u8"#If $free_fishing != 1     ; true skips the jump below\n"
    u8"#Goto free_fishing_back\n"
    u8"#SetChapter 1\n"
    u8"#SetChapterStr \"第一章　沼の朝\"\n"
    u8"#TalkStart \"\" \"沼に朝霧が立ちこめている。\" \"岸辺の小屋には、まだ誰も起きていない。\"\n"
    u8"#TalkEnd\n"
    u8"#TalkStart \"ミナ\" \"おはよう。今日は釣れるといいね。\"\n"
    u8"#TalkEnd\n"
    u8"#FishingPoint \"fish\\point1.dat\"\n"
    u8"#FishingPartner 1 \"fish\\mina.dat\"\n"
    u8"#FishingRule \"fish\\rule1.dat\"\n"
    u8"#Fishing trip_score\n"
    u8"#TalkStart \"ミナ\" \"楽しかったね。また来よう。\"\n"
    u8"#TalkEnd\n"
    u8"#End\n"
    u8"\n"
    u8"#Label free_fishing_back\n"
    u8"#Back\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mirefall-mkdata OUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::string error;
  if (!recordtools::WriteMinimalDataFolder(dir, &error) || !fishingtools::WriteFishingData(dir, &error) ||
      !scenariotools::AssembleToFiles(reinterpret_cast<const char*>(kFishingStory), dir + "/story", &error)) {
    std::fprintf(stderr, "mirefall-mkdata: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
