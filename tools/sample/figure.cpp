/*
 * Turns a character section into a painted figure, and into a sheet of figures with the record
 * table that animates it. DrawFigure reads the section into a Look and paints layer upon layer
 * onto one transparent canvas, so the order of its calls decides what covers what. MakeCharacter
 * draws the figure again for each eye and mouth state and cuts small cells out of the results.
 * Describe writes the table that points at those cells; it and MakeCharacter work out the sheet's
 * layout separately from the same constants, so a change to one needs the same change in the
 * other.
 */
#include "figure.h"

#include <algorithm>
#include <cmath>

#include "graphics_tables.h"
#include "records_schema.h"

namespace sample {
namespace {

// Face layout on the figure's own canvas.
constexpr float kHeadX = 150, kHeadY = 125, kHeadRx = 56, kHeadRy = 64;
// The eyes sit at x = 150 - 26 = 124 and 150 + 26 = 176. Brows and Glasses follow kEyeDx too, but
// the brows have fixed heights and the eye cell below does not move along.
constexpr float kEyeY = 132, kEyeDx = 26;
constexpr float kMouthY = 171;
// The cells cut out for the eye and mouth layers.
constexpr int kEyeCellX = 104, kEyeCellY = 106, kEyeCellW = 92, kEyeCellH = 46;
// This cell spans x 126..174 and y 156..186, the eye cell x 104..196 and y 106..152. They must not
// overlap, because each is cut with the other feature at rest, and whatever changes with a state
// has to lie inside its cell.
constexpr int kMouthCellX = 126, kMouthCellY = 156, kMouthCellW = 48, kMouthCellH = 30;

struct Look {
  Rgba hair, skin, eyes, outfit, accent, beard, ribbon;
  std::string hairstyle, outfitstyle;
  bool hasBeard = false, hasRibbon = false, glasses = false;
};

// Missing colours and styles take the defaults given here. Beard, ribbon and glasses are switched
// on by being present, whatever value glasses has. A single outfit colour is enough, as the accent
// then falls back to near-white.
Look ReadLook(const Section& s) {
  const std::string where = s.file + ":" + std::to_string(s.number);
  Look k;
  k.hair = ParseColour(s.Text("hair", "#3a2a20"), where);
  k.skin = ParseColour(s.Text("skin", "#f6d9c4"), where);
  k.eyes = ParseColour(s.Text("eyes", "#4a3a30"), where);
  const std::vector<std::string> outfit = s.Values("outfit", {"#5070a0", "#f0f0f0"});
  k.outfit = ParseColour(outfit.at(0), where);
  k.accent = ParseColour(outfit.size() > 1 ? outfit[1] : "#f0f0f0", where);
  k.hairstyle = s.Text("hairstyle", "short");
  k.outfitstyle = s.Text("outfitstyle", "sweater");
  if (s.Find("beard")) {
    k.hasBeard = true;
    k.beard = ParseColour(s.Text("beard"), where);
  }
  if (s.Find("ribbon")) {
    k.hasRibbon = true;
    k.ribbon = ParseColour(s.Text("ribbon"), where);
  }
  k.glasses = s.Find("glasses") != nullptr;
  return k;
}

const Rgba kLine{0.22f, 0.13f, 0.1f, 1};

// Painted first, so Body and Head cover all but the hair beside and behind them. A style without a
// branch here, such as "short", gets just the last ellipse.
void BackHair(Canvas& c, const Look& k) {
  const Rgba h = k.hair;
  if (k.hairstyle == "long") {
    c.RoundRect(kHeadX - 70, kHeadY - 40, kHeadX + 70, 350, 50, h);
    c.Polygon({{kHeadX - 70, 300}, {kHeadX - 80, 372}, {kHeadX - 30, 340}, {kHeadX, 360}, {kHeadX + 30, 340},
               {kHeadX + 80, 372}, {kHeadX + 70, 300}},
              h);
  } else if (k.hairstyle == "bob") {
    c.RoundRect(kHeadX - 68, kHeadY - 50, kHeadX + 68, kHeadY + 62, 40, h);
  } else if (k.hairstyle == "tail") {
    c.Ellipse(kHeadX + 58, kHeadY + 40, 26, 80, h);
    c.Ellipse(kHeadX + 66, kHeadY + 112, 16, 34, h);
  }
  // Centred 6 px above the head and larger, this shows 8 px at the sides and 10 px on top (y 51
  // against 61), while its lower end at 187 stays behind the chin at 189.
  c.Ellipse(kHeadX, kHeadY - 6, kHeadRx + 8, kHeadRy + 4, h);
}

// Works from the back forward: neck, torso, shoulders, sleeves, hands, then the details of the
// style, and the ribbon over them all.
void Body(Canvas& c, const Look& k) {
  const Rgba o = k.outfit, shade = Shade(k.outfit, 0.78f);
  // Neck.
  c.RoundRect(kHeadX - 15, kHeadY + 40, kHeadX + 15, kHeadY + 88, 6, Shade(k.skin, 0.9f));
  const float top = 214;
  if (k.outfitstyle == "dress") {
    c.Polygon({{76, top + 20}, {224, top + 20}, {262, 560}, {38, 560}}, o);
  } else {
    c.Polygon({{74, top + 24}, {226, top + 24}, {236, 560}, {64, 560}}, o);
  }
  // Shoulders and arms.
  c.Ellipse(92, top + 40, 34, 30, o);
  c.Ellipse(208, top + 40, 34, 30, o);
  c.RoundRect(50, top + 40, 92, 520, 20, shade);
  c.RoundRect(208, top + 40, 250, 520, 20, shade);
  c.Ellipse(71, 526, 18, 20, k.skin);
  c.Ellipse(229, 526, 18, 20, k.skin);
  if (k.outfitstyle == "coat") {
    c.Line({150, top + 10}, {150, 560}, 3, Shade(o, 0.6f));
    for (int i = 0; i < 4; ++i) c.Ellipse(162, top + 80 + 70 * i, 5, 5, k.accent);
    c.Polygon({{110, top}, {150, top + 70}, {190, top}, {180, top - 6}, {150, top + 40}, {120, top - 6}}, k.accent);
  } else if (k.outfitstyle == "vest") {
    // The accent panel goes down first and the two halves of the vest over it, leaving a gap that
    // narrows from 56 px at the top to 36 px at the hem.
    c.Polygon({{100, top + 10}, {200, top + 10}, {196, 560}, {104, 560}}, k.accent);
    c.Polygon({{80, top + 30}, {122, top + 8}, {132, 560}, {70, 560}}, o);
    c.Polygon({{220, top + 30}, {178, top + 8}, {168, 560}, {230, 560}}, o);
    c.RoundRect(82, top + 110, 120, top + 150, 4, Shade(o, 0.8f));
    c.RoundRect(180, top + 110, 218, top + 150, 4, Shade(o, 0.8f));
  } else if (k.outfitstyle == "dress") {
    c.Polygon({{110, top + 4}, {150, top + 50}, {190, top + 4}}, k.accent);
    c.FillRect(80, 400, 220, 412, k.accent);
  } else {  // sweater: a collar and knit lines
    // Skin colour over the accent ellipse leaves a ring, the collar. Unknown styles end up in this
    // branch too.
    c.Ellipse(150, top + 6, 46, 18, k.accent);
    c.Ellipse(150, top + 2, 30, 10, Shade(k.skin, 0.9f));
    for (float y = top + 60; y < 560; y += 36) c.Line({84, y}, {216, y}, 1.5f, Shade(o, 0.88f));
  }
  if (k.hasRibbon) {
    c.Polygon({{150, top + 22}, {124, top + 8}, {124, top + 40}}, k.ribbon);
    c.Polygon({{150, top + 22}, {176, top + 8}, {176, top + 40}}, k.ribbon);
    c.Ellipse(150, top + 22, 7, 7, Shade(k.ribbon, 0.8f));
  }
}

void Head(Canvas& c, const Look& k) {
  c.Ellipse(kHeadX - kHeadRx + 2, kHeadY + 8, 10, 16, Shade(k.skin, 0.95f));
  c.Ellipse(kHeadX + kHeadRx - 2, kHeadY + 8, 10, 16, Shade(k.skin, 0.95f));
  c.Ellipse(kHeadX, kHeadY, kHeadRx, kHeadRy, k.skin);
  c.Ellipse(kHeadX - 34, kHeadY + 28, 11, 6, Rgba{1, 0.5f, 0.5f, 0.35f}, 4);
  c.Ellipse(kHeadX + 34, kHeadY + 28, 11, 6, Rgba{1, 0.5f, 0.5f, 0.35f}, 4);
}

// Runs last, over brows and glasses. A cap replaces bangs and locks and returns early, so no
// ribbon is put on the hair with it.
void FrontHair(Canvas& c, const Look& k) {
  const Rgba h = k.hair, light = Shade(k.hair, 1.25f);
  if (k.hairstyle == "cap") {
    c.Ellipse(kHeadX, kHeadY - 40, kHeadRx + 6, 34, k.accent);
    c.FillRect(kHeadX - kHeadRx - 6, kHeadY - 40, kHeadX + kHeadRx + 6, kHeadY - 26, k.accent);
    c.RoundRect(kHeadX - kHeadRx - 4, kHeadY - 30, kHeadX + kHeadRx + 30, kHeadY - 20, 5, Shade(k.accent, 0.7f));
    c.Ellipse(kHeadX - kHeadRx + 4, kHeadY - 8, 10, 18, h);
    c.Ellipse(kHeadX + kHeadRx - 4, kHeadY - 8, 10, 18, h);
    return;
  }
  // Bangs: a cap of hair over the forehead cut into locks.
  c.Shape(kHeadX - kHeadRx - 10, kHeadY - kHeadRy - 10, kHeadX + kHeadRx + 10, kHeadY, h, [&](float x, float y) {
    // nx and ny are 0 at the hair's centre and 1 on its outline, 62 px sideways or 68 px up. The
    // factor kHeadRx brings the result back to rough pixels for Shape.
    const float nx = (x - kHeadX) / (kHeadRx + 6), ny = (y - (kHeadY - 6)) / (kHeadRy + 4);
    const float outside = (std::sqrt(nx * nx + ny * ny) - 1) * kHeadRx;
    // The fringe's lower edge: scallops across the forehead.
    const float edge = kHeadY - 26 + 10 * std::fabs(std::sin((x - kHeadX) / 13)) - 16 * (1 - std::fabs(nx));
    // The larger of two distances is negative only where both are, so hair fills the part inside
    // the outline and above the fringe. At x = 150 the edge is 125 - 26 + 0 - 16 = 83; the nx
    // terms let it hang lower toward the temples.
    return std::max(outside, y - edge - std::fabs(nx) * 34);
  });
  c.Ellipse(kHeadX - 20, kHeadY - 50, 22, 7, WithAlpha(light, 0.6f), 3);
  // Side locks.
  c.Polygon({{kHeadX - kHeadRx - 6, kHeadY - 30}, {kHeadX - kHeadRx + 14, kHeadY - 30}, {kHeadX - kHeadRx + 6, kHeadY + 50},
             {kHeadX - kHeadRx - 8, kHeadY + 40}},
            h);
  c.Polygon({{kHeadX + kHeadRx + 6, kHeadY - 30}, {kHeadX + kHeadRx - 14, kHeadY - 30}, {kHeadX + kHeadRx - 6, kHeadY + 50},
             {kHeadX + kHeadRx + 8, kHeadY + 40}},
            h);
  if (k.hasRibbon && k.hairstyle != "long") {
    c.Ellipse(kHeadX + 40, kHeadY - 56, 14, 9, k.ribbon);
  }
}

// A smiling eye looks the same in states 0 and 1. Its arch turns over in state 2, and that is what
// shows as its blink.
void Eye(Canvas& c, const Look& k, float x, int state, const std::string& expression) {
  const float y = kEyeY;
  if (state == 2 || expression == "smile") {
    // Closed (or a smiling eye): a curved lash line.
    const float bend = expression == "smile" && state != 2 ? -5 : 4;
    // y grows downward, so a bend of -5 raises the middle for a smile and 4 lowers it for a shut
    // lid.
    c.Line({x - 11, y}, {x, y + bend}, 3, kLine);
    c.Line({x, y + bend}, {x + 11, y}, 3, kLine);
    return;
  }
  const float open = state == 1 ? 0.45f : 1.0f;
  // The lower lid stays put while the upper one drops: half open, ry = 13 * 0.45 = 5.85 and cy =
  // 132 + 7.15 = 139.15, so the lower edge is at 145, just as in an open eye.
  const float ry = 13 * open, cy = y + 13 * (1 - open);
  c.Ellipse(x, cy, 10, ry, Rgba{1, 1, 1, 1});
  c.Ellipse(x, cy + 1, 8, std::min(11.0f, ry), k.eyes);
  c.Ellipse(x, cy + 2, 4, std::min(6.0f, ry * 0.6f), Shade(k.eyes, 0.35f));
  c.Ellipse(x - 3, cy - 4 * open, 2.5f, 3 * open, Rgba{1, 1, 1, 0.95f});
  c.Line({x - 12, cy - ry + 1}, {x + 12, cy - ry + 1}, 3.5f, kLine);
  if (expression == "surprise") c.Ellipse(x, cy, 10, ry, Rgba{1, 1, 1, 0.15f});
}

// inner is the height of the end by the nose, and a smaller value is higher: "angry" slopes from
// 106 down to 116 there. The eye state plays no part, so brows may lie outside the eye cell.
void Brows(Canvas& c, const Look& k, const std::string& e) {
  const Rgba b = Shade(k.hair, 0.7f);
  for (int side = -1; side <= 1; side += 2) {
    const float x = kHeadX + side * kEyeDx;
    float inner = 112, outer = 112;
    if (e == "sad") inner = 106, outer = 114;
    if (e == "surprise") inner = outer = 103;
    if (e == "smile") inner = outer = 108;
    if (e == "angry") inner = 116, outer = 106;
    c.Line({x - side * 4, inner}, {x + side * 12, outer}, 3, b);
  }
}

void Mouth(Canvas& c, int open, const std::string& e) {
  const float x = kHeadX, y = kMouthY;
  const Rgba lip{0.72f, 0.32f, 0.32f, 1}, inside{0.45f, 0.12f, 0.15f, 1};
  if (open == 0) {
    if (e == "surprise") {
      c.Ellipse(x, y, 5, 6, inside);
    } else {
      const float curve = e == "smile" ? 5 : e == "sad" ? -4 : 2;
      const float half = e == "smile" ? 11 : 8;
      // Corners lie at y - curve / 2 and the middle at y + curve / 2: a smile gives 168.5 and
      // 173.5, while the -4 of "sad" gives 173 and 169.
      c.Line({x - half, y - curve / 2}, {x, y + curve / 2}, 2.5f, lip);
      c.Line({x, y + curve / 2}, {x + half, y - curve / 2}, 2.5f, lip);
    }
    return;
  }
  const float w = (e == "smile" ? 12 : 9) * (open == 1 ? 0.8f : 1), h = open == 1 ? 4.5f : 8.5f;
  c.Ellipse(x, y + 1, w, h, inside);
  c.Ellipse(x, y + h * 0.6f, w * 0.55f, h * 0.35f, Rgba{0.85f, 0.45f, 0.45f, 1});
  c.Line({x - w, y + 1 - h * 0.3f}, {x + w, y + 1 - h * 0.3f}, 1.5f, lip);
}

// Has to run before Mouth, or the skin-coloured gap would cover the lips.
void Beard(Canvas& c, const Look& k) {
  c.Polygon({{kHeadX - 50, kHeadY + 18}, {kHeadX + 50, kHeadY + 18}, {kHeadX + 40, kHeadY + 80},
             {kHeadX, kHeadY + 100}, {kHeadX - 40, kHeadY + 80}},
            k.beard);
  // The mouth shows through a gap in the beard.
  c.Ellipse(kHeadX, kMouthY, 16, 10, k.skin);
}

void Glasses(Canvas& c) {
  const Rgba frame{0.2f, 0.2f, 0.25f, 1};
  for (int side = -1; side <= 1; side += 2) c.Frame(kHeadX + side * kEyeDx - 16, kEyeY - 14, kHeadX + side * kEyeDx + 16, kEyeY + 14, 6, 2.5f, frame);
  c.Line({kHeadX - 10, kEyeY - 4}, {kHeadX + 10, kEyeY - 4}, 2.5f, frame);
}

// Writes one record per expression: its figure at x = e * 300, its cells in row e below the
// figures. A steps list pairs a cell with how long it stays, so the eyes rest open for blink, then
// go half, closed, half.
std::string Describe(const std::vector<std::string>& labels, const std::string& picture, const Section& s) {
  const int blink = static_cast<int>(s.Number("blink", 320));
  std::string d;
  for (size_t e = 0; e < labels.size(); ++e) {
    const int row = kFigureHeight + static_cast<int>(e) * kEyeCellH;
    d += "record " + std::to_string(e) + "\n";
    d += "label = \"" + labels[e] + "\"\npicture = \"" + picture + "\"\n";
    d += "body = " + std::to_string(e * kFigureWidth) + " 0 " + std::to_string(kFigureWidth) + " " +
         std::to_string(kFigureHeight) + "\n";
    d += "layer0_origin = 0 " + std::to_string(row) + "\nlayer0_cell = " + std::to_string(kEyeCellW) + " " +
         std::to_string(kEyeCellH) + "\nlayer0_offset = " + std::to_string(kEyeCellX) + " " +
         std::to_string(kEyeCellY) + "\nlayer0_grid = 3 1\nlayer0_steps = 0 " + std::to_string(blink) +
         " 1 5 2 7 1 5\n";
    d += "layer1_origin = " + std::to_string(3 * kEyeCellW + 8) + " " + std::to_string(row) +
         "\nlayer1_cell = " + std::to_string(kMouthCellW) + " " + std::to_string(kMouthCellH) +
         "\nlayer1_offset = " + std::to_string(kMouthCellX) + " " + std::to_string(kMouthCellY) +
         "\nlayer1_grid = 3 1\nlayer1_steps = 0 9 1 7 2 9 1 7\n";
  }
  return d;
}

}  // namespace

std::vector<std::string> Expressions(const Section& s) { return s.Values("expressions", {"normal"}); }

Canvas DrawFigure(const Section& s, const Pose& pose) {
  const Look k = ReadLook(s);
  Canvas c(kFigureWidth, kFigureHeight);
  BackHair(c, k);
  Body(c, k);
  Head(c, k);
  if (k.hasBeard) Beard(c, k);
  Eye(c, k, kHeadX - kEyeDx, pose.eyes, pose.expression);
  Eye(c, k, kHeadX + kEyeDx, pose.eyes, pose.expression);
  Brows(c, k, pose.expression);
  Mouth(c, pose.mouth, pose.expression);
  if (k.glasses) Glasses(c);
  FrontHair(c, k);
  return c;
}

CharacterFiles MakeCharacter(const Section& s, const std::string& pictureName) {
  const std::vector<std::string> labels = Expressions(s);
  const int count = static_cast<int>(labels.size());
  // A row of cells needs 276 + 8 + 144 = 428 px, more than one figure's 300, so the wider of the
  // two sets the width. Each expression adds a 46 px row.
  Canvas sheet(std::max(count * kFigureWidth, 3 * kEyeCellW + 8 + 3 * kMouthCellW), kFigureHeight + count * kEyeCellH);
  for (int e = 0; e < count; ++e) {
    sheet.Draw(DrawFigure(s, Pose{labels[e], 0, 0}), e * kFigureWidth, 0, true);
    const int row = kFigureHeight + e * kEyeCellH;
    for (int state = 0; state < 3; ++state) {
      // Each cell is cut from the whole figure drawn in that state, so that
      // it matches the body around it exactly.
      const Canvas eyes = DrawFigure(s, Pose{labels[e], state, 0});
      sheet.Draw(eyes.Crop(kEyeCellX, kEyeCellY, kEyeCellW, kEyeCellH), state * kEyeCellW, row, true);
      const Canvas mouth = DrawFigure(s, Pose{labels[e], 0, state});
      sheet.Draw(mouth.Crop(kMouthCellX, kMouthCellY, kMouthCellW, kMouthCellH),
                 3 * kEyeCellW + 8 + state * kMouthCellW, row, true);
    }
  }
  CharacterFiles files;
  files.picture = sheet.Tig();
  std::string error;
  if (!recordtools::WriteRecords(graphicstools::ChKind(), Describe(labels, pictureName, s), &files.table, &error))
    throw SourceError{s.file + ": [" + s.name + "]: " + error};
  return files;
}

}  // namespace sample
