// The characters' part animation on the draw page. A cell that steps is
// composed aside, from the background and every character in draw order,
// and goes onto the page only where the page still showed the scene's own
// picture of that area: pixels that something drew over the characters
// since (a panel, the message window, the fishing screen) stay.
#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/scene/G_Scene.h"

namespace {

// A layer's area about to step, clipped to the page: the page's pixels and
// the scene's own picture of them before the step (raw rows).
struct CellArea {
  bool due = false;
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<uint8_t> shown, own;
};

bool ClipToImage(const CharDirtyRect& r, const G_Image& image, CellArea* area) {
  const long long left = std::max<long long>(r.x, 0), top = std::max<long long>(r.y, 0);
  const long long right = std::min<long long>(static_cast<long long>(r.x) + r.w, image.Width());
  const long long bottom = std::min<long long>(static_cast<long long>(r.y) + r.h, image.Height());
  if (left >= right || top >= bottom) return false;
  area->x = static_cast<int>(left);
  area->y = static_cast<int>(top);
  area->w = static_cast<int>(right - left);
  area->h = static_cast<int>(bottom - top);
  return true;
}

std::vector<uint8_t> Pixels(const G_Image& image, const CellArea& a) {
  std::vector<uint8_t> raw(static_cast<size_t>(a.w) * a.h * 4);
  image.ReadRaw(raw.data(), a.x, a.y, a.w, a.h);
  return raw;
}

}  // namespace

void G_Scene::RedrawDirtyChars() {
  for (auto& slot : g_charDirtyRects) {
    for (CharDirtyRect& r : slot) r.flag = 0;
  }
  SortChars();
  G_Image* page = DrawPage();
  CellArea areas[kCharSlots][2];
  for (int i = 0; i < m_drawCount; ++i) {
    const int s = m_drawOrder[i];
    for (int l = 0; l < 2; ++l) {
      CellArea& a = areas[s][l];
      CharDirtyRect r{};
      a.due = m_chars[s]->dueArea(l, &r) && ClipToImage(r, *page, &a);
      if (!a.due) continue;
      page->Copy(m_cellImage, a.x, a.y, a.w, a.h, a.x, a.y);
      m_bgImage->Copy(m_cellImage, a.x, a.y, a.w, a.h, a.x, a.y);
      for (int k = 0; k < m_drawCount; ++k) m_chars[m_drawOrder[k]]->drawPartsRect(m_cellImage, a.x, a.y, a.w, a.h);
      a.shown = Pixels(*page, a);
      a.own = Pixels(*m_cellImage, a);
    }
  }
  // The stepped cells start from the page as it is (it stays so where no
  // background picture is loaded).
  for (const auto& slot : areas) {
    for (const CellArea& a : slot) {
      if (a.due) page->Copy(m_cellImage, a.x, a.y, a.w, a.h, a.x, a.y);
    }
  }
  for (int i = 0; i < m_drawCount; ++i) m_chars[m_drawOrder[i]]->animate(m_cellImage, m_bgImage, m_drawOrder[i]);
  // Every character is redrawn, back to front, inside every changed area,
  // so overlapping characters stay right.
  for (int i = 0; i < m_drawCount; ++i) {
    for (int s = 0; s < kCharSlots; ++s) {
      for (int l = 0; l < 2; ++l) {
        const CellArea& a = areas[s][l];
        if (g_charDirtyRects[s][l].flag && a.due) {
          m_chars[m_drawOrder[i]]->drawPartsRect(m_cellImage, a.x, a.y, a.w, a.h);
        }
      }
    }
  }
  for (int s = 0; s < kCharSlots; ++s) {
    for (int l = 0; l < 2; ++l) {
      CellArea& a = areas[s][l];
      if (!g_charDirtyRects[s][l].flag || !a.due) continue;
      const std::vector<uint8_t> stepped = Pixels(*m_cellImage, a);
      for (size_t p = 0; p < stepped.size(); p += 4) {
        // The colour decides (the present shows no alpha).
        if (std::memcmp(&a.shown[p], &a.own[p], 3) == 0) std::memcpy(&a.shown[p], &stepped[p], 4);
      }
      page->WriteRaw(a.shown.data(), a.x, a.y, a.w, a.h);
    }
  }
}
