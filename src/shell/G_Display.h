// The display object: the vertical-blank wait and the cooperative-level test.
#pragma once
#include "platform/window.h"

// Results of TestCooperativeLevel and the create calls.
enum : int {
  kDisplayOk = 0,
  kDisplayFailed = -1,
  kDisplayWrongMode = -2,
  kDisplayNoExclusiveMode = -3,
  kDisplayExclusiveModeAlreadySet = -4,
};

class G_Surface {
 public:
  int width = 0, height = 0;
};

class G_Display {
 public:
  G_Display();
  virtual ~G_Display();
  int createWindowed(plat::Window* window, int width, int height);
  int createSurface(G_Surface** out, int width, int height);
  int testCooperativeLevel();
  void waitVBlank();
  void updateBounds();
};
