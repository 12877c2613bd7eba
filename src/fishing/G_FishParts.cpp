/*
 * Loads a table of part records with their pictures and draws cells of those pictures onto a
 * destination image. Load fills the records first, then one picture slot and one hit entry per
 * listed part in step, so part n uses slot n - 1 in both arrays. A draw turns part and frame into
 * a cell offset, adds the record's source position and ends in DrawFrom. Part numbers outside 1 to
 * 99 resolve to an empty record and no picture, so they draw nothing. The sheet owns its pictures;
 * Load does not recreate the four general ones after Release.
 */
#include "fishing/G_FishParts.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "fishing/Fishing.h"
#include "fishing/FishingData.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "graphics/scene/TextRender.h"
#include "platform/files.h"
#include "scenario/store/DataFiles.h"
#include "shell/ErrorBox.h"
#include "shell/Handles.h"
#include "shell/Input.h"
#include "shell/Pinned.h"
#include "shell/Records.h"

G_FishParts* g_fishParts;

namespace {

// Frames are numbered over the first 100 cells of a grid at most.
constexpr long long kMaxCells = 100;
// The screen line between the float's two frames (above water, below water).
constexpr int kFloatWaterLine = 115;

// Returned for part numbers out of range, so callers can read fields without a check: the zero
// grid gives cell offset (0, 0), and the hit entry is not in use and shares no slot.
const PartRecord kNoRecord{};
const PartHit kNoHit{0, 0, 0, 0, 0, 0, 0, 0, 0, -1};

// Part positions and cell sizes come from the data file: sums are pinned
// to the int range, and the blit clips what lies outside either picture.
void DrawFrom(G_Image* picture, G_Image* dest, long long sx, long long sy, long long w, long long h, long long x,
              long long y) {
  // A part without a picture is skipped here, so the drawing methods need no null test of their
  // own.
  if (picture) picture->Draw(dest, Pinned(sx), Pinned(sy), Pinned(w), Pinned(h), Pinned(x), Pinned(y));
}

// The offset of the cell at (column, row) of the part's grid when frame n
// is one of the numbered cells, else (0, 0).
void CellOffset(const PartRecord& r, int frame, bool columnMajor, int* cx, int* cy) {
  // The product is taken in 64 bits because cols and rows come from the file and could overflow an
  // int.
  const long long cells = std::min(static_cast<long long>(r.cols) * r.rows, kMaxCells);
  *cx = *cy = 0;
  // This test also keeps the divisions below from dividing by zero.
  if (r.cols <= 0 || r.rows <= 0 || frame < 0 || frame >= cells) return;
  // In a grid of 4 columns and 3 rows, frame 5 is column 1, row 1 when numbered by row, but column
  // 1, row 2 when numbered by column.
  const long long column = columnMajor ? frame / r.rows : frame % r.cols;
  const long long row = columnMajor ? frame % r.rows : frame / r.cols;
  *cx = Pinned(column * r.cellW);
  *cy = Pinned(row * r.cellH);
}

}  // namespace

G_FishParts::G_FishParts() {
  std::memset(m_records, 0, sizeof m_records);
  // The two arrays have no initialisers, and NewImage and FreeImage delete whatever pointer a slot
  // holds, so the slots must be null before first use.
  for (int s = 0; s < kPartRecords; ++s) {
    m_hits[s] = kNoHit;
    m_images[s] = nullptr;
  }
  background = new G_Image;
  areaMap = new G_Image;
  faceImage = new G_Image;
  pictureImage = new G_Image;
}

G_FishParts::~G_FishParts() { Release(); }

// Each pointer is set to null after its delete, so the destructor can run this again after an
// explicit call.
void G_FishParts::Release() {
  for (G_Image** image : {&background, &areaMap, &faceImage, &pictureImage}) {
    delete *image;
    *image = nullptr;
  }
  for (int s = 0; s < kPartRecords; ++s) FreeImage(s);
}

// The slot's old picture is deleted first, so loading into a used slot does not leak it.
void G_FishParts::NewImage(int slot) {
  if (slot < 0 || slot >= kPartRecords) return;
  delete m_images[slot];
  m_images[slot] = new G_Image;
}

void G_FishParts::FreeImage(int slot) {
  if (slot < 0 || slot >= kPartRecords) return;
  delete m_images[slot];
  m_images[slot] = nullptr;
}

void G_FishParts::ClearHits() {
  for (PartHit& h : m_hits) h.inUse = 0;
  m_hitCount = 0;
}

// Entries fill in call order, which is what ties an entry to its part. sharedSlot is left alone
// because Load sets it just before the call.
void G_FishParts::AddHit(int x, int y, int w, int h, int id) {
  if (m_hitCount >= kMaxParts) return;
  PartHit& hit = m_hits[m_hitCount++];
  hit.inUse = 1;
  hit.type = 0;
  hit.x = x;
  hit.y = y;
  hit.w = w;
  hit.h = h;
  hit.id = id;
  hit.state = 0;
  hit.lastDrawn = 5;
}

