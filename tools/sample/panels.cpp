/*
 * Turns one panel section into a set of pictures and a table of records that says where each
 * picture's frames lie and where they go on the panel. MakePanel expands the section, then works
 * through its buttons, holders and grids in that order, writing pictures to the output and
 * collecting a Record for most of what it draws. The panel canvas stays open through these steps
 * because radio buttons and grids still paint into it. At the end the records become text through
 * Describe, and WriteRecords turns that text into the binary table.
 */
#include "panels.h"

#include <algorithm>

#include "figure.h"
#include "graphics_tables.h"
#include "records_schema.h"

namespace sample {
namespace {

struct Button {
  int id = 0, x = 0, y = 0, w = 0, h = 0;
  std::string label, style = "plain";
  int size = 20;
  int sheetX = 0, sheetY = 0;  // frame 0 on the button sheet
};

// Filled by brace lists in field order, so moving or inserting a field here would silently shift
// the numbers in each of them.
struct Record {
  std::string picture;  // empty: the previous button's picture
  int id = 0, srcX = 0, srcY = 0, w = 0, h = 0, columns = 1, rows = 1, x = 0, y = 0;
};

// Holders lie off the panel: a screen that does not make them inert would
// otherwise show them.
constexpr int kOffPanel = 2000;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Gives one record in the text form that WriteRecords parses. The picture line is left out when
// the name is empty, which is how a record takes over the picture before it.
std::string Describe(int index, const std::string& text, const Record& r) {
  std::string d = "record " + std::to_string(index) + "\n";
  d += "text = " + Quote(text) + "\n";
  if (!r.picture.empty()) d += "picture = " + Quote(r.picture) + "\n";
  d += "id = " + std::to_string(r.id) + "\nsrc_x = " + std::to_string(r.srcX) + "\nsrc_y = " + std::to_string(r.srcY) +
       "\nwidth = " + std::to_string(r.w) + "\nheight = " + std::to_string(r.h) +
       "\ncolumns = " + std::to_string(r.columns) + "\nrows = " + std::to_string(r.rows) +
       "\nx = " + std::to_string(r.x) + "\ny = " + std::to_string(r.y) + "\n";
  return d;
}

// Splits a 0xRRGGBB number into 0..1 floats with alpha given apart: 0xffe0a0 gives 1, 224/255 and
// 160/255.
Rgba C(unsigned v, float a = 1) { return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, a}; }

// The frames of a save slot: a card for the painter's thumbnail and texts.
void DrawSlot(Canvas& c, int x, int y, int w, int h, bool used, int frame) {
  const Rgba fill = frame == 1 ? C(0x3a5680, 0.92f) : frame == 2 ? C(0x56406a, 0.92f)
                  : frame == 3 ? C(0x1a2030, 0.7f) : C(0x1e2c46, 0.88f);
  const Rgba border = frame == 1 || frame == 2 ? C(0xffe0a0) : C(0x8898b8, frame == 3 ? 0.5f : 1);
  c.RoundRect(x + 1, y + 1, x + w - 1, y + h - 1, 8, fill);
  c.Frame(x + 1, y + 1, x + w - 1, y + h - 1, 8, 2, border);
  // The thumbnail well has a fixed size of 82 by 62 whatever the slot's w and h, so the slot has
  // to be larger than that.
  c.RoundRect(x + 7, y + 7, x + 89, y + 69, 3, used ? C(0x000000, 0.6f) : C(0x101828, 0.6f));
  if (!used) c.Text(x + 20, y + 30, 14, "NO DATA", C(0x7080a0));
}

}  // namespace

