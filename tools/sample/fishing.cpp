#include "fishing.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "figure.h"
#include "fish.h"
#include "fishing_tables.h"
#include "panels.h"
#include "records_kinds.h"
#include "records_schema.h"

namespace sample {
namespace {

constexpr float kPi = 3.14159265f;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }
std::string Where(const Section& s) { return s.file + ":" + std::to_string(s.number); }
// Splits 0xRRGGBB into channels: 0xff8000 gives 1, about 0.5, and 0.
Rgba C(unsigned v, float a = 1) { return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, a}; }

// The single place where WriteRecords can fail for this code; its message is passed on as a
// SourceError with where in front, so a bad value is reported by its source.
std::vector<uint8_t> Table(const recordtools::RecordKind& kind, const std::string& d, const std::string& where) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!recordtools::WriteRecords(kind, d, &bytes, &error)) throw SourceError{where + ": " + error};
  return bytes;
}

// Text written here in the source (the tools' narrow literals are CP932).
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The key colour of area i on the area maps.
Rgba AreaColour(int i) { return Rgba{(40 + 13 * i) / 255.0f, (200 - 11 * i) / 255.0f, (90 + 9 * i) / 255.0f, 1}; }

// Where the angler stands on every point's screen.
constexpr float kAnglerX = 400, kAnglerY = 520;

// The trip's screen. The top left is the challenge gauge's (at (4, 4),
// 280 x 140); the HUD sits at the right. The bite display: a window left of
// the HUD in which the game splits the float at y 115 into its part above
// and below the water.
constexpr int kHudX = 562, kHudY = 60;
constexpr int kBitePanelX = 470, kBitePanelY = 8, kBitePanelW = 84, kBitePanelH = 160, kWaterLine = 115;
// The casting gauge and the tension bar: 400 pixels from kBarX at kBarY,
// in a labelled frame kBarCell wide from kBarCellX.
constexpr int kBarX = 384, kBarY = 22, kBarCellX = 274, kBarCell = 520;
// The line of the catch panel with the fish's name and, from kCatchSizeX,
// its size.
constexpr int kCatchLineY = 226, kCatchSizeX = 470;
// The partner's face: beside its line at the bottom, and on the result
// screens at the top, left of the picture the game draws at (300, 36).
constexpr int kFaceX = 0, kFaceY = 450, kResultFaceX = 156, kResultFaceY = 8;
// The result reaction's banner at (300, 36), with its words' size.
constexpr int kBannerW = 320, kBannerH = 72, kBannerText = 26;

// The fan of an area: the convex hull of its ellipse and of a disc around
// the angler, a polygon in clockwise screen order.
std::vector<Point> Fan(float cx, float cy, float rx, float ry) {
  constexpr float kReach = 40;  // the disc's radius: room to land the fish
  std::vector<Point> points;
  for (int i = 0; i < 360; i += 2) {
    const float a = i * kPi / 180;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    points.push_back({kAnglerX + kReach * std::cos(a), kAnglerY + kReach * std::sin(a)});
  }
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Andrew's monotone chain: the lower hull, then the upper one.
  std::vector<Point> hull;
  for (int pass = 0; pass < 2; ++pass) {
    const size_t base = hull.size();
    for (const Point& p : points) {
      while (hull.size() >= base + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();
    std::reverse(points.begin(), points.end());
  }
  return hull;
}

bool InConvex(const std::vector<Point>& polygon, float x, float y) {
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < 0) return false;
  }
  return true;
}

// ---- fish

void MakeFishFiles(const std::vector<Section>& fish, Output& out) {
  std::string table;
  for (size_t n = 0; n < fish.size(); ++n) {
    const Section& f = fish[n];
    const std::string where = Where(f);
    // Files count from 01 while records count from 0: the first fish is record 0 with files
    // numbered 01.
    const std::string number = Two(static_cast<int>(n) + 1);
    table += "record " + std::to_string(n) + "\nname = " + Quote(f.Text("name")) + "\n";
    table += "sizes = ";
    for (const std::string& v : f.Values("sizes")) table += v + " ";
    table += "\npull1 = " + Quote(f.Text("pull1")) + "\n";
    // The second pull hangs on pull2start: without that key, a pull2 in the section is not
    // written.
    if (f.Find("pull2start"))
      table += "pull2_start = " + f.Text("pull2start") + "\npull2 = " + Quote(f.Text("pull2")) + "\n";
    table += "points = " + f.Text("points", "0") + "\n";

    // On the line: head up, two frames of the swing, stacked.
    Canvas dangling(120, 400);
    // Near pi / 2 the head points up. The two frames lean 0.08 to one side and 0.12 to the other,
    // and sit 200 px apart in a 400 px picture.
    DrawFish(dangling, f, 60, 100, 150, kPi / 2 - 0.08f);
    DrawFish(dangling, f, 60, 300, 150, kPi / 2 + 0.12f);
    out.Write("fish\\fish_" + number + ".tig", dangling.Tig());
    // The catch picture of the result.
    Canvas caught(232, 120);
    caught.Ellipse(116, 100, 100, 14, C(0x000000, 0.25f), 6);
    DrawFish(caught, f, 116, 60, 200, 0);
    out.Write("fish\\fish" + number + ".tig", caught.Tig());
    // The dictionary's thumbnail and page.
    Canvas thumb(120, 90, C(0x2a4a6a));
    thumb.VerticalGradient(0, 90, C(0x3a6a8a), C(0x1a3048));
    DrawFish(thumb, f, 60, 45, 100, 0);
    out.Write("dic\\thumbs\\book" + number + ".tig", thumb.Tig());
    Canvas page(800, 600, C(0xe8dcc0));
    page.Paint(0, 0, 800, 600, [](int x, int y) {
      const float n = Fractal(x / 80.0f, y / 80.0f, 91, 4);
      return Rgba{0.55f, 0.45f, 0.3f, 0.18f * n};
    });
    page.Frame(20, 20, 780, 580, 8, 4, C(0x8a6a40));
    // Drawn with low alpha over the paper, so the grain painted before still shows through the
    // panel behind the fish.
    page.RoundRect(60, 80, 740, 340, 12, C(0x3a6a8a, 0.25f));
    DrawFish(page, f, 400, 210, 520, 0);
    page.Text(70, 360, 40, f.Text("name"), C(0x3a2a1a));
    page.Text(70, 410, 18, "No." + number, C(0x6a5a40));
    const std::vector<std::string> sizes = f.Values("sizes");
    page.Text(430, 372, 20, U8(u8"大きさ　") + sizes.front() + U8(u8"～") + sizes.back() + " cm", C(0x4a3a2a));
    int y = 450;
    for (const std::string& line : f.Values("text")) {
      // Lines advance by 36 px from 450, so the fourth starts at 558 and, at size 22, reaches the
      // frame's lower edge at 580. That is as much text as the page holds.
      page.Text(70, y, 22, line, C(0x2a2018));
      y += 36;
    }
    out.Write("dic\\book\\book" + number + ".tig", page.Tig());
  }
  out.Write("fish\\fish.dat", Table(fishingtools::FishKind(), table, "fish table"));
}