void G_FishParts::CellPos(int part, int frame, int* cx, int* cy) const {
  CellOffset(Record(part), frame, false, cx, cy);
}

void G_FishParts::CellPosCol(int part, int frame, int* cx, int* cy) const {
  CellOffset(Record(part), frame, true, cx, cy);
}

// Any result that is not negative counts as success, so a file with fewer than 100 records is
// accepted.
bool G_FishParts::ReadTable(const char* name) {
  return plat::ReadFilePrefix(DataPath(name).c_str(), m_records, sizeof(PartRecord) * kPartRecords) >= 0;
}

bool G_FishParts::Load(const char* name, int originX, int originY) {
  m_originX = originX;
  m_originY = originY;
  // A failed read returns before the hit entries are cleared or any picture is replaced.
  if (!ReadTable(name)) {
    ShowError(FormatErrorText("テーブルデータ[%s]読み込みエラー", name), "CLass G_Button::G_Button_Load");
    return false;
  }
  m_firstPart = 1;
  ClearHits();
  // A part without a picture before any part with one has nothing to draw.
  m_lastImageSlot = -1;
  for (int i = m_firstPart; i < kPartRecords; ++i) {
    const PartRecord& r = m_records[i];
    // The first empty name ends the list, even if named records follow it.
    if (r.name[0] == '\0') break;
    const int s = i - m_firstPart;
    if (r.image[0] != '\0') {
      NewImage(s);
      m_images[s]->Load(std::string(FieldText(r.image)).c_str());
      m_hits[s].sharedSlot = -1;
      m_lastImageSlot = s;
    } else {
      // If part 3 names a picture and parts 4 and 5 do not, both store slot 2. Only the naming
      // slot owns the picture, so it is deleted once.
      m_hits[s].sharedSlot = m_lastImageSlot;
    }
    AddHit(Pinned(static_cast<long long>(r.destX) + originX), Pinned(static_cast<long long>(r.destY) + originY),
           r.cellW, r.cellH, r.id);
  }
  return true;
}

// Only the number's range is checked; whether the part was loaded is told by its hit entry's
// inUse.
const PartRecord& G_FishParts::Record(int part) const { return IsPart(part) ? m_records[part] : kNoRecord; }

const PartHit& G_FishParts::Hit(int part) const { return IsPart(part) ? m_hits[part - m_firstPart] : kNoHit; }

G_Image* G_FishParts::ImageOf(int slot) const { return slot >= 0 && slot < kPartRecords ? m_images[slot] : nullptr; }

G_Image* G_FishParts::PictureOf(int part) const {
  if (!IsPart(part)) return nullptr;
  const int slot = part - m_firstPart;
  const int shared = m_hits[slot].sharedSlot;
  return ImageOf(shared != -1 ? shared : slot);
}

// Each coordinate falls back to the record's position separately, so a caller may override x
// alone. The result is 1 even when there was no picture to draw.
int G_FishParts::DrawCell(G_Image* dest, int part, int cx, int cy, int x, int y) {
  const PartRecord& r = Record(part);
  DrawFrom(PictureOf(part), dest, static_cast<long long>(r.srcX) + cx, static_cast<long long>(r.srcY) + cy, r.cellW,
           r.cellH, x == kPartDefaultPos ? r.destX : x, y == kPartDefaultPos ? r.destY : y);
  return 1;
}

int G_FishParts::DrawPart(G_Image* dest, int part, int frame, int x, int y) {
  int cx, cy;
  CellPos(part, frame, &cx, &cy);
  return DrawCell(dest, part, cx, cy, x, y);
}

int G_FishParts::DrawPartCol(G_Image* dest, int part, int frame, int x, int y) {
  int cx, cy;
  CellPosCol(part, frame, &cx, &cy);
  return DrawCell(dest, part, cx, cy, x, y);
}

// The offset is a plain multiple of the cell width, without the grid limits that CellPos applies.
void G_FishParts::DrawPartCell(int part, int cell) {
  DrawCell(g_scene->GetDrawImage(), part, Pinned(static_cast<long long>(cell) * Record(part).cellW), 0, kPartDefaultPos,
           kPartDefaultPos);
}

// Countdown 10 shows frame 0 and countdown 1 shows frame 9. A 64 by 32 cell at (400, 300) gets its
// top-left at (368, 268).
void G_FishParts::DrawPartCentred(int x, int y, int kind, int countdown) {
  if (kind == 0) return;
  const int part = 60 + kind;
  const PartRecord& r = Record(part);
  DrawPart(g_scene->GetDrawImage(), part, 10 - countdown, Pinned(static_cast<long long>(x) - r.cellW / 2),
           Pinned(static_cast<long long>(y) - r.cellH));
}