void DrawButtonLook(Canvas& c, int x, int y, int w, int h, const std::string& label, int frame,
                    const std::string& style, int size) {
  // A radio button is lit in all four frames, since its unchosen look is painted on the panel
  // instead. A toggle is lit in frames 1 and 2, other styles in frame 1 alone.
  const bool lit = style == "radio" ? true : style == "toggle" ? frame != 0 && frame != 3 : frame == 1;
  Rgba fill = lit ? C(0xc89838, 0.95f) : C(0x1c2a44, 0.9f);
  Rgba border = lit ? C(0xfff0c0) : C(0x90a4c8);
  Rgba text = lit ? C(0x201408) : C(0xe8eef8);
  const bool push = style == "plain" || style == "small";
  // The order matters from here on: push buttons swap the lit gold for blue on hover, and the
  // disabled colours come last so that they override any style.
  if (push && frame == 1) fill = C(0x385a90, 0.95f), border = C(0xffe0a0), text = C(0xffffff);
  // Pressed (and a push button held on, like skip): warm and sunken, so it
  // never reads as the grey of a disabled button.
  if (push && frame == 2) fill = C(0x8a5a18, 0.97f), border = C(0xffd890), text = C(0xfff4d8);
  else if (frame == 2) fill = Shade(fill, 0.7f), text = C(0xffd888);
  // Disabled: a nearly opaque grey with a readable grey label, so that it
  // shows the same on a bright sky as on the night.
  if (frame == 3) fill = C(0x44464c, 0.9f), border = C(0x767a84), text = C(0xaeb2ba);
  // Integer division keeps the corners in proportion on low buttons: h 24 gives radius 8, and from
  // h 30 up it stays at 10.
  const float r = std::min(10, h / 3);
  c.RoundRect(x + 1, y + 1, x + w - 1, y + h - 1, r, fill);
  c.Frame(x + 1, y + 1, x + w - 1, y + h - 1, r, 2, border);
  if (frame == 1 && style != "radio") c.RoundRect(x + 4, y + 3, x + w - 4, y + h / 2, r / 2, C(0xffffff, 0.12f));
  if (push && frame == 2) c.RoundRect(x + 3, y + 3, x + w - 3, y + 3 + h / 4, r / 2, C(0x000000, 0.25f));
  const int tw = Canvas::TextWidth(label, size);
  // The pressed label moves one pixel right and down, to go with the shadow along the top edge.
  const int dy = frame == 2 ? 1 : 0;
  c.Text(x + (w - tw) / 2 + dy, y + (h - size) / 2 + dy, size, label, text);
}

