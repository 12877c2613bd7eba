/*
 * Describes the layout of each record file as data, so that one generic writer and dumper can
 * handle them all. Where the game has a struct for a record, sizes and offsets are taken from it
 * with sizeof and offsetof and follow its changes; the settings and text style are addressed by
 * the number of their int32 instead. RecordKinds joins these kinds with those of the graphics and
 * fishing tools on first use, and FindRecordKind searches the joined list.
 */
#include "records_kinds.h"

#include <cstddef>

#include "fishing_tables.h"
#include "graphics_tables.h"
#include "scenario/store/DataFiles.h"
#include "screens/MusicRoom.h"
#include "shell/ConfigBlock.h"
#include "shell/Records.h"

namespace recordtools {
namespace {

// The last member stays 0 because only Text fields have a byte size; the number of values is in
// count.
constexpr FieldDef Ints(const char* name, size_t offset, int count = 1) {
  return FieldDef{name, FieldType::Int32, offset, count, 0};
}
// A text is a single value, so its length goes into size and count stays 1.
constexpr FieldDef Text(const char* name, size_t offset, size_t size) {
  return FieldDef{name, FieldType::Text, offset, 1, size};
}
// Turns the number of an int32 into its byte offset. Setting 11 starts at byte 44, and its 12
// values end at byte 92, exactly where setting 23 begins.
constexpr size_t Setting(int field) { return static_cast<size_t>(field) * sizeof(int32_t); }
// The same for the text style: six groups of three values fill numbers 0 to 17, so layer_fade at
// 18 starts at byte 72.
constexpr size_t Style(int field) { return static_cast<size_t>(field) * sizeof(int32_t); }

// "ext\point_name.dat": the names of the seven free-fishing points.
constexpr int kPointNames = 7;
// Terminator included if there is one; seven such records without gaps make a file of 287 bytes.
constexpr size_t kPointNameBytes = 41;

// The field names are the words used in the text descriptions, so renaming one breaks the
// descriptions that use it. Offsets count from the start of a record, and a field must end within
// the record size, because the writer does not check that again. The file of event_page is a
// pattern with a page number, so this one kind describes several files. The flag files are one
// record each, holding a whole array.
std::vector<RecordKind> MakeKinds() {
  return {
      {"settings",
       "data\\sys\\sys.dat",
       sizeof(ConfigBlock),
       1,
       {Ints("text_speed", Setting(0)), Ints("auto_speed", Setting(1)), Ints("bar_opacity", Setting(2)),
        Ints("transitions", Setting(3)), Ints("full_screen", Setting(4)), Ints("unused5", Setting(5)),
        Ints("music_on", Setting(6)), Ints("music_level", Setting(7)), Ints("se_on", Setting(8)),
        Ints("se_level", Setting(9)), Ints("voice_select", Setting(10)), Ints("voice_on", Setting(11), 12),
        Ints("voice_level", Setting(23), 12), Ints("skip_rule", Setting(35)), Ints("unused36", Setting(36)),
        Ints("difficulty", Setting(37))}},
      {"slots",
       "data\\sys\\f.dat",
       sizeof(SaveSlotHeader),
       kSaveSlotCount,
       {Ints("used", offsetof(SaveSlotHeader, used)), Ints("chapter", offsetof(SaveSlotHeader, chapterNo)),
        Text("chapter_text", offsetof(SaveSlotHeader, chapterText), sizeof(SaveSlotHeader::chapterText)),
        Text("message", offsetof(SaveSlotHeader, messageText), sizeof(SaveSlotHeader::messageText)),
        Ints("time", offsetof(SaveSlotHeader, savedTime))}},
      {"text_style",
       "sys\\basic.dat",
       sizeof(TextStyle),
       1,
       {Ints("talk", Style(0), 3), Ints("name", Style(3), 3), Ints("select", Style(6), 3),
        Ints("select_hover", Style(9), 3), Ints("history", Style(12), 3), Ints("layer", Style(15), 3),
        Ints("layer_fade", Style(18)), Ints("layer_stagger", Style(19))}},
      {"system",
       "sys\\system.dat",
       sizeof(SystemInfo),
       1,
       {Text("cg_thumb_dir", offsetof(SystemInfo, cgThumbDir), sizeof(SystemInfo::cgThumbDir)),
        Text("cg_dir", offsetof(SystemInfo, cgDir), sizeof(SystemInfo::cgDir)),
        Text("event_thumb_dir", offsetof(SystemInfo, eventThumbDir), sizeof(SystemInfo::eventThumbDir)),
        Ints("cg_count", offsetof(SystemInfo, cgCount)), Ints("fish_count", offsetof(SystemInfo, fishKindCount)),
        Ints("music_count", offsetof(SystemInfo, musicTrackCount)),
        Ints("fish_mark_rule", offsetof(SystemInfo, fishMarkRule)),
        Ints("slot_color", offsetof(SystemInfo, slotTextColor), 3),
        Ints("slot_shadow", offsetof(SystemInfo, slotTextShadow))}},
      {"event_page",
       "data\\sys\\event%d.dat",
       sizeof(EventPageRecord),
       kEventsPerPage,
       {Ints("reserved", offsetof(EventPageRecord, reserved)),
        Text("label", offsetof(EventPageRecord, label), sizeof(EventPageRecord::label)),
        Text("thumbnail", offsetof(EventPageRecord, thumbnail), sizeof(EventPageRecord::thumbnail))}},
      {"read_marks", "data\\sys\\hd.dat", kReadMarkCount, 1, {{"marks", FieldType::Byte, 0, kReadMarkCount, 0}}},
      {"cg_flags", "data\\sys\\cg.dat", sizeof(g_cgFlags), 1, {Ints("flags", 0, kCgFlagCount)}},
      {"event_flags", "data\\sys\\ev.dat", sizeof(g_evFlags), 1, {Ints("flags", 0, kEventFlagCount)}},
      {"fish_flags", "data\\sys\\ff.dat", sizeof(g_fishFlags), 1, {Ints("flags", 0, kFishFlagCount)}},
      {"bgm_table",
       "bgm\\bgm.dat",
       sizeof(BgmEntry),
       kBgmTracks,
       {Text("file", offsetof(BgmEntry, file), sizeof(BgmEntry::file)),
        Text("title", offsetof(BgmEntry, title), sizeof(BgmEntry::title)), Ints("x", offsetof(BgmEntry, x)),
        Ints("y", offsetof(BgmEntry, y)), Ints("w", offsetof(BgmEntry, w)), Ints("h", offsetof(BgmEntry, h)),
        Ints("right", offsetof(BgmEntry, right)), Ints("bottom", offsetof(BgmEntry, bottom))}},
      {"point_names", "ext\\point_name.dat", kPointNameBytes, kPointNames, {Text("name", 0, kPointNameBytes)}},
  };
}

}  // namespace

const std::vector<RecordKind>& RecordKinds() {
  // Built once, on the first call, and not changed afterwards, so references to the list and
  // pointers into it stay valid until the program ends.
  static const std::vector<RecordKind> kinds = [] {
    std::vector<RecordKind> all = MakeKinds();
    all.push_back(graphicstools::BtnKind());
    all.push_back(graphicstools::ChKind());
    // The fishing kinds arrive as pointers and are copied, which puts all kinds in one vector.
    for (const RecordKind* kind : fishingtools::FishingKinds()) all.push_back(*kind);
    return all;
  }();
  return kinds;
}

const RecordKind* FindRecordKind(std::string_view name) {
  // The match is exact, including case, and the first one wins, so a later kind with a name
  // already in the list could not be found.
  for (const RecordKind& k : RecordKinds()) {
    if (name == k.name) return &k;
  }
  return nullptr;
}

}  // namespace recordtools
