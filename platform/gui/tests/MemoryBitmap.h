#pragma once
// A memory DC over a fresh bitmap filled with one colour, for GDI tests.
#include <string>

#include "platform/gui/gdi/GdiDraw.h"

class MemoryBitmap {
 public:
  MemoryBitmap(int width, int height, COLORREF fill, UINT bits = 32) {
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateBitmap(width, height, 1, bits, nullptr);
    m_old = SelectObject(m_dc, m_bitmap);
    HBRUSH brush = CreateSolidBrush(fill);
    const RECT r = {0, 0, width, height};
    FillRect(m_dc, &r, brush);
    DeleteObject(brush);
  }
  ~MemoryBitmap() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  MemoryBitmap(const MemoryBitmap&) = delete;
  MemoryBitmap& operator=(const MemoryBitmap&) = delete;
  operator HDC() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
  // The pixels of a row as a string: '#' where the colour is `ink`, '.' elsewhere.
  std::string Row(int y, int width, COLORREF ink) const {
    std::string s;
    for (int x = 0; x < width; ++x) s += At(x, y) == ink ? '#' : '.';
    return s;
  }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
};
