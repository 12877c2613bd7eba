/*
 * Builds in memory the tables, pictures and name list of the dictionary, partner and point
 * screens, and hands them back as named byte blocks. The button rectangles and colours come from
 * the same public functions that a check of the screens calls, so a table or picture and the
 * expected click position or pixel change together. PanelTable lays out the button records for the
 * three table functions, and the picture functions paint pixel by pixel through lambdas.
 * FishScreenFiles gathers it all and adds a thumbnail and a page for each fish.
 */
#include "records_fishscreens.h"

#include <cstdio>
#include <cstring>

#include "graphics/scene/G_Button.h"
#include "graphics_fixtures.h"
#include "screens/FreeFishing.h"

namespace recordtools {
namespace {

using graphicstools::Rgba;

constexpr int kButtonW = 120, kButtonH = 30;
constexpr int kCellW = 120, kCellH = 90;
// The dictionary's grid: cell i at (kGridX + (i mod 5) x 120, kGridY + (i div 5) x kRowStep).
constexpr int kGridX = 100, kGridY = 110, kRowStep = 140;

constexpr Rgba kPartnerBack{30, 50, 40, 255};
constexpr Rgba kPointBack{20, 40, 60, 255};
constexpr Rgba kTransparent{0, 0, 0, 0};

// The seven places of free fishing (Shift-JIS once compiled).
const char* const kPointNames[kPointCount] = {"北の入り江", "葦の浅瀬", "古い桟橋", "沼の中央",
                                              "倒木の陰", "水門跡",   "霧の奥"};
// The points as spots on the map.
const ScreenRect kPointSpots[kPointCount] = {{120, 100, kButtonW, kButtonH}, {300, 70, kButtonW, kButtonH},
                                             {520, 120, kButtonW, kButtonH}, {640, 220, kButtonW, kButtonH},
                                             {400, 260, kButtonW, kButtonH}, {160, 300, kButtonW, kButtonH},
                                             {560, 360, kButtonW, kButtonH}};

Rgba Opaque(Colour c) { return Rgba{c.r, c.g, c.b, 255}; }

std::vector<uint8_t> Plain(int w, int h, Rgba colour) {
  return graphicstools::MakeTig(graphicstools::MakePicture(w, h, [colour](int, int) { return colour; }));
}

// A grid cell's picture: the colour inside a light 2-pixel frame.
std::vector<uint8_t> Cell(Colour colour) {
  const Rgba inside = Opaque(colour);
  return graphicstools::MakeTig(graphicstools::MakePicture(kCellW, kCellH, [inside](int x, int y) {
    const bool frame = x < 2 || x >= kCellW - 2 || y < 2 || y >= kCellH - 2;
    return frame ? Rgba{230, 230, 230, 255} : inside;
  }));
}

// "ext\button.tig": the four frames of every button (normal, under the
// mouse, pressed, disabled) one above the other.
std::vector<uint8_t> ButtonFrames() {
  return graphicstools::MakeTig(graphicstools::MakePicture(kButtonW, kButtonH * 4, [](int x, int y) {
    // The row within its own frame, so that each of the four frames gets a full border. Row 65 is
    // row 5 of frame 2.
    const int fy = y % kButtonH;
    const bool border = x < 2 || x >= kButtonW - 2 || fy < 2 || fy >= kButtonH - 2;
    return border ? Rgba{200, 220, 255, 255} : Opaque(ButtonFrameColour(y / kButtonH));
  }));
}

// A partner's figure in a picture of the partner's drawing size: a head and
// a body over the middle of the hit area.
bool InFigure(int i, int x, int y) {
  // x and y count from the picture's top left corner, so the hit area, which is in screen
  // coordinates, is first shifted by the drawing position. The head is a circle of radius 40
  // centred 45 below the top of the hit area; the body is 120 wide and starts 90 below that top.
  const PartnerArea& a = kPartnerAreas[i];
  const int cx = a.x + a.w / 2 - a.drawX;
  const int top = a.y - a.drawY;
  const int dx = x - cx, dy = y - (top + 45);
  if (dx * dx + dy * dy <= 40 * 40) return true;
  // The body stops short of the buttons along the bottom.
  return y >= top + 90 && y < kPartnerAreaBottom - 12 - a.drawY && dx >= -60 && dx < 60;
}

int PartnerPictureWidth(int i) {
  const PartnerArea& a = kPartnerAreas[i];
  // Twice the distance from the drawing position to the middle of the hit area, which puts the
  // figure in the middle of its picture.
  return 2 * (a.x + a.w / 2 - a.drawX);
}

std::vector<uint8_t> PartnerPicture(int i) {
  const Rgba lit = Opaque(PartnerLitColour(i));
  // Reaches from the drawing position down to the bottom of the hit area.
  const int h = kPartnerAreas[i].h + kPartnerAreas[i].y - kPartnerAreas[i].drawY;
  return graphicstools::MakeTig(graphicstools::MakePicture(
      PartnerPictureWidth(i), h, [i, lit](int x, int y) { return InFigure(i, x, y) ? lit : kTransparent; }));
}

// Draws the dim figures with the same InFigure test as the highlighted pictures, so a lit figure
// drawn at its drawing position covers its dim one pixel for pixel.
std::vector<uint8_t> PartnerPanelPicture() {
  const Rgba dim = Opaque(PartnerDimColour());
  return graphicstools::MakeTig(graphicstools::MakePicture(800, 600, [dim](int x, int y) {
    for (int i = 0; i < kPartnerCount; ++i) {
      const PartnerArea& a = kPartnerAreas[i];
      // From panel to picture coordinates. No lower limit is needed for py, because InFigure ends
      // the body above kPartnerAreaBottom.
      const int px = x - a.drawX, py = y - a.drawY;
      if (px >= 0 && px < PartnerPictureWidth(i) && py >= 0 && InFigure(i, px, py)) return dim;
    }
    return kPartnerBack;
  }));
}

std::vector<uint8_t> PointPanelPicture() {
  return graphicstools::MakeTig(graphicstools::MakePicture(800, 600, [](int x, int y) {
    // The name box is 500 x 36 pixels at (130, 468).
    const bool nameBox = x >= 130 && x < 630 && y >= 468 && y < 504;
    return nameBox ? Opaque(NameBoxColour()) : kPointBack;
  }));
}

// A panel table: record 0 the panel picture, then the buttons in order.
class PanelTable {
 public:
  PanelTable(const char* name, const char* picture) : m_table(kBtnRecords) {
    // Records that no button fills stay zero. Clearing them bytewise needs BtnRecord to remain a
    // plain struct without constructors or owning members.
    std::memset(m_table.data(), 0, m_table.size() * sizeof(BtnRecord));
    BtnRecord& panel = m_table[0];
    std::snprintf(panel.text, sizeof panel.text, "%s", name);
    std::snprintf(panel.picture, sizeof panel.picture, "%s", picture);
    panel.width = 800;
    panel.height = 600;
  }
  // A button drawing frames of a picture: frame k at (srcX, srcY + k x h).
  void Add(int id, const ScreenRect& at, const char* picture, int srcX, int srcY, int frames) {
    // Buttons take records in the order of the calls. The caller must keep their number below
    // kBtnRecords, since record 0 is the panel; the dictionary, the fullest table here, uses 22
    // records with its panel.
    BtnRecord& r = m_table[m_count++];
    std::strcpy(r.text, "b");
    std::snprintf(r.picture, sizeof r.picture, "%s", picture);
    r.id = id;
    r.srcX = srcX;
    r.srcY = srcY;
    r.width = at.w;
    r.height = at.h;
    // One column with a row for each frame matches pictures whose frames are stacked downwards.
    r.columns = 1;
    r.rows = frames;
    r.x = at.x;
    r.y = at.y;
  }
  void AddButton(int id, const ScreenRect& at) { Add(id, at, "ext\\button.tig", 0, 0, 4); }
  std::vector<uint8_t> Bytes() const {
    const auto* bytes = reinterpret_cast<const uint8_t*>(m_table.data());
    // The whole table is written, including unfilled records, so the file's size does not depend
    // on the number of buttons.
    return std::vector<uint8_t>(bytes, bytes + m_table.size() * sizeof(BtnRecord));
  }