// ---- points

Section WithWaterSeed(Section s, int add) {
  // Works on its own copy of the section, so the caller's scene keeps its seed for the next frame.
  // Only water lines with at least four values are changed; a shorter one looks the same in all
  // frames.
  for (Line& l : s.lines)
    if (l.key == "water" && l.values.size() >= 4)
      l.values[3] = std::to_string(static_cast<int>(ParseNumber(l.values[3], Where(s))) + add);
  return s;
}

void MakePoint(const Section& p, const Library& lib, Output& out) {
  const std::string where = Where(p);
  const std::string base = p.name.substr(0, p.name.rfind('.'));
  const Section scene = Expand(lib.Get(p.Text("scene"), where), lib);
  const int top = static_cast<int>(p.Number("water_top", 300));
  const int frames = static_cast<int>(p.Number("frames", 3));
  // The band above the water, then the water frames, each with the ripples
  // a little further on.
  Canvas sheet(800, top + frames * (600 - top));
  for (int k = 0; k < frames; ++k) {
    const Canvas c = PaintPicture(WithWaterSeed(scene, k * 3), lib);
    if (k == 0) sheet.Draw(c.Crop(0, 0, 800, top), 0, 0, true);
    sheet.Draw(c.Crop(0, top, 800, 600 - top), 0, top + k * (600 - top), true);
  }
  out.Write(base + "_bg.tig", sheet.Tig());

  // The area map: each area is its ellipse widened into a fan that reaches
  // the angler, so that a fish hooked anywhere in it can be reeled straight
  // in over water; a later area covers an earlier one where they overlap.
  Canvas map(800, 600, C(0x000000));
  struct Area {
    int n;
    std::vector<Point> fan;
  };
  std::vector<Area> areas;
  std::string d = "music = " + Quote(p.Text("music", "")) + "\nfight_music = " + Quote(p.Text("fight", "")) +
                  "\nbackground = " + Quote(base + "_bg.tig") + "\narea_map = " + Quote(base + "_map.tig") +
                  "\nwater_top = " + std::to_string(top) + "\nwater_frames =";
  for (int k = 0; k < frames; ++k) d += " " + std::to_string(k + 1);
  d += "\n";
  for (const Line* l : p.All("area")) {
    const std::string at = p.file + ":" + std::to_string(l->number);
    if (l->values.size() != 5) throw SourceError{at + ": area N X Y RX RY"};
    const int n = static_cast<int>(ParseNumber(l->values[0], at));
    if (n < 0 || n > 15) throw SourceError{at + ": areas are 0-15"};
    areas.push_back({n, Fan(static_cast<float>(ParseNumber(l->values[1], at)),
                            static_cast<float>(ParseNumber(l->values[2], at)),
                            static_cast<float>(ParseNumber(l->values[3], at)),
                            static_cast<float>(ParseNumber(l->values[4], at)))});
  }
  map.Paint(0, 0, 800, 600, [&areas](int x, int y) {
    Rgba c = C(0x000000);
    for (const Area& a : areas)
      if (InConvex(a.fan, x + 0.5f, y + 0.5f)) c = AreaColour(a.n);
    return c;
  });
  std::vector<int> entries(16, 0);
  for (const Line* l : p.All("fish")) {
    const std::string at = p.file + ":" + std::to_string(l->number);
    if (l->values.size() != 3) throw SourceError{at + ": fish AREA \"name\" WEIGHT"};
    const int a = static_cast<int>(ParseNumber(l->values[0], at));
    if (a < 0 || a > 15 || entries[a] == 5) throw SourceError{at + ": areas 0-15 hold 5 fish each"};
    const std::string e = std::to_string(entries[a]++);
    d += "area" + std::to_string(a) + "_fish" + e + " = " + Quote(l->values[1]) + "\narea" + std::to_string(a) +
         "_weight" + e + " = " + l->values[2] + "\n";
  }
  out.Write(base + "_map.tig", map.Tig());
  out.Write(p.name, Table(fishingtools::PointKind(), d, where));
}

// ---- partners

// A result reaction's banner: the words in one line, in the colour of the
// reaction (the catch by size band, then the trip's results).
Canvas Banner(const std::string& words, int reaction, const std::string& where) {
  static const unsigned colours[13] = {0xc83848, 0xc83848, 0xd87830, 0xd87830, 0x3a8a5a, 0x3a8a5a, 0x3a6a8a,
                                       0x3a6a8a, 0xc8a030, 0xc8a030, 0x3a8a5a, 0x5a6a80, 0x3a7a8a};
  Canvas c(kBannerW, kBannerH);
  c.RoundRect(2, 2, kBannerW - 2, kBannerH - 2, 14, C(colours[reaction - 22], 0.92f));
  const int width = Canvas::TextWidth(words, kBannerText);
  if (width > kBannerW - 24) throw SourceError{where + ": the words do not fit their banner (" + std::to_string(width) + " pixels)"};
  c.Text((kBannerW - width) / 2, (kBannerH - kBannerText) / 2, kBannerText, words, C(0xffffff), "", true);
  return c;
}

