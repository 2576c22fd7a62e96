#pragma once
// The simple grid's colours, fonts and pens, and its title and data cells.
#include "platform/mfc/CDC.h"

class IGridGdiObjects {
 public:
  IGridGdiObjects();
  virtual ~IGridGdiObjects();
  IGridGdiObjects(const IGridGdiObjects&) = delete;
  IGridGdiObjects& operator=(const IGridGdiObjects&) = delete;

  // sort: 0 none, negative a down arrow, positive an up arrow.
  void _DrawFixedCell(CDC* dc, const CRect& rect, const CString& text, int sort, bool selected, UINT format);
  void _DrawFloatingCell(CDC* dc, const CRect& rect, const CString& text, bool selected, UINT format);
  void _DrawLine(CDC* dc, int x1, int y1, int x2, int y2, CPen* pen = nullptr);
  void _DrawLine(CDC* dc, POINT from, POINT to, CPen* pen = nullptr) { _DrawLine(dc, from.x, from.y, to.x, to.y, pen); }
  // Frees the pens' GDI handles; the pen objects stay.
  void DelGdiObject();

 protected:
  COLORREF m_background, m_fixedLine, m_floatingLine, m_lockedLine, m_focus;
  COLORREF m_floatingBack, m_floatingText, m_floatingSelBack, m_floatingSelText;
  COLORREF m_fixedBack, m_fixedText, m_fixedSelBack, m_fixedSelText;
  CFont* m_fixedFont;
  CFont* m_floatingFont;
  CPen* m_fixedPen;
  CPen* m_floatingPen;
  CPen* m_lockedPen;
  CPen* m_focusPen;
  CPen* m_arrowPen;
  CPen* m_highlightPen;
};
