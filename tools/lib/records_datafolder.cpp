/*
 * Writes a small game data folder: settings, tables, zeroed progress files, pictures, menu panels
 * and two scenarios assembled from the sources below. WriteMinimalDataFolder makes the folders
 * first, then builds the contents in memory and writes them file by file until one fails. The
 * helpers fill the game's own structs, and these are written as they lie in memory, so a change of
 * a struct changes the files with it. Files written before a failure stay in place.
 */
#include "records_datafolder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "graphics/scene/G_Button.h"
#include "picture_png_writer.h"
#include "picture_writer.h"
#include "records_fishscreens.h"
#include "scenario/store/DataFiles.h"
#include "scenario_asm.h"
#include "shell/ConfigBlock.h"
#include "shell/Records.h"
#include "sound_voi_writer.h"

namespace recordtools {
namespace {

// The system bar lies at (0, 320) and reaches the bottom of the 800x600 page.
constexpr int kSystemBarWidth = 800;
constexpr int kSystemBarHeight = 280;

// The sources are UTF-8 (u8 literals: the tools are compiled with CP932 literals).
const char8_t kTitleScript[] =
    u8"; The title script: nothing to show yet, straight on to the title menu.\n"
    u8"#End\n";

// With free_fishing at 0 the test holds, the #Goto is skipped and the story runs to its #End. At 1
// the #Goto is taken and leads to #Back.
const char8_t kStoryScript[] =
    u8"; A short story. Free fishing restarts this scenario with switch 2 set,\n"
    u8"; and then it only goes back to the partner selection.\n"
    u8".switch 0 best_size\n"
    u8".switch 1 best_count\n"
    u8".switch 2 free_fishing\n"
    u8".switch 3 partner\n"
    u8".switch 4 point\n"
    u8"\n"
    u8"#If $free_fishing != 1     ; true skips the jump below\n"
    u8"#Goto free_fishing_back\n"
    u8"#SetChapter 1\n"
    u8"#SetChapterStr \"第一章　沼の朝\"\n"
    u8"#TalkStart \"\" \"沼に朝霧が立ちこめている。\" \"岸辺の小屋には、まだ誰も起きていない。\"\n"
    u8"#TalkEnd\n"
    u8"#TalkStart \"ミナ\" \"おはよう。今日は釣れるといいね。\"\n"
    u8"#TalkEnd\n"
    u8"#End\n"
    u8"\n"
    u8"#Label free_fishing_back\n"
    u8"#Back\n";

// A char8_t text does not convert to std::string by itself. The cast keeps the UTF-8 bytes as they
// are.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The path is joined with "/", so relative must not start with one. The message is stored without
// a null test, so error must point to a string.
bool Write(const std::string& dir, const std::string& relative, const void* data, size_t size, std::string* error) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (!soundtools::WriteBytes(dir + "/" + relative, std::vector<uint8_t>(bytes, bytes + size))) {
    *error = "cannot write " + dir + "/" + relative;
    return false;
  }
  return true;
}

// The line end is part of the file: "story" makes 7 bytes.
bool WriteText(const std::string& dir, const std::string& relative, const std::string& line, std::string* error) {
  const std::string text = line + "\r\n";
  return Write(dir, relative, text.data(), text.size(), error);
}

bool Scenario(const std::string& dir, const std::string& name, const char8_t* source, std::string* error) {
  scenariotools::ScenarioSet set;
  const size_t slash = name.find_last_of('/');
  // The assembler gets the last part of the name as source name: "title/title" gives "title.mfs",
  // and "story", which has no slash, gives "story.mfs".
  const std::string sourceName = (slash == std::string::npos ? name : name.substr(slash + 1)) + ".mfs";
  return scenariotools::Assemble({{sourceName, Utf8(source)}}, &set, error) &&
         scenariotools::WriteScenarioSet(set, dir + "/" + name, error);
}

// The block starts as all zeros, so an entry not set here, such as s[4] or s[36], is 0.
ConfigBlock InitialSettings() {
  ConfigBlock s{};
  s[0] = 6;  // text speed
  s[1] = 5;  // auto speed
  s[2] = 7;  // system bar opacity
  s[3] = 1;  // transition effects
  s[6] = 1;  // music on, level 7
  s[7] = 7;
  s[8] = 1;  // sound effects on, level 7
  s[9] = 7;
  s[10] = 7;  // the config screen starts on "all characters"
  // Two runs of 12 entries: flags in 11 to 22 and levels in 23 to 34. They fill the gap between
  // s[10] and s[35] exactly.
  for (int c = 0; c < 12; ++c) {
    s[11 + c] = 1;
    s[23 + c] = 7;
  }
  s[35] = 1;  // skip only what has been read
  s[37] = 1;  // fishing difficulty
  return s;
}

TextStyle DefaultTextStyle() {
  const int32_t colours[18] = {255, 255, 255, 255, 224, 160, 255, 255, 255, 255, 240, 96, 160, 160, 160, 255, 255, 255};
  TextStyle style{};
  // The colours take entries 0 to 17, which is why the two timings start at 18.
  for (int k = 0; k < 18; ++k) style[k] = colours[k];
  style[18] = 40;  // text-layer fade time
  style[19] = 4;   // text-layer stagger
  return style;
}

SystemInfo DefaultSystemInfo() {
  // Zeroing first ends every text and leaves the fields not named below at 0. The paths hold
  // single backslashes, the form the game's tables use.
  SystemInfo info{};
  std::strcpy(info.cgThumbDir, "cg\\thumb");
  std::strcpy(info.cgDir, "cg");
  std::strcpy(info.eventThumbDir, "ev\\thumb");
  info.cgCount = 10;
  info.fishKindCount = 10;
  info.musicTrackCount = 5;
  info.fishMarkRule = 1;
  info.slotTextColor[0] = info.slotTextColor[1] = info.slotTextColor[2] = 255;
  info.slotTextShadow = 1;
  return info;
}

// A .tig picture of frames one above the other, each a translucent dark
// panel with a light border: the choice picture (three 636x68 frames) and
// the system bar's panel.
std::vector<uint8_t> FramedPicture(int width, int frameHeight, int frames) {
  tools::PngSpec spec;
  spec.width = width;
  spec.height = frameHeight * frames;
  for (int y = 0; y < spec.height; ++y) {
    // This is the line within its own frame, so each frame gets a full border. With frames of 68
    // lines, y = 69 gives 1, still border, and y = 70 gives 2, the first line of the panel inside.
    const int fy = y % frameHeight;
    std::vector<uint8_t> row;
    for (int x = 0; x < width; ++x) {
      const bool border = x < 2 || x >= width - 2 || fy < 2 || fy >= frameHeight - 2;
      // The bytes are R, G, B, A: the border is opaque, and the inside has alpha 180 of 255.
      const uint8_t pixel[4] = {static_cast<uint8_t>(border ? 200 : 20), static_cast<uint8_t>(border ? 220 : 30),
                                static_cast<uint8_t>(border ? 255 : 60), static_cast<uint8_t>(border ? 255 : 180)};
      row.insert(row.end(), pixel, pixel + 4);
    }
    spec.rows.push_back(std::move(row));
  }
  return tools::ScrambleWhole(tools::EncodePng(spec));
}

// "sys\adv.btn": the system bar as a panel of its picture alone, under which
// the draw image is saved; it has no buttons.
std::vector<uint8_t> SystemBarTable() {
  std::vector<BtnRecord> table(kBtnRecords);
  // With all other bytes 0, record 1 has an empty text, which ends the button list at once, and
  // record 0 has rows 0, which means no overlay.
  std::memset(table.data(), 0, table.size() * sizeof(BtnRecord));
  std::strcpy(table[0].text, "adv");
  std::strcpy(table[0].picture, "sys\\adv.tig");
  table[0].width = kSystemBarWidth;
  table[0].height = kSystemBarHeight;
  // In record 0 this is the flag for saving the draw image under the panel, not a number of
  // columns.
  table[0].columns = 1;
  const auto* bytes = reinterpret_cast<const uint8_t*>(table.data());
  return std::vector<uint8_t>(bytes, bytes + table.size() * sizeof(BtnRecord));
}

// A menu panel: its picture "sys\<name>.tig" (panel and buttons drawn from
// it), under which the draw image is saved, with buttons ids first.. in a
// column of 40-pixel rows from (20, 20).
std::vector<uint8_t> MenuPanelTable(const char* name, int width, int height, int first, int count) {
  std::vector<BtnRecord> table(kBtnRecords);
  std::memset(table.data(), 0, table.size() * sizeof(BtnRecord));
  // snprintf cuts a name that is too long for the field and still ends it with a zero, so the
  // record's next field is not touched.
  std::snprintf(table[0].text, sizeof table[0].text, "%s", name);
  std::snprintf(table[0].picture, sizeof table[0].picture, "sys\\%s.tig", name);
  table[0].width = width;
  table[0].height = height;
  table[0].columns = 1;
  // The buttons take records 1 to count, so count must stay below kBtnRecords. For first = 10000,
  // n = 2 gives id 10002 at y = 100.
  for (int n = 0; n < count; ++n) {
    BtnRecord& r = table[1 + n];
    // Any text will do as long as it is not empty, since an empty one would end the button list
    // here.
    std::strcpy(r.text, "b");
    r.id = first + n;
    // The source position equals the position on the panel, so a button shows the same part of the
    // picture that the panel has there.
    r.srcX = 20;
    r.srcY = 20 + 40 * n;
    r.width = 120;
    r.height = 30;
    r.columns = 1;
    r.rows = 1;
    r.x = 20;
    r.y = 20 + 40 * n;
  }
  // The file is the whole table, unused records included, because the format has a fixed number of
  // them.
  const auto* bytes = reinterpret_cast<const uint8_t*>(table.data());
  return std::vector<uint8_t>(bytes, bytes + table.size() * sizeof(BtnRecord));
}

}  // namespace