void MakePartner(const Section& source, const Library& lib, Output& out) {
  const Section p = Expand(source, lib);
  const std::string where = Where(p);
  // fish\partner_NAME.dat: the banners are fish\mark_NAME_N.tig.
  const std::string base = p.name.substr(p.name.find('_') + 1, p.name.rfind('.') - p.name.find('_') - 1);
  const Section& who = lib.Get(p.Text("character"), where);
  // Every reaction that is shown plays a voice: one that names none takes
  // the partner's own voices in turn.
  const std::vector<std::string> voices = p.Values("voices");
  if (voices.empty()) throw SourceError{where + ": a partner needs its \"voices\""};
  std::string d;
  for (const Line* l : p.All("react")) {
    const std::string at = p.file + ":" + std::to_string(l->number);
    if (l->values.size() != 4) throw SourceError{at + ": react N FACE VOICE \"text\""};
    const std::string n = l->values[0];
    std::string face = l->values[1];
    if (face.find('\\') == std::string::npos) {
      // An expression: the face cut from the figure, made once per file.
      const std::string name = "fish\\face_" + p.Text("character") + "_" + face + ".tig";
      if (!out.Written().count(name)) {
        const Canvas fig = DrawFigure(who, Pose{face, 0, 0});
        Canvas pic(140, 150);
        pic.RoundRect(0, 0, 140, 150, 12, C(0x1a2a44, 0.9f));
        pic.Draw(fig.Crop(80, 40, 140, 150), 0, 0);
        pic.Frame(1, 1, 139, 149, 12, 3, C(0xc8a860));
        out.Write(name, pic.Tig());
      }
      face = name;
    }
    const int number = std::stoi(n);
    const bool result = number >= 22;
    std::string text = l->values[3];
    if (result && text.find('\\') == std::string::npos) {
      // The partner's words on a banner, the picture the game shows.
      const std::string banner = "fish\\mark_" + base + "_" + n + ".tig";
      out.Write(banner, Banner(text, number, at).Tig());
      text = banner;
    }
    d += "face" + n + " = " + Quote(face) + "\npos" + n + " = " + std::to_string(result ? kResultFaceX : kFaceX) + " " +
         std::to_string(result ? kResultFaceY : kFaceY) + "\nvoice" + n + " = " + Quote(l->values[2].empty() ? voices[std::stoul(n) % voices.size()] : l->values[2]) +
         "\ntext" + n + " = " + Quote(text) + "\n";
  }
  out.Write(p.name, Table(fishingtools::PartnerKind(), d, where));
}

// ---- the parts sheet

struct Part {
  int number;
  std::string name, image;
  int id, srcX, srcY, w, h, cols, rows, destX, destY;
};

std::string Describe(const std::vector<Part>& parts) {
  std::string d;
  for (const Part& p : parts) {
    d += "record " + std::to_string(p.number) + "\nname = " + Quote(p.name) + "\n";
    // Only the first part added to a sheet has an image name; for the others the line is left out.
    if (!p.image.empty()) d += "image = " + Quote(p.image) + "\n";
    d += "id = " + std::to_string(p.id) + "\nsrc_x = " + std::to_string(p.srcX) + "\nsrc_y = " +
         std::to_string(p.srcY) + "\ncell_w = " + std::to_string(p.w) + "\ncell_h = " + std::to_string(p.h) +
         "\ncols = " + std::to_string(p.cols) + "\nrows = " + std::to_string(p.rows) + "\ndest_x = " +
         std::to_string(p.destX) + "\ndest_y = " + std::to_string(p.destY) + "\n";
  }
  return d;
}

// A sheet that parts are packed onto, each part a grid of frames drawn by a
// function of the frame number and the cell's top-left corner.
class Sheet {
 public:
  Sheet(std::string name, int width) : name_(std::move(name)), width_(width) {}
  using Painter = std::function<void(Canvas&, int frame, int x, int y)>;
  void Add(int number, const std::string& label, int w, int h, int cols, int rows, int destX, int destY,
           Painter paint, bool columnMajor = false) {
    // Cells are packed in rows from left to right. When a part does not fit, it starts a new row
    // below the tallest part of the current one: at x 1020 of 1024, a part 120 px wide wraps.
    if (x_ + w * cols > width_) x_ = 0, y_ += rowHeight_, rowHeight_ = 0;
    // The first part carries the sheet's file name. It should therefore be the one with the
    // sheet's lowest number, so that it still leads the sheet's records after they are sorted by
    // number.
    parts_.push_back({number, label, parts_.empty() ? name_ : "", 0, x_, y_, w, h, cols, rows, destX, destY});
    // Only the job is stored here. The painter runs later, in Write, so what it captures must live
    // until then.
    jobs_.push_back({x_, y_, w, h, cols, rows, columnMajor, std::move(paint)});
    x_ += w * cols;
    rowHeight_ = std::max(rowHeight_, h * rows);
  }
  // A part that only carries values (a text style): no cells of its own.
  void AddStyle(int number, const std::string& label, int size, Rgba c, int destX, int destY) {
    // The cell fields are reused for the style: src_x is the text size, and src_y, cell_w and
    // cell_h are red, green and blue. White at size 20 becomes 20, 255, 255, 255. No space on the
    // sheet is taken.
    parts_.push_back({number, label, "", 0, size, static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                      static_cast<int>(c.b * 255), 1, 1, destX, destY});
  }
  // Call this once all parts are added, because the canvas height is known only then and later
  // parts would not be painted.
  std::vector<Part> Write(Output& out) {
    Canvas c(width_, y_ + rowHeight_);
    for (const Job& j : jobs_)
      for (int f = 0; f < j.cols * j.rows; ++f) {
        // In a grid of 2 columns and 3 rows, frame 4 lies in column 0, row 2 when counted along
        // the rows, and in column 1, row 1 when counted down the columns.
        const int cx = j.columnMajor ? f / j.rows : f % j.cols, cy = j.columnMajor ? f % j.rows : f / j.cols;
        j.paint(c, f, j.x + cx * j.w, j.y + cy * j.h);
      }
    out.Write(name_, c.Tig());
    return parts_;
  }
  // Gives direct access, so that a caller can append records that show cells already on the sheet
  // without painting them twice.
  std::vector<Part>& Parts() { return parts_; }

