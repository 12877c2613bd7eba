/*
 * Maps the field names of the panel and character texts to places in the game's own BtnRecord and
 * ChLabel structs. Offsets and text sizes come from offsetof and sizeof, so the descriptions
 * follow the structs when their layout changes. BtnKind and ChKind build their description on the
 * first call and return the same object afterwards.
 */
#include "graphics_tables.h"

#include <cstddef>

#include "graphics/scene/G_Button.h"
#include "graphics/scene/GChar.h"

namespace graphicstools {
namespace {

using recordtools::FieldDef;
using recordtools::FieldType;
using recordtools::RecordKind;

// Ints and Text fill the same struct: a number field has a count and size 0, a text has count 1
// and its size in bytes.
constexpr FieldDef Ints(const char* name, size_t offset, int count = 1) {
  return FieldDef{name, FieldType::Int32, offset, count, 0};
}
constexpr FieldDef Text(const char* name, size_t offset, size_t size) {
  return FieldDef{name, FieldType::Text, offset, 1, size};
}

void AddLayer(std::vector<FieldDef>* fields, int l, const char* origin, const char* cell, const char* offset,
              const char* grid, const char* steps) {
  // Layer 1 uses the same member offsets as layer 0, moved on by one sizeof(ChLayer). A pair is
  // described by its first member alone, so the second value lands in the four bytes right after
  // it.
  const size_t at = offsetof(ChLabel, layers) + static_cast<size_t>(l) * sizeof(ChLayer);
  fields->push_back(Ints(origin, at + offsetof(ChLayer, x0), 2));
  fields->push_back(Ints(cell, at + offsetof(ChLayer, cellWidth), 2));
  fields->push_back(Ints(offset, at + offsetof(ChLayer, dx), 2));
  fields->push_back(Ints(grid, at + offsetof(ChLayer, columns), 2));
  // A step is two ints, cell and ticks, hence twice kLayerSteps values.
  fields->push_back(Ints(steps, at + offsetof(ChLayer, steps), 2 * kLayerSteps));
}

RecordKind MakeBtnKind() {
  return {"btn",
          "*.btn",
          sizeof(BtnRecord),
          kBtnRecords,
          {Text("text", offsetof(BtnRecord, text), sizeof(BtnRecord::text)),
           Text("picture", offsetof(BtnRecord, picture), sizeof(BtnRecord::picture)),
           Ints("id", offsetof(BtnRecord, id)), Ints("src_x", offsetof(BtnRecord, srcX)),
           Ints("src_y", offsetof(BtnRecord, srcY)), Ints("width", offsetof(BtnRecord, width)),
           Ints("height", offsetof(BtnRecord, height)), Ints("columns", offsetof(BtnRecord, columns)),
           Ints("rows", offsetof(BtnRecord, rows)), Ints("x", offsetof(BtnRecord, x)),
           Ints("y", offsetof(BtnRecord, y))}};
}

RecordKind MakeChKind() {
  RecordKind kind{"ch",
                  "char\\*.ch",
                  sizeof(ChLabel),
                  kCharLabels,
                  {Text("label", offsetof(ChLabel, name), sizeof(ChLabel::name)),
                   Text("picture", offsetof(ChLabel, picture), sizeof(ChLabel::picture)),
                   Ints("body", offsetof(ChLabel, bodyX), 4)}};
  AddLayer(&kind.fields, 0, "layer0_origin", "layer0_cell", "layer0_offset", "layer0_grid", "layer0_steps");
  AddLayer(&kind.fields, 1, "layer1_origin", "layer1_cell", "layer1_offset", "layer1_grid", "layer1_steps");
  return kind;
}

}  // namespace

// The static object lives until the program ends, so callers may keep the reference.
const RecordKind& BtnKind() {
  static const RecordKind kind = MakeBtnKind();
  return kind;
}

const RecordKind& ChKind() {
  static const RecordKind kind = MakeChKind();
  return kind;
}

}  // namespace graphicstools
