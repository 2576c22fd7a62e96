#include "parampanel/common/HeaderListBox.h"

#include <algorithm>

#include "parampanel/common/CalcGDI.h"
#include "platform/gui/SystemMetrics.h"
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
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

void HeaderListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  PostMessage(kDeferredInit);
}

void HeaderListBox::OnDeferredInit() {
  if (!m_initPending) return;
  m_initPending = false;
  SetItemHeight(0, static_cast<UINT>(m_itemHeight));
  if (GetCount() > 0) SetTopIndex(0);
  Invalidate(FALSE);
}

void HeaderListBox::DrawHeaderTitle(CDC* dc, const CRect& rect, COLORREF fill, const CString& title,
                                    UINT extraFormat) {
  DcStateSaver saved(dc);
  dc->FillSolidRect(&rect, fill);
  dc->SelectObject(CalcGDI::Font());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect text = rect;
  text.DeflateRect(4, 0);
  dc->DrawText(title, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | extraFormat);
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
  CListBox::DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), 0);
}

CRect HeaderListBox::ClientInWindow() const {
  CRect window;
  GetWindowRect(&window);
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  client.OffsetRect(-window.left, -window.top);
  return client;
}

void HeaderListBox::PaintHeaderBand() {
  CRect window;
  GetWindowRect(&window);
  const CRect client = ClientInWindow();
  CDC* dc = GetWindowDC();
  if (!dc) return;
  {
    DcStateSaver saved(dc);
    dc->ExcludeClipRect(&client);
    // The sunken line: the two rows right above the client area.
    CRect line(0, client.top - 2, window.Width(), client.top);
    dc->FillSolidRect(&line, GetSysColor(COLOR_WINDOW));
    line.right -= 1;
    dc->FillSolidRect(&line, GetSysColor(COLOR_BTNSHADOW));
    line.left += 1;
    line.top += 1;
    dc->FillSolidRect(&line, GetSysColor(COLOR_3DDKSHADOW));
    dc->FillSolidRect(line.right - 1, line.top, 1, line.Height(), kPanelColor);
    _DrawHeader(dc, CRect(0, 0, window.Width(), client.top - 2));
  }
  ReleaseDC(dc);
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
      if (m_hasHeader) PaintHeaderBand();
      return result;
    }
  }
  return CListBox::WindowProc(message, wParam, lParam);
}