 private:
  struct Job {
    int x, y, w, h, cols, rows;
    bool columnMajor;
    Painter paint;
  };
  std::string name_;
  int width_, x_ = 0, y_ = 0, rowHeight_ = 0;
  std::vector<Part> parts_;
  std::vector<Job> jobs_;
};

Sheet::Painter Label(const std::string& text, unsigned fill, unsigned ink, int size) {
  // Captures by value, since text is gone by the time Write calls the painter. The plate is sized
  // to the text, not to the cell: five double-byte characters at size 20 make w = 124.
  return [=](Canvas& c, int, int x, int y) {
    const int w = Canvas::TextWidth(text, size) + 24;
    c.RoundRect(x + 2, y + 2, x + w, y + size + 10, 8, C(fill, 0.9f));
    c.Text(x + 12, y + 6, size, text, C(ink));
  };
}

// Frame f shows the digit f, so ten frames in a row hold 0 to 9.
Sheet::Painter Digits(int size, unsigned ink) {
  return [=](Canvas& c, int f, int x, int y) { c.Text(x + 2, y + 2, size, std::to_string(f % 10), C(ink), "", true); };
}

// The rod from the angler's hand: angle 0 points up, negative to the left;
// bend (0..1) curves the tip further down to the side it leans to. Each cell
// holds one rod with its hand at the cell's bottom corner away from the lean.
constexpr int kRodCell = 184;
constexpr float kRodLength = 170;
constexpr int kRodHandY = 178;
// The hand is at x = 176 for a rod leaning left and at x = 8 otherwise, which leaves room for the
// rod's 170 px within the 184 px cell. Angle 0 counts as leaning right.
int RodHandX(float angle) { return angle < 0 ? kRodCell - 8 : 8; }
// The point at s (0 hand .. 1 tip) relative to the hand.
Point RodPoint(float angle, float bend, float s) {
  const float lean = angle < 0 ? -1.0f : 1.0f;
  // Because of s * s the bend gathers at the tip: a full bend adds 0.7 there but 0.175 halfway.
  // The clamp stops short of pi / 2, so the rod cannot dip below the hand and out of its cell.
  const float a = std::clamp(angle + lean * bend * s * s * 0.7f, -1.45f, 1.45f);
  return {std::sin(a) * kRodLength * s, -std::cos(a) * kRodLength * s};
}
void DrawRod(Canvas& c, int x, int y, float angle, float bend) {
  const float hx = x + RodHandX(angle), hy = y + kRodHandY;
  // Twenty short segments follow the curve and taper from 6 px at the hand to 1.44 px at the tip;
  // the first five, a quarter of the rod, are darker.
  for (int i = 0; i < 20; ++i) {
    const Point a = RodPoint(angle, bend, i / 20.0f), b = RodPoint(angle, bend, (i + 1) / 20.0f);
    c.Line({hx + a.x, hy + a.y}, {hx + b.x, hy + b.y}, 6 - 0.24f * i, i < 5 ? C(0x3a2a1a) : C(0x6a4a2a));
  }
  c.Ellipse(hx, hy - 2, 9, 7, C(0x202020));
}
// Where the angler's hand is on the screen.
constexpr int kHandX = 400, kHandY = 580;