void MakePanel(const Section& source, const Library& lib, Output& out) {
  // Expanding comes first so that buttons, holders and grids brought in by an include are found
  // like the panel's own lines.
  const Section s = Expand(source, lib);
  const std::string where = s.file + ":" + std::to_string(s.number);
  int pw, ph;
  PictureSize(s, &pw, &ph);
  const std::string base = s.name;

  std::vector<Button> buttons;
  for (const Line* l : s.All("button")) {
    const std::string at = s.file + ":" + std::to_string(l->number);
    if (l->values.size() < 6) throw SourceError{at + ": button ID X Y W H \"label\" [STYLE [SIZE]]"};
    Button b;
    b.id = static_cast<int>(ParseNumber(l->values[0], at));
    b.x = static_cast<int>(ParseNumber(l->values[1], at));
    b.y = static_cast<int>(ParseNumber(l->values[2], at));
    b.w = static_cast<int>(ParseNumber(l->values[3], at));
    b.h = static_cast<int>(ParseNumber(l->values[4], at));
    b.label = l->values[5];
    if (l->values.size() > 6) b.style = l->values[6];
    // Without a given size the text follows the button height: h 30 gives 18, and h 34 or more
    // gives 22.
    b.size = l->values.size() > 7 ? static_cast<int>(ParseNumber(l->values[7], at))
             : b.style == "small" ? 14 : std::min(22, b.h - 12);
    buttons.push_back(b);
  }

  // The panel picture: the operations, and under a radio button its
  // unchosen look (the game shows the panel there for unchosen buttons).
  Canvas panel(pw, ph);
  PaintOps(panel, s, lib);
  // Drawing a radio button as a toggle in frame 0 is what yields the unlit look, as the radio
  // style itself has none.
  for (const Button& b : buttons)
    if (b.style == "radio") DrawButtonLook(panel, b.x, b.y, b.w, b.h, b.label, 0, "toggle", b.size);

  std::vector<Record> records;
  // The button sheet: each button's 2x2 frames, packed in rows.
  if (!buttons.empty()) {
    constexpr int kSheetWidth = 1024;
    int x = 0, y = 0, rowHeight = 0;
    // Taken by reference because the sheet position stored here is read again when the frames are
    // drawn and when the records are made. With three buttons of 200x40, the first two fill x 0 to
    // 800; the third would reach 1200, so it starts a new row at y 80.
    for (Button& b : buttons) {
      if (b.style == "slot") continue;
      if (x + 2 * b.w > kSheetWidth) x = 0, y += rowHeight, rowHeight = 0;
      b.sheetX = x;
      b.sheetY = y;
      x += 2 * b.w;
      rowHeight = std::max(rowHeight, 2 * b.h);
    }
    // The height is known only after packing: the top of the last row plus that row's height.
    Canvas sheet(kSheetWidth, y + rowHeight);
    for (const Button& b : buttons)
      for (int f = 0; f < 4 && b.style != "slot"; ++f)
        DrawButtonLook(sheet, b.sheetX + (f % 2) * b.w, b.sheetY + (f / 2) * b.h, b.w, b.h, b.label, f, b.style, b.size);
    out.Write(base + "_b.tig", sheet.Tig());
    for (size_t i = 0; i < buttons.size(); ++i) {
      const Button& b = buttons[i];
      // A save slot draws with a holder's picture (the screen chooses which),
      // whose frames lie from (0, 0).
      if (b.style == "slot") records.push_back({"", b.id, 0, 0, b.w, b.h, 2, 2, b.x, b.y});
      else records.push_back({i == 0 ? base + "_b.tig" : "", b.id, b.sheetX, b.sheetY, b.w, b.h, 2, 2, b.x, b.y});
    }
  }

  // Holders: buttons that only carry a picture for the screen to use.
  for (const Line* l : s.All("holder")) {
    const std::string at = s.file + ":" + std::to_string(l->number);
    if (l->values.size() < 2) throw SourceError{at + ": holder ID KIND ..."};
    const int id = static_cast<int>(ParseNumber(l->values[0], at));
    const std::string& kind = l->values[1];
    // Index 0 is the ID and 1 the kind. Each branch checks the exact number of values first, so a
    // wrong count falls through to the usage error at the end.
    auto num = [&](size_t i) { return static_cast<int>(ParseNumber(l->values.at(i), at)); };
    const std::string name = base + "_h" + std::to_string(id) + ".tig";
    if (kind == "slot" && l->values.size() == 5) {
      const bool used = l->values[2] == "used";
      const int w = num(3), h = num(4);
      Canvas pic(2 * w, 2 * h);
      for (int f = 0; f < 4; ++f) DrawSlot(pic, (f % 2) * w, (f / 2) * h, w, h, used, f);
      out.Write(name, pic.Tig());
      records.push_back({name, id, 0, 0, w, h, 2, 2, kOffPanel, kOffPanel});
    } else if (kind == "highlight" && l->values.size() == 4) {
      const int w = num(2), h = num(3);
      // One column of two frames: a plain blue glow above, a framed gold one below.
      Canvas pic(w, 2 * h);
      pic.RoundRect(2, 2, w - 2, h - 2, 6, C(0x6080c0, 0.45f));
      pic.RoundRect(2, h + 2, w - 2, 2 * h - 2, 6, C(0xd0a040, 0.55f));
      pic.Frame(2, h + 2, w - 2, 2 * h - 2, 6, 2, C(0xffe8b0));
      out.Write(name, pic.Tig());
      records.push_back({name, id, 0, 0, w, h, 1, 2, kOffPanel, kOffPanel});
    } else if (kind == "partner" && l->values.size() == 6) {
      const Section& who = lib.Get(l->values[2], at);
      const int height = num(4), width = num(5);
      const Canvas figure = DrawFigure(who, Pose{l->values[3], 0, 0});
      // Scales the width with the height to keep the figure's proportions. The picture then takes
      // the middle: with full 200 and width 120, column 0 reads scaled column 40.
      const int full = kFigureWidth * height / kFigureHeight;
      const Canvas scaled = figure.Scaled(full, height);
      // A warm outline of light around the chosen partner.
      Canvas pic(width, height);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          float a = 0;
          // Takes the strongest alpha up to 4 pixels away along both axes, so the glow reaches
          // past the silhouette. The figure drawn on top afterwards leaves just that rim showing.
          for (int d = -4; d <= 4; d += 2)
            a = std::max({a, scaled.Get(x + (full - width) / 2 + d, y).a, scaled.Get(x + (full - width) / 2, y + d).a});
          pic.Set(x, y, Rgba{1, 0.85f, 0.45f, a * 0.8f});
        }
      pic.Draw(scaled.Crop((full - width) / 2, 0, width, height), 0, 0);
      out.Write(name, pic.Tig());
      records.push_back({name, id, 0, 0, width, height, 1, 1, kOffPanel, kOffPanel});
    } else {
      throw SourceError{at + ": holder ID slot empty|used W H, highlight W H or partner NAME EXPR HEIGHT WIDTH"};
    }
  }

  // Grids of 120x90 cells, frame 0 above frame 1, on one shared sheet.
  for (const Line* l : s.All("grid")) {
    const std::string at = s.file + ":" + std::to_string(l->number);
    if (l->values.size() != 7) throw SourceError{at + ": grid FIRST X Y COLS ROWS GAPX GAPY"};
    auto num = [&](size_t i) { return static_cast<int>(ParseNumber(l->values[i], at)); };
    const int first = num(0), gx = num(1), gy = num(2), cols = num(3), rows = num(4), dx = num(5), dy = num(6);
    const std::string name = base + "_g.tig";
    Canvas sheet(cols * 120, rows * 180, C(0x203048));
    out.Write(name, sheet.Tig());
    for (int i = 0; i < cols * rows; ++i) {
      // With 3 columns, cell 4 is column 1, row 1: it sits one step right and down on the panel,
      // and its frames start at (120, 180) on the sheet.
      const int cx = gx + (i % cols) * (120 + dx), cy = gy + (i / cols) * (90 + dy);
      // A frame around each cell on the panel.
      panel.RoundRect(cx - 5, cy - 5, cx + 125, cy + 95, 6, C(0x0c1422, 0.8f));
      panel.Frame(cx - 5, cy - 5, cx + 125, cy + 95, 6, 2, C(0x8898b8));
      records.push_back({i == 0 ? name : "", first + i, (i % cols) * 120, (i / cols) * 180, 120, 90, 1, 2, cx, cy});
    }
  }

  // Written only now, since the grids above still paint their cell frames into the panel.
  const std::string panelName = base + ".tig";
  out.Write(panelName, panel.Tig());
  std::string d;
  const bool save = s.Number("save", 1) != 0;
  const Line* overlay = s.Find("overlay");
  // The panel's own record reuses two fields as flags: columns holds the save setting and rows
  // tells whether an overlay record follows.
  Record head{panelName, 0, 0, 0, pw, ph, save ? 1 : 0, overlay ? 1 : 0, 0, 0};
  d += Describe(0, "panel", head);
  int index = 1;
  if (overlay) {
    const std::string at = s.file + ":" + std::to_string(overlay->number);
    if (overlay->values.size() != 3) throw SourceError{at + ": overlay SECTION X Y"};
    const Canvas pic = PaintPicture(lib.Get(overlay->values[0], at), lib);
    const std::string name = base + "_o.tig";
    out.Write(name, pic.Tig());
    d += Describe(index++, "overlay",
                  {name, 0, 0, 0, pic.Width(), pic.Height(), 1, 0, static_cast<int>(ParseNumber(overlay->values[1], at)),
                   static_cast<int>(ParseNumber(overlay->values[2], at))});
  }
  for (const Record& r : records) d += Describe(index++, "b", r);
  // The index counts the panel and the overlay too, so with an overlay 98 further records fit and
  // a 99th throws.
  if (index > 100) throw SourceError{where + ": more than 99 buttons"};
  std::vector<uint8_t> table;
  std::string error;
  if (!recordtools::WriteRecords(graphicstools::BtnKind(), d, &table, &error))
    throw SourceError{where + ": " + error};
  out.Write(base + ".btn", table);
}

}  // namespace sample