 private:
  std::vector<BtnRecord> m_table;
  int m_count = 1;
};

std::vector<uint8_t> DictionaryTable() {
  PanelTable table("fishDic", "ext\\fishDic.tig");
  for (int id = 10000; id <= 10005; ++id) table.AddButton(id, FishDicButton(id));
  for (int i = 0; i < 15; ++i) {
    // Each grid row takes two frame heights of the sheet. Cell 7 (column 2, row 1) has its frames
    // at (240, 180) and (240, 270); three such rows of five cells fill the sheet's 600 x 540
    // pixels.
    table.Add(10006 + i, FishDicButton(10006 + i), i == 0 ? "ext\\fishDicSheet.tig" : "", i % 5 * kCellW,
              i / 5 * 2 * kCellH, 2);
  }
  return table.Bytes();
}

std::vector<uint8_t> PartnerTable() {
  PanelTable table("fishChar", "ext\\fishChar.tig");
  table.AddButton(10000, FishCharButton(10000));
  table.AddButton(10001, FishCharButton(10001));
  for (int i = 0; i < kPartnerCount; ++i) {
    char picture[32];
    // Must match the names FishScreenFiles gives the partner pictures, apart from the direction of
    // the slash.
    std::snprintf(picture, sizeof picture, "ext\\partner%d.tig", i);
    const PartnerArea& a = kPartnerAreas[i];
    table.Add(10002 + i, {a.drawX, a.drawY, PartnerPictureWidth(i), a.h}, picture, 0, 0, 1);
  }
  return table.Bytes();
}

std::vector<uint8_t> PointTable() {
  PanelTable table("fishPoint", "ext\\fishPoint.tig");
  for (int id = 10000; id <= 10008; ++id) table.AddButton(id, FishPointButton(id));
  return table.Bytes();
}

std::vector<uint8_t> PointNames() {
  // The zero fill supplies the end of each name, as the copy below leaves out the terminator. A
  // name must therefore be shorter than a PointName.
  std::vector<uint8_t> bytes(sizeof(PointName) * kPointCount, 0);
  for (int i = 0; i < kPointCount; ++i) {
    std::memcpy(&bytes[sizeof(PointName) * i], kPointNames[i], std::strlen(kPointNames[i]));
  }
  return bytes;
}

}  // namespace

ScreenRect FishDicButton(int id) {
  if (id >= 10006) {
    // Id 10013 is cell 7, in column 2 of row 1, and lies at (340, 250).
    const int i = id - 10006;
    return {kGridX + i % 5 * kCellW, kGridY + i / 5 * kRowStep, kCellW, kCellH};
  }
  static const ScreenRect kButtons[6] = {{40, 40, kButtonW, kButtonH},   {170, 40, kButtonW, kButtonH},
                                         {300, 40, kButtonW, kButtonH},  {230, 550, kButtonW, kButtonH},
                                         {450, 550, kButtonW, kButtonH}, {660, 550, kButtonW, kButtonH}};
  // Valid for ids 10000 to 10005 only; the index is not checked.
  return kButtons[id - 10000];
}

ScreenRect FishCharButton(int id) {
  return id == 10000 ? ScreenRect{660, 562, kButtonW, kButtonH} : ScreenRect{20, 562, kButtonW, kButtonH};
}

ScreenRect FishPointButton(int id) {
  // Ids 10002 to 10008 are the seven points in the order of kPointNames.
  if (id >= 10002) return kPointSpots[id - 10002];
  return id == 10000 ? ScreenRect{660, 540, kButtonW, kButtonH} : ScreenRect{20, 540, kButtonW, kButtonH};
}

Colour FishThumbColour(int n) {
  // The products step through the colours so that neighbouring fish differ. For n from 0 up, red
  // stays in 120-255, green in 51-200 and blue in 40-239, so no cast wraps. Fish 4 gets (132, 108,
  // 84).
  return {static_cast<uint8_t>(120 + n * 37 % 136), static_cast<uint8_t>(200 - n * 23 % 150),
          static_cast<uint8_t>(40 + n * 61 % 200)};
}

Colour FishPageColour(int n) {
  // Half the thumbnail's brightness, so a check can tell a fish's page from its thumbnail: fish 4
  // gets (66, 54, 42).
  const Colour c = FishThumbColour(n);
  return {static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2)};
}

