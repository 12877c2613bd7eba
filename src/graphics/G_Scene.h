// The scene compositor (not built yet: an 800x600 black page stands in).
#pragma once
#include <cstdint>

#include "graphics/G_Image.h"

class G_Scene {
 public:
  G_Scene();
  ~G_Scene();
  void Reset();
  G_Image* GetDisplayImage();
  G_Image* GetDrawImage();

 private:
  G_Image* m_page = nullptr;
};

// One character part layer's changed screen area this tick.
struct CharDirtyRect {
  int32_t flag, x, y, w, h;
};
extern CharDirtyRect g_charDirtyRects[10][2];
