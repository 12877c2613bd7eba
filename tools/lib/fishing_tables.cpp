/*
 * Describes the fishing data files as tables of named fields at byte offsets, and writes a small
 * made-up set of those files into a game folder. WriteFishingData makes the folders and runs the
 * writers in turn until one fails, leaving the reason in the error string. A table starts as text
 * of "field = value" lines, which graphicstools::MakeTable turns into bytes by its RecordKind; a
 * picture comes from a function that colours one pixel. SheetParts and RodTip each feed both a
 * picture and a table, so the two agree only while both go on using the same source.
 */
#include "fishing_tables.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "fishing/FishingData.h"
#include "fishing/FishingTrip.h"
#include "fishing/G_FishParts.h"
#include "graphics_fixtures.h"
#include "graphics_tables.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"

namespace fishingtools {
namespace {

using recordtools::FieldDef;
using recordtools::FieldType;
using recordtools::RecordKind;

// Describes count Int32 values in a row from the offset. The last member, where Text puts its size
// in bytes, stays 0.
constexpr FieldDef Ints(const char* name, size_t offset, int count = 1) {
  return FieldDef{name, FieldType::Int32, offset, count, 0};
}
constexpr FieldDef Bytes(const char* name, size_t offset, int count) {
  return FieldDef{name, FieldType::Byte, offset, count, 0};
}
// The size is that of the whole character array in the file, so count stays 1: the text is one
// value, not a run of characters.
constexpr FieldDef Text(const char* name, size_t offset, size_t size) {
  return FieldDef{name, FieldType::Text, offset, 1, size};
}

// Field names made from an index ("area3_fish1") live as long as the kinds.
const char* Name(const std::string& name) {
  // FieldDef keeps only a const char*, so the string behind it must never move. A deque leaves its
  // elements in place when it grows at the end; a vector would move them, and short strings held
  // inside the string object would leave dangling pointers.
  static std::deque<std::string> names;
  return names.emplace_back(name).c_str();
}

// Lists the single fields by hand, then adds the fish entries of each area in a loop. The record
// size is the file's size and not sizeof(PointData), because the file stops before the end of the
// struct.
RecordKind MakePointKind() {
  RecordKind kind{"fish_point",
                  "*.dat (#FishingPoint)",
                  kPointFileSize,
                  1,
                  {Text("music", offsetof(PointData, music), sizeof(PointData::music)),
                   Text("fight_music", offsetof(PointData, fightMusic), sizeof(PointData::fightMusic)),
                   Text("background", offsetof(PointData, background), sizeof(PointData::background)),
                   Text("area_map", offsetof(PointData, areaMap), sizeof(PointData::areaMap)),
                   Ints("water_top", offsetof(PointData, waterTop)),
                   Ints("water_frames", offsetof(PointData, waterFrames), kWaterFrameSlots),
                   Ints("reserved", offsetof(PointData, reserved))}};
  for (int a = 0; a < kFishAreaCount; ++a) {
    for (int e = 0; e < kFishPerArea; ++e) {
      // The entries lie area after area: entry e of area a is number a * kFishPerArea + e, so the
      // first entry of area 1 comes right after the last one of area 0.
      const size_t at =
          offsetof(PointData, areas) + (static_cast<size_t>(a) * kFishPerArea + e) * sizeof(AreaFishEntry);
      // These names are the keys of the text that WritePoint hands in, such as "area1_fish0" and
      // "area1_weight0"; a change here must be made there too.
      const std::string prefix = "area" + std::to_string(a) + "_";
      const std::string entry = std::to_string(e);
      // The name is read from the start of the entry with no offset added, which holds as long as
      // fishName is the first member of AreaFishEntry.
      kind.fields.push_back(Text(Name(prefix + "fish" + entry), at, sizeof(AreaFishEntry::fishName)));
      kind.fields.push_back(Ints(Name(prefix + "weight" + entry), at + offsetof(AreaFishEntry, weight)));
      // The last entry's reserved field lies past the end of the file.
      if (at + sizeof(AreaFishEntry) <= kPointFileSize)
        kind.fields.push_back(Ints(Name(prefix + "reserved" + entry), at + offsetof(AreaFishEntry, reserved)));
    }
  }
  return kind;
}

RecordKind MakePartnerKind() {
  // As with the point file, the record size is that of the file, which is shorter than the struct.
  RecordKind kind{"fish_partner",
                  "*.dat (#FishingPartner)",
                  kPartnerFileSize,
                  1,
                  {Bytes("head", offsetof(PartnerData, head), sizeof(PartnerData::head))}};
  for (int r = 0; r < kPartnerReactionCount; ++r) {
    const size_t at = offsetof(PartnerData, reactions) + static_cast<size_t>(r) * sizeof(PartnerReaction);
    const std::string n = std::to_string(r);
    kind.fields.push_back(Text(Name("face" + n), at + offsetof(PartnerReaction, face), sizeof(PartnerReaction::face)));
    // One field of two values covers x and the Int32 after it, so "pos0 = 20 380" sets both.
    kind.fields.push_back(Ints(Name("pos" + n), at + offsetof(PartnerReaction, x), 2));
    kind.fields.push_back(
        Text(Name("voice" + n), at + offsetof(PartnerReaction, voice), sizeof(PartnerReaction::voice)));
    // The file ends inside the last reaction's text.
    const size_t text = at + offsetof(PartnerReaction, text);
    // For the reactions that lie whole in the file the minimum is the size of the text array; for
    // the last one it is what remains of the file. The subtraction is unsigned, so each text has
    // to begin before the file's end, or the difference would wrap to a huge number.
    const size_t textSize = std::min(sizeof(PartnerReaction::text), kPartnerFileSize - text);
    kind.fields.push_back(Text(Name("text" + n), text, textSize));
  }
  return kind;
}

RecordKind MakePullKind() {
  return {"fish_pull",
          "fish\\fish_pull.dat",
          sizeof(PullPattern),
          kPullPatternCount,
          {Text("name", offsetof(PullPattern, name), sizeof(PullPattern::name)),
           Ints("steps", offsetof(PullPattern, steps), kPullSteps)}};
}

RecordKind MakeFishKind() {
  return {"fish",
          "fish\\fish.dat",
          sizeof(FishRecord),
          kFishKindCount,
          {Text("name", offsetof(FishRecord, name), sizeof(FishRecord::name)),
           Bytes("reserved1", offsetof(FishRecord, reserved1), sizeof(FishRecord::reserved1)),
           Ints("sizes", offsetof(FishRecord, sizes), kFishSizeBounds),
           Text("pull1", offsetof(FishRecord, pull1), sizeof(FishRecord::pull1)),
           Ints("pull2_start", offsetof(FishRecord, pull2Start)),
           Text("pull2", offsetof(FishRecord, pull2), sizeof(FishRecord::pull2)),
           Ints("points", offsetof(FishRecord, points)),
           Bytes("reserved2", offsetof(FishRecord, reserved2), sizeof(FishRecord::reserved2))}};
}

RecordKind MakeRodKind() {
  // The pose is taken as a flat run of Int32 values from offset 0, x and y in turn, one pair per
  // bend frame. WriteFish writes its numbers in this same order.
  return {"fish_rod", "fish\\rod.dat", sizeof(RodPose), kRodPoseCount, {Ints("tip", 0, 2 * kRodPosePoints)}};
}

RecordKind MakeParamsKind() {
  using P = FishingParams;
  // The path holds a %d for the difficulty; WriteFish fills the files for 0, 1 and 2.
  RecordKind kind{"fishing_params",
                  "fish\\fishing%d.dat",
                  sizeof(P),
                  1,
                  {Ints("bite_wait_min", offsetof(P, biteWaitMin)),
                   Ints("bite_wait_max", offsetof(P, biteWaitMax)),
                   Ints("bite_window", offsetof(P, biteWindow)),
                   Ints("bite_tail", offsetof(P, biteTail)),
                   Ints("nibble_min", offsetof(P, nibbleMin)),
                   Ints("nibble_max", offsetof(P, nibbleMax)),
                   Ints("hit_flash", offsetof(P, hitFlashTicks)),
                   Ints("reel_tension", offsetof(P, reelTension)),
                   Ints("idle_relax", offsetof(P, idleRelax)),
                   Ints("slack_relax", offsetof(P, slackRelax)),
                   Ints("red_zone_min", offsetof(P, redZoneMin)),
                   Ints("red_zone_max", offsetof(P, redZoneMax)),
                   Ints("slack_speed", offsetof(P, slackSpeed)),
                   Ints("turn_speed", offsetof(P, turnSpeed)),
                   Ints("first_run", offsetof(P, firstRun)),
                   Ints("area_check", offsetof(P, areaCheck)),
                   Ints("reel_speed", offsetof(P, reelSpeed)),
                   Ints("fight_time_min", offsetof(P, fightTimeMin)),
                   Ints("fight_time_max", offsetof(P, fightTimeMax)),
                   Ints("react_min", offsetof(P, reactMin)),
                   Ints("react_max", offsetof(P, reactMax)),
                   Ints("gauge_speed", offsetof(P, gaugeSpeed)),
                   Ints("bait", offsetof(P, bait)),
                   Ints("size_record_min", offsetof(P, sizeRecordMin)),
                   Ints("count_record_min", offsetof(P, countRecordMin)),
                   Ints("perfect_cast", offsetof(P, perfectCast)),
                   Ints("good_cast", offsetof(P, goodCast))}};
  return kind;
}

RecordKind MakeRuleKind() {
  return {"fish_rule",
          "*.dat (#FishingRule)",
          sizeof(RuleEntry),
          kRuleEntryCount,
          {Text("fish", offsetof(RuleEntry, fishName), sizeof(RuleEntry::fishName)),
           Ints("min_size", offsetof(RuleEntry, minSize)), Ints("max_count", offsetof(RuleEntry, maxCount)),
           Ints("fish_index", offsetof(RuleEntry, fishIndex)), Ints("count", offsetof(RuleEntry, count))}};
}

RecordKind MakePartsKind() {
  // The field names are the keys that PartsDescription writes. For a text style part src_x, src_y,
  // cell_w and cell_h carry the font size and the red, green and blue of the colour instead of a
  // place in a picture.
  return {"fishing_parts",
          "fish\\fishing_parts.dat",
          sizeof(PartRecord),
          kPartRecords,
          {Text("name", offsetof(PartRecord, name), sizeof(PartRecord::name)),
           Text("image", offsetof(PartRecord, image), sizeof(PartRecord::image)), Ints("id", offsetof(PartRecord, id)),
           Ints("src_x", offsetof(PartRecord, srcX)), Ints("src_y", offsetof(PartRecord, srcY)),
           Ints("cell_w", offsetof(PartRecord, cellW)), Ints("cell_h", offsetof(PartRecord, cellH)),
           Ints("cols", offsetof(PartRecord, cols)), Ints("rows", offsetof(PartRecord, rows)),
           Ints("dest_x", offsetof(PartRecord, destX)), Ints("dest_y", offsetof(PartRecord, destY))}};
}

}  // namespace

// The kind is built at the first call and lives until the program ends, so callers may keep the
// reference. The other accessors below work the same way.
const RecordKind& PointKind() {
  static const RecordKind kind = MakePointKind();
  return kind;
}

const RecordKind& PartnerKind() {
  static const RecordKind kind = MakePartnerKind();
  return kind;
}

const RecordKind& PullKind() {
  static const RecordKind kind = MakePullKind();
  return kind;
}

const RecordKind& FishKind() {
  static const RecordKind kind = MakeFishKind();
  return kind;
}

const RecordKind& RodKind() {
  static const RecordKind kind = MakeRodKind();
  return kind;
}

const RecordKind& ParamsKind() {
  static const RecordKind kind = MakeParamsKind();
  return kind;
}

const RecordKind& RuleKind() {
  static const RecordKind kind = MakeRuleKind();
  return kind;
}

const RecordKind& PartsKind() {
  static const RecordKind kind = MakePartsKind();
  return kind;
}

// Holds the addresses of the accessors' own static objects, so a kind found here is the same
// object as the one its accessor returns. The first call builds all the kinds not yet built.
const std::vector<const RecordKind*>& FishingKinds() {
  static const std::vector<const RecordKind*> kinds = {&PointKind(), &PartnerKind(), &PullKind(), &FishKind(),
                                                       &RodKind(),   &ParamsKind(),  &RuleKind(), &PartsKind()};
  return kinds;
}

}  // namespace fishingtools