int G_FishParts::ButtonPart(int part) {
  if (!IsPart(part)) return -1;
  PartHit& hit = m_hits[part - m_firstPart];
  int id = -1;
  // Disabled and selected buttons skip the mouse test and keep their state, but are still drawn
  // below.
  if (hit.inUse && hit.state != 3 && hit.state != 4) {
    // Left and top edges are inside, right and bottom are not: x 100 with width 50 covers 100 to
    // 149.
    const bool inside = hit.x <= g_mouseX && g_mouseX < static_cast<long long>(hit.x) + hit.w && hit.y <= g_mouseY &&
                        g_mouseY < static_cast<long long>(hit.y) + hit.h;
    if (!inside) {
      hit.state = 0;
    } else {
      InputClearClicks();
      hit.state = g_mouseLHeld ? 2 : 1;
      if (g_mouseLReleased) id = hit.id;
    }
  }
  const PartRecord& r = Record(part);
  // The state picks the row of the picture: with cells 40 high, pressed (2) starts 80 below srcY.
  DrawFrom(PictureOf(part), g_scene->GetDrawImage(), r.srcX, r.srcY + static_cast<long long>(r.cellH) * hit.state,
           r.cellW, r.cellH, r.destX, r.destY);
  return id;
}

void G_FishParts::DrawPartText(int panelPart, int stylePart, std::string_view text) {
  G_Image* dest = g_scene->GetDrawImage();
  DrawPart(dest, panelPart, 0, kPartDefaultPos, kPartDefaultPos);
  const PartRecord& style = Record(stylePart);
  // The text is copied into a string because a string_view need not end in a null character.
  drawString(dest, std::string(text).c_str(), style.destX, style.destY, style.srcX, style.srcY, style.cellW,
             style.cellH);
}

void G_FishParts::DrawBase(int n, bool withBand) {
  if (!background) return;
  G_Image* dest = g_scene->GetDrawImage();
  // The background holds the band on top and the water frames stacked below it, each 600 - top
  // high. With top 200, frame 2 starts at row 200 + 2 * 400 = 1000.
  const long long top = g_fishPoint.waterTop;
  const long long water = 600 - top;
  // An empty band or water area copies nothing (a size of 0 would mean
  // the whole picture to the blit).
  if (withBand && top > 0) background->Copy(dest, 0, 0, 800, Pinned(top), 0, 0);
  if (water > 0) background->Copy(dest, 0, Pinned(top + n * water), 800, Pinned(water), 0, Pinned(top));
}

int G_FishParts::LoadBase(const char* name) { return background ? background->Load(name) : 0; }

void G_FishParts::DrawBaitCount() {
  G_Image* dest = g_scene->GetDrawImage();
  DrawPart(dest, 9, g_fishExMode ? 0 : 1, kPartDefaultPos, kPartDefaultPos);
  // 23 bait draws frames 2 and 3; 7 draws only the units digit.
  if (baitLeft / 10 != 0) DrawPart(dest, 10, baitLeft / 10, kPartDefaultPos, kPartDefaultPos);
  DrawPart(dest, 11, baitLeft % 10, kPartDefaultPos, kPartDefaultPos);
}

void G_FishParts::DrawReelGauge(G_Image* dest, int offset) {
  const PartRecord& f = Record(5);
  G_Image* picture = PictureOf(5);
  const long long y = static_cast<long long>(f.destY) - offset;
  // The number of float rows above the water line. With destY 130 and offset 40, y is 90 and split
  // is 25; a 40-high cell then shows 25 rows of frame 0 and 15 of frame 1.
  const long long split = kFloatWaterLine - y;
  if (split <= 0) {
    DrawPart(dest, 5, 1, f.destX, Pinned(y));
  } else {
    int cx, cy;
    CellPos(5, 0, &cx, &cy);
    const long long above = std::min<long long>(split, f.cellH);
    if (above > 0)
      DrawFrom(picture, dest, static_cast<long long>(f.srcX) + cx, static_cast<long long>(f.srcY) + cy, f.cellW, above,
               f.destX, y);
    CellPos(5, 1, &cx, &cy);
    // The lower part starts split rows into frame 1, so both frames meet at the water line without
    // a shift. A float wholly above the line skips this.
    if (split < f.cellH) {
      DrawFrom(picture, dest, static_cast<long long>(f.srcX) + cx, static_cast<long long>(f.srcY) + cy + split, f.cellW,
               f.cellH - split, f.destX, y + split);
    }
  }
  // The cover belongs to the sheet only when its own record was loaded.
  if (!Hit(6).inUse) return;
  // Drawn last so that it lies over the float.
  const PartRecord& cover = Record(6);
  DrawFrom(picture, dest, cover.srcX, cover.srcY, cover.cellW, cover.cellH, cover.destX, cover.destY);
}
