/*
 * Paints gallery cells into a panel's thumbnail sheet and draws the percentage; a caller checks
 * Ready before painting, since the painting methods use the sheet untested.
 */
#include "screens/GalleryThumbs.h"

#include <cstdio>

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/TextRender.h"
#include "shell/Handles.h"

namespace {
constexpr int kCellW = 120, kCellH = 90;
int CellX(int cell) { return cell % 5 * kCellW; }
// Cell 7 is column 2, row 1: x 240, y 180, with its colour frame at 270.
int CellY(int cell) { return cell / 5 * 2 * kCellH; }
}  // namespace

GalleryThumbs::GalleryThumbs(G_Button* panel, int sheetId) : m_sheet(panel ? panel->imageOf(sheetId) : nullptr) {
  if (!m_sheet) return;
  m_sheet->SetAlphaOfVisible(3);
  m_locked.Load("sys\\ext_slot01.tig");
  m_noData.Load("sys\\no_data.tig");
}

void GalleryThumbs::Fill(int cell, G_Image& picture) {
  // Both frames get the same picture, so the cell looks alike with and without the mouse.
  picture.Copy(m_sheet, 0, 0, kCellW, kCellH, CellX(cell), CellY(cell));
  picture.Copy(m_sheet, 0, 0, kCellW, kCellH, CellX(cell), CellY(cell) + kCellH);
}

void GalleryThumbs::NoData(int cell) { Fill(cell, m_noData); }
void GalleryThumbs::Locked(int cell) { Fill(cell, m_locked); }

bool GalleryThumbs::Seen(int cell, const char* thumbnail) {
  G_Image picture;
  if (!picture.Load(thumbnail)) return false;
  picture.Copy(m_sheet, 0, 0, kCellW, kCellH, CellX(cell), CellY(cell) + kCellH);
  // Grey changes the picture itself, so the colour copy must come first.
  picture.Grey();
  picture.Copy(m_sheet, 0, 0, kCellW, kCellH, CellX(cell), CellY(cell));
  return true;
}

void Gallery_DrawRate(int rate) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", rate);
  drawString(g_scene->GetDrawImage(), text, 680, 56, 32, 255, 255, 255);
}
