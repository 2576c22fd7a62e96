/*
 * Moves pixels between a DC and memory that can be addressed directly. If a step of the
 * constructor fails, m_bits stays null and both copy methods return false.
 */
#include "widgets/draw/PixelBlock.h"

PixelBlock::PixelBlock(int width, int height) : m_width(width), m_height(height) {
  if (width <= 0 || height <= 0 || !m_dc.CreateCompatibleDC(nullptr)) return;
  BITMAPINFO info{};
  // The negative height puts the top row first in memory. At 32 bits a pixel rows need no padding,
  // so Row can step by the width alone.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!m_bitmap) return;
  m_previous = m_dc.SelectObject(m_bitmap);
  m_bits = static_cast<uint32_t*>(bits);
}

PixelBlock::~PixelBlock() {
  // DeleteObject fails on a bitmap still selected into a DC, so the old one goes back first.
  if (m_previous) m_dc.SelectObject(m_previous);
  if (m_bitmap) DeleteObject(m_bitmap);
}

bool PixelBlock::ReadFrom(CDC* dc, int x, int y) {
  return IsValid() && dc && m_dc.BitBlt(0, 0, m_width, m_height, dc, x, y, SRCCOPY);
}

bool PixelBlock::WriteTo(CDC* dc, int x, int y) {
  return IsValid() && dc && dc->BitBlt(x, y, m_width, m_height, &m_dc, 0, 0, SRCCOPY);
}