Colour NoDataColour() { return {70, 70, 70}; }
Colour LockedColour() { return {110, 90, 40}; }
Colour PartnerDimColour() { return {60, 80, 70}; }

Colour ButtonFrameColour(int k) {
  static const Colour kFrames[4] = {{60, 60, 100}, {90, 130, 210}, {210, 220, 255}, {45, 45, 45}};
  return kFrames[k];
}

Colour DictionaryBackColour() { return {20, 30, 60}; }
Colour NameBoxColour() { return {10, 10, 20}; }

Colour PartnerLitColour(int i) {
  static const Colour kLit[kPartnerCount] = {
      {250, 200, 120}, {120, 220, 250}, {250, 140, 200}, {180, 250, 120}, {250, 250, 160}};
  return kLit[i];
}

std::vector<DataFile> FishScreenFiles(int fishCount) {
  std::vector<DataFile> files{
      {"ext/button.tig", ButtonFrames()},
      {"ext/fishDic.btn", DictionaryTable()},
      {"ext/fishDic.tig", Plain(800, 600, Opaque(DictionaryBackColour()))},
      {"ext/fishDicSheet.tig", Plain(600, 540, {0, 0, 0, 255})},
      {"sys/no_data.tig", Cell(NoDataColour())},
      {"sys/ext_slot01.tig", Cell(LockedColour())},
      {"ext/fishChar.btn", PartnerTable()},
      {"ext/fishChar.tig", PartnerPanelPicture()},
      {"ext/fishPoint.btn", PointTable()},
      {"ext/fishPoint.tig", PointPanelPicture()},
      {"ext/point_name.dat", PointNames()},
  };
  for (int i = 0; i < kPartnerCount; ++i) files.push_back({"ext/partner" + std::to_string(i) + ".tig", PartnerPicture(i)});
  for (int n = 0; n < fishCount; ++n) {
    char name[40];
    // File numbers start at 01 while n starts at 0, so fish 0 is book01. From 100 on the number
    // simply takes three digits.
    std::snprintf(name, sizeof name, "dic/thumbs/book%02d.tig", n + 1);
    files.push_back({name, Cell(FishThumbColour(n))});
    std::snprintf(name, sizeof name, "dic/book/book%02d.tig", n + 1);
    files.push_back({name, Plain(800, 600, Opaque(FishPageColour(n)))});
  }
  return files;
}

}  // namespace recordtools
