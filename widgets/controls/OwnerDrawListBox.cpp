/*
 * Draws a list box's items and an optional header with double buffering. WM_PAINT has the control
 * paint into a memory DC, and its drawing requests come back through DrawItem to the virtual
 * _DrawItem. The header is not part of the client area: WM_NCCALCSIZE reserves its strip and
 * WM_NCPAINT fills it through _DrawHeader. Setters store their value and touch the window only
 * once it exists. Painting relies on m_clientRect, which WM_SIZE keeps current.
 */
#include "widgets/controls/OwnerDrawListBox.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/controls/ListBoxItems.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

IMPLEMENT_DYNAMIC(OwnerDrawListBox, CListBox)

OwnerDrawListBox::OwnerDrawListBox()
    : m_bkColor(GetSysColor(COLOR_WINDOW)),
      m_selectedBkColor(GetSysColor(COLOR_HIGHLIGHT)),
      m_textColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_selectedTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_headerBkColor(GetSysColor(COLOR_BTNFACE)) {}

void OwnerDrawListBox::SetDefaultHeight(int height) {
  if (height == m_defaultHeight) return;
  m_defaultHeight = height;
  if (!m_hWnd) return;
  SetItemHeight(0, static_cast<UINT>(height));
  // Runs the resize handling again, including that of derived classes. The handler here reads the
  // client rectangle itself, so the zero size passed does not matter to it.
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  Invalidate();
}

void OwnerDrawListBox::SetHasHeader(bool has) {
  if (has == m_hasHeader) return;
  m_hasHeader = has;
  if (m_hWnd) RecalcFrame();
}

void OwnerDrawListBox::SetHeaderHeight(int height) {
  if (height == m_headerHeight) return;
  m_headerHeight = height;
  if (!m_hWnd) return;
  RecalcFrame();
  // A new header height moves the client area, so the items need painting as well as the frame.
  Invalidate();
}

void OwnerDrawListBox::SetBKColor(COLORREF normal, COLORREF selected) {
  m_bkColor = normal;
  m_selectedBkColor = selected;
  if (m_hWnd) Invalidate();
}

void OwnerDrawListBox::SetTextColor(COLORREF normal, COLORREF selected) {
  m_textColor = normal;
  m_selectedTextColor = selected;
  if (m_hWnd) Invalidate();
}

void OwnerDrawListBox::SetHeaderBKColor(COLORREF color) {
  m_headerBkColor = color;
  // The header belongs to the frame, which Invalidate would not repaint.
  if (m_hWnd) RecalcFrame();
}

void OwnerDrawListBox::RecalcFrame() {
  // SWP_FRAMECHANGED forces a WM_NCCALCSIZE although the size stays the same, and that is where
  // the header strip is reserved.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

int OwnerDrawListBox::SetText(int index, const CString& text) { return ReplaceListBoxText(*this, index, text); }

void OwnerDrawListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  // An empty list that gets the focus reports item ID 0xFFFFFFFF. The cast turns it into -1, which
  // _DrawItem rejects.
  _DrawItem(CDC::FromHandle(dis->hDC), CRect(dis->rcItem), static_cast<int>(dis->itemID),
            (dis->itemState & ODS_SELECTED) != 0, (dis->itemState & ODS_FOCUS) != 0);
}

void OwnerDrawListBox::_DrawItem(CDC* dc, const CRect& rect, int index, bool selected, bool focus) {
  if (index < 0 || index >= GetCount()) return;
  dc->FillSolidRect(&rect, selected ? m_selectedBkColor : m_bkColor);
  CRect box = rect;
  box.DeflateRect(2, 0);
  DrawItemText(dc, box, index, selected, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // Drawn last, or the background fill would cover it.
  if (focus) dc->DrawFocusRect(&rect);
}

void OwnerDrawListBox::DrawItemText(CDC* dc, const CRect& box, int index, bool selected, UINT format) const {
  CString text;
  GetText(index, text);
  DcStateSaver saved(dc);
  dc->SetBkMode(TRANSPARENT);
  dc->SelectObject(GDIResource::Font());
  dc->SetTextColor(selected ? m_selectedTextColor : m_textColor);
  CRect r = box;
  dc->DrawText(text, &r, format);
}

void OwnerDrawListBox::_DrawHeader(CDC* dc, const CRect& rect) { dc->FillSolidRect(&rect, m_headerBkColor); }

CRect OwnerDrawListBox::HeaderRect() const {
  CRect window;
  GetWindowRect(&window);
  CPoint client(0, 0);
  ClientToScreen(&client);
  // The strip takes in the top border as well: with a 1 pixel border and a 20 pixel header it is
  // 21 high.
  return CRect(0, 0, window.Width(), client.y - window.top);
}

LRESULT OwnerDrawListBox::Paint() {
  PAINTSTRUCT ps;
  CDC* dc = BeginPaint(&ps);
  LRESULT result = 1;
  {
    // The block ends the memory DC before EndPaint releases the DC under it.
    Qn::UI::MemDC memory(dc, CRect(m_clientRect), m_bkColor);
    // The control's own procedure accepts a DC in wParam and paints into it. An empty list skips
    // this and shows the background alone.
    if (GetCount() > 0) result = CListBox::DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0);
  }
  EndPaint(&ps);
  return result;
}

