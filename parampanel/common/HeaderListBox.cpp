/*
 * Reserves a strip above an owner-drawn list for a header and helps derived classes paint around
 * the entries. WM_NCCALCSIZE lowers the client top by the header height, and WM_NCPAINT paints the
 * freed strip through PaintHeaderBand and the derived _DrawHeader. EraseBelowItems and PaintItems
 * measure from m_clientRect, which WM_SIZE refreshes.
 */
#include "parampanel/common/HeaderListBox.h"

#include <algorithm>

#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

namespace {

constexpr COLORREF kItemButtonTextColor = RGB(15, 0, 0);

}  // namespace

IMPLEMENT_DYNAMIC(HeaderListBox, CListBox)

HeaderListBox::HeaderListBox(int itemHeight) : m_itemHeight(itemHeight) {}

void HeaderListBox::SetDefaultHeight(int height) {
  if (height == m_itemHeight) return;
  m_itemHeight = height;
  if (!m_hWnd) return;
  SetItemHeight(0, static_cast<UINT>(height));
  // Goes through WindowProc, which reads the client rectangle again, and lets a derived class
  // react as to a real size change.
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  Invalidate();
}

void HeaderListBox::SetHeaderHeight(int height) {
  if (height == m_headerHeight) return;
  m_headerHeight = height;
  if (!m_hWnd) return;
  RecalcFrame();
  Invalidate();
}

void HeaderListBox::SetHasHeader(bool has) {
  if (has == m_hasHeader) return;
  m_hasHeader = has;
  if (m_hWnd) RecalcFrame();
}

void HeaderListBox::RecalcFrame() {
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE although the size stays the same; without it
  // the new header height would wait for the next resize.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

void HeaderListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  // Posted, not sent, so that the height is set from the message loop, after creation has
  // finished.
  PostMessage(kDeferredInit);
}

void HeaderListBox::OnDeferredInit() {
  // Only the first message counts; a later one would scroll the list back to the top.
  if (!m_initPending) return;
  m_initPending = false;
  SetItemHeight(0, static_cast<UINT>(m_itemHeight));
  if (GetCount() > 0) SetTopIndex(0);
  Invalidate(FALSE);
}

void HeaderListBox::DrawItemButton(CDC* dc, const CRect& rect, const CString& caption) {
  DcStateSaver saved(dc);
  CRect button = rect;
  dc->DrawEdge(&button, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kItemButtonTextColor);
  CRect text = rect;
  dc->DrawText(caption, &text, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void HeaderListBox::EraseBelowItems(CDC* dc, COLORREF color) const {
  if (!(GetStyle() & WS_VSCROLL)) return;
  // Ten entries of height 20 with top index 4 end 120 pixels below the client top.
  const int end = m_clientRect.top + (GetCount() - GetTopIndex()) * GetItemHeight(0);
  if (end >= m_clientRect.bottom) return;
  CRect below = m_clientRect;
  below.top = end;
  dc->FillSolidRect(&below, color);
}

void HeaderListBox::PaintItems(CDC* dc) {
  if (GetCount() <= 0) return;
  // The list box fills its whole client area before it draws the entries,
  // which would wipe what the derived class painted below them.
  const int end = m_clientRect.top + (GetCount() - GetTopIndex()) * GetItemHeight(0);
  DcStateSaver saved(dc);
  dc->IntersectClipRect(m_clientRect.left, m_clientRect.top, m_clientRect.right,
                        std::min<int>(end, m_clientRect.bottom));
  // Calls the list box's own procedure directly, past WindowProc, so a derived class that handles
  // WM_PAINT and calls this is not entered again.
  CListBox::DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), 0);
}

LRESULT HeaderListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kDeferredInit: OnDeferredInit(); return 0;
    case WM_SIZE: GetClientRect(&m_clientRect); break;
    case WM_NCCALCSIZE: {
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      // Both forms of the message hold the proposed client rectangle first.
      if (m_hasHeader) reinterpret_cast<RECT*>(lParam)->top += m_headerHeight;
      return result;
    }
    case WM_NCPAINT: {
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      if (m_hasHeader)
        PaintHeaderBand(*this, kPanelColor, [this](CDC* dc, const CRect& band) { _DrawHeader(dc, band); });
      return result;
    }
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
