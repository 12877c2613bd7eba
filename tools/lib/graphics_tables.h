// The panel tables (.btn) and character tables (.ch) as record kinds, so
// that recordtools::WriteRecords makes them from a small text and
// recordtools::DumpRecords describes them (syntax: tools/README.md,
// mirefall-data; every byte not named is 0).
//
// btn, 100 records of 84 bytes ("record N" selects one; record 0 is the
// panel, record 1 the overlay when record 0's rows is set, then the buttons
// until a record whose text is empty):
//   text = "ok"  picture = "sys\panel.tig"  id = 10001
//   src_x = 0  src_y = 100  width = 40  height = 20  columns = 2  rows = 2
//   x = 10  y = 20
// (record 0: columns is the save-background flag, rows the overlay flag;
// the overlay record: columns is the blend flag.)
//
// ch, 16 records (labels) of 208 bytes:
//   label = "normal"  picture = "mina.tig"  body = X Y W H
//   layer0_origin = X0 Y0  layer0_cell = W H  layer0_offset = DX DY
//   layer0_grid = COLUMNS ROWS  layer0_steps = CELL TICKS CELL TICKS ... (4 pairs)
//   and the same for layer1 (the talking layer).
#pragma once

#include "records_schema.h"

namespace graphicstools {

const recordtools::RecordKind& BtnKind();
const recordtools::RecordKind& ChKind();

}  // namespace graphicstools
