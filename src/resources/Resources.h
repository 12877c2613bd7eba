// Resources of the executable: menus, icons and the palette bitmap.
