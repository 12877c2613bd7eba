// The point's pictures on the parts sheet and the fishing areas of its map:
// each area 0-15 is the set of map pixels of its key colour, taken from
// "fish\fish_palette.tig" at (40 x area, 0).
#pragma once

// Loads the point's background, the key colours and then the point's area
// map into the sheet (g_fishParts), in that order: the map replaces the key
// picture in the sheet's area-map image.
void Fishing_LoadPointPictures();
// The 16 key colours from the key picture; an area whose pixel lies outside
// the picture keeps (-1, -1, -1) and never matches.
void Fishing_LoadPalette();
// The lowest area whose key colour is the map's pixel at (x, y); -1 when
// none is, or (x, y) is outside the map.
int Fishing_AreaAt(int x, int y);
// Fishing_AreaAt for the cursor; on a match the cursor is stored in x, y.
int Fishing_AreaAtMouse(int* x, int* y);