bool WriteMinimalDataFolder(const std::string& dir, std::string* error) {
  std::error_code ec;
  for (const char* folder : {"sys", "title", "data/sys", "data/dqq", "ext", "dic/thumbs", "dic/book"})
    std::filesystem::create_directories(dir + "/" + folder, ec);
  for (int slot = 0; slot < kSaveSlotCount; ++slot) {
    char folder[16];
    // Slot numbers have two digits, so the folders are d00, d01 and so on.
    std::snprintf(folder, sizeof folder, "data/d%02d", slot);
    std::filesystem::create_directories(dir + "/" + folder, ec);
  }
  if (ec) {
    *error = "cannot make the folders of " + dir + ": " + ec.message();
    return false;
  }

  const ConfigBlock settings = InitialSettings();
  const TextStyle style = DefaultTextStyle();
  const SystemInfo info = DefaultSystemInfo();
  // The progress files start as zeros, sized from the game's own counts. Read marks take one byte
  // each, while the three flag files take an int32 per flag.
  const std::vector<uint8_t> eventPage(sizeof(EventPageRecord) * kEventsPerPage, 0);
  const std::vector<uint8_t> readMarks(kReadMarkCount, 0);
  const std::vector<uint8_t> slots(sizeof(SaveSlotHeader) * kSaveSlotCount, 0);
  const std::vector<uint8_t> cgFlags(sizeof(int32_t) * kCgFlagCount, 0);
  const std::vector<uint8_t> evFlags(sizeof(int32_t) * kEventFlagCount, 0);
  const std::vector<uint8_t> fishFlags(sizeof(int32_t) * kFishFlagCount, 0);

  const std::vector<uint8_t> choices = FramedPicture(636, 68, 3);
  const std::vector<uint8_t> bar = FramedPicture(kSystemBarWidth, kSystemBarHeight, 1);
  const std::vector<uint8_t> barTable = SystemBarTable();

  // Each && lets the next write run only after the one before succeeded, so error keeps the
  // message of the first failure. The loops below test ok for the same reason.
  bool ok = WriteText(dir, "sin.dat", "story", error) && WriteText(dir, "bgm_path.dat", "bgm", error) &&
            WriteText(dir, "bgm_type.dat", "voi", error) && Write(dir, "sys/basic.dat", &style, sizeof style, error) &&
            Write(dir, "sys/system.dat", &info, sizeof info, error) &&
            Write(dir, "sys/select.tig", choices.data(), choices.size(), error) &&
            Write(dir, "sys/adv.tig", bar.data(), bar.size(), error) &&
            Write(dir, "sys/adv.btn", barTable.data(), barTable.size(), error) &&
            Write(dir, "data/sys/sys.dat", &settings, sizeof settings, error) &&
            Write(dir, "data/sys/hd.dat", readMarks.data(), readMarks.size(), error) &&
            Write(dir, "data/sys/f.dat", slots.data(), slots.size(), error) &&
            Write(dir, "data/sys/cg.dat", cgFlags.data(), cgFlags.size(), error) &&
            Write(dir, "data/sys/ev.dat", evFlags.data(), evFlags.size(), error) &&
            Write(dir, "data/sys/ff.dat", fishFlags.data(), fishFlags.size(), error);
  // The title and extra menus, the quit confirmation and the yes/no panels.
  struct Panel {
    const char* name;
    int width, height, buttons;
  };
  for (const Panel& panel : {Panel{"title", 800, 600, 5}, Panel{"extra", 800, 600, 6}, Panel{"end", 360, 200, 2},
                             Panel{"menu_ok", 360, 200, 2}, Panel{"ev_ok", 360, 200, 2}, Panel{"load_ok", 360, 200, 2},
                             Panel{"save_ok", 360, 200, 2}}) {
    if (!ok) break;
    const std::vector<uint8_t> picture = FramedPicture(panel.width, panel.height, 1);
    // Button ids start again at 10000 in each panel: "title" has 10000 to 10004 and "extra" 10000
    // to 10005.
    const std::vector<uint8_t> table = MenuPanelTable(panel.name, panel.width, panel.height, 10000, panel.buttons);
    const std::string base = std::string("sys/") + panel.name;
    ok = Write(dir, base + ".tig", picture.data(), picture.size(), error) &&
         Write(dir, base + ".btn", table.data(), table.size(), error);
  }
  // The count comes from the same info that went into "sys/system.dat", so the fish screens match
  // what that file says.
  for (const DataFile& file : FishScreenFiles(info.fishKindCount)) {
    if (!ok) break;
    ok = Write(dir, file.name, file.bytes.data(), file.bytes.size(), error);
  }
  // Every page gets the same zeroed content; the file names count from 0 without leading zeros.
  for (int page = 0; ok && page < kEventPageCount; ++page) {
    ok = Write(dir, "data/sys/event" + std::to_string(page) + ".dat", eventPage.data(), eventPage.size(), error);
  }
  // The scenarios are assembled only when all files before them were written. The name "story" is
  // also the line in "sin.dat".
  return ok && Scenario(dir, "title/title", kTitleScript, error) && Scenario(dir, "story", kStoryScript, error);
}

}  // namespace recordtools
