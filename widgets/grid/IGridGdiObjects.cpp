/*
 * Paints the title and data cells of a grid with colours, pens and fonts set up once in the
 * constructor. Both cell routines select their font and pen, fill the background, write the text
 * and then draw the bottom and right edges through _DrawLine. Without a pen argument that helper
 * uses whatever pen the device context holds, so the selection has to come before the edges.
 */
#include "widgets/grid/IGridGdiObjects.h"

#include "platform/gui/SystemMetrics.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"

namespace {

constexpr UINT kCellText = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;  // 0x8024

// The rectangle less its top row and left column, filled.
void FillCell(CDC* dc, const CRect& rect, COLORREF color) {
  const CRect inside(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
  dc->FillSolidRect(&inside, color);
}

}  // namespace

// The pens read four of the colour members, so those must stay declared before the pens in the
// class: members are initialised in order of declaration. The pens are owned here; the fonts come
// from GDIResource and are not deleted by this class.
IGridGdiObjects::IGridGdiObjects()
    : m_background(GetSysColor(COLOR_APPWORKSPACE)), m_fixedLine(GetSysColor(COLOR_BTNSHADOW)),
      m_floatingLine(GetSysColor(COLOR_BTNSHADOW)), m_lockedLine(RGB(0, 0, 0)),
      m_focus(GetSysColor(COLOR_3DDKSHADOW)), m_floatingBack(GetSysColor(COLOR_WINDOW)),
      m_floatingText(GetSysColor(COLOR_WINDOWTEXT)), m_floatingSelBack(RGB(169, 178, 202)),
      m_floatingSelText(GetSysColor(COLOR_WINDOWTEXT)), m_fixedBack(GetSysColor(COLOR_BTNFACE)),
      m_fixedText(GetSysColor(COLOR_WINDOWTEXT)), m_fixedSelBack(RGB(182, 189, 210)),
      m_fixedSelText(GetSysColor(COLOR_WINDOWTEXT)), m_fixedFont(GDIResource::Font()),
      m_floatingFont(GDIResource::Font()), m_fixedPen(new CPen(PS_SOLID, 1, m_fixedLine)),
      m_floatingPen(new CPen(PS_SOLID, 1, m_floatingLine)), m_lockedPen(new CPen(PS_SOLID, 2, m_lockedLine)),
      m_focusPen(new CPen(PS_INSIDEFRAME, 3, m_focus)),
      m_arrowPen(new CPen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT))),
      m_highlightPen(new CPen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT))) {}

IGridGdiObjects::~IGridGdiObjects() {
  DelGdiObject();
  for (CPen* pen : {m_fixedPen, m_floatingPen, m_lockedPen, m_focusPen, m_arrowPen, m_highlightPen}) delete pen;
}

void IGridGdiObjects::DelGdiObject() {
  for (CPen* pen : {m_fixedPen, m_floatingPen, m_lockedPen, m_focusPen, m_arrowPen, m_highlightPen}) pen->DeleteObject();
}

void IGridGdiObjects::_DrawFixedCell(CDC* dc, const CRect& rect, const CString& text, int sort, bool selected,
                                     UINT format) {
  if (!dc) return;
  const DcStateSaver saver(dc);
  dc->SelectObject(m_fixedFont);
  dc->SelectObject(m_fixedPen);
  dc->SetTextColor(selected ? m_fixedSelText : m_fixedText);
  FillCell(dc, rect, selected ? m_fixedSelBack : m_fixedBack);
  // A sort arrow needs room on the right: in a cell from 0 to 100 the text box ends at 90 instead
  // of 98, and the arrow's strokes start at that 90.
  CRect box(rect.left + 3, rect.top, rect.right - (sort ? 10 : 2), rect.bottom);
  if (box.Width() > 8) {
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, &box, format | kCellText);
  }
  _DrawLine(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
  _DrawLine(dc, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
  // In a cell 10 pixels wide or less the arrow would start at or before the cell's own left edge,
  // so it is left out.
  if (sort == 0 || box.right <= rect.left) return;
  dc->SelectObject(m_arrowPen);
  // In a cell 20 high the six strokes lie at offsets 5, 7 and so on to 15, all starting at the
  // same x.
  const int top = rect.top + (rect.Height() - 12) / 2 + 1;
  for (int i = 0; i < 6; ++i) {
    const int length = sort < 0 ? 6 - i : i + 1;
    _DrawLine(dc, box.right, top + 2 * i, box.right + length, top + 2 * i);
  }
}

void IGridGdiObjects::_DrawFloatingCell(CDC* dc, const CRect& rect, const CString& text, bool selected,
                                        UINT format) {
  if (!dc) return;
  const DcStateSaver saver(dc);
  dc->SelectObject(m_floatingFont);
  dc->SelectObject(m_floatingPen);
  dc->SetTextColor(selected ? m_floatingSelText : m_floatingText);
  FillCell(dc, rect, selected ? m_floatingSelBack : m_floatingBack);
  CRect box(rect.left + 2, rect.top + 1, rect.right - 2, rect.bottom);
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(text, &box, format | kCellText);
  _DrawLine(dc, rect.left + 1, rect.bottom - 1, rect.right, rect.bottom - 1);
  _DrawLine(dc, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
}

// LineTo leaves out its end point, so the cell routines pass rect.right to cover the pixel at
// rect.right - 1.
void IGridGdiObjects::_DrawLine(CDC* dc, int x1, int y1, int x2, int y2, CPen* pen) {
  if (!dc) return;
  CPen* previous = pen ? dc->SelectObject(pen) : nullptr;
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
  if (previous) dc->SelectObject(previous);
}
