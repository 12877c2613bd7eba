/*
 * Turns a position on the screen into a fishing area by comparing the pixel of the area map there
 * with 16 key colours. The key picture and the map pass through the same image of g_fishParts, so
 * the colours are copied into g_fishAreaColours before the map is loaded over them. Lookups give
 * sensible areas only after Fishing_LoadPointPictures has run.
 */
#include "fishing/FishingAreaMap.h"

#include <string>

#include "fishing/FishingData.h"
#include "fishing/G_FishParts.h"
#include "graphics/pixels/G_Image.h"
#include "shell/Input.h"
#include "shell/Records.h"

FishKeyColour g_fishAreaColours[kFishAreaCount];

namespace {

// Picture names in records may fill their field without a NUL.
template <size_t N>
void LoadPicture(G_Image* image, const char (&name)[N]) {
  image->Load(std::string(FieldText(name)).c_str());
}

}  // namespace

void Fishing_LoadPointPictures() {
  if (!g_fishParts) return;
  LoadPicture(g_fishParts->background, g_fishPoint.background);
  Fishing_LoadPalette();
  LoadPicture(g_fishParts->areaMap, g_fishPoint.areaMap);
}

void Fishing_LoadPalette() {
  for (FishKeyColour& c : g_fishAreaColours) c = {-1, -1, -1};
  if (!g_fishParts) return;
  g_fishParts->areaMap->Load("fish\\fish_palette.tig");
  for (int i = 0; i < kFishAreaCount; ++i) {
    FishKeyColour& c = g_fishAreaColours[i];
    // The samples lie 40 pixels apart on the top row: area 3 is read at x = 120.
    g_fishParts->areaMap->GetPixel(40 * i, 0, &c.r, &c.g, &c.b);
  }
}

int Fishing_AreaAt(int x, int y) {
  FishKeyColour pixel{};
  if (!g_fishParts || !g_fishParts->areaMap->GetPixel(x, y, &pixel.r, &pixel.g, &pixel.b)) return -1;
  for (int i = 0; i < kFishAreaCount; ++i) {
    const FishKeyColour& c = g_fishAreaColours[i];
    if (c.r == pixel.r && c.g == pixel.g && c.b == pixel.b) return i;
  }
  return -1;
}

int Fishing_AreaAtMouse(int* x, int* y) {
  const int area = Fishing_AreaAt(g_mouseX, g_mouseY);
  if (area >= 0) {
    *x = g_mouseX;
    *y = g_mouseY;
  }
  return area;
}