std::vector<Part> MakeParts(const std::vector<Section>& fish, Output& out, std::string* rodTable) {
  std::vector<Part> all;
  Sheet hud("fish\\parts_hud.tig", 1024);
  // While waiting for a bite the label comes with the bite display's
  // window beside the HUD: sky above the line where the float meets the
  // water, water below it.
  auto waiting = [](unsigned ink) {
    return [ink](Canvas& c, int f, int x, int y) {
      Label(U8(u8"アタリ待ち…"), 0x1a3a5a, ink, 20)(c, f, x + kHudX + 12 - kBitePanelX, y + kHudY + 12 - kBitePanelY);
      const int wx = x, wy = y, line = wy + kWaterLine - kBitePanelY;
      c.RoundRect(wx, wy, wx + kBitePanelW, wy + kBitePanelH, 10, C(0x0a1a30, 0.85f));
      c.Paint(wx + 6, wy + 26, wx + kBitePanelW - 6, line, [=](int, int py) {
        return Mix(C(0x4a6a90), C(0x9ab8d0), static_cast<float>(py - wy - 26) / (line - wy - 26));
      });
      c.Paint(wx + 6, line, wx + kBitePanelW - 6, wy + kBitePanelH - 6, [=](int, int py) {
        return Mix(C(0x2a5a78), C(0x0e2a40), static_cast<float>(py - line) / (wy + kBitePanelH - 6 - line));
      });
    };
  };
  const int waitW = kHudX + 12 + 200 - kBitePanelX;
  hud.Add(1, "wait1", waitW, kBitePanelH, 1, 1, kBitePanelX, kBitePanelY, waiting(0xffffff));
  hud.Add(2, "wait2", waitW, kBitePanelH, 1, 1, kBitePanelX, kBitePanelY, waiting(0xa0c0e0));
  hud.Add(3, "fight", 200, 36, 1, 1, kHudX + 12, kHudY + 12, Label(U8(u8"ファイト！"), 0x8a2a1a, 0xfff0c0, 20));
  hud.Add(4, "aim", 200, 36, 1, 1, kHudX + 12, kHudY + 12, Label(U8(u8"ねらって投げる"), 0x1a3a2a, 0xffffff, 20));
  // The float: frame 0 as it shows above the water, frame 1 the same float
  // seen through the water.
  hud.Add(5, "float", 24, 50, 1, 2, kBitePanelX + kBitePanelW / 2 - 12, kWaterLine - 28,
          [](Canvas& c, int f, int x, int y) {
            const float a = f == 0 ? 1 : 0.45f;
            c.Line({x + 12.0f, y + 1.0f}, {x + 12.0f, y + 10.0f}, 2, C(0x202020, a));
            c.Ellipse(x + 12, y + 19, 7, 11, C(0xe83030, a));
            c.Ellipse(x + 12, y + 34, 7, 11, C(0xf8f8f8, a));
            c.Line({x + 12.0f, y + 44.0f}, {x + 12.0f, y + 50.0f}, 2, C(0x202020, a));
          });
  // Over the float: the ripple where it meets the water, the window's frame
  // and its caption.
  hud.Add(6, "float_cover", kBitePanelW, kBitePanelH, 1, 1, kBitePanelX, kBitePanelY,
          [](Canvas& c, int, int x, int y) {
            const float line = static_cast<float>(y + kWaterLine - kBitePanelY);
            c.Frame(x + 22.0f, line - 3, x + kBitePanelW - 22.0f, line + 3, 3, 1.5f, C(0xd0e8ff, 0.8f));
            c.Frame(x + 2.0f, y + 2.0f, x + kBitePanelW - 2.0f, y + kBitePanelH - 2.0f, 10, 3, C(0xc8a860));
            const std::string caption = U8(u8"ウキ");
            c.Text(x + (kBitePanelW - Canvas::TextWidth(caption, 16)) / 2, y + 6, 16, caption, C(0xffffff));
          });
  hud.Add(7, "menu", 100, 32, 1, 3, 690, 560, [](Canvas& c, int f, int x, int y) {
    DrawButtonLook(c, x, y, 100, 32, U8(u8"メニュー"), f, "plain", 18);
  });
  hud.Add(8, "cursor", 48, 48, 1, 1, 0, 0, [](Canvas& c, int, int x, int y) {
    c.Frame(x + 8, y + 8, x + 40, y + 40, 16, 3, C(0xffe080));
    c.Line({x + 24.0f, y + 2.0f}, {x + 24.0f, y + 46.0f}, 2, C(0xffe080));
    c.Line({x + 2.0f, y + 24.0f}, {x + 46.0f, y + 24.0f}, 2, C(0xffe080));
  });
  hud.Add(9, "bait", 120, 30, 1, 2, kHudX + 12, kHudY + 54, [](Canvas& c, int f, int x, int y) {
    Label(f == 0 ? U8(u8"チャレンジ") : U8(u8"のこりエサ"), 0x2a2a4a, 0xffffff, 18)(c, f, x, y);
  });
  hud.Add(10, "bait10", 20, 30, 10, 1, kHudX + 138, kHudY + 54, Digits(22, 0xffffff));
  hud.Parts().push_back({11, "bait1", "", 0, hud.Parts().back().srcX, hud.Parts().back().srcY, 20, 30, 10, 1,
                         kHudX + 158, kHudY + 54});
  hud.Add(12, "distance", 120, 30, 1, 1, kHudX + 12, kHudY + 88, Label(U8(u8"きょり"), 0x2a2a4a, 0xffffff, 18));
  const Part digits = hud.Parts()[hud.Parts().size() - 3];
  hud.Parts().push_back({13, "dist10", "", 0, digits.srcX, digits.srcY, 20, 30, 10, 1, kHudX + 138, kHudY + 88});
  hud.Parts().push_back({14, "dist1", "", 0, digits.srcX, digits.srcY, 20, 30, 10, 1, kHudX + 158, kHudY + 88});
  hud.Add(15, "reel", 64, 64, 9, 1, 724, 468, [](Canvas& c, int f, int x, int y) {
    c.Ellipse(x + 32, y + 32, 26, 26, C(0x5a5a60));
    c.Ellipse(x + 32, y + 32, 18, 18, C(0x8a8a90));
    const float a = f == 8 ? 0 : f * kPi / 4;
    c.Line({x + 32.0f, y + 32.0f}, {x + 32 + 24 * std::cos(a), y + 32 + 24 * std::sin(a)}, 5, C(0xd0b060));
    if (f == 8) c.Text(x + 10, y + 24, 14, U8(u8"ゆるめ"), C(0xffffff));
  });
  // The partner's line, beside the face and clear of the menu button.
  hud.Add(16, "talk", 530, 84, 1, 1, 150, 500, [](Canvas& c, int, int x, int y) {
    c.RoundRect(x + 2, y + 2, x + 528, y + 82, 12, C(0x0a1228, 0.85f));
    c.Frame(x + 2, y + 2, x + 528, y + 82, 12, 2, C(0xc8a860));
  });
  hud.AddStyle(17, "talk_style", 20, C(0xffffff), 170, 524);
  hud.Add(18, "message", 440, 70, 1, 1, 180, 262, [](Canvas& c, int, int x, int y) {
    c.RoundRect(x + 2, y + 2, x + 438, y + 68, 14, C(0x201418, 0.88f));
    c.Frame(x + 2, y + 2, x + 438, y + 68, 14, 3, C(0xe8c070));
  });
  hud.AddStyle(19, "message_style", 24, C(0xfff0c8), 210, 284);
  std::vector<Part> part = hud.Write(out);
  all.insert(all.end(), part.begin(), part.end());

  // 20: the challenge gauge, a row of four panels per partner, fullest first.
  Sheet gauge("fish\\parts_gauge.tig", 1120);
  gauge.Add(20, "gauge", 1120, 724, 1, 1, 4, 4, [](Canvas& c, int, int x, int y) {
    static const unsigned colours[5] = {0xc8384a, 0x3c5a9a, 0x283c5c, 0x6a6a3a, 0xd87830};
    for (int who = 0; who < 5; ++who)
      for (int level = 0; level < 4; ++level) {
        const int px = x + level * 280, py = y + who * 140;
        c.RoundRect(px + 4, py + 4, px + 276, py + 136, 14, C(0x101828, 0.85f));
        c.Frame(px + 4, py + 4, px + 276, py + 136, 14, 3, C(colours[who]));
        c.Text(px + 20, py + 16, 20, U8(u8"チャレンジ"), C(0xffffff));
        for (int s = 0; s < 3 - level; ++s) c.Ellipse(px + 40 + s * 30, py + 70, 10, 10, C(0xffd040));
        c.RoundRect(px + 128, py + 100, px + 272, py + 132, 6, C(0x000000, 0.6f));
      }
    c.VerticalGradient(y + 700, y + 724, C(0xffe060), C(0xe08020));
  });
  for (int n = 21; n <= 25; ++n) gauge.Parts().push_back({n, "unused", "", 0, 0, 0, 1, 1, 1, 1, 0, 0});
  part = gauge.Write(out);
  all.insert(all.end(), part.begin(), part.end());

  // 26-44: the rod straight, turned left, turned right, each in 11 bends;
  // 45: the casting swing. Nine angles are drawn; the parts share them.
  Sheet rod("fish\\parts_rod.tig", 11 * kRodCell);
  const float angles[9] = {0, -0.18f, -0.36f, -0.54f, -0.72f, 0.18f, 0.36f, 0.54f, 0.72f};
  struct Cells {
    int srcX, srcY;
  };
  std::vector<Cells> cells;
  auto destX = [](float angle) { return kHandX - RodHandX(angle); };
  for (int a = 0; a < 9; ++a) {
    const float angle = angles[a];
    rod.Add(a == 0 ? 26 : 100 + a, "rod", kRodCell, kRodCell, 11, 1, destX(angle), kHandY - kRodHandY,
            [angle](Canvas& c, int f, int x, int y) { DrawRod(c, x, y, angle, f / 10.0f); });
    cells.push_back({rod.Parts().back().srcX, rod.Parts().back().srcY});
  }
  rod.Add(45, "swing", kRodCell, kRodCell, 7, 1, destX(-1), kHandY - kRodHandY, [](Canvas& c, int f, int x, int y) {
    DrawRod(c, x, y, -1.2f + f * 0.15f, 0.1f);
  });
  // Part n (26-44) -> the angle it is drawn with.
  auto angleOf = [](int n) { return n == 26 ? 0 : n <= 35 ? 1 + (n - 27) * 4 / 9 : 5 + (n - 36) * 4 / 9; };
  std::vector<Part> rods = rod.Write(out);
  std::vector<Part> rodParts;
  rodParts.push_back(rods[0]);
  for (int n = 27; n <= 44; ++n) {
    const float angle = angles[angleOf(n)];
    rodParts.push_back({n, "rod", "", 0, cells[angleOf(n)].srcX, cells[angleOf(n)].srcY, kRodCell, kRodCell, 11, 1,
                        destX(angle), kHandY - kRodHandY});
  }
  rodParts.push_back(rods.back());
  all.insert(all.end(), rodParts.begin(), rodParts.end());
  // The rod tips on the screen, frame by frame (part 26 frame 10 uses 9);
  // the swing's tips (part 45) are those of its frames.
  for (int r = 0; r < 20; ++r) {
    const int n = 26 + r;
    *rodTable += "record " + std::to_string(r) + "\ntip =";
    for (int f = 0; f <= 10; ++f) {
      const bool swing = n == 45;
      const float angle = swing ? -1.2f + std::min(f, 6) * 0.15f : angles[angleOf(n)];
      const float bend = swing ? 0.1f : std::min(f, n == 26 ? 9 : 10) / 10.0f;
      const Point tip = RodPoint(angle, bend, 1);
      *rodTable += " " + std::to_string(static_cast<int>(kHandX + tip.x)) + " " +
                   std::to_string(static_cast<int>(kHandY + tip.y));
    }
    *rodTable += "\n";
  }

  // 46-51: the casting gauge and the tension bar, one over the other at the
  // top right. The needle (47) stands at its destX + the gauge (0-400) or +
  // tension / 10, so both bars run 400 pixels from that x; the tension bands
  // are cut from columns 0-399 of the sheet (part 46's picture), so each
  // band is a row of its own from x 0.
  Sheet bars("fish\\parts_bars.tig", kBarCell);
  const int labelled = kBarX - kBarCellX;
  auto barFrame = [labelled](Canvas& c, int x, int y, const std::string& label) {
    c.RoundRect(x + 2, y + 2, x + kBarCell - 2, y + 34, 8, C(0x0a1228, 0.8f));
    c.Text(x + 10, y + 8, 18, label, C(0xffffff), "", true);
    c.Frame(x + labelled - 4, y + 4, x + labelled + 404, y + 32, 4, 2, C(0xffffff));
  };
  bars.Add(46, "cast_gauge", kBarCell, 36, 1, 1, kBarCellX, kBarY - 6, [=](Canvas& c, int, int x, int y) {
    barFrame(c, x, y, U8(u8"キャスト"));
    // Best at the middle (the cast lands on the aimed spot), worst at the ends.
    for (int i = 0; i < 400; ++i)
      c.FillRect(x + labelled + i, y + 6, x + labelled + i + 1, y + 30,
                 Mix(C(0xf0d040), C(0x803040), std::fabs(i - 200) / 200.0f));
    c.FillRect(x + labelled + 199, y + 6, x + labelled + 201, y + 30, C(0xffffff));
  });
  bars.Add(47, "needle", 12, 40, 2, 1, kBarX - 6, kBarY - 8, [](Canvas& c, int f, int x, int y) {
    const Rgba ink = f == 0 ? C(0xffffff) : C(0x80c0ff);
    c.Polygon({{x + 6.0f, y + 10.0f}, {x + 0.0f, y + 0.0f}, {x + 12.0f, y + 0.0f}}, ink);
    c.FillRect(x + 5, y + 6, x + 7, y + 40, ink);
  });
  bars.Add(48, "tension_frame", kBarCell, 36, 1, 1, kBarCellX, kBarY - 6, [=](Canvas& c, int, int x, int y) {
    barFrame(c, x, y, U8(u8"テンション"));
  });
  const unsigned bands[3] = {0x40c060, 0xe0d040, 0xe04030};
  for (int b = 0; b < 3; ++b) {
    bars.Add(49 + b, b == 0 ? "green" : b == 1 ? "yellow" : "red", 400, 24, 1, 1, kBarX, kBarY,
             [colour = bands[b]](Canvas& c, int, int x, int y) { c.FillRect(x, y, x + 400, y + 24, C(colour)); });
  }
  part = bars.Write(out);
  all.insert(all.end(), part.begin(), part.end());

  // 52-66: results, marks, splashes and ripples.
  Sheet result("fish\\parts_result.tig", 1024);
  // The catch (state 9): the name and size on one line, the picture the
  // game draws at (284, 328) below them.
  result.Add(52, "catch", 400, 296, 1, 1, 200, 172, [](Canvas& c, int, int x, int y) {
    c.RoundRect(x + 2, y + 2, x + 398, y + 294, 16, C(0x0a1630, 0.9f));
    c.Frame(x + 2, y + 2, x + 398, y + 294, 16, 3, C(0xe8c070));
    const std::string heading = U8(u8"釣れた！");
    c.Text(x + (400 - Canvas::TextWidth(heading, 26)) / 2, y + 14, 26, heading, C(0xffe0a0));
    c.Text(kCatchSizeX + 52 - 200 + x, kCatchLineY + 8 - 172 + y, 20, "cm", C(0xffffff));
  });
  const size_t fishCount = fish.size();
  result.Add(53, "names", 220, 34, 1, static_cast<int>(fishCount), 222, kCatchLineY,
             [&fish](Canvas& c, int f, int x, int y) {
               if (f < static_cast<int>(fish.size())) c.Text(x + 4, y + 4, 24, fish[f].Text("name"), C(0xffffff));
             },
             true);
  result.Add(54, "digits", 24, 34, 10, 1, kCatchSizeX, kCatchLineY, Digits(26, 0xffe060));
  // Beside the bite display.
  result.Add(55, "bite", 72, 72, 1, 1, kBitePanelX - 78, kWaterLine - 60, [](Canvas& c, int, int x, int y) {
    c.Ellipse(x + 36, y + 36, 32, 32, C(0xe83030));
    c.Text(x + 22, y + 16, 40, U8(u8"！"), C(0xffffff));
  });
  result.Add(56, "hit", 160, 64, 1, 2, 320, 180, [](Canvas& c, int f, int x, int y) {
    c.RoundRect(x + 4, y + 4, x + 156, y + 60, 14, f == 0 ? C(0xe8a020) : C(0xffe060));
    c.Text(x + 36, y + 12, 36, "HIT!", C(0x401000));
  });
  result.Add(57, "unused", 1, 1, 1, 1, 0, 0, [](Canvas&, int, int, int) {});
  result.Add(58, "unused", 1, 1, 1, 1, 0, 0, [](Canvas&, int, int, int) {});
  result.Add(59, "splash", 64, 40, 10, 1, 0, 0, [](Canvas& c, int f, int x, int y) {
    const float r = 6 + f * 2.6f, a = 1 - f / 10.0f;
    c.Frame(x + 32 - r, y + 24 - r / 3, x + 32 + r, y + 24 + r / 3, r / 3, 2, C(0xffffff, a));
    for (int d = 0; d < 5; ++d) c.Ellipse(x + 32 + (d - 2) * (3 + f), y + 22 - (f < 5 ? f * 3 : (10 - f) * 3) - (d % 2) * 4, 2, 3, C(0xe0f0ff, a));
  });
  result.Add(60, "lift", 96, 64, 15, 1, 0, 0, [](Canvas& c, int f, int x, int y) {
    const float a = 1 - f / 15.0f;
    for (int d = 0; d < 9; ++d) {
      const float t = f / 15.0f, dx = (d - 4) * (4 + 30 * t), h = 50 * std::sin(kPi * std::min(1.0f, t * 1.5f)) * (1 - std::fabs(d - 4) / 6.0f);
      c.Ellipse(x + 48 + dx, y + 60 - h, 3, 4, C(0xe8f4ff, a));
    }
  });
  for (int kind = 1; kind <= 3; ++kind) {
    result.Add(60 + kind, "ripple", 96, 40, 10, 1, 0, 0, [kind](Canvas& c, int f, int x, int y) {
      const float r = 10 + f * (3 + kind), a = (1 - f / 10.0f) * (0.5f + 0.2f * kind);
      c.Frame(x + 48 - r, y + 20 - r / 3, x + 48 + r, y + 20 + r / 3, r / 3, 1.5f + kind * 0.5f, C(0xffffff, a));
    });
  }
  // Behind a result reaction: the partner's face (kResultFaceX, Y) and the
  // picture that says what it thinks, at (300, 36).
  result.Add(64, "react_frame", 490, 162, 1, 1, 150, 2, [](Canvas& c, int, int x, int y) {
    c.RoundRect(x + 2, y + 2, x + 488, y + 160, 14, C(0x0a1228, 0.85f));
    c.Frame(x + 2, y + 2, x + 488, y + 160, 14, 2, C(0xc8a860));
  });
  result.Add(65, "hud_base", 230, 120, 1, 1, kHudX, kHudY, [](Canvas& c, int, int x, int y) {
    c.RoundRect(x + 2, y + 2, x + 228, y + 118, 12, C(0x000000, 0.45f));
  });
  // The trip's result (state 12): the game puts the catch count's digits at
  // (484, 340), the best size's at (484, 388), and the two bests kept in
  // switches 1 and 0 at (660, 460) and (660, 508).
  result.Add(66, "trip_result", 600, 300, 1, 1, 170, 272, [](Canvas& c, int, int x, int y) {
    c.RoundRect(x + 2, y + 2, x + 598, y + 298, 16, C(0x0a1630, 0.92f));
    c.Frame(x + 2, y + 2, x + 598, y + 298, 16, 3, C(0xe8c070));
    const std::string heading = U8(u8"釣果");
    c.Text(x + (600 - Canvas::TextWidth(heading, 28)) / 2, y + 12, 28, heading, C(0xffe0a0));
    c.FillRect(x + 24, y + 160, x + 576, y + 162, C(0xe8c070, 0.6f));
    c.Text(x + 24, y + 170, 18, U8(u8"これまでの記録"), C(0xc8b890));
    // A label ends just before the digits it names; the unit follows them.
    auto row = [&](int digitsX, int digitsY, const std::string& label, const std::string& unit) {
      c.Text(x + digitsX - 170 - 16 - Canvas::TextWidth(label, 22), y + digitsY - 272 + 6, 22, label, C(0xffffff));
      c.Text(x + digitsX - 170 + 52, y + digitsY - 272 + 8, 20, unit, C(0xffffff));
    };
    row(484, 340, U8(u8"釣れた数"), U8(u8"匹"));
    row(484, 388, U8(u8"いちばん大きな魚"), "cm");
    row(660, 460, U8(u8"いちばん多く釣れた数"), U8(u8"匹"));
    row(660, 508, U8(u8"いちばん大きな魚"), "cm");
  });
  part = result.Write(out);
  all.insert(all.end(), part.begin(), part.end());
  std::sort(all.begin(), all.end(), [](const Part& a, const Part& b) { return a.number < b.number; });
  return all;
}

