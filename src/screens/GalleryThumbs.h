// What the CG and event galleries share: the painting of the 15 cells of a
// page into the thumbnail sheet (the picture of the first cell's button;
// cell i at ((i mod 5) x 120, (i div 5) x 180), the grey frame above the
// colour one, 120x90 each) and the percentage at the top right. The fish
// dictionary paints its sheet the same way.
#pragma once

#include "graphics/pixels/G_Image.h"

class G_Button;

constexpr int kGalleryCells = 15;

class GalleryThumbs {
 public:
  // Takes the sheet (the picture of button sheetId), makes whatever the
  // cells leave uncovered nearly transparent and loads the locked and
  // no-data pictures.
  GalleryThumbs(G_Button* panel, int sheetId);
  // False when the panel has no sheet of its own.
  bool Ready() const { return m_sheet != nullptr; }
  void NoData(int cell);
  void Locked(int cell);
  // The thumbnail in colour below, in grey above; false when it cannot be
  // loaded (the load has shown the error box).
  bool Seen(int cell, const char* thumbnail);

 private:
  void Fill(int cell, G_Image& picture);

  G_Image* m_sheet;
  G_Image m_noData;
  G_Image m_locked;
};

void Gallery_DrawRate(int rate);
