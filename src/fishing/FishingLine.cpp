// The fishing line: a cubic curve from the rod tip, one pixel wide.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fishing/FishingTrip.h"
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Scene.h"
#include "shell/Handles.h"

namespace {

constexpr double kMargin = 1024;

void Plot(G_Image* page, int x, int y, int r, int g, int b) {
  if (x < 0 || y < 0 || x >= page->Width() || y >= page->Height()) return;
  uint8_t* p = page->Row(y) + static_cast<ptrdiff_t>(x) * 4;
  p[0] = static_cast<uint8_t>(b);
  p[1] = static_cast<uint8_t>(g);
  p[2] = static_cast<uint8_t>(r);
}

// The straight run from (x0, y0) to (x1, y1), both ends included.
void Segment(G_Image* page, int x0, int y0, int x1, int y1, int r, int g, int b) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(page, x0, y0, r, g, b);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// A curve point held within a margin around the page, so that a far-off
// point of the data costs no more than a line across the page.
int Near(double v) { return static_cast<int>(std::lround(std::clamp(v, -kMargin, 800 + kMargin))); }

}  // namespace

void Fishing_DrawCurve(G_Image* page, int x0, int y0, int cx, int cy, int ex, int ey, int r, int g, int b) {
  if (!page || page->Width() <= 0) return;
  // Enough steps that neighbouring points lie a few pixels apart at most;
  // the control polygon bounds the curve's length. Far-off points (the
  // data may put them anywhere) are cut to a sane count.
  const double reach = std::hypot(static_cast<double>(cx) - x0, static_cast<double>(cy) - y0) +
                       std::hypot(static_cast<double>(ex) - cx, static_cast<double>(ey) - cy);
  const int steps = static_cast<int>(std::clamp(reach / 4, 1.0, 2048.0));
  int px = Near(x0), py = Near(y0);
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, u = 1 - t;
    // Bezier weights of (p0, p0, c, e): u^3 + 3u^2t for p0, 3ut^2 for c, t^3 for e.
    const double w0 = u * u * u + 3 * u * u * t, wc = 3 * u * t * t, we = t * t * t;
    const int x = Near(w0 * x0 + wc * cx + we * ex);
    const int y = Near(w0 * y0 + wc * cy + we * ey);
    Segment(page, px, py, x, y, r, g, b);
    px = x;
    py = y;
  }
}

void Fishing_DrawLine(int endX, int endY, int controlX, int controlY) {
  const FishTrip& t = g_fishTrip;
  Fishing_DrawCurve(g_scene->GetDrawImage(), t.tipX, t.tipY, controlX, controlY, endX, endY, 255, 255, 255);
}