// 91 frames of the strike cut-in: rays and a growing "HIT!".
void MakeCutIn(Output& out) {
  for (int f = 1; f <= 91; ++f) {
    Canvas c(400, 300, C(0x102040));
    const float t = f / 91.0f;
    for (int r = 0; r < 24; ++r) {
      // The 24 rays stand 15 degrees apart and turn by one radian over the whole run. Their length
      // of 400 carries them past the corners, 250 px from the centre.
      const float a = r * kPi / 12 + t;
      c.Polygon({{200, 150}, {200 + 400 * std::cos(a), 150 + 400 * std::sin(a)},
                 {200 + 400 * std::cos(a + 0.12f), 150 + 400 * std::sin(a + 0.12f)}},
                r % 2 ? C(0xffe080, 0.5f) : C(0xffffff, 0.3f));
    }
    // The text grows for the first third of the run: size 41 at frame 1 and the full 100 from
    // frame 31 on.
    const int size = static_cast<int>(40 + 60 * std::min(1.0f, t * 3));
    c.Text(200 - Canvas::TextWidth("HIT!", size) / 2, 150 - size / 2, size, "HIT!", C(0xfff0a0), "", true);
    char name[32];
    std::snprintf(name, sizeof name, "hit\\test%04d.tig", f);
    out.Write(name, c.Tig());
  }
}

}  // namespace

