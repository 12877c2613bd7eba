/*
 * Owns the pixel buffer of a picture: Create allocates it zeroed, four bytes per pixel, and
 * Release or the destructor frees it.
 */
#include "graphics/G_Image.h"

#include <cstdlib>
#include <cstring>

G_Image::G_Image() = default;
G_Image::~G_Image() { Release(); }

void G_Image::Release() {
  std::free(m_dc.bits);
  m_dc = plat::MemDC{};
}

int G_Image::Create(int width, int height) {
  m_dc.bits = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(width) * height, 4));
  m_dc.width = width;
  m_dc.height = height;
  return 1;
}

plat::MemDC* G_Image::GetMemDC() { return &m_dc; }
