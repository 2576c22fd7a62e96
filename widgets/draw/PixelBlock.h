#pragma once
// A 32-bit top-down DIB section in its own memory DC: the scratch surface of
// the pixel routines (colour replacement, greying, turning, regions). Pixels
// are 0x00RRGGBB. Both objects are freed with the block.
#include <cstdint>

#include "platform/mfc/CDC.h"

class PixelBlock {
 public:
  PixelBlock(int width, int height);
  ~PixelBlock();
  PixelBlock(const PixelBlock&) = delete;
  PixelBlock& operator=(const PixelBlock&) = delete;

  // False when the section or its DC could not be made.
  bool IsValid() const { return m_bits != nullptr; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  uint32_t* Row(int y) { return m_bits + static_cast<ptrdiff_t>(y) * m_width; }
  CDC* Dc() { return &m_dc; }
  // Copies a block of the same size from / to (x, y) of dc.
  bool ReadFrom(CDC* dc, int x, int y);
  bool WriteTo(CDC* dc, int x, int y);

 private:
  int m_width;
  int m_height;
  CDC m_dc;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  uint32_t* m_bits = nullptr;
};
