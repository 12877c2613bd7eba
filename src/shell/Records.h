// Fixed-size records of the persistent data files. The files are raw images
// of these records: little-endian integers, Shift-JIS text padded with NULs,
// no header, so the layouts below are the file formats.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "the data files are little-endian images");

// One save slot as the save and load screens list it ("data\sys\f.dat" holds 100).
struct SaveSlotHeader {
  int32_t used;  // 1 when the slot holds a save
  int32_t chapterNo;
  char chapterText[64];
  char messageText[64];
  int32_t savedTime;  // seconds since 1970-01-01 UTC
};
static_assert(sizeof(SaveSlotHeader) == 140);
static_assert(offsetof(SaveSlotHeader, messageText) == 72 && offsetof(SaveSlotHeader, savedTime) == 136);

// The text colours ("sys\basic.dat", and part of every game save).
struct TextStyle {
  // 0-2 message, 3-5 speaker name, 6-8 choice, 9-11 hovered choice,
  // 12-14 older back-log entries, 15-17 text layer (r, g, b each);
  // 18 text-layer fade time, 19 text-layer stagger.
  int32_t value[20];
  int32_t& operator[](int i) { return value[i]; }
  const int32_t& operator[](int i) const { return value[i]; }
};
static_assert(sizeof(TextStyle) == 80);
// The live text style (defaults from "sys\basic.dat").
extern TextStyle g_textStyle;

// Fixed facts of the game's data ("sys\system.dat"); read, never written.
struct SystemInfo {
  char cgThumbDir[16];     // CG gallery thumbnails
  char cgDir[16];          // full CG pictures
  char eventThumbDir[16];  // event gallery thumbnails
  int32_t cgCount;
  int32_t fishKindCount;
  int32_t musicTrackCount;
  int32_t fishMarkRule;  // 0: landed fish are marked only outside free fishing
  int32_t slotTextColor[3];
  int32_t slotTextShadow;
};
static_assert(sizeof(SystemInfo) == 80);
static_assert(offsetof(SystemInfo, cgCount) == 48 && offsetof(SystemInfo, slotTextColor) == 64);

// One entry of an event gallery page ("data\sys\event%d.dat" holds 15).
struct EventPageRecord {
  int32_t reserved;  // kept as the file has it
  char label[32];    // empty: no entry on this place of the page
  char thumbnail[36];
};
static_assert(sizeof(EventPageRecord) == 72);
static_assert(offsetof(EventPageRecord, thumbnail) == 36);

// One event of the story scenario's ".ev" table.
struct ScenarioEventRecord {
  char label[64];  // empty: no event
  int32_t offset;  // where the replay starts in the bytecode
};
static_assert(sizeof(ScenarioEventRecord) == 68);

// The text of a fixed-size field read from a file. The files are outside
// input, so a field that fills its whole size without a NUL ends at its
// last byte instead of running into the next field.
template <size_t N>
std::string_view FieldText(const char (&field)[N]) {
  const void* nul = std::memchr(field, 0, N);
  return std::string_view(field, nul ? static_cast<const char*>(nul) - field : N);
}
