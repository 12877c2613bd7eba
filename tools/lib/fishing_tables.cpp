#include "fishing_tables.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>

#include "fishing/FishingData.h"
#include "fishing/G_FishParts.h"

namespace fishingtools {
namespace {

using recordtools::FieldDef;
using recordtools::FieldType;
using recordtools::RecordKind;

constexpr FieldDef Ints(const char* name, size_t offset, int count = 1) {
  return FieldDef{name, FieldType::Int32, offset, count, 0};
}
constexpr FieldDef Bytes(const char* name, size_t offset, int count) {
  return FieldDef{name, FieldType::Byte, offset, count, 0};
}
constexpr FieldDef Text(const char* name, size_t offset, size_t size) {
  return FieldDef{name, FieldType::Text, offset, 1, size};
}

// Field names made from an index ("area3_fish1") live as long as the kinds.
const char* Name(const std::string& name) {
  static std::deque<std::string> names;
  return names.emplace_back(name).c_str();
}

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
      const size_t at =
          offsetof(PointData, areas) + (static_cast<size_t>(a) * kFishPerArea + e) * sizeof(AreaFishEntry);
      const std::string prefix = "area" + std::to_string(a) + "_";
      const std::string entry = std::to_string(e);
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
  RecordKind kind{"fish_partner",
                  "*.dat (#FishingPartner)",
                  kPartnerFileSize,
                  1,
                  {Bytes("head", offsetof(PartnerData, head), sizeof(PartnerData::head))}};
  for (int r = 0; r < kPartnerReactionCount; ++r) {
    const size_t at = offsetof(PartnerData, reactions) + static_cast<size_t>(r) * sizeof(PartnerReaction);
    const std::string n = std::to_string(r);
    kind.fields.push_back(Text(Name("face" + n), at + offsetof(PartnerReaction, face), sizeof(PartnerReaction::face)));
    kind.fields.push_back(Ints(Name("pos" + n), at + offsetof(PartnerReaction, x), 2));
    kind.fields.push_back(
        Text(Name("voice" + n), at + offsetof(PartnerReaction, voice), sizeof(PartnerReaction::voice)));
    // The file ends inside the last reaction's text.
    const size_t text = at + offsetof(PartnerReaction, text);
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
  return {"fish_rod", "fish\\rod.dat", sizeof(RodPose), kRodPoseCount, {Ints("tip", 0, 2 * kRodPosePoints)}};
}

RecordKind MakeParamsKind() {
  using P = FishingParams;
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

const std::vector<const RecordKind*>& FishingKinds() {
  static const std::vector<const RecordKind*> kinds = {&PointKind(), &PartnerKind(), &PullKind(), &FishKind(),
                                                       &RodKind(),   &ParamsKind(),  &RuleKind(), &PartsKind()};
  return kinds;
}

}  // namespace fishingtools
