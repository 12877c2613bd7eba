// Menu panels from a panel section: the panel picture painted from its
// operations, every button's four looks (normal, hover, pressed, disabled)
// on one button sheet, the pictures of holders and grids, and the .btn
// table that joins them. Panel lines (besides the painting operations):
//   save 0|1                         keep the picture under the panel (1)
//   overlay SECTION X Y              a blended overlay painted from SECTION
//   button ID X Y W H "label" [STYLE [SIZE]]   STYLE plain, radio, toggle, small,
//                                    or slot (a save slot, drawn from a holder)
//   grid FIRST X Y COLS ROWS GAPX GAPY         120x90 cells on a shared sheet
//   holder ID KIND ...               a picture holder: slot empty|used W H,
//                                    highlight W H, partner NAME EXPR HEIGHT
#pragma once
#include <string>
#include <vector>

#include "output.h"
#include "painter.h"

namespace sample {

// Writes NAME.btn, NAME.tig and the panel's other pictures (section NAME).
void MakePanel(const Section& panel, const Library& lib, Output& out);

// The looks of a button as the panels draw them: frame 0 normal, 1 hover,
// 2 pressed, 3 disabled; a radio button's frame 0 is its chosen look.
void DrawButtonLook(Canvas& c, int x, int y, int w, int h, const std::string& label, int frame,
                    const std::string& style, int textSize);

}  // namespace sample
