/*
 * Loads a strip of icons from a bitmap resource and draws single cells of it. Create measures the
 * strip and derives the cell count and width that Draw uses to find a cell. Clear resets
 * everything to zero, a state in which Draw does nothing.
 */
#include "widgets/draw/BmpList.h"

#include "platform/gui/Resource.h"

bool BmpList::Create(UINT bitmapId, int cellWidth) {
  // Comes first, so a failed load leaves an empty list rather than the former strip.
  Clear();
  const LPCTSTR name = MAKEINTRESOURCE(bitmapId);
  const HINSTANCE module = FindBitmapModule(name);
  if (!module || !m_bitmap.Attach(::LoadBitmap(module, name))) return false;
  BITMAP bm{};
  m_bitmap.GetBitmap(&bm);
  m_fullWidth = bm.bmWidth;
  m_fullHeight = bm.bmHeight;
  if (cellWidth < 1 || cellWidth > bm.bmWidth) {
    m_count = 1;
    m_itemWidth = bm.bmWidth;
  } else {
    m_count = bm.bmWidth / cellWidth;
    // The width is worked out again from the count, so a cell can be wider than asked: a strip of
    // 100 with cellWidth 30 gives 3 cells of 33 pixels.
    m_itemWidth = bm.bmWidth / m_count;
  }
  m_itemHeight = bm.bmHeight;
  return true;
}

void BmpList::Clear() {
  m_bitmap.DeleteObject();
  m_fullWidth = m_fullHeight = m_itemWidth = m_itemHeight = m_count = 0;
}

void BmpList::Draw(int index, CDC* dc, const CRect& rect, tagEnumDrawMode mode, COLORREF param) {
  if (m_count <= 0 || index < 0 || index >= m_count || !dc || !m_bitmap.GetSafeHandle()) return;
  CRect src(index * m_itemWidth, 0, index * m_itemWidth + m_itemWidth, m_itemHeight);
  CRect dst = rect;
  if (!(mode & DRAW_STRETCH)) {
    // Per axis: crop the cell to a smaller destination, or shrink a larger
    // destination to the cell; centred either way.
    const auto match = [](LONG& srcFrom, LONG& srcTo, LONG& dstFrom, LONG& dstTo) {
      const LONG cell = srcTo - srcFrom;
      const LONG room = dstTo - dstFrom;
      // With a 16-pixel cell, a room of 10 skips 3 source pixels and copies 10; a room of 20 moves
      // the destination in by 2 and copies 16.
      if (room < cell) {
        srcFrom += (cell - room) / 2;
        srcTo = srcFrom + room;
      } else if (room > cell) {
        dstFrom += (room - cell) / 2;
        dstTo = dstFrom + cell;
      }
    };
    match(src.left, src.right, dst.left, dst.right);
    match(src.top, src.bottom, dst.top, dst.bottom);
  }
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  CBitmap* previous = memory.SelectObject(&m_bitmap);
  // The mask drops the stretch bit, which has already been dealt with in the rectangles.
  switch (mode & 3) {
    case DRAW_ALPHA: {
      const BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(param % 255), 0};
      dc->AlphaBlend(dst.left, dst.top, dst.Width(), dst.Height(), &memory, src.left, src.top, src.Width(),
                     src.Height(), blend);
      break;
    }
    case DRAW_TRANSPARENT:
      dc->TransparentBlt(dst.left, dst.top, dst.Width(), dst.Height(), &memory, src.left, src.top, src.Width(),
                         src.Height(), param);
      break;
    default:
      if (mode & DRAW_STRETCH)
        dc->StretchBlt(dst.left, dst.top, dst.Width(), dst.Height(), &memory, src.left, src.top, src.Width(),
                       src.Height(), SRCCOPY);
      else
        dc->BitBlt(dst.left, dst.top, dst.Width(), dst.Height(), &memory, src.left, src.top, SRCCOPY);
  }
  // Frees the strip from this DC, since a bitmap can be selected into only one DC at a time.
  memory.SelectObject(previous);
}