// With a scroll bar the list may end above the client's bottom; the rest
// takes the background colour.
void OwnerDrawListBox::EraseBelowItems(HDC hdc) {
  if (!(GetStyle() & WS_VSCROLL)) return;
  // With 10 items, item 4 on top and a height of 16, the items end at 96. In a client area 150
  // high, rows 96 to 149 are filled.
  const int end = (GetCount() - GetTopIndex()) * GetItemHeight(0);
  if (end >= m_clientRect.bottom) return;
  CRect below(m_clientRect);
  below.top = end;
  CDC::FromHandle(hdc)->FillSolidRect(&below, m_bkColor);
}

void OwnerDrawListBox::PaintHeader() {
  CDC* dc = GetWindowDC();
  const CRect header = HeaderRect();
  {
    DcStateSaver saved(dc);
    CRect client(m_clientRect);
    ClientToScreen(&client);
    CRect window;
    GetWindowRect(&window);
    // A window DC has its origin at the window's corner, so the client rectangle goes to screen
    // coordinates and then back by the window's position.
    client.OffsetRect(-window.left, -window.top);
    // Keeps whatever _DrawHeader paints off the items.
    dc->ExcludeClipRect(&client);
    _DrawHeader(dc, header);
  }
  ReleaseDC(dc);
}

// Lists without a scroll bar move one item a notch when their items overflow.
bool OwnerDrawListBox::ScrollByWheel(short delta) {
  // With a scroll bar style the wheel is left to the control's own handling.
  if ((GetStyle() & WS_VSCROLL) || delta == 0) return false;
  CRect client;
  GetClientRect(&client);
  if (client.Height() >= GetCount() * GetItemHeight(0)) return false;
  // Just the sign of delta counts, so 120 and 360 both move one item.
  SetTopIndex(GetTopIndex() + (delta > 0 ? -1 : 1));
  return true;
}

LRESULT OwnerDrawListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      // MeasureItem is empty, so the height is set here, once the control exists.
      SetItemHeight(0, static_cast<UINT>(m_defaultHeight));
      return result;
    }
    case WM_SIZE: GetClientRect(&m_clientRect); break;
    case WM_PAINT: return Paint();
    // Answering 1 reports the background as erased, which avoids a flash before Paint covers it.
    case WM_ERASEBKGND: EraseBelowItems(reinterpret_cast<HDC>(wParam)); return 1;
    case WM_NCCALCSIZE:
      // rgrc[0] lies at the start of the structure, so this also works when lParam points to a
      // plain RECT. The top is lowered before the base class takes off the borders, which leaves
      // the strip above the client area.
      if (m_hasHeader) reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0].top += m_headerHeight;
      break;
    case WM_NCPAINT:
      if (!m_hasHeader) break;
      // The base paints borders and scroll bar first, so the header goes over them and is not
      // overpainted.
      CListBox::WindowProc(message, wParam, lParam);
      PaintHeader();
      return 1;
    case WM_MOUSEWHEEL:
      if (ScrollByWheel(GET_WHEEL_DELTA_WPARAM(wParam))) return 1;
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}

BOOL OwnerDrawListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_CTLCOLORLISTBOX) return CListBox::OnChildNotify(message, wParam, lParam, result);
  // The brush is kept until the colour changes. Its handle is tested too, because m_bkBrushColor
  // starts at 0, which equals black and would match a black background before any brush was made.
  if (!m_bkBrush.GetSafeHandle() || m_bkBrushColor != m_bkColor) {
    if (m_bkBrush.GetSafeHandle()) m_bkBrush.DeleteObject();
    m_bkBrush.CreateSolidBrush(m_bkColor);
    m_bkBrushColor = m_bkColor;
  }
  *result = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(m_bkBrush));
  return TRUE;
}