// The kind of a section is told by how its name starts; sections that match neither prefix are
// passed over. Fish files come first, then points and partners in the order listed.
void MakeFishing(const std::vector<Section>& fish, const std::vector<Section>& fishing, const Library& lib,
                 Output& out) {
  MakeFishFiles(fish, out);
  std::string names;
  int point = 0;
  for (const Section& s : fishing) {
    if (s.name.rfind("fish\\point", 0) == 0) {
      MakePoint(s, lib, out);
      // Record numbers follow the order of the sections, not the number in their names, so
      // reordering the points renumbers their names here.
      names += "record " + std::to_string(point++) + "\nname = " + Quote(s.Text("name")) + "\n";
    } else if (s.name.rfind("fish\\partner", 0) == 0) {
      MakePartner(s, lib, out);
    }
  }
  // Checked after the loop, so the files of the points have already been written when this throws.
  if (point != 7) throw SourceError{"sample/fishing.txt: free fishing needs 7 points, not " + std::to_string(point)};
  out.Write("ext\\point_name.dat", Table(*recordtools::FindRecordKind("point_names"), names, "point names"));

  Canvas palette(640, 4, C(0x000000));
  // Sixteen fields of 40 px, one for each area 0-15, in the colours MakePoint uses for the maps.
  // Both take them from AreaColour, so they cannot drift apart.
  for (int i = 0; i < 16; ++i) palette.FillRect(40 * i, 0, 40 * i + 40, 4, AreaColour(i));
  out.Write("fish\\fish_palette.tig", palette.Tig());

  std::string rodTable;
  // Has to come before rod.dat is written, as this call fills rodTable.
  const std::vector<Part> parts = MakeParts(fish, out, &rodTable);
  out.Write("fish\\fishing_parts.dat", Table(fishingtools::PartsKind(), Describe(parts), "parts sheet"));
  out.Write("fish\\rod.dat", Table(fishingtools::RodKind(), rodTable, "rod poses"));
  MakeCutIn(out);
}

}  // namespace sample
