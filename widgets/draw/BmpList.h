#pragma once
// One bitmap resource that is a horizontal strip of equally wide icons, and
// the drawing of any one of them into a rectangle: centred or stretched,
// copied, alpha-blended or with a transparent colour.
#include "platform/mfc/CDC.h"

class BmpList {
 public:
  // Bit 0x10 stretches the cell to the rectangle (clear: its own size,
  // centred); bits 0-1 the transfer.
  enum tagEnumDrawMode {
    DRAW_COPY = 0,
    DRAW_ALPHA = 1,
    DRAW_TRANSPARENT = 2,
    DRAW_STRETCH = 0x10,
  };

  BmpList() = default;
  virtual ~BmpList() { Clear(); }
  BmpList(const BmpList&) = delete;
  BmpList& operator=(const BmpList&) = delete;

  // Loads the bitmap from the module chain; false when missing. A cell width
  // below 1 or above the strip's width makes one cell of the whole strip;
  // else count = width / cellWidth cells of width / count pixels.
  bool Create(UINT bitmapId, int cellWidth);
  // Nothing for an index out of range, a null DC or no strip. param is the
  // constant alpha (modulo 255) or the transparent colour.
  void Draw(int index, CDC* dc, const CRect& rect, tagEnumDrawMode mode, COLORREF param);
  int GetCount() const { return m_count; }
  CSize GetItemSize() const { return CSize(m_itemWidth, m_itemHeight); }
  CSize GetFullSize() const { return CSize(m_fullWidth, m_fullHeight); }
  void Clear();

 private:
  CBitmap m_bitmap;
  int32_t m_fullWidth = 0;
  int32_t m_fullHeight = 0;
  int32_t m_itemWidth = 0;
  int32_t m_itemHeight = 0;
  int32_t m_count = 0;
};
