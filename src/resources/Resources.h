// Resources of the executable: menus, icons and the palette bitmap.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/ui.h"

// A menu by its resource name, compared without regard to case; null when
// there is none of that name.
const plat::ui::Menu* FindMenu(const char* name);
// A menu by its resource number (104: the debug menu bar).
const plat::ui::Menu* FindMenu(int number);

// Icon 112 (32x32, the large icon) or 129 (16x16, the small one); an empty
// icon for any other number.
plat::ui::Icon FindIcon(int number);

// A bitmap resource by name ("#107" for number 107): a device-independent
// bitmap (the 40-byte info header, the colour table, the pixel rows); null
// when there is none of that name.
const uint8_t* FindBitmap(const char* name, size_t* size);
