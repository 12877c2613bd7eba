// The files of the minimal data folder's fish dictionary and free-fishing
// screens: their panels and pictures, the fish thumbnails and pages and the
// point names, with the places of their buttons for scripted clicks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace recordtools {

struct ScreenRect {
  int x, y, w, h;
};

// The buttons of "ext\fishDic.btn" (10000-10020), "ext\fishChar.btn"
// (10000, 10001) and "ext\fishPoint.btn" (10000-10008) on the screen.
ScreenRect FishDicButton(int id);
ScreenRect FishCharButton(int id);
ScreenRect FishPointButton(int id);

// The colours the pictures are filled with, for checks of the screens.
struct Colour {
  uint8_t r, g, b;
};
// Fish n's thumbnail, the no-data and the locked cell (each inside a light
// frame 2 pixels wide) and fish n's full page (everywhere).
Colour FishThumbColour(int n);
Colour NoDataColour();
Colour LockedColour();
Colour FishPageColour(int n);
// Partner i: dim on the panel picture, bright in its highlighted picture,
// both over the middle of its hit area (x + w / 2, y + 120).
Colour PartnerDimColour();
Colour PartnerLitColour(int i);
// The middle of every button's frame k (0 normal, 1 under the mouse and
// selected, 2 pressed, 3 disabled); the dictionary's background, where its
// percentage is drawn; the point selection's name box.
Colour ButtonFrameColour(int k);
Colour DictionaryBackColour();
Colour NameBoxColour();

struct DataFile {
  std::string name;  // relative, with '/'
  std::vector<uint8_t> bytes;
};
// Every file of the two screens, for fishCount fish.
std::vector<DataFile> FishScreenFiles(int fishCount);

}  // namespace recordtools
