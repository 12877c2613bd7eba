// The sample game's folder (build/sample-game): every picture and sound in
// it decodes with the game's own readers, and every file that the compiled
// scenarios and the data tables name is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "fishing/FishingData.h"
#include "fishing/G_FishParts.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/GChar.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "scenario/store/DataFiles.h"
#include "scenario_asm.h"
#include "scenario_disasm.h"
#include "screens/MusicRoom.h"
#include "shell/Records.h"
#include "sound/RiffReader.h"
#include "sound/VoiDecoder.h"

namespace {

namespace fs = std::filesystem;

std::string GameDir() { return std::string(std::getenv("MIREFALL_BUILD_DIR")) + "/sample-game"; }

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, and bytes above 0x7F are negative
  // where char is signed, so each goes through unsigned char first. Extensions need lowering
  // because the folder's names mix .voi and .VOI.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Fixed-size records of a file of the game folder (zeros past its end).
template <class T>
std::vector<T> ReadRecords(const std::string& gameName, size_t count) {
  std::vector<T> records(count);
  std::memset(records.data(), 0, sizeof(T) * count);
  // The name is joined to g_baseDir as it stands, so gameName must already be CP932; callers
  // holding UTF-8 convert it first. The file's bytes land directly in the records, so T has to be
  // a plain struct with the file's layout.
  plat::ReadFilePrefix((std::string(g_baseDir) + gameName).c_str(), records.data(), sizeof(T) * count);
  return records;
}

// A name that fills its whole field has no closing zero, so strnlen stops at the field's size. The
// result is UTF-8, the form in which named_ keeps names and Exists expects them.
std::string Field(const char* text, size_t size) { return plat::Cp932ToUtf8(std::string(text, strnlen(text, size))); }

class SampleGame : public testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    ASSERT_TRUE(fs::exists(GameDir() + "/story.sd")) << "the build makes " << GameDir();
    // The closing slash is needed because file names are appended to g_baseDir without a
    // separator.
    ASSERT_TRUE(SetBaseDirectory(GameDir() + "/"));
  }
  // name (UTF-8, as the game names it) -> where it is named
  std::map<std::string, std::string> named_;
  void Name(const std::string& name, const std::string& where) {
    // Empty fields name no file and are skipped. emplace keeps the first entry, so a file named in
    // several places is reported with the place that was met first.
    if (!name.empty()) named_.emplace(name, where);
  }
  bool Exists(const std::string& name) const {
    return plat::FileExists((std::string(g_baseDir) + plat::Utf8ToCp932(name)).c_str());
  }
};

TEST_F(SampleGame, EveryPictureAndSoundDecodes) {
  int pictures = 0, sounds = 0;
  for (const auto& entry : fs::recursive_directory_iterator(GameDir())) {
    if (!entry.is_regular_file()) continue;
    std::string relative = fs::relative(entry.path(), GameDir()).string();
    // Load takes a name relative to the game folder with backslashes, as the game's data writes
    // it, so the host path is rewritten. The sound readers below get the full host path instead.
    std::replace(relative.begin(), relative.end(), '/', '\\');
    const std::string ext = Lower(entry.path().extension().string());
    if (ext == ".tig" || ext == ".tic" || ext == ".tim") {
      G_Image image;
      EXPECT_EQ(image.Load(relative.c_str()), 1) << relative;
      EXPECT_GT(image.Width(), 0) << relative;
      ++pictures;
    } else if (ext == ".voi") {
      uint8_t* wave = nullptr;
      EXPECT_GT(DecodeVoiToWave(entry.path().string().c_str(), 2, &wave), 46) << relative;
      // The decoder hands over the buffer and the test has to release it. The check above is an
      // EXPECT, so this line also runs when decoding fails.
      FreeVoiWave(&wave);
      ++sounds;
    } else if (ext == ".wav") {
      std::vector<unsigned char> bytes;
      ASSERT_TRUE(plat::ReadWholeFile(entry.path().string().c_str(), &bytes));
      RiffReader reader(bytes.data(), bytes.size());
      // As the sound bank reads it: the first chunk is the PCM format, then
      // the data chunk.
      RiffChunk riff, format, data;
      uint8_t tag[2] = {};
      const bool read = reader.FindRiff(FourCC("WAVE"), &riff) && reader.Descend(&format) &&
                        reader.Read(tag, 2) == 2;
      // Only the two tag bytes of the format chunk were read. Ascend skips the rest of it, so that
      // the search for the data chunk starts at a chunk boundary.
      reader.Ascend(format);
      EXPECT_TRUE(read && format.id == FourCC("fmt ") && tag[0] == 1 && tag[1] == 0 &&
                  reader.FindChunk(FourCC("data"), riff, &data) && data.size > 0 && data.size <= reader.Remaining())
          << relative;
      ++sounds;
    }
  }
  // The message is evaluated only when the check fails, which means that Boxes() has a first
  // element to show.
  EXPECT_TRUE(plat::headless::Boxes().empty()) << plat::Cp932ToUtf8(plat::headless::Boxes()[0].text);
  EXPECT_GT(pictures, 250) << "the walk missed the pictures";
  EXPECT_GT(sounds, 30) << "the walk missed the sounds";
}

