// The game's one picture type: a 32-bit bottom-up B, G, R, A image.
#pragma once
#include <cstdint>

#include "platform/window.h"

class G_Image {
 public:
  G_Image();
  ~G_Image();
  G_Image(const G_Image&) = delete;
  G_Image& operator=(const G_Image&) = delete;

  void Release();
  int Create(int width, int height);
  plat::MemDC* GetMemDC();
  int Load(const char* name);

  int Width() const { return m_dc.width; }
  int Height() const { return m_dc.height; }
  uint8_t* Bits() const { return m_dc.bits; }

 private:
  plat::MemDC m_dc;
  int m_alphaMode = 0;
};