// ---- the fishing files of a game folder ----

namespace fishingtools {
namespace {

using graphicstools::Rgba;

// A u8 literal has the type char8_t in C++20 and does not convert to std::string by itself; its
// bytes are taken over unchanged, up to the first zero.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Writes one file below dir and fills *error only on failure, so callers can chain calls with &&
// and keep the message of the first that failed.
bool Put(const std::string& dir, const std::string& relative, const std::vector<uint8_t>& bytes, std::string* error) {
  if (soundtools::WriteBytes(dir + "/" + relative, bytes)) return true;
  *error = "cannot write " + dir + "/" + relative;
  return false;
}

// The text is checked against the kind before anything is written: a description that does not fit
// leaves no file, and the message is prefixed with the file's name.
bool PutTable(const std::string& dir, const std::string& relative, const RecordKind& kind, const std::string& text,
              std::string* error) {
  std::string message;
  const std::vector<uint8_t> bytes = graphicstools::MakeTable(kind, text, &message);
  // No bytes at all is the sign of a failed conversion.
  if (bytes.empty()) {
    *error = relative + ": " + message;
    return false;
  }
  return Put(dir, relative, bytes, error);
}

// The colour function is handed picture coordinates, with x and y counted from 0 at one corner,
// and returns the pixel with its alpha.
bool PutPicture(const std::string& dir, const std::string& relative, int width, int height,
                const std::function<Rgba(int x, int y)>& colour, std::string* error) {
  return Put(dir, relative, graphicstools::MakeTig(graphicstools::MakePicture(width, height, colour)), error);
}

// How a part's cells look in the sheet picture.
enum class Look { Box, Ring, Rod, Swing };

// The table below fills these members by position, so their order matters. The row of part 17 ends
// in Box, 0, 20, 255, 255, 255: look, id, then font size 20 in white.
struct SheetPart {
  // The record number in fishing_parts.dat, also used as an index in PartsDescription; it must
  // stay below kPartRecords and be given once.
  int part;
  const char* name;
  // The cell size is that of one frame; the part takes cellW * cols by cellH * rows in the sheet.
  // The destination is where it is drawn on the screen.
  int cellW, cellH, cols, rows, destX, destY;
  Look look = Look::Box;
  int id = 0;
  // A text style part keeps its font size and colour in these fields.
  int styleSize = 0, styleR = 0, styleG = 0, styleB = 0;
};

// The rod stands at the angler's feet with its butt at (400, 520).
constexpr int kRodX = 360, kRodY = 360, kRodW = 80, kRodH = 160;

// The order of the rows decides only where a part lands in the sheet, as records are looked up by
// part number. The style parts 17 and 19 have cells of no size and take no room. Placed keeps
// pointers to these elements, so the vector must stay static and unchanged.
const std::vector<SheetPart>& SheetParts() {
  static const std::vector<SheetPart> parts = {
      {1, "wait_a", 120, 28, 1, 1, 20, 548},
      {2, "wait_b", 120, 28, 1, 1, 20, 548},
      {3, "fight", 120, 28, 1, 1, 20, 548},
      {4, "label", 120, 28, 1, 1, 20, 548},
      {5, "float", 24, 40, 2, 1, 740, 96, Look::Ring},
      {6, "cover", 40, 8, 1, 1, 732, 136},
      {7, "menu", 72, 28, 1, 3, 716, 8, Look::Box, 7},
      {8, "aim", 48, 48, 1, 1, 0, 0, Look::Ring},
      {9, "bait", 60, 24, 2, 1, 150, 550},
      {10, "bait10", 16, 24, 10, 1, 214, 550},
      {11, "bait1", 16, 24, 10, 1, 230, 550},
      {12, "dist", 60, 24, 1, 1, 262, 550},
      {13, "dist10", 16, 24, 10, 1, 326, 550},
      {14, "dist1", 16, 24, 10, 1, 342, 550},
      {15, "reel", 40, 40, 9, 1, 500, 542, Look::Ring},
      {16, "talk", 520, 56, 1, 1, 140, 470},
      {17, "talk_style", 0, 0, 1, 1, 160, 488, Look::Box, 0, 20, 255, 255, 255},
      {18, "message", 400, 64, 1, 1, 200, 250},
      {19, "message_style", 0, 0, 1, 1, 230, 270, Look::Box, 0, 24, 255, 240, 160},
      {26, "rod", kRodW, kRodH, 11, 1, kRodX, kRodY, Look::Rod},
      {45, "swing", kRodW, kRodH, 7, 1, kRodX, kRodY, Look::Swing},
      {47, "needle", 8, 28, 2, 1, 200, 16},
      {48, "tension", 404, 16, 1, 1, 198, 18},
      {49, "green", 0, 12, 1, 1, 200, 20},
      {50, "yellow", 0, 12, 1, 1, 200, 20},
      {51, "red", 0, 12, 1, 1, 200, 20},
      {52, "catch", 480, 320, 1, 1, 160, 140},
      {53, "fish_name", 200, 32, 1, 10, 200, 250},
      {54, "digits", 24, 32, 10, 1, 460, 250},
      {55, "bite", 48, 48, 1, 1, 680, 48, Look::Ring},
      {56, "hit", 200, 56, 2, 1, 300, 90},
      {59, "splash", 64, 64, 10, 1, 0, 0, Look::Ring},
      {60, "lift", 128, 128, 15, 1, 0, 0, Look::Ring},
      {61, "ripple1", 64, 24, 10, 1, 0, 0, Look::Ring},
      {62, "ripple2", 80, 30, 10, 1, 0, 0, Look::Ring},
      {63, "ripple3", 96, 36, 10, 1, 0, 0, Look::Ring},
      {64, "result_frame", 270, 210, 1, 1, 295, 31},
      {65, "hud", 800, 70, 1, 1, 0, 530},
      {66, "result", 600, 440, 1, 1, 100, 90},
  };
  return parts;
}

// Where each part's cells lie in "fish\parts.tig": shelves of 1024 pixels.
struct Placed {
  const SheetPart* part;
  // The top left corner of the part's first cell, in sheet pixels.
  int x, y;
};

// Fills a shelf from left to right and opens a new one below when the next part would cross the
// right edge. Parts 1 to 10 take 968 pixels; part 11 needs 160 more, so it goes to x 0, y 84,
// since the tallest part so far, the menu, is 3 * 28 = 84 high.
std::vector<Placed> PlaceSheet(int* height) {
  std::vector<Placed> placed;
  int x = 0, y = 0, shelf = 0;
  for (const SheetPart& p : SheetParts()) {
    const int w = p.cellW * p.cols, h = p.cellH * p.rows;
    if (x + w > 1024) {
      x = 0;
      y += shelf;
      // The new shelf is measured by its own parts alone; with the old height kept, a low shelf
      // would leave a gap beneath it.
      shelf = 0;
    }
    placed.push_back({&p, x, y});
    x += w;
    // The shelf still open at the end has not been added to y yet, which is why the total height
    // is y + shelf.
    shelf = std::max(shelf, h);
  }
  *height = y + shelf;
  return placed;
}

// The rod tip of a rod part (0-18) at a bend frame, the swing (19) at its frame.
RodPose::Point RodTip(int pose, int frame) {
  if (pose == 19) {
    // An x of 0 means "no tip"; CellPixel tests for it and draws the rod to a fixed point instead.
    // From frame 2 on the tip moves right and up: frame 2 gives (386, 382).
    if (frame < 2) return {0, 0};  // the line is not out yet
    return {kRodX + 10 + frame * 8, kRodY + 30 - frame * 4};
  }
  // Rods 0-9 lean left of centre, 10-18 right.
  const int column = pose <= 9 ? 9 - pose : pose;
  // Counts the columns from the left: pose 9 is column 0, pose 0 is 9 and pose 18 is 18. Their
  // leans are -18, 0 and 18 pixels, so pose 0 is the upright rod.
  const int lean = (column - 9) * 2;
  // Each bend frame lowers the tip by 3 pixels: y is 370 at frame 0 and 400 at frame 10.
  return {kAnglerX + lean, kRodY + 10 + frame * 3};
}

// The remainders keep each channel within a byte: red and green end at 239, blue at 249. Only blue
// depends on the cell, so the frames of a part differ slightly while the part keeps its tone. Part
// 8, cell 0 gives (176, 184, 218).
Rgba PartColour(int part, int cell) {
  return Rgba{static_cast<uint8_t>(60 + part * 37 % 180), static_cast<uint8_t>(80 + part * 53 % 160),
              static_cast<uint8_t>(100 + (part * 71 + cell * 13) % 150), 255};
}

// A pixel of a cell (w x h) of the part at (x, y) within the cell.
Rgba CellPixel(const SheetPart& p, int cell, int x, int y) {
  const Rgba colour = PartColour(p.part, cell);
  constexpr Rgba kClear{0, 0, 0, 0};
  switch (p.look) {
    case Look::Box: {
      // The frame is two pixels wide on all sides and is measured on the cell, not on the whole
      // part, so neighbouring cells are visibly divided.
      const bool border = x < 2 || y < 2 || x >= p.cellW - 2 || y >= p.cellH - 2;
      // The cell number as a bar from the left, so frames tell apart.
      const bool bar = y >= p.cellH / 2 - 2 && y < p.cellH / 2 + 2 && x < 4 + cell * 4;
      // The bar is 4 pixels long for cell 0 and grows by 4 per cell. In the 16 pixel digit cells
      // it fills the width from cell 3 on, and from there only the blue of PartColour tells the
      // frames apart.
      if (border || bar) return Rgba{255, 255, 255, 255};
      return Rgba{colour.r, colour.g, colour.b, 200};
    }
    case Look::Ring: {
      // Half a pixel is added to measure from the pixel's centre. Each axis is divided by half the
      // cell size, so a cell that is not square shows an ellipse that touches its edges.
      const double dx = (x + 0.5 - p.cellW / 2.0) / (p.cellW / 2.0), dy = (y + 0.5 - p.cellH / 2.0) / (p.cellH / 2.0);
      const double d = dx * dx + dy * dy;
      // d is a squared distance, so this is the square of the inner radius: 0.3 at cell 0 means a
      // hole of about 0.55 of the radius. The hole widens with each frame; at cell 12 it reaches
      // 1.02 and no pixel is left.
      const double ring = 0.3 + 0.06 * cell;
      return d <= 1 && d >= ring ? colour : kClear;
    }
    case Look::Rod:
    case Look::Swing: {
      // The sheet holds cells of the upright pose only, hence pose 0 for a rod; the swing has its
      // own pose 19, whose tip changes with the frame.
      const RodPose::Point tip = RodTip(p.look == Look::Rod ? 0 : 19, cell);
      // RodTip answers in screen coordinates, and the cell is drawn at (kRodX, kRodY), so
      // subtracting that corner gives the point within the cell. Swing frames 0 and 1 have no tip
      // and point the rod at (10, 40).
      const int tx = tip.x == 0 ? 10 : tip.x - kRodX, ty = tip.x == 0 ? 40 : tip.y - kRodY;
      // The segment from the butt (cell bottom centre) to the tip, 3 pixels wide.
      const double bx = kRodW / 2.0, by = kRodH - 1.0;
      const double vx = tx - bx, vy = ty - by, len2 = vx * vx + vy * vy;
      // Projects the pixel onto the line from butt to tip: t is 0 at the butt and 1 at the tip.
      // The test of len2 avoids a division by zero if both points fall together.
      double t = len2 > 0 ? ((x - bx) * vx + (y - by) * vy) / len2 : 0;
      // Pixels beyond either end are measured to the end point itself; without the clamp the rod
      // would run on as an endless line through the cell.
      t = std::clamp(t, 0.0, 1.0);
      const double ex = bx + t * vx - x, ey = by + t * vy - y;
      // Compares squared distances: 2.5 is a radius of about 1.6 pixels, which gives the width of
      // about 3.
      return ex * ex + ey * ey <= 2.5 ? Rgba{90, 60, 30, 255} : kClear;
    }
  }
  return kClear;
}

// Writes the records 1 to 66 as text for MakeTable. Most come from the sheet's placement; the two
// gauge pictures, the leaning rods and the unused numbers are handled on the way.
std::string PartsDescription(const std::vector<Placed>& placed) {
  std::string text;
  auto line = [&text](const char* field, int v) { text += std::string(field) + " = " + std::to_string(v) + "\n"; };
  // Indexed by part number, with null where the sheet has no such part.
  std::vector<const Placed*> byPart(kPartRecords, nullptr);
  for (const Placed& p : placed) byPart[p.part->part] = &p;
  for (int n = 1; n <= 66; ++n) {
    text += "record " + std::to_string(n) + "\n";
    const Placed* p = byPart[n];
    if (n == 20) {
      text += "name = \"ex_gauge\"\nimage = \"fish\\ex_gauge.tig\"\n";
      continue;
    }
    // The gauge is not in the sheet, so its cell is given by hand: the top 400 x 20 of
    // fish/gauge.tig, shown at (200, 20).
    if (n == 46) {
      text += "name = \"gauge\"\nimage = \"fish\\gauge.tig\"\n";
      line("cell_w", 400);
      line("cell_h", 20);
      line("cols", 1);
      line("rows", 1);
      line("dest_x", 200);
      line("dest_y", 20);
      continue;
    }
    // Parts 27-44 lean the rod, drawn with the straight rod's cells.
    if (n > 26 && n < 45) p = byPart[26];
    if (!p) {
      text += "name = \"unused\"\n";
      // The parts after the two own pictures go back to the sheet.
      if (n == 21) text += "image = \"fish\\parts.tig\"\n";
      // Reached for 21 to 25, 57 and 58, which get a name and no cells.
      continue;
    }
    const SheetPart& s = *p->part;
    text += "name = \"" + std::string(s.name) + "\"\n";
    // An image is named only where the picture changes: at 1, 20, 21, 46 and 47. The records
    // between carry none, so a part moved to another picture needs an image line there and another
    // one after it.
    if (n == 1 || n == 47) text += "image = \"fish\\parts.tig\"\n";
    line("id", s.id);
    // A font size other than 0 marks a text style, whose place in the sheet is left out because
    // those four fields carry the style.
    if (s.styleSize != 0) {
      line("src_x", s.styleSize);
      line("src_y", s.styleR);
      line("cell_w", s.styleG);
      line("cell_h", s.styleB);
    } else {
      // The tension bands lie in the gauge picture, rows 20, 32 and 44.
      const bool band = n >= 49 && n <= 51;
      line("src_x", band ? 0 : p->x);
      line("src_y", band ? 20 + 12 * (n - 49) : p->y);
      line("cell_w", s.cellW);
      line("cell_h", s.cellH);
    }
    line("cols", s.cols);
    line("rows", s.rows);
    line("dest_x", s.destX);
    line("dest_y", s.destY);
  }
  return text;
}

bool WriteSheet(const std::string& dir, std::string* error) {
  int height = 0;
  // This one placement serves both the picture and the table at the end; placing the parts twice
  // from different lists would make the table point at the wrong cells.
  const std::vector<Placed> placed = PlaceSheet(&height);
  const bool ok = PutPicture(
      dir, "fish/parts.tig", 1024, height,
      [&placed](int x, int y) {
        for (const Placed& p : placed) {
          const SheetPart& s = *p.part;
          const int lx = x - p.x, ly = y - p.y;
          // Also keeps the divisions below from dividing by zero: a part whose cells have no width
          // or height is skipped here, as no pixel can lie inside it.
          if (lx < 0 || ly < 0 || lx >= s.cellW * s.cols || ly >= s.cellH * s.rows) continue;
          // Cells are numbered row by row. In the menu, with one column and cells 28 high, a pixel
          // at ly 60 is in cell 2.
          const int cell = (ly / s.cellH) * s.cols + lx / s.cellW;
          return CellPixel(s, cell, lx % s.cellW, ly % s.cellH);
        }
        return Rgba{0, 0, 0, 0};
      },
      error);
  // The challenge gauge: a row of four 280 x 140 panels per partner (the
  // fullest first), the bar strip at y 700.
  return ok &&
         PutPicture(
             dir, "fish/ex_gauge.tig", 1120, 724,
             [](int x, int y) {
               if (y >= 700) return Rgba{255, 200, 40, 255};
               // Column 0 is level 3, the fullest, and column 3 is level 0. The 700 rows above the
               // strip hold five partners.
               const int level = 3 - x / 280, partner = y / 140;
               const bool border = x % 280 < 3 || y % 140 < 3 || x % 280 >= 277 || y % 140 >= 137;
               if (border) return Rgba{255, 255, 255, 255};
               return Rgba{static_cast<uint8_t>(40 + level * 50), static_cast<uint8_t>(40 + partner * 40), 120, 220};
             },
             error) &&
         PutPicture(
             dir, "fish/gauge.tig", 400, 56,
             [](int x, int y) {
               // The top strip runs from blue on the left to red on the right.
               if (y < 20)
                 return Rgba{static_cast<uint8_t>(x * 255 / 400), 80, static_cast<uint8_t>(255 - x * 255 / 400), 255};
               // The limits 20, 32 and 44 are the src_y values that PartsDescription gives parts
               // 49 to 51, each 12 rows high; the two must change together.
               if (y < 32) return Rgba{40, 200, 60, 255};
               if (y < 44) return Rgba{230, 220, 40, 255};
               return Rgba{230, 40, 40, 255};
             },
             error) &&
         PutTable(dir, "fish/fishing_parts.dat", PartsKind(), PartsDescription(placed), error);
}

// The text of point1.dat repeats this number as water_top = 200, so a new value has to be entered
// there as well.
constexpr int kWaterTop = 200;

bool WritePoint(const std::string& dir, std::string* error) {
  // Two water frames under the band; the map marks area 0 (open water)
  // and area 1 (the reeds, top left).
  const int waterH = 600 - kWaterTop;
  // The map and the palette both take their colours from here, so an area's colour is the same in
  // each: (10, 100, 200) for area 0 and (30, 100, 199) for area 1.
  auto key = [](int area) {
    return Rgba{static_cast<uint8_t>(10 + 20 * area), 100, static_cast<uint8_t>(200 - area), 255};
  };
  return PutPicture(
             dir, "fish/point1_bg.tig", 800, kWaterTop + 2 * waterH,
             [waterH](int x, int y) {
               if (y < kWaterTop)
                 return Rgba{static_cast<uint8_t>(120 + y / 4), static_cast<uint8_t>(170 + y / 8), 230, 255};
               // Each water frame is 400 rows high, so the picture is 200 + 2 * 400 = 1000 rows.
               // Row 650 is row 50 of frame 1.
               const int frame = (y - kWaterTop) / waterH, wy = (y - kWaterTop) % waterH;
               // Slanted stripes 6 pixels wide, repeated every 64; the second frame has them 16
               // pixels further left, so a change of frame can be seen.
               const bool wave = (x + wy * 3 + frame * 16) % 64 < 6;
               return wave ? Rgba{90, 140, 200, 255} : Rgba{30, 70, static_cast<uint8_t>(120 + wy / 8), 255};
             },
             error) &&
         PutPicture(
             dir, "fish/point1_map.tig", 800, 600,
             [key](int x, int y) {
               // Black is neither area's colour: everything above the water and its first 10 rows
               // belong to no area.
               if (y < kWaterTop + 10) return Rgba{0, 0, 0, 255};
               return x < 200 && y < 330 ? key(1) : key(0);
             },
             error) &&
         PutPicture(
             dir, "fish/fish_palette.tig", 640, 4,
             [key](int x, int) {
               // The palette has a slot every 40 pixels, and the area's colour stands in the first
               // column of its slot: x 0 for area 0 and x 40 for area 1. The rest is white.
               return x % 40 == 0 && x / 40 < 2 ? key(x / 40) : Rgba{255, 255, 255, 255};
             },
             error) &&
         PutTable(dir, "fish/point1.dat", PointKind(),
                  Utf8(u8"background = \"fish\\point1_bg.tig\"\n"
                       u8"area_map = \"fish\\point1_map.tig\"\n"
                       u8"water_top = 200\nwater_frames = 1 2\n"
                       u8"area0_fish0 = \"フナ\"\narea0_weight0 = 0\n"
                       u8"area0_fish1 = \"コイ\"\narea0_weight1 = 5\n"
                       u8"area1_fish0 = \"ナマズ\"\narea1_weight0 = 10\n"),
                  error);
}

// The tables refer to each other by name: pull1 and pull2 of a fish must match a name in
// fish_pull.dat, and the fish names are used again in point1.dat and rule1.dat. A renamed fish or
// pull has to be renamed in all of them.
bool WriteFish(const std::string& dir, std::string* error) {
  std::string rods;
  // One record per pose, with the x and y of each bend frame on a single "tip" line, as RodKind
  // expects.
  for (int pose = 0; pose < kRodPoseCount; ++pose) {
    rods += "record " + std::to_string(pose) + "\ntip =";
    for (int f = 0; f < kRodPosePoints; ++f) {
      const RodPose::Point tip = RodTip(pose, f);
      rods += " " + std::to_string(tip.x) + " " + std::to_string(tip.y);
    }
    rods += "\n";
  }
  bool ok = PutTable(dir, "fish/rod.dat", RodKind(), rods, error) &&
            PutTable(dir, "fish/fish_pull.dat", PullKind(),
                     "record 0\nname = \"weak\"\nsteps = 40 60 50\n"
                     "record 1\nname = \"mid\"\nsteps = 80 120 100 90\n"
                     "record 2\nname = \"strong\"\nsteps = 150 190 170 120\n",
                     error) &&
            PutTable(dir, "fish/fish.dat", FishKind(),
                     Utf8(u8"record 0\nname = \"フナ\"\nsizes = 10 20 30 40 50\npull1 = \"weak\"\n"
                          u8"pull2_start = 3\npull2 = \"mid\"\npoints = 3\n"
                          u8"record 1\nname = \"コイ\"\nsizes = 30 45 60 80 99\npull1 = \"strong\"\npoints = 4\n"
                          u8"record 2\nname = \"ナマズ\"\nsizes = 0 20 40 60 90\npull1 = \"mid\"\npoints = 5\n"),
                     error);
  // The difficulties: 0 easy with the first run and its cut-in, 1 normal,
  // 2 hard with the point's area check.
  for (int d = 0; ok && d < 3; ++d) {
    // From difficulty 0 to 2 the bite window goes 12, 9, 6, the upper red zone bound 24, 18, 12
    // and the bait 5, 4, 3, while the reel tension rises 40, 50, 60. The upper red zone bound
    // stays above the lower one of 8.
    const std::string text =
        "bite_wait_min = 1\nbite_wait_max = " + std::to_string(3 + d) +
        "\nbite_window = " + std::to_string(12 - 3 * d) +
        "\nbite_tail = 4\nnibble_min = 6\nnibble_max = 14\nhit_flash = 10\n"
        "reel_tension = " +
        std::to_string(40 + 10 * d) +
        "\nidle_relax = 30\nslack_relax = 80\nred_zone_min = 8\nred_zone_max = " + std::to_string(24 - 6 * d) +
        "\nslack_speed = 100\nturn_speed = 150\nfirst_run = " + std::to_string(d == 0 ? 1 : 0) +
        "\narea_check = " + std::to_string(d == 2 ? 1 : 0) +
        "\nreel_speed = 300\nfight_time_min = 20\nfight_time_max = 40\nreact_min = 2\nreact_max = 5\n"
        "gauge_speed = " +
        std::to_string(100 + 20 * d) + "\nbait = " + std::to_string(5 - d) +
        "\nsize_record_min = 30\ncount_record_min = 1\nperfect_cast = 10\ngood_cast = 50\n";
    ok = PutTable(dir, "fish/fishing" + std::to_string(d) + ".dat", ParamsKind(), text, error);
  }
  if (!ok) return false;
  // Fish 1-3: the landed fish (two frames stacked) and the catch picture.
  for (int f = 1; ok && f <= 3; ++f) {
    char dangling[32], caught[32];
    // The two names differ only by the underscore: fish_01.tig is the landed fish, fish01.tig the
    // catch picture.
    std::snprintf(dangling, sizeof dangling, "fish/fish_%02d.tig", f);
    std::snprintf(caught, sizeof caught, "fish/fish%02d.tig", f);
    ok =
        PutPicture(
            dir, dangling, 40, 120,
            [f](int x, int y) {
              // Folds the lower half onto the upper one, so both frames show the same fish, from
              // row 10 to row 58 of its 60 rows.
              const int fy = y % 60;
              const double dx = (x - 20) / 12.0, dy = (fy - 34) / 24.0;
              // Red is 180, 210 or 240 for fish 1, 2 and 3, in this picture and in the catch
              // picture, so a test can tell which fish is shown.
              return dx * dx + dy * dy <= 1 ? Rgba{static_cast<uint8_t>(150 + 30 * f), 150, 90, 255} : Rgba{0, 0, 0, 0};
            },
            error) &&
        PutPicture(
            dir, caught, 200, 80,
            [f](int x, int y) {
              const double dx = (x - 100) / 90.0, dy = (y - 40) / 30.0;
              return dx * dx + dy * dy <= 1 ? Rgba{static_cast<uint8_t>(150 + 30 * f), 150, 90, 255} : Rgba{0, 0, 0, 0};
            },
            error);
  }
  return ok;
}

bool WritePanels(const std::string& dir, std::string* error) {
  struct Panel {
    const char* name;
    int buttons;
  };
  for (const Panel& panel : {Panel{"fish_menu", 5}, Panel{"diff", 3}}) {
    // A margin of 20 rows and 40 for each button: 220 for the five of fish_menu, 140 for the three
    // of diff.
    const int height = 20 + 40 * panel.buttons;
    const std::string picture = std::string("fish\\") + panel.name + ".tig";
    // The first record is the panel itself with its picture; the buttons added after it name no
    // picture and have the ids from 10000 up. Paths inside a table use backslashes, those given to
    // Put use slashes.
    std::vector<graphicstools::BtnSpec> records{{panel.name, picture, 0, 0, 0, 160, height, 1, 0, 0, 0}};
    for (int n = 0; n < panel.buttons; ++n)
      records.push_back({"b", "", 10000 + n, 20, 20 + 40 * n, 120, 30, 1, 1, 20, 20 + 40 * n});
    if (!PutPicture(
            dir, std::string("fish/") + panel.name + ".tig", 160, height,
            [](int x, int y) {
              // Paints the buttons where the records place them: x 20 to 139, 30 rows high, every
              // 40 rows from 20. The test y >= 20 is needed because the remainder of a negative
              // number is negative in C++, so the top margin would pass the test for 30 as well.
              const bool button = x >= 20 && x < 140 && (y - 20) % 40 < 30 && y >= 20;
              return button ? Rgba{200, 220, 255, 255} : Rgba{20, 30, 60, 230};
            },
            error) ||
        !PutTable(dir, std::string("fish/") + panel.name + ".btn", graphicstools::BtnKind(),
                  graphicstools::DescribeBtn(records), error))
      return false;
  }
  return true;
}

bool WritePartners(const std::string& dir, std::string* error) {
  // The remarks for the reactions 0 to 21 in order; the size is used below as the bare number 22.
  const char8_t* lines[22] = {
      u8"静かだね。",     u8"どこに投げる？",      u8"風が気持ちいい。",   u8"完璧！",       u8"すごい、真ん中！",
      u8"いい感じ。",     u8"悪くないよ。",        u8"ちょっとずれたね。", u8"あらら。",     u8"残念……",
      u8"次があるよ。",   u8"惜しかったね。",      u8"引いてる！",         u8"がんばって！", u8"慎重にね。",
      u8"重そう！",       u8"糸に気をつけて。",    u8"もう少し！",         u8"大物かも！",   u8"ゆっくり巻いて。",
      u8"逃がさないで！", u8"そのまま、そのまま。"};
  std::string normal, challenge;
  // Builds two files at once: the normal one with all reactions, the challenge one with only the
  // first four and a fifth without a position or text.
  for (int r = 0; r < kPartnerReactionCount; ++r) {
    const std::string n = std::to_string(r);
    char voice[40];
    // Has to give the same names as WriteSounds, which writes one voice file for each reaction
    // number.
    std::snprintf(voice, sizeof voice, "voice\\mina%02d.VOI", r);
    std::string common =
        "face" + n + " = \"fish\\face.tig\"\npos" + n + " = 20 380\nvoice" + n + " = \"" + voice + "\"\n";
    // Reactions from 22 on have no remark; their text field holds the path of the result picture
    // instead.
    normal += common + "text" + n + " = \"" + (r < 22 ? Utf8(lines[r]) : std::string("fish\\result.tig")) + "\"\n";
    if (r < 4) challenge += common + "text" + n + " = \"" + Utf8(lines[r * 5 % 22]) + "\"\n";
  }
  challenge += "face4 = \"fish\\won.tig\"\nvoice4 = \"voice\\mina04.VOI\"\n";
  return PutTable(dir, "fish/mina.dat", PartnerKind(), normal, error) &&
         PutTable(dir, "fish/mina_ex.dat", PartnerKind(), challenge, error) &&
         PutTable(dir, "fish/rule1.dat", RuleKind(),
                  Utf8(u8"record 0\nmin_size = 30\nrecord 1\nmax_count = 3\nrecord 2\nfish = \"コイ\"\n"), error) &&
         PutPicture(
             dir, "fish/face.tig", 120, 150,
             [](int x, int y) {
               const double dx = (x - 60) / 55.0, dy = (y - 70) / 65.0;
               return dx * dx + dy * dy <= 1 ? Rgba{250, 210, 180, 255} : Rgba{0, 0, 0, 0};
             },
             error) &&
         PutPicture(
             dir, "fish/result.tig", 250, 190,
             [](int x, int y) {
               return Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 160, 255};
             },
             error) &&
         PutPicture(
             dir, "fish/won.tig", 800, 600,
             [](int x, int y) {
               // The divisions keep the channels within a byte: green ends at 239 and blue at 199.
               return Rgba{255, static_cast<uint8_t>(180 + y / 10), static_cast<uint8_t>(x / 4), 255};
             },
             error) &&
         PutPicture(
             dir, "sys/dummy.tig", 8, 8,
             [](int, int) {
               return Rgba{0, 0, 0, 255};
             },
             error);
}

bool WriteSounds(const std::string& dir, std::string* error) {
  // The tones are mono: kRate / 5 samples are 0.2 seconds, kRate * 6 / 5 are 1.2 seconds.
  constexpr int kRate = 22050;
  // Effects are short; voices last a little over a second, so that a remark stays a while.
  const std::vector<uint8_t> effect = soundtools::MakeVoi(
      soundtools::EncodeOggVorbis(soundtools::ToneSamples(kRate / 5, 1, kRate, 880, 6000), 1, kRate));
  const std::vector<uint8_t> voice = soundtools::MakeVoi(
      soundtools::EncodeOggVorbis(soundtools::ToneSamples(kRate * 6 / 5, 1, kRate, 330, 5000), 1, kRate));
  // Checked before the first file is written, so a failed encoding leaves no sounds behind. A
  // result of 32 bytes or less counts as failed.
  if (effect.size() <= 32 || voice.size() <= 32) {
    *error = "cannot encode the fishing sounds";
    return false;
  }
  // The same tone goes out under each of these numbers, so the effects cannot be told apart by
  // ear.
  for (int n : {55, 56, 57, 62, 98, 103, 105, 127}) {
    char name[32];
    std::snprintf(name, sizeof name, "se/tse%03d.VOI", n);
    if (!Put(dir, name, effect, error)) return false;
  }
  for (int r = 0; r < kPartnerReactionCount; ++r) {
    char name[32];
    std::snprintf(name, sizeof name, "voice/mina%02d.VOI", r);
    if (!Put(dir, name, voice, error)) return false;
  }
  return true;
}

// The strike cut-in: 91 frames of 400 x 300, drawn doubled.
bool WriteCutIn(const std::string& dir, std::string* error) {
  // Made once and written under all the names: the frames of the cut-in are identical, and only
  // their number changes.
  const std::vector<uint8_t> frame = graphicstools::MakeTig(graphicstools::MakePicture(400, 300, [](int x, int y) {
    const bool stripe = (x + y) % 40 < 20;
    return stripe ? Rgba{255, 230, 60, 255} : Rgba{200, 40, 30, 255};
  }));
  for (int n = 1; n <= 91; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "hit/test%04d.tig", n);
    if (!Put(dir, name, frame, error)) return false;
  }
  return true;
}

}  // namespace

// Creates the folders first, since the writers put files into all five. A failure stops the run
// but removes nothing, so the files written before it stay in dir.
bool WriteFishingData(const std::string& dir, std::string* error) {
  std::error_code ec;
  for (const char* folder : {"fish", "hit", "se", "voice", "sys"})
    std::filesystem::create_directories(dir + "/" + folder, ec);
  if (ec) {
    *error = "cannot make the folders of " + dir + ": " + ec.message();
    return false;
  }
  return WriteSheet(dir, error) && WritePoint(dir, error) && WriteFish(dir, error) && WritePanels(dir, error) &&
         WritePartners(dir, error) && WriteSounds(dir, error) && WriteCutIn(dir, error);
}

}  // namespace fishingtools