TEST_F(SampleGame, EveryNamedFileExists) {
  // The scenarios: the files their commands name, and the labels of the
  // character files they load.
  const std::map<std::string, int> fileOperands = {
      {"#BGLoad", 0}, {"#Fade", 0},        {"#BgmStart", 0},       {"#BgmStartLoop", 0}, {"#VoiceStart", 0},
      {"#SeLoad", 0}, {"#SeStart", 0},     {"#SeStartLoop", 0},    {"#FishingPoint", 0}, {"#FishingPartner", 0},
      {"#FishingPartnerEx", 0}, {"#FishingRule", 0}, {"#PlayMovie", 0}};
  // Inside a quoted string a doubled quote stands for a single one: "a""b" is matched as one
  // string and becomes a"b after the replacement below.
  const std::regex quoted("\"((?:[^\"]|\"\")*)\"");
  int commands = 0;
  for (const std::string scenario : {"story", "title\\title"}) {
    scenariotools::ScenarioSet set;
    std::string base = GameDir() + "/" + scenario;
    // The scenario name carries the game's backslash, but ReadScenarioSet gets a host path:
    // title\title becomes title/title.
    std::replace(base.begin(), base.end(), '\\', '/');
    scenariotools::ReadScenarioSet(base, &set);
    std::istringstream lines(scenariotools::Disassemble(set));
    for (std::string line; std::getline(lines, line);) {
      const std::string keyword = line.substr(0, line.find(' '));
      std::vector<std::string> strings;
      for (auto m = std::sregex_iterator(line.begin(), line.end(), quoted); m != std::sregex_iterator(); ++m)
        strings.push_back(std::regex_replace((*m)[1].str(), std::regex("\"\""), "\""));
      const std::string where = scenario + ": " + line;
      // The number in the table counts the quoted strings of the line, not all its operands. Each
      // entry is 0, so a non-empty list is enough of a check; an entry with a higher number would
      // need a length check as well.
      if (const auto it = fileOperands.find(keyword); it != fileOperands.end() && !strings.empty()) {
        Name(strings[it->second], where);
        ++commands;
      } else if (keyword == "#CharLoad" && strings.size() == 2) {
        const std::string ch = "char\\" + strings[0] + ".ch";
        Name(ch, where);
        ++commands;
        // The absent file is already in named_ and is reported at the end, so looking for its
        // label would only add a second failure.
        if (!Exists(ch)) continue;
        bool found = false;
        // The loop goes on after a match because the pictures of all the file's labels have to be
        // collected, not just that of the label loaded here.
        for (const ChLabel& l : ReadRecords<ChLabel>(plat::Utf8ToCp932(ch), kCharLabels)) {
          if (Field(l.name, sizeof l.name) == strings[1]) found = true;
          if (l.name[0]) Name("char\\" + Field(l.picture, sizeof l.picture), ch);
        }
        EXPECT_TRUE(found) << where << ": no label " << strings[1];
      }
    }
  }
  EXPECT_GT(commands, 100) << "the walk missed the scenario";

  // The data tables: panels, fishing points and partners, the parts sheet,
  // the music room, the galleries and the dictionary.
  for (const auto& entry : fs::recursive_directory_iterator(GameDir())) {
    std::string relative = fs::relative(entry.path(), GameDir()).string();
    std::replace(relative.begin(), relative.end(), '/', '\\');
    const std::string ext = Lower(entry.path().extension().string());
    const std::string cp = plat::Utf8ToCp932(relative);
    if (ext == ".btn") {
      // A record without text counts as an unused button, so its picture is not required.
      for (const BtnRecord& r : ReadRecords<BtnRecord>(cp, kBtnRecords))
        if (r.text[0]) Name(Field(r.picture, sizeof r.picture), relative);
    } else if (relative.rfind("fish\\point", 0) == 0 && ext == ".dat") {
      const PointData p = ReadRecords<PointData>(cp, 1)[0];
      // The arrays become pointers in this list, so sizeof would give the size of a pointer; the
      // field width of 32 is written out instead.
      for (const auto* f : {p.music, p.fightMusic, p.background, p.areaMap}) Name(Field(f, 32), relative);
    } else if (relative.rfind("fish\\partner", 0) == 0) {
      const PartnerData p = ReadRecords<PartnerData>(cp, 1)[0];
      for (int n = 0; n < kPartnerReactionCount; ++n) {
        const PartnerReaction& r = p.reactions[n];
        Name(Field(r.face, sizeof r.face), relative);
        Name(Field(r.voice, sizeof r.voice), relative);
        // The text field is taken as a file name only from reaction 22 on; for lower numbers it is
        // not looked up.
        if (n >= 22) Name(Field(r.text, sizeof r.text), relative);
      }
    }
  }
  for (const PartRecord& r : ReadRecords<PartRecord>("fish\\fishing_parts.dat", kPartRecords))
    Name(Field(r.image, sizeof r.image), "fish\\fishing_parts.dat");
  const SystemInfo info = ReadRecords<SystemInfo>("sys\\system.dat", 1)[0];
  // The table stores names without an extension. Adding one makes even a blank entry a non-empty
  // name, so all kBgmTracks entries have to name an existing track.
  for (const BgmEntry& e : ReadRecords<BgmEntry>("bgm\\bgm.dat", kBgmTracks))
    Name(Field(e.file, sizeof e.file) + ".voi", "bgm\\bgm.dat");
  for (int page = 0; page < kEventPageCount; ++page) {
    const std::string file = "data\\sys\\event" + std::to_string(page) + ".dat";
    // The thumbnail is tested here because the folder and separator put in front of it would keep
    // Name from seeing an empty string.
    for (const EventPageRecord& r : ReadRecords<EventPageRecord>(file, kEventsPerPage))
      if (r.thumbnail[0]) Name(Field(info.eventThumbDir, 16) + "\\" + Field(r.thumbnail, sizeof r.thumbnail), file);
  }
  char name[64];
  // Numbers start at 1 and have three digits: picture 7 needs \cg-007.tig in both the thumbnail
  // folder and the full-size folder.
  for (int n = 1; n <= info.cgCount; ++n) {
    std::snprintf(name, sizeof name, "\\cg-%03d.tig", n);
    Name(Field(info.cgThumbDir, 16) + name, "sys\\system.dat: CG count");
    Name(Field(info.cgDir, 16) + name, "sys\\system.dat: CG count");
  }
  for (int n = 1; n <= info.fishKindCount; ++n) {
    // Each kind needs four pictures. Kind 3 asks for book03.tig in two folders, and for
    // fish_03.tig and fish03.tig in the fish folder.
    for (const char* pattern : {"dic\\thumbs\\book%02d.tig", "dic\\book\\book%02d.tig", "fish\\fish_%02d.tig",
                                "fish\\fish%02d.tig"}) {
      std::snprintf(name, sizeof name, pattern, n);
      Name(name, "sys\\system.dat: fish count");
    }
  }
  for (int n = 1; n <= 91; ++n) {
    std::snprintf(name, sizeof name, "hit\\test%04d.tig", n);
    Name(name, "the strike cut-in");
  }
  for (const char* fixed :
       {"sys\\title.btn", "sys\\extra.btn", "sys\\end.btn", "sys\\menu_ok.btn", "sys\\ev_ok.btn", "sys\\load_ok.btn",
        "sys\\save_ok.btn", "sys\\adv.btn", "sys\\save.btn", "sys\\load.btn", "sys\\config.btn", "sys\\bgm.btn",
        "sys\\cg.btn", "sys\\ev.btn", "ext\\fishDic.btn", "ext\\fishChar.btn", "ext\\fishPoint.btn",
        "ext\\point_name.dat", "fish\\fish_menu.btn", "fish\\diff.btn", "sys\\select.tig", "sys\\no_data.tig",
        "sys\\ext_slot01.tig", "sys\\dummy.tig", "fish\\fish_palette.tig", "fish\\fish.dat", "fish\\fish_pull.dat",
        "fish\\rod.dat", "fish\\fishing0.dat", "fish\\fishing1.dat", "fish\\fishing2.dat", "bgm\\tm07.voi",
        "bgm\\tm08.voi", "bgm\\tm09.voi", "bgm\\tm18.voi", "se\\tse055.VOI", "se\\tse056.VOI", "se\\tse057.VOI",
        "se\\tse062.VOI", "se\\tse098.VOI", "se\\tse103.VOI", "se\\tse105.VOI", "se\\tse127.VOI"})
    Name(fixed, "the game");

  // Names are gathered first and checked together, so one run lists every absent file with the
  // place that names it.
  std::vector<std::string> missing;
  for (const auto& [file, where] : named_)
    if (!Exists(file)) missing.push_back(file + " (named by " + where + ")");
  EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
  // named_ holds a file once however often it is named, so this is a count of distinct files.
  EXPECT_GT(named_.size(), 300u) << "the walk missed the tables";
}

}  // namespace
